/*
 * Runs the squad selection screen: a sorted grid of character thumbnails, a fixed number of squad
 * slots, and the start of the mission. Initialize builds the grid, then LoadSquad picks the saved
 * or default squad through the same thumbnail calls as the pointer helpers, with SelectCharacter
 * keeping slots, backdrop, count and ready button in step. StartGame saves the squad, pays and
 * calls the callback given to Initialize. The marker above unavailable characters is built over
 * later frames, and gridVersion cancels that work when the grid changes in between.
 */
#include "game/ui/SquadSelectUI.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/BattlefieldManager.h"
#include "game/ui/CharThumb.h"
#include "game/ui/DKButton.h"
#include "game/ui/SquadSelectOrderComparer.h"
#include "game/ui/WaitFramesHelper.h"

namespace {

// The marker waits for the grid's layout, which the engine lays out at the end of the frame.
constexpr int kMarkerWaitFrames = 1;
// The patrol campaign is the fifth story campaign; its second mission unlocks autoplay.
constexpr std::size_t kPatrolCampaignIndex = 4;
// Mission keys count from 0, as StartGame also uses them to index the campaign's mission list.
constexpr std::int32_t kAutoPlayMissionKey = 1;
constexpr std::int32_t kOmbryId = 1;
constexpr std::int32_t kQuillaId = 5;

// Returns a reference into the current mission, or to a shared empty list, so it should not be
// kept across a change of mission.
const std::vector<TraitRequirements>& MissionRequirements() {
    static const std::vector<TraitRequirements> none;
    const auto& mission = SessionData::CurrentMission;
    return mission ? mission->MissionRequirements : none;
}

// The requirements are part of the key's input, so saving and loading must happen under the same
// mission to be sure of meeting the same entries.
std::string SavedSquadKey(std::size_t position) {
    return StaticUtils::GetSavedSquadString(MissionRequirements(), static_cast<std::int32_t>(position));
}

const std::string& Identifier(const CharThumb& thumb) {
    static const std::string none;
    return thumb.CharData && thumb.CharData->BaseData ? thumb.CharData->BaseData->InternalIdentifier : none;
}

// Without base data the id is 0, which matches neither of the two ids above.
std::int32_t CharacterId(const CharData& character) {
    return character.BaseData ? static_cast<std::int32_t>(character.BaseData->ID) : 0;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Lets SetShown below accept plain objects as well as components.
engine::Object* ObjectOf(engine::Object* object) { return object; }
template <class T>
engine::Object* ObjectOf(T* component) {
    return component->gameObject();
}

template <class T>
void SetShown(const engine::ObjRef<T>& item, bool shown) {
    if (item) ObjectOf(item.Get())->SetActive(shown);
}

// An index past the end is ignored, so a designer list may be shorter than the squad.
template <class T>
void SetShown(const std::vector<engine::ObjRef<T>>& items, std::size_t index, bool shown) {
    if (index < items.size()) SetShown(items[index], shown);
}

void SendTutorialStep(const char* step, bool withStepFlag) {
    AnalyticsWrapper event(AnalyticsStrings::TutorialStep);
    if (withStepFlag) event.AddParameters(step, "true");
    event.AddParameters(AnalyticsStrings::TutorialStepAttribute, step).SetOneTime().Send();
}

// Compares the pointers, not the contents: the campaign must be the very object held in the story
// list.
bool IsPatrolCampaign(const std::shared_ptr<AllCampData::CampaignStorageData>& campaign) {
    const CampaignManager* campaigns = CampaignManager::Instance.Get();
    if (!campaign || !campaigns || !campaigns->CampaignsSO) return false;
    return campaign == campaigns->CampaignsSO->StoryCampaigns[kPatrolCampaignIndex];
}

void UnlockAutoPlay() {
    PlayerLocks::Unlock(PlayerLocks::Locks::AutoPlay);
    SessionData::BoolDict["ShowAutoPlayPointer"] = true;
}

// Null when any link from the character to its first weapon is missing.
engine::SpritePtr FirstRunnerWeaponSprite(const CharData& character) {
    const PlayableChar* inGame = character.BaseData ? character.BaseData->InGameChar.Get() : nullptr;
    if (!inGame || inGame->RunnerWeapons.empty() || !inGame->RunnerWeapons.front()) return nullptr;
    return inGame->RunnerWeapons.front()->GetBaseSprite();
}

}  // namespace

void SquadSelectUI::Initialize(std::function<void()> startGame) {
    startGameCallback = std::move(startGame);
    if (TitleText) TitleText->SetKey("SELECT SQUAD");
    if (SubtitleText) SubtitleText->SetKey(SessionData::CurrentMission ? SessionData::CurrentMission->MissionName : "");
    // The count must always equal the number of filled slots, so it is reset here and the slots
    // are emptied below, before LoadSquad starts to pick.
    iSelectedCharacterCount = 0;
    // A screen opened again without closing would otherwise show two grids.
    DestroyGrid();
    BuildGrid();
    ShowRequirements();
    if (ReadyButton) ReadyButton->Interactable = false;
    selectedCharThumbs = {};
    for (const auto& container : RunnerCharacterAbilityContainers) SetShown(container, false);
    // The backdrop deals its squad first, so the characters the loaded squad picks stand on it.
    if (Battlefield) {
        Battlefield->AwakeInit();
        Battlefield->Init();
    }
    // Comes last because it picks from the finished grid, and each pick may enable the ready
    // button that was disabled above.
    LoadSquad();
}

void SquadSelectUI::BuildGrid() {
    std::vector<std::shared_ptr<CharData>> sorted;
    if (PlayerManager::Instance) sorted = PlayerManager::Instance->AllChars();
    // Sorts a local list, so the player's roster keeps its order. The stable sort leaves
    // characters that compare equal in roster order.
    std::stable_sort(sorted.begin(), sorted.end(), SquadSelectOrderComparer{});
    // The value -99 stands for "no unavailable character"; real places start at 0.
    iSiblingIndex = -99;
    if (!ThumbTemplate) return;
    const engine::ObjRef<SquadSelectUI> self(this);
    for (const auto& character : sorted) {
        if (!character) continue;
        CharThumb* thumb = engine::Instantiate(*ThumbTemplate, CharacterContainer.Get());
        if (!thumb) continue;
        // Counted from the thumbnails made so far, so skipped characters leave no gap. Odd places
        // pass true below: 0 gives false, 1 gives true, 2 gives false.
        const auto place = static_cast<std::int32_t>(charThumbs.size());
        charThumbs.emplace_back(thumb);
        thumb->InitTapToSelect(
            character,
            [self](CharThumb* tapped, bool bFromLoadSquad) {
                if (self) self->SelectCharacter(tapped, bFromLoadSquad);
            },
            place % 2 == 1);
        if (thumb->RedBadge) thumb->RedBadge->SetRedBadge(false);
        if (CharacterId(*character) == kOmbryId) OmbryThumb = thumb;
        if (CharacterId(*character) == kQuillaId) QuillaThumb = thumb;
        // Keeps the first soft-locked place only; the marker is built from it.
        if (thumb->SoftLocked && iSiblingIndex == -99) iSiblingIndex = place;
    }
    if (iSiblingIndex != -99) QueueUnavailableMarker();
}

void SquadSelectUI::ShowRequirements() {
    const auto& requirements = MissionRequirements();
    bool shown = false;
    if (!requirements.empty()) {
        bool isLocked = false;
        const std::string text = StaticUtils::TraitsToText("", requirements, isLocked, 0, false, false);
        // Requirements that yield no readable text leave the label hidden.
        if (!IsBlank(text)) {
            if (RequirementsText) RequirementsText->SetKey(text + " characters only");
            shown = true;
        }
    }
    SetShown(RequirementsText, shown);
}

// Toggles a character: one already in the squad leaves it, another takes the first empty slot. The
// flag bFromLoadSquad has no effect here and is just handed on to the thumbnail.
void SquadSelectUI::SelectCharacter(CharThumb* thumb, bool bFromLoadSquad) {
    if (!thumb || !thumb->CharData) return;
    // SquadSize, one past the last slot, means "not found" for both. With slots A, empty, C,
    // picking B finds no held slot and 1 as the first empty one, so B goes there. Picking A finds
    // held 0 and clears it; C does not move.
    std::size_t held = SquadSize;
    std::size_t firstEmpty = SquadSize;
    for (std::size_t s = 0; s < SquadSize; ++s) {
        if (selectedCharThumbs[s].Get() == thumb) {
            held = s;
            break;
        }
        if (!selectedCharThumbs[s] && firstEmpty == SquadSize) firstEmpty = s;
    }
    // Returns before ShowSelected, so the refused thumbnail's look is not changed.
    if (held == SquadSize && firstEmpty == SquadSize) return;  // the squad is full

    if (held != SquadSize) {
        if (Battlefield) Battlefield->SetCharacter(static_cast<std::int32_t>(held), nullptr);
        selectedCharThumbs[held] = nullptr;
        SetShown(RunnerWeaponAbilities, held, false);
        SetShown(RunnerCharacterAbilityContainers, held, false);
        --iSelectedCharacterCount;
    } else {
        const std::size_t s = firstEmpty;
        PlayableChar* inGame = thumb->CharData->BaseData ? thumb->CharData->BaseData->InGameChar.Get() : nullptr;
        if (Battlefield) Battlefield->SetCharacter(static_cast<std::int32_t>(s), inGame);
        selectedCharThumbs[s] = thumb;
        if (s < RunnerWeaponAbilities.size() && RunnerWeaponAbilities[s]) {
            RunnerWeaponAbilities[s]->sprite = FirstRunnerWeaponSprite(*thumb->CharData);
            SetShown(RunnerWeaponAbilities[s], true);
        }
        SetShown(RunnerCharacterAbilityContainers, s, true);
        ++iSelectedCharacterCount;
    }
    // Both updates read the slots or the count, so they have to follow the change above.
    if (ReadyButton) ReadyButton->Interactable = SquadReady();
    UpdatePower();
    thumb->ShowSelected(bFromLoadSquad);
}

// Goes through the thumbnail in the slot, like SelectQuilla and SelectOmbry. An empty slot or a
// number out of range does nothing.
void SquadSelectUI::SelectCharacter(std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= SquadSize) return;
    if (CharThumb* thumb = selectedCharThumbs[static_cast<std::size_t>(slot)].Get()) thumb->SelectCharacter(false);
}

