#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/presentation/MainMenuModalBase.h"

class CharData;
namespace Orvane::Localization {
class LocalizedText;
}
namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// Announces a character whose shards have reached the unlock goal: the first character waiting
// in the session's unlock queue. Its button opens the character screen, which does the unlock.
class CharacterUnlockModal : public engine::Cloneable<CharacterUnlockModal, MainMenuModalBase> {
public:
    // The open unlock modal; absent once it has closed and been destroyed.
    static inline engine::ObjRef<CharacterUnlockModal> instance;

    // Designer data.
    engine::ObjRef<Orvane::Localization::LocalizedText> CharacterNameText;
    engine::ObjRef<engine::Text> StartingPowerText;
    engine::ObjRef<engine::Image> CharacterImage;
    engine::ObjRef<engine::RectTransform> PointerLocation;  // the new-player pointer points here

    // Called by the spawn right after the modal is created, before it is queued: takes the first
    // character of the queue, marks it announced and stores it. An empty queue closes the modal.
    void Initialize();
    // The modal's button: the collection screen, then the character screen over it.
    void OpenCharacterScreen();
    // Checks for newly unlocked campaigns, then closes.
    void OnClose() override;
    void OnCloseBypassUnlockCampCheck();

    // The world position of the open modal's pointer location; zero when none is open.
    static engine::Vector3 GetButtonPos();
    // The new-player pointer's action: the open modal's button, when one is open.
    static void OnTutorialClose();

    const std::shared_ptr<CharData>& Character() const { return charData; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::shared_ptr<CharData> charData;
};
