#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"

class CharData;
class PlayableChar;

// The small looping scene behind the home screen: the player's patrol squad walking over the
// scrolling street.
class BattlefieldManager : public engine::Cloneable<BattlefieldManager> {
public:
    // The home screen's backdrop; absent once its object has been destroyed.
    static engine::ObjRef<BattlefieldManager> Instance;

    // Designer reference: holds the squad; shown and hidden as a whole.
    engine::ObjRef<engine::Object> PatrolContainer;

    // The one-time set-up when the menu starts; this backdrop needs none beyond Init.
    void AwakeInit() {}
    // Shows the walking squad; run when the menu starts and whenever the home screen comes back.
    void Init();
    // Hides the walking squad.
    void HidePatrol();
    // The squad select changes one place of the squad: the character's mission template, or none.
    void SetCharacter(std::int32_t squadIndex, PlayableChar* character);
    // The character walking at a place; none when the place is empty.
    PlayableChar* PlaceCharacter(std::size_t squadIndex) const {
        return squadIndex < places.size() ? places[squadIndex].Get() : nullptr;
    }

    // The profile's backdrop: the strongest squad, empty places last.
    void InitForPlayProfile(const std::array<std::shared_ptr<CharData>, 5>& squad);
    const std::array<std::shared_ptr<CharData>, 5>& ProfileSquad() const { return profileSquad; }

    static void ResetForTests() { Instance.Reset(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::array<engine::ObjRef<PlayableChar>, 5> places{};
    std::array<std::shared_ptr<CharData>, 5> profileSquad{};
};