// At least one character is required even if the mission asks for 0. With 3 needed, 2 are refused,
// while 3 or more pass; without a mission 1 is enough.
bool SquadSelectUI::SquadReady() const {
    const std::int32_t needed = SessionData::CurrentMission ? SessionData::CurrentMission->NeededCharacters : 1;
    return iSelectedCharacterCount > 0 && iSelectedCharacterCount >= needed;
}

bool SquadSelectUI::CanJoin(const CharThumb& thumb) {
    return thumb.CharData && !thumb.CharData->ServerData.locked() && !thumb.SoftLocked && !thumb.Selected();
}

// The thumbnails are kept in sorted order, so this is the best-ranked character that can still
// join.
CharThumb* SquadSelectUI::FirstFreeThumb() const {
    for (const auto& thumb : charThumbs)
        if (thumb && CanJoin(*thumb)) return thumb.Get();
    return nullptr;
}

// A saved character that cannot join (gone from the roster, refused by this mission, or already
// picked in place of an earlier one) gives its position to the next free character.
void SquadSelectUI::LoadSquad() {
    // The entry for position 0 alone decides whether a saved squad exists.
    if (engine::Prefs::HasKey(SavedSquadKey(0))) {
        for (std::size_t p = 0; p < SquadSize; ++p) {
            const std::string saved = engine::Prefs::GetString(SavedSquadKey(p));
            CharThumb* thumb = nullptr;
            // Without this test an empty entry would match a thumbnail that has no identifier,
            // since Identifier returns an empty string for it.
            if (!saved.empty()) {
                for (const auto& candidate : charThumbs) {
                    if (candidate && Identifier(*candidate) == saved) {
                        thumb = candidate.Get();
                        break;
                    }
                }
            }
            // Suppose A, B, C were saved, A is gone, and the grid runs B, C, D. Position 0 takes
            // B; at position 1 B is already selected, so C steps in; at position 2 D does. Each
            // substitute also replaces the saved entry.
            if (thumb && CanJoin(*thumb)) {
                thumb->SelectCharacter(true);
                continue;
            }
            if (CharThumb* next = FirstFreeThumb()) {
                next->SelectCharacter(true);
                engine::Prefs::SetString(SavedSquadKey(p), Identifier(*next));
            } else {
                // Once no free thumbnail is left, no later position can be filled either, so the
                // empty positions are the last slots. The saved entry is left as it is.
                EmptySlot(static_cast<std::int32_t>(p));
            }
        }
    } else {
        // First visit: the grid's order puts the strongest available characters first.
        std::size_t p = 0;
        for (const auto& thumb : charThumbs) {
            if (p >= SquadSize) break;
            if (!thumb || !CanJoin(*thumb)) continue;
            thumb->SelectCharacter(true);
            // The position advances only when a character joins, so the saved entries have no
            // gaps.
            engine::Prefs::SetString(SavedSquadKey(p++), Identifier(*thumb));
        }
        for (; p < SquadSize; ++p) EmptySlot(static_cast<std::int32_t>(p));
    }
    engine::Prefs::Save();
}

