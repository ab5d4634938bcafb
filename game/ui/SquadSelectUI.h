#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/ui/MenuBase.h"

class BattlefieldManager;
class CharThumb;
class DKButton;
namespace engine {
class GridLayoutGroup;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

// The screen before a mission starts: the player picks up to five characters from a grid of
// thumbnails, those the mission does not accept listed last below an "unavailable" marker. The
// squad is remembered per kind of requirement, so the next mission asking the same starts with
// it. The ready button pays the entry, counts the attempt, hands the squad to the mission and
// runs the opener's start action.
class SquadSelectUI : public engine::Cloneable<SquadSelectUI, MenuBase> {
public:
    static constexpr std::size_t SquadSize = 5;

    // Designer references; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> SubtitleText;
    engine::ObjRef<Orvane::Localization::LocalizedText> SquadPowerText;
    engine::ObjRef<Orvane::Localization::LocalizedText> RequirementsText;
    std::vector<engine::ObjRef<engine::Image>> RunnerWeaponAbilities;  // one per squad slot
    std::vector<engine::ObjRef<engine::Object>> RunnerCharacterAbilityContainers;  // one per squad slot
    engine::ObjRef<engine::Transform> CharacterContainer;  // parent of the thumbnails
    engine::ObjRef<BattlefieldManager> Battlefield;  // where the picked characters walk
    engine::ObjRef<CharThumb> ThumbTemplate;
    engine::ObjRef<engine::RectTransform> Rect;  // the grid's rectangle
    engine::ObjRef<engine::GridLayoutGroup> GridLayoutGroup;
    engine::ObjRef<DKButton> ReadyButton;
    engine::ObjRef<engine::RectTransform> UnavailableObject;  // the marker above the unavailable

    // The opener's start action; none leaves the start to the opener.
    std::function<void()> startGameCallback;

    // Builds the grid for the selected mission and loads its saved squad.
    void Initialize(std::function<void()> startGame);
    // The thumbnails' tap: adds the character to the first free slot, or takes it out of its own.
    void SelectCharacter(CharThumb* thumb, bool bFromLoadSquad);
    // The squad slots' tap: takes that slot's character out.
    void SelectCharacter(std::int32_t slot);
    // The ready button: saves the squad, pays the entry, counts the attempt and starts.
    void StartGame();
    // Back from the character screen: the grid is sorted and drawn again; the slots keep theirs.
    void ReOpen() override;
    void Close() override;

    void LoadSquad();
    // Stores the squad packed: gaps between filled slots close up.
    void SaveSquad();
    void EmptySlot(std::int32_t slot);
    void UpdatePower();
    // Completes the row of the first unavailable character and adds an empty one below it.
    void AddUnavailableMarker();
    void UpdateUnavailableMarkerPosition();

    // What the new-player pointer points at and taps; (0, 0, 0) without the thumbnail.
    engine::Vector3 GetQuillaPos() const;
    engine::Vector3 GetOmbryPos() const;
    void SelectQuilla();
    void SelectOmbry();
    // The pointer's pick is skipped once more than two slots are filled.
    bool SelectQuillaBypassCheck() const { return iSelectedCharacterCount > 2; }

    const std::array<engine::ObjRef<CharThumb>, SquadSize>& SelectedCharThumbs() const { return selectedCharThumbs; }
    const std::vector<engine::ObjRef<CharThumb>>& CharThumbs() const { return charThumbs; }
    std::size_t SpacerCount() const { return spacers.size(); }
    std::int32_t SelectedCharacterCount() const { return iSelectedCharacterCount; }
    // Enough characters for the mission, and at least one.
    bool SquadReady() const;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void BuildGrid();
    void DestroyGrid();
    void DestroySpacers();
    void ShowRequirements();
    // Places the marker a frame from now, unless the grid is rebuilt or closed before then.
    void QueueUnavailableMarker();
    // The first thumbnail in grid order that can still join the squad.
    CharThumb* FirstFreeThumb() const;
    static bool CanJoin(const CharThumb& thumb);

    std::array<engine::ObjRef<CharThumb>, SquadSize> selectedCharThumbs{};
    std::vector<engine::ObjRef<CharThumb>> charThumbs;
    std::vector<engine::ObjRef<engine::RectTransform>> spacers;
    std::int32_t iSelectedCharacterCount = 0;
    std::int32_t iSiblingIndex = -99;  // the first unavailable thumbnail's place; -99: none
    // Bumped whenever the grid is rebuilt or closed, so a marker asked for earlier is dropped.
    std::uint32_t gridVersion = 0;
    engine::ObjRef<CharThumb> OmbryThumb;
    engine::ObjRef<CharThumb> QuillaThumb;
};
