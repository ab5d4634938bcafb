#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/presentation/MainMenuModalBase.h"

class CharData;
namespace engine {
class RectTransform;
}

// Announces a character whose shards have reached the unlock goal.
class CharacterUnlockModal : public engine::Cloneable<CharacterUnlockModal, MainMenuModalBase> {
public:
    // Designer reference: where the new-player pointer points.
    engine::ObjRef<engine::RectTransform> PointerLocation;
    // The announced character.
    std::shared_ptr<CharData> charData;

    // Called by the spawn right after the modal is created, before it is queued: takes the first
    // character waiting for its announcement, if any.
    void Initialize();
    // The modal's button: the character's screen over the collection screen.
    void OpenCharacterScreen();
    void OnClose() override;

    // The open modal's pointer spot; (0, 0, 0) when none is open.
    static engine::Vector3 GetButtonPos();
    // The new-player pointer's tap: the open modal's button.
    static void OnTutorialClose();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::ObjRef<CharacterUnlockModal> instance;
};