// Closes gaps while saving: slots A, empty, C become entries A, C, and the third is deleted. The
// write position never runs ahead of the slot being read, so a delete cannot remove an entry
// written earlier in the loop.
void SquadSelectUI::SaveSquad() {
    std::size_t p = 0;
    for (std::size_t s = 0; s < SquadSize; ++s) {
        engine::Prefs::DeleteKey(SavedSquadKey(s));
        if (const CharThumb* thumb = selectedCharThumbs[s].Get())
            engine::Prefs::SetString(SavedSquadKey(p++), Identifier(*thumb));
    }
    engine::Prefs::Save();
}

// Clears just the visuals. The slot's thumbnail and the count stay untouched, so it suits only
// slots that hold no one.
void SquadSelectUI::EmptySlot(std::int32_t slot) {
    if (Battlefield) Battlefield->SetCharacter(slot, nullptr);
    if (slot >= 0) SetShown(RunnerWeaponAbilities, static_cast<std::size_t>(slot), false);
}

// Adds attack power and health over the filled slots: members with 10 and 40, and 20 and 30, give
// 100. An empty squad gives 0.
void SquadSelectUI::UpdatePower() {
    float power = 0.0f;
    for (const auto& thumb : selectedCharThumbs)
        if (thumb && thumb->CharData) power += thumb->CharData->GetAttackPower() + thumb->CharData->GetHealth();
    if (SquadPowerText) SquadPowerText->SetKey(engine::Format("Power: {0}", power));
}

void SquadSelectUI::StartGame() {
    const auto mission = SessionData::CurrentMission;
    const auto campaign = SessionData::CampaignData;
    if (!mission || !campaign) {
        engine::Log::Error("Squad select cannot start: no mission selected");
        return;
    }
    // The new-player pointer taps here without the ready button: a squad the button would refuse
    // does not start either.
    if (!SquadReady()) {
        engine::Log::Warning("Squad select cannot start: {0} of {1} characters chosen", iSelectedCharacterCount,
                             std::max(1, mission->NeededCharacters));
        return;
    }
    if (ModalManager::Instance) ModalManager::Instance->RestoreDelay();
    SendTutorialStep(AnalyticsStrings::TutorialReadySquadSelect, true);
    const std::int32_t missionKey = SessionData::Int("MissionKey");
    if (IsPatrolCampaign(campaign)) {
        if (missionKey == 0) SendTutorialStep(AnalyticsStrings::TutorialLaunchPatrolZero, true);
        if (missionKey == 1) SendTutorialStep(AnalyticsStrings::TutorialLaunchPatrolOne, false);
        // One of two ways to unlock autoplay: launching this patrol mission. The other, further
        // down, is a repeated attempt.
        if (PlayerLocks::AreLocked(PlayerLocks::Locks::AutoPlay) && missionKey == kAutoPlayMissionKey) UnlockAutoPlay();
    }
    // Happens before the payment, so a refused payment still keeps the chosen squad.
    SaveSquad();
    SessionData::MissionCharData = {};
    // Packs the squad to the front, so empty slots leave no gaps in the mission's list; the unused
    // places stay cleared.
    std::size_t packed = 0;
    for (const auto& thumb : selectedCharThumbs)
        if (thumb && thumb->CharData) SessionData::MissionCharData[packed++] = thumb->CharData;

    // The opener checked the balance; should it have changed since, the mission is not given away.
    if (!Wallet::Spend(campaign->CurrencyToPlay(), mission->EnergyCost, false, "Start Mission")) {
        engine::Log::Warning("Squad select cannot start: the player cannot pay the {0} to play", mission->EnergyCost);
        return;
    }
    if (Battlefield) Battlefield->HidePatrol();
    if (!startGameCallback) return;

    // The record of the campaign's entry at "MissionKey", which the opener made the current one.
    std::shared_ptr<CampMissionData> entry;
    const auto key = static_cast<std::size_t>(missionKey);
    // A negative key, one past the end of the list, or an empty list entry falls back to the
    // current mission below.
    if (campaign->Campaign && missionKey >= 0 && key < campaign->Campaign->Missions.size())
        entry = campaign->Campaign->Missions[key];
    if (!entry) entry = mission;
    // Held by reference, so a record created on the next line is stored in the mission entry
    // itself.
    auto& record = entry->ServerCampaignMissionData;
    if (!record) record = std::make_shared<protos::ProtoPlayerMission>();
    record->set_attempts(record->attempts() + 1);
    // The attempt was counted just above, so the first start gives 1 and unlocks nothing; the
    // second gives 2 and does, in whatever campaign it is.
    if (PlayerLocks::AreLocked(PlayerLocks::Locks::AutoPlay) && record->attempts() > 1) UnlockAutoPlay();
    startGameCallback();
}

// The version is captured now and compared when the frame comes. DestroyGrid and ReOpen raise it,
// so a callback queued for an earlier grid does nothing.
void SquadSelectUI::QueueUnavailableMarker() {
    const engine::ObjRef<SquadSelectUI> self(this);
    const std::uint32_t version = gridVersion;
    WaitFramesHelper::WaitForFrames(
        [self, version] {
            if (self && self->gridVersion == version) self->AddUnavailableMarker();
        },
        kMarkerWaitFrames);
}

void SquadSelectUI::AddUnavailableMarker() {
    if (iSiblingIndex < 0 || !CharacterContainer) return;
    // One column takes a cell plus its spacing. With width 500, cells of 100 and spacing of 20,
    // the stride is 120 and 500 / 120 gives 4 columns.
    const float stride = GridLayoutGroup ? GridLayoutGroup->cellSize.x + GridLayoutGroup->spacing.x : 0.0f;
    const float width = Rect ? Rect->rect().width : 0.0f;
    // A grid narrower than one cell, or one without a cell size, still has one column.
    std::int32_t columns = 1;
    // The ratio is compared as a float before the cast, because converting a float too large for
    // the integer type is undefined. The minimum of 1 keeps the remainder below from dividing by
    // zero.
    if (stride > 0.0f && width / stride >= 1.0f)
        columns = width / stride < static_cast<float>(std::numeric_limits<std::int32_t>::max())
                      ? static_cast<std::int32_t>(width / stride)
                      : std::numeric_limits<std::int32_t>::max();
    const std::int32_t r = iSiblingIndex % columns;
    // Completes the first unavailable character's row and adds one empty row.
    const std::int64_t count = static_cast<std::int64_t>(columns - r) + (r != 0 ? columns : 0);
    for (std::int64_t k = 1; k <= count; ++k) {
        engine::Object* cell = engine::Object::Create("Spacer", CharacterContainer.Get());
        auto* rect = cell->AddComponent<engine::RectTransform>();
        cell->transform()->SetSiblingIndex(static_cast<int>(iSiblingIndex + k));
        // Kept for two uses: DestroySpacers removes them, and the last one gives the marker its
        // height.
        spacers.emplace_back(rect);
    }
    const engine::ObjRef<SquadSelectUI> self(this);
    const std::uint32_t version = gridVersion;
    // A second wait, because the new spacers have no laid-out position until the grid has been
    // arranged again.
    WaitFramesHelper::WaitForFrames(
        [self, version] {
            if (self && self->gridVersion == version) self->UpdateUnavailableMarkerPosition();
        },
        kMarkerWaitFrames);
}

// Takes the vertical position of the last spacer and only then shows the marker, so it is not seen
// at an old place.
void SquadSelectUI::UpdateUnavailableMarkerPosition() {
    if (!UnavailableObject || spacers.empty() || !spacers.back()) return;
    UnavailableObject->SetAnchoredPosition({0.0f, spacers.back()->anchoredPosition().y});
    SetShown(UnavailableObject, true);
}

// Reorders the existing thumbnails instead of building new ones, so the chosen squad and its slots
// survive. The power is computed again because the characters may have changed in the meantime.
void SquadSelectUI::ReOpen() {
    MenuBase::ReOpen();
    UpdatePower();
    DestroySpacers();
    SetShown(UnavailableObject, false);
    // Invalidates marker callbacks still waiting from the previous layout; it must precede the new
    // queueing below.
    ++gridVersion;

    std::vector<std::shared_ptr<CharData>> sorted;
    if (PlayerManager::Instance) sorted = PlayerManager::Instance->AllChars();
    std::stable_sort(sorted.begin(), sorted.end(), SquadSelectOrderComparer{});
    iSiblingIndex = -99;
    std::vector<engine::ObjRef<CharThumb>> reordered;
    for (const auto& character : sorted) {
        if (!character) continue;
        // The thumbnail of the same record, else of the same character id.
        auto found = std::find_if(charThumbs.begin(), charThumbs.end(),
                                  [&](const engine::ObjRef<CharThumb>& t) { return t && t->CharData == character; });
        if (found == charThumbs.end()) {
            found = std::find_if(charThumbs.begin(), charThumbs.end(), [&](const engine::ObjRef<CharThumb>& t) {
                return t && t->CharData && CharacterId(*t->CharData) == CharacterId(*character);
            });
        }
        // A character without a thumbnail is skipped, as this pass creates none.
        if (found == charThumbs.end()) continue;
        CharThumb* thumb = found->Get();
        const auto place = static_cast<std::int32_t>(reordered.size());
        thumb->transform()->SetSiblingIndex(place);
        thumb->RefreshCharThumb(place % 2 == 1);
        if (thumb->SoftLocked && iSiblingIndex == -99) iSiblingIndex = place;
        reordered.push_back(*found);
        // Removed once placed, so no thumbnail can be matched twice. The erase invalidates the
        // iterator, so it has to follow the copy into the new list.
        charThumbs.erase(found);
    }
    // Thumbnails whose character left the roster keep their places after the others.
    for (auto& left : charThumbs)
        if (left) reordered.push_back(std::move(left));
    charThumbs = std::move(reordered);
    if (iSiblingIndex != -99) QueueUnavailableMarker();
}

// The grid goes first, which also cancels waiting marker callbacks before the base class closes
// the menu.
void SquadSelectUI::Close() {
    DestroyGrid();
    MenuBase::Close();
}

void SquadSelectUI::DestroySpacers() {
    // Each reference is tested because its object may already be gone.
    for (auto it = spacers.rbegin(); it != spacers.rend(); ++it)
        if (*it) engine::Destroy((*it)->gameObject());
    spacers.clear();
}

// Also used by Initialize before building. The squad slots are not cleared here; Initialize does
// that itself.
void SquadSelectUI::DestroyGrid() {
    ++gridVersion;
    DestroySpacers();
    for (auto it = charThumbs.rbegin(); it != charThumbs.rend(); ++it)
        if (*it) engine::Destroy((*it)->gameObject());
    charThumbs.clear();
    OmbryThumb = nullptr;
    QuillaThumb = nullptr;
    SetShown(UnavailableObject, false);
}

// Gives the zero vector when there is no thumbnail or image, which a caller cannot tell from a
// real position at the origin.
engine::Vector3 SquadSelectUI::GetQuillaPos() const {
    return QuillaThumb && QuillaThumb->CharImageTransform ? QuillaThumb->CharImageTransform->transform()->position()
                                                          : engine::Vector3{};
}

engine::Vector3 SquadSelectUI::GetOmbryPos() const {
    return OmbryThumb && OmbryThumb->CharImageTransform ? OmbryThumb->CharImageTransform->transform()->position()
                                                        : engine::Vector3{};
}

// Passes false because this pick does not come from LoadSquad.
void SquadSelectUI::SelectQuilla() {
    if (QuillaThumb) QuillaThumb->SelectCharacter(false);
}

void SquadSelectUI::SelectOmbry() {
    if (OmbryThumb) OmbryThumb->SelectCharacter(false);
}

// Covers the references made at run time as well as the designer's, so a clone's squad, grid and
// spacers refer to its own copies wherever the map has them.
void SquadSelectUI::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(SubtitleText);
    map.Remap(SquadPowerText);
    map.Remap(RequirementsText);
    for (auto& image : RunnerWeaponAbilities) map.Remap(image);
    for (auto& container : RunnerCharacterAbilityContainers) map.Remap(container);
    map.Remap(CharacterContainer);
    map.Remap(Battlefield);
    map.Remap(ThumbTemplate);
    map.Remap(Rect);
    map.Remap(GridLayoutGroup);
    map.Remap(ReadyButton);
    map.Remap(UnavailableObject);
    for (auto& thumb : selectedCharThumbs) map.Remap(thumb);
    for (auto& thumb : charThumbs) map.Remap(thumb);
    for (auto& spacer : spacers) map.Remap(spacer);
    map.Remap(OmbryThumb);
    map.Remap(QuillaThumb);
}
