/*
 * Runs the level-up draft from opening to close. Initialize hides everything, gathers candidates
 * from the local squad, shuffles them and puts candidate i in slot i, or falls back to gold and
 * health when there are none. SelectItem, which the autoplay countdown driven by Update also
 * reaches, applies the pick by that same index and then draws again or closes. The slot index ties
 * the cards, `abilities`, `weaponIndices` and `passiveIndices` together, so these are rebuilt as
 * one set. Analytics events are sent along the way.
 */
#include "game/presentation/AbilityUpgradeModal.h"

#include <array>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/mission/AllCampData.h"
#include "game/mission/App.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/AbilityUpgradeItem.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/DisplayHelpers.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ModalPresentation.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "game/ui/DKButton.h"

using namespace DisplayHelpers;

namespace {

// Event name shared by the draft steps and the crystal bubble report, which differ by their
// stepName.
constexpr const char* kFunnelEvent = "TutorialFunnelSteps";

bool IsDefense() { return GameManager::Mode == GameManager::GameMode::Defense; }

SquadController* LocalSquad() { return SquadsManager::Instance ? SquadsManager::Instance->LocalSquad : nullptr; }

PlayableChar* LocalPlayer() { return SquadsManager::Instance ? SquadsManager::Instance->LocalPlayer.Get() : nullptr; }

// Null when there is no squads manager or no local player, so callers test the result before use.
PassiveAbilitiesManager* LeaderPassives() {
    PlayableChar* leader = LocalPlayer();
    return leader ? leader->PassiveAbilitiesManager : nullptr;
}

// Without a squads manager this is an empty list, so callers can count or loop over the result
// with no null check.
std::vector<AbilityData> LocalWeaponRecords() {
    return SquadsManager::Instance ? SquadsManager::Instance->GetAllUnlockedWeaponAbilityData(false, false)
                                   : std::vector<AbilityData>{};
}

std::vector<AbilityData> LocalPassiveRecords() {
    PassiveAbilitiesManager* passives = LeaderPassives();
    return passives ? passives->GetUnlockedPassiveAbilityData() : std::vector<AbilityData>{};
}

template <class T>
std::vector<std::optional<T>> Optionals(const std::vector<T>& records) {
    return {records.begin(), records.end()};
}

void ShowCard(const engine::ObjRef<AbilityUpgradeItem>& card, bool shown) { ShowObjectOf(card, shown); }

bool IsShown(const engine::ObjRef<AbilityUpgradeItem>& card) {
    return card && card->gameObject()->activeSelf();
}

// The campaign, mission and squad size the tutorial funnel is keyed by.
struct FunnelKey {
    bool applies = false;
    std::string campaignName;
    int32_t mission = 0;
    // Weapons plus passives held when the key is made; it tells an early choice from the later
    // ones.
    int32_t k = 0;
};

// `applies` stays false on each early return, and SendFunnel then does nothing. Keys are made for
// campaign index 0, and for index 4 when it is a story campaign and the mission is at most 1.
FunnelKey CurrentFunnelKey() {
    FunnelKey key;
    const auto& campaign = SessionData::CampaignData;
    if (!campaign) return key;
    const int32_t c = campaign->CampIndex();
    const int32_t m = SessionData::Int("MissionKey");
    const bool story = campaign->ProtoCampaignType() == protos::Story;
    if (!(c == 0 || (story && c == 4 && m <= 1))) return key;
    static constexpr std::array<const char*, 5> kNames = {"Heros", "Villains", "Birds", "Tutorial", "Patrol"};
    key.campaignName = c >= 0 && c < static_cast<int32_t>(kNames.size()) ? kNames[static_cast<size_t>(c)]
                                                                         : std::to_string(c);
    key.mission = m;
    key.k = static_cast<int32_t>(LocalWeaponRecords().size() + LocalPassiveRecords().size());
    // One weapon and one passive give k = 2 and still report; a third ability makes k = 3 and ends
    // the funnel.
    key.applies = key.k <= 2;
    return key;
}

void SendFunnel(const FunnelKey& key, const char* stage) {
    if (!key.applies) return;
    // Campaign 0, mission 1 and one held weapon at the "PopUp" stage give
    // "abilityHeros1Choice1PopUp". Changing a format here changes the reported step names.
    const std::string step = engine::Format("ability{0}Choice{1}", engine::Format("{0}{1}", key.campaignName, key.mission),
                                            engine::Format("{0}{1}", key.k, stage));
    AnalyticsWrapper(kFunnelEvent).AddParameters("stepName", step).SetOneTime().Send();
}

// Clears the crystal tutorial bubble as a draw opens, in the normal game mode only. A draw that
// finds the bubble already hidden sends nothing.
void TutorialBubbleHook() {
    if (GameManager::Mode != GameManager::GameMode::Game || !GameHUD::Instance) return;
    TutorialSpeechBubble* bubble = GameHUD::Instance->TutorialSpeechBubble;
    if (!bubble || !bubble->gameObject()->activeSelf()) return;
    AnalyticsWrapper(kFunnelEvent)
        .AddParameters("clearedCrystalDialog", "true")
        .AddParameters("stepName", "clearedCrystalDialog")
        .SetOneTime()
        .Send();
    // Groups other than GroupA also unlock the message's lock before the bubble goes; GroupA just
    // has the object hidden, with the lock left as it is.
    if (ABTestManager::ABTestOne() != ABTestManager::TestValue::GroupA) {
        PlayerLocks::Unlock(PlayerLocks::Locks::CollectCrystalsMessage);
        bubble->Disable();
    } else if (bubble->gameObject()->activeSelf()) {
        bubble->gameObject()->SetActive(false);
    }
}

// `candidates` must not be empty, since the result is read from it directly. The upper bound of
// Range is exclusive: three candidates give an index of 0, 1 or 2. A slot listed twice is twice as
// likely.
int32_t PickFrom(const std::vector<int32_t>& candidates) {
    if (candidates.size() == 1) return candidates.front();
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

}  // namespace

// Runs once per draw, not once per modal: SelectItem calls it again with the picks still left. It
// therefore has to reset what the former draw left behind, from the cards shown to the index
// lists.
void AbilityUpgradeModal::Initialize(int32_t iInNumToSelect) {
    Instance = this;
    // The autoplay toggle stays off while a draft is open.
    if (SquadsManager::Instance) SquadsManager::Instance->AutoPlayToggleDisabled = true;
    bSelectionMade = false;
    Show(NormalContainer, true);
    Show(DebugContainer, false);

    // All five cards of a slot are hidden, because the new draw may use a different card in the
    // same slot and ShownCard returns the first one it finds active.
    for (const UpgradeItemSlot& slot : UpgradeItemSlots) {
        Show(slot.SlotObject, false);
        for (const auto* card : {&slot.WeaponAbility, &slot.PassiveAbility, &slot.NewCharacterAbility,
                                 &slot.GoldAbilityUpgradeItem, &slot.HealthUpgradeItem}) {
            ShowCard(*card, false);
        }
    }

    TutorialBubbleHook();

    iNumberToSelect = iInNumToSelect;
    SetHeaderTexts();
    FillIcons();

    abilities = GatherCandidates(false);
    // ShowCandidates only appends to these lists, so stale entries would let autoplay pick a slot
    // that no longer shows that kind of card.
    weaponIndices.clear();
    passiveIndices.clear();
    bIsHealthOrGold = abilities.empty();
    if (bIsHealthOrGold) {
        ShowFallback();
    } else {
        // The shuffle is the whole random draw: with 7 candidates and 3 slots, the first 3 of the
        // shuffled list are shown. From here on the order must not change, since SelectItem looks
        // the pick up by slot number.
        StaticUtils::RandomizeList(abilities);
        ShowCandidates();
    }

    StartAutoPlay();
    SendFunnel(CurrentFunnelKey(), "PopUp");
}

void AbilityUpgradeModal::SetHeaderTexts() {
    SetKey(SelectText, engine::Format("Select {0}", iNumberToSelect));
    SetKey(AbilitiesText, iNumberToSelect > 1 ? "Abilities" : "Ability");
}

void AbilityUpgradeModal::FillIcons() {
    const auto fill = [](const std::vector<engine::ObjRef<engine::Image>>& icons, const std::vector<AbilityData>& records) {
        // Icons beyond the records are made transparent instead of being deactivated, and records
        // beyond the icons are not shown. With 6 icons and 2 records, icons 2 to 5 turn clear.
        for (size_t i = 0; i < icons.size(); ++i) {
            engine::Image* icon = icons[i].Get();
            if (!icon) continue;
            if (i < records.size()) {
                icon->sprite = records[i].Sprite;
                // Restores full opacity to an icon that was cleared while it had no record.
                icon->color = engine::Color::white;
            } else {
                icon->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
            }
        }
    };
    fill(WeaponAbilityIcons, LocalWeaponRecords());
    if (!IsDefense()) fill(PassiveAbilityIcons, LocalPassiveRecords());
}

// The pointers are borrowed from the characters and the passives manager; the modal frees none of
// them. Weapons and passives are mixed in one list, and later steps tell them apart with
// dynamic_cast.
std::vector<Ability*> AbilityUpgradeModal::GatherCandidates(bool alwaysPassives) const {
    std::vector<Ability*> out;
    const auto append = [&out](const auto& list) { out.insert(out.end(), list.begin(), list.end()); };
    if (SquadController* squad = LocalSquad()) {
        for (PlayableChar* member : squad->unlockedChars) {
            if (member) append(member->GetUpgradeableWeapons());
        }
        // Members not yet unlocked contribute their locked weapons. ShowCandidates gives a weapon
        // whose owner is inactive the new-character card.
        for (PlayableChar* member : squad->GetLockedChars()) {
            if (member) append(member->GetLockedWeapons());
        }
        // A second weapon for a member, while the squad holds few weapons and none took one yet.
        const bool secondWeaponTaken = SquadsManager::Instance && SquadsManager::Instance->SecondWeaponSelected;
        // Five weapon records still allow a second weapon, six do not.
        if (!secondWeaponTaken && LocalWeaponRecords().size() <= 5) {
            for (PlayableChar* member : squad->unlockedChars) {
                if (member) append(member->GetLockedWeapons());
            }
        }
    }
    if (alwaysPassives || !IsDefense()) {
        if (PassiveAbilitiesManager* passives = LeaderPassives()) append(passives->GetAvailablePassives());
    }
    return out;
}

// Slot 0 is gold and slot 1 is health; ApplyFallback and the random pick in PickAutoPlayChoice
// count on these positions. With fewer than two slots, what does not fit is left out.
void AbilityUpgradeModal::ShowFallback() {
    if (!UpgradeItemSlots.empty()) {
        const UpgradeItemSlot& gold = UpgradeItemSlots[0];
        Show(gold.SlotObject, true);
        ShowCard(gold.GoldAbilityUpgradeItem, true);
        if (gold.GoldAbilityUpgradeItem) gold.GoldAbilityUpgradeItem->InitializeGold(static_cast<float>(GoldAwardAmount), false);
    }
    if (UpgradeItemSlots.size() > 1) {
        const UpgradeItemSlot& health = UpgradeItemSlots[1];
        Show(health.SlotObject, true);
        ShowCard(health.HealthUpgradeItem, true);
        if (AbilityUpgradeItem* card = health.HealthUpgradeItem.Get()) FillHealthCard(*card, false);
    }
}

// Shared by the draft and the debug list, so both state the award in the same form.
void AbilityUpgradeModal::FillHealthCard(AbilityUpgradeItem& card, bool setTitle) const {
    if (UsePercentageForHealth) {
        card.InitializeHealthPercent(HealthPercent, setTitle);
    } else {
        card.InitializeHealth(static_cast<float>(HealthAwardAmount), setTitle);
    }
}

// Stops at the shorter of the two lists, so slots without a candidate remain hidden as Initialize
// left them. Each index pushed here is both a slot and a position in `abilities`.
void AbilityUpgradeModal::ShowCandidates() {
    for (size_t i = 0; i < UpgradeItemSlots.size() && i < abilities.size(); ++i) {
        const UpgradeItemSlot& slot = UpgradeItemSlots[i];
        const auto index = static_cast<int32_t>(i);
        Show(slot.SlotObject, true);
        if (auto* passive = dynamic_cast<PassiveAbility*>(abilities[i])) {
            ShowCard(slot.PassiveAbility, true);
            if (slot.PassiveAbility) slot.PassiveAbility->Initialize(UpgradePassiveData(*passive));
            passiveIndices.push_back(index);
        } else if (auto* weapon = dynamic_cast<WeaponAbility*>(abilities[i])) {
            // A weapon with no owner counts as inactive and gets the new-character card too.
            const bool ownerActive = weapon->parentChar && weapon->parentChar->IsActive();
            const engine::ObjRef<AbilityUpgradeItem>& card = ownerActive ? slot.WeaponAbility : slot.NewCharacterAbility;
            ShowCard(card, true);
            if (card) card->Initialize(UpgradeWeaponData(*weapon));
            weaponIndices.push_back(index);
        }
    }
}

// Restarts the countdown for each draw, so an override by the player lasts for one draw only.
// Without autoplay the timer and flags keep their old values; FrameStep checks AutoPlayMode before
// it reads them.
void AbilityUpgradeModal::StartAutoPlay() {
    const bool autoPlay = SquadsManager::Instance && SquadsManager::Instance->AutoPlayMode;
    Show(AutoPlayTextContainer, autoPlay);
    if (!autoPlay) return;
    bButtonsDisabled = false;
    bAutoPlayOverridden = false;
    fTimeBeforeAutoSelect = DelayBeforeAutoPlaySelects;
    // Gives the whole number to display: a delay of 2.5 seconds starts the text at 3. StepAutoPlay
    // uses the same formula, so the text changes to 2 once less than 2 seconds remain.
    iLastAutoPlayCount = static_cast<int32_t>(DelayBeforeAutoPlaySelects) + 1;
    SetKey(AutoPlayCountdown, std::to_string(iLastAutoPlayCount));
    primaryWeaponChoiceHashes.clear();
    secondaryWeaponChoiceHashes.clear();
    // The designer's names are hashed here so that WeaponSlotsOf can compare hash to hash during
    // the pick.
    for (const std::string& name : PrimaryWeaponAutoChoices) primaryWeaponChoiceHashes.push_back(Hash32::Compute(name));
    for (const std::string& name : SecondaryWeaponAutoChoices) secondaryWeaponChoiceHashes.push_back(Hash32::Compute(name));
}

// Keeps the cards now on screen and only changes the count. With 1 pick left and 2 added the
// header says 3, and the next pick leaves 2 for a new draw.
void AbilityUpgradeModal::UpdateModal(int32_t iNumberToAdd) {
    iNumberToSelect += iNumberToAdd;
    SetHeaderTexts();
}

// Unscaled time keeps the countdown independent of the game's time scale.
void AbilityUpgradeModal::Update() { FrameStep(engine::Time::unscaledDeltaTime); }

void AbilityUpgradeModal::FrameStep(float frameDt) {
    dt = frameDt;
    AnalyticsWrapper::ProcessQueuedEvents();
    const bool autoPlay = SquadsManager::Instance && SquadsManager::Instance->AutoPlayMode;
    // The test on the remaining time makes autoplay fire once per draw: after the pick the timer
    // is zero or less until StartAutoPlay sets it again. This comes before the pickup step because
    // it can close the modal, which the check on bClosing then sees.
    if (!bSelectionMade && autoPlay && !bAutoPlayOverridden && fTimeBeforeAutoSelect > 0.0f) StepAutoPlay();
    // Not once closed: the close cleared the flag for the next modal, which must collect again.
    PickupManager* pickups = PickupManager::Instance.Get();
    if (!bClosing && pickups && !pickups->InstaPickupCompletedForFrame) pickups->InstaCollectPickupsInFlight();
}

void AbilityUpgradeModal::StepAutoPlay() {
    fTimeBeforeAutoSelect -= dt;
    if (fTimeBeforeAutoSelect <= 0.0f) {
        PickAutoPlayChoice();
        // The chosen index may lie past the last slot, for example 1 in the fallback when only one
        // slot exists, so it is checked before use.
        const bool inRange = iChosenButtonIdx >= 0 && static_cast<size_t>(iChosenButtonIdx) < UpgradeItemSlots.size();
        AbilityUpgradeItem* card = inRange ? ShownCard(UpgradeItemSlots[static_cast<size_t>(iChosenButtonIdx)]) : nullptr;
        Show(AutoPlayTextContainer, false);
        // The timer is already spent here, so after the error autoplay does not try again in this
        // draw.
        if (!card) {
            engine::Log::Error(
                "AbilityUpGradeModal() - none of the buttons are available for AutoPlay to select (button idx {0} was "
                "picked)",
                iChosenButtonIdx);
            return;
        }
        // With a button, the pick is taken in the callback of the simulated press. The callback
        // holds a plain `this`, so the modal has to live until then. Without a button the pick is
        // taken at once.
        if (card->TheButton) {
            card->TheButton->FakePress([this] { OnFakePressComplete(); });
        } else {
            OnFakePressComplete();
        }
        return;
    }
    // In the last tenth of a second the shown buttons switch to their autoplay state, once per
    // draw because of the flag. A long frame that goes straight to zero or below takes the branch
    // above and skips this.
    if (!bButtonsDisabled && fTimeBeforeAutoSelect <= 0.1f) {
        for (const UpgradeItemSlot& slot : UpgradeItemSlots) {
            if (AbilityUpgradeItem* card = ShownCard(slot); card && card->TheButton) card->TheButton->SetAutoPlayButton();
        }
        bButtonsDisabled = true;
    }
    const int32_t count = static_cast<int32_t>(fTimeBeforeAutoSelect) + 1;
    if (count != iLastAutoPlayCount) {
        iLastAutoPlayCount = count;
        SetKey(AutoPlayCountdown, std::to_string(count));
    }
}

AbilityUpgradeItem* AbilityUpgradeModal::ShownCard(const UpgradeItemSlot& slot) const {
    for (const auto* card : {&slot.WeaponAbility, &slot.PassiveAbility, &slot.NewCharacterAbility,
                             &slot.HealthUpgradeItem, &slot.GoldAbilityUpgradeItem}) {
        if (IsShown(*card)) return card->Get();
    }
    return nullptr;
}

// The result is a pool for PickFrom, so the order of `types` gives no priority, while a type
// listed twice enters its slot twice. The inner loop stops at the first match, so of two slots
// with the same type only the first is found.
std::vector<int32_t> AbilityUpgradeModal::PassiveSlotsOf(const std::vector<PassiveAbilityType>& types) const {
    std::vector<int32_t> found;
    for (PassiveAbilityType type : types) {
        for (int32_t slot : passiveIndices) {
            const engine::ObjRef<AbilityUpgradeItem>& card = UpgradeItemSlots[static_cast<size_t>(slot)].PassiveAbility;
            // A hidden card is ruled out before its ability is read, because it may still hold one
            // from an earlier draw.
            const auto* passive = IsShown(card) ? dynamic_cast<const PassiveAbility*>(card->TheAbility) : nullptr;
            if (passive && passive->Type == type) {
                found.push_back(slot);
                break;
            }
        }
    }
    return found;
}

// Looks only at the slot's weapon card. A new-character card also has its slot in weaponIndices
// but does not match a preferred name here, so autoplay reaches it through the final random pick.
std::vector<int32_t> AbilityUpgradeModal::WeaponSlotsOf(const std::vector<Hash32>& hashes) const {
    std::vector<int32_t> found;
    for (const Hash32& hash : hashes) {
        for (int32_t slot : weaponIndices) {
            const engine::ObjRef<AbilityUpgradeItem>& card = UpgradeItemSlots[static_cast<size_t>(slot)].WeaponAbility;
            const auto* weapon = IsShown(card) ? dynamic_cast<const WeaponAbility*>(card->TheAbility) : nullptr;
            if (weapon && Hash32::Compute(weapon->WeaponName) == hash) {
                found.push_back(slot);
                break;
            }
        }
    }
    return found;
}

// Works down a chain: fallback cards, critical health, then passive or weapon by chance, with
// preferred choices before the rest. The first stage that finds something sets iChosenButtonIdx
// and returns.
void AbilityUpgradeModal::PickAutoPlayChoice() {
    if (weaponIndices.empty() && passiveIndices.empty()) {
        // Range excludes its upper bound, so this is 0 for gold or 1 for health, the two slots
        // ShowFallback fills.
        iChosenButtonIdx = engine::Random::Range(0, 2);
        return;
    }
    const PlayableChar* player = LocalPlayer();
    const float health = player ? player->CurrentHealth : 0.0f;
    const float maxHealth = player ? player->MaxHealth : 0.0f;
    // With a fraction of 0.25 and a maximum of 200, this applies below 50 health. Without a player
    // both values are 0, and 0 < 0 is false, so the stage is skipped.
    if (health < maxHealth * PercentageOfMaxHealthToTrigger && !passiveIndices.empty() &&
        !HealthCriticalPassiveAutoChoices.empty()) {
        if (const std::vector<int32_t> found = PassiveSlotsOf(HealthCriticalPassiveAutoChoices); !found.empty()) {
            iChosenButtonIdx = PickFrom(found);
            return;
        }
    }
    bool passive = false;
    if (!passiveIndices.empty()) {
        // With no weapon shown a passive is certain. Otherwise its chance is 25 in 100 above 80
        // percent health and 40 in 100 at or below: with a maximum of 200, 170 health gives 25 and
        // 150 gives 40.
        passive = weaponIndices.empty() || engine::Random::Range(0, 100) < (health > 0.8f * maxHealth ? 25 : 40);
    }
    if (passive) {
        if (!PrimaryPassiveAutoChoices.empty()) {
            if (const std::vector<int32_t> found = PassiveSlotsOf(PrimaryPassiveAutoChoices); !found.empty()) {
                iChosenButtonIdx = PickFrom(found);
                return;
            }
        }
        iChosenButtonIdx = PickFrom(passiveIndices);
        return;
    }
    // The primary list wins whenever one of its weapons is shown; the secondary list is tried only
    // after it finds nothing.
    for (const std::vector<Hash32>* hashes : {&primaryWeaponChoiceHashes, &secondaryWeaponChoiceHashes}) {
        if (const std::vector<int32_t> found = WeaponSlotsOf(*hashes); !found.empty()) {
            iChosenButtonIdx = PickFrom(found);
            return;
        }
    }
    // weaponIndices cannot be empty here: two empty lists returned at the top, and an empty weapon
    // list with passives present forces the passive branch.
    iChosenButtonIdx = PickFrom(weaponIndices);
}

void AbilityUpgradeModal::SelectItem(int32_t inIndex) {
    if (bSelectionMade) return;
    if (App::TaskConfig) App::TaskConfig->UpdateTask(protos::GameplayLevelAbility, 1);
    bSelectionMade = true;

    if (bIsHealthOrGold) {
        ApplyFallback(inIndex);
    } else if (inIndex >= 0 && static_cast<size_t>(inIndex) < abilities.size()) {
        // The key is taken before Upgrade, since the upgrade can change the count of held
        // abilities; this way "Selected" carries the same number as the "PopUp" of this draw.
        const FunnelKey key = CurrentFunnelKey();
        SendFunnel(key, "Selected");
        Ability& chosen = *abilities[static_cast<size_t>(inIndex)];
        // A taken passive hands itself to its squad leader's manager.
        chosen.Upgrade();
        SendAbilitiesEvent(chosen);
    }

    // Fallback picks count down as well, so 3 picks give 3 awards even when no ability is left to
    // offer.
    --iNumberToSelect;
    if (iNumberToSelect <= 0) {
        OnClose();
    } else {
        Initialize(iNumberToSelect);
    }
}

// Index 0 is gold and any other value gives health, which goes to the base in the defence mode and
// to the squad elsewhere.
void AbilityUpgradeModal::ApplyFallback(int32_t inIndex) {
    if (inIndex == 0) {
        // The two HUD pointers have different types, so both are cast to HUDBase to give the
        // conditional one common type.
        HUDBase* hud = IsDefense() ? static_cast<HUDBase*>(DefenseHUD::Instance.Get())
                                   : static_cast<HUDBase*>(GameHUD::Instance.Get());
        if (hud) hud->IncreaseCoinCount(GoldAwardAmount);
        return;
    }
    if (IsDefense()) {
        if (DefenseSceneManager::Instance) DefenseSceneManager::Instance->BaseGiveHealth(HealthPercent);
        return;
    }
    SquadController* squad = LocalSquad();
    if (!squad) return;
    if (UsePercentageForHealth) {
        squad->GivePercentageHealthPackToAllCharacters(HealthPercent);
    } else {
        squad->GiveHealthToAllCharacters(static_cast<float>(HealthAwardAmount));
    }
}

// Reads the offered choices from `abilities`, so it has to run before Initialize builds the next
// draw. The weapon and passive records are read after the upgrade was applied.
void AbilityUpgradeModal::SendAbilitiesEvent(const Ability& chosen) const {
    const auto& campaign = SessionData::CampaignData;
    const float clock = MissionManager::CurMission ? MissionManager::CurMission->CurMissionTime : 0.0f;
    // Missing places are reported as "N/A": a draw with two candidates sends it for
    // abilityChoiceThree.
    const auto choice = [this](size_t i) { return i < abilities.size() ? abilities[i]->GetBaseName() : std::string("N/A"); };
    const SquadController* squad = LocalSquad();
    AnalyticsWrapper("Abilities")
        .AddParameters("campaignType", campaign ? static_cast<int32_t>(campaign->ProtoCampaignType()) : 0)
        .AddParameters("campaign", campaign ? campaign->CampIndex() : 0)
        .AddParameters("mission", SessionData::Int("MissionKey"))
        .AddParameters("gameClock", static_cast<int32_t>(clock))
        .AddParameters("abilityChoiceOne", choice(0))
        .AddParameters("abilityChoiceTwo", choice(1))
        .AddParameters("abilityChoiceThree", choice(2))
        .AddParameters("chosenAbility", chosen.GetBaseName())
        .AddParameters("attemptNumber", MissionManager::GetAttempts(false))
        .AddParameters("kills", SquadsManager::Instance ? SquadsManager::Instance->GetTotalPlayersKills() : 0)
        .AddParameters("xpCollected", squad ? squad->CurXP : 0)
        .AddRoster(SessionData::MissionCharData)
        .AddAbilities(Optionals(LocalWeaponRecords()))
        .AddPassives(Optionals(LocalPassiveRecords()))
        .Send();
}

// bClosing is set before the manager and presenter are called, so a call that leads back here
// returns at once.
void AbilityUpgradeModal::OnClose() {
    if (bClosing) return;
    if (SquadsManager::Instance) SquadsManager::Instance->AutoPlayToggleDisabled = false;
    bClosing = true;
    Instance = nullptr;
    if (ModalManager::Instance) ModalManager::Instance->CloseInstantly(this);
    if (modalPresenter) {
        modalPresenter->DisappearInstantly();
    } else {
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
    }
    if (PickupManager::Instance) PickupManager::Instance->InstaPickupCompletedForFrame = false;
}

// Rebuilds `abilities`, so picks made from now on index the new list and no longer the cards in
// the slots.
void AbilityUpgradeModal::DEBUGCheatAbilitySelectInitialize() {
    Show(NormalContainer, false);
    Show(DebugContainer, true);
    abilities = GatherCandidates(true);
    weaponIndices.clear();
    passiveIndices.clear();
    // Clones a template card into the debug container. The index is the card's place in
    // `abilities`, or 0 and 1 for gold and health, which is the numbering SelectItem expects. The
    // result is null when the template is absent or the copy lacks the component.
    const auto spawn = [this](const engine::ObjRef<AbilityUpgradeItem>& prototype, int32_t index) -> AbilityUpgradeItem* {
        if (!prototype) return nullptr;
        engine::Object* copy = engine::Instantiate(*prototype->gameObject(), DebugCardContainer.Get());
        auto* card = copy->GetComponent<AbilityUpgradeItem>();
        copy->transform()->localScale = engine::Vector3(0.5f, 0.5f, copy->transform()->localScale.z);
        if (card) card->DEBUGSetIndex(index);
        return card;
    };
    bIsHealthOrGold = abilities.empty();
    if (bIsHealthOrGold) {
        if (AbilityUpgradeItem* gold = spawn(GoldHealthTemplate, 0)) gold->InitializeGold(static_cast<float>(GoldAwardAmount), true);
        if (AbilityUpgradeItem* health = spawn(GoldHealthTemplate, 1)) FillHealthCard(*health, true);
        return;
    }
    for (size_t i = 0; i < abilities.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        if (auto* passive = dynamic_cast<PassiveAbility*>(abilities[i])) {
            if (AbilityUpgradeItem* card = spawn(PassiveTemplate, index)) card->Initialize(UpgradePassiveData(*passive));
        } else if (auto* weapon = dynamic_cast<WeaponAbility*>(abilities[i])) {
            // The same owner test as in ShowCandidates, so a weapon gets the matching kind of card
            // in both lists.
            const bool ownerActive = weapon->parentChar && weapon->parentChar->IsActive();
            if (AbilityUpgradeItem* card = spawn(ownerActive ? WeaponTemplate : NewCharacterTemplate, index)) {
                card->Initialize(UpgradeWeaponData(*weapon));
            }
            weaponIndices.push_back(index);
        }
    }
}

// References into the cloned tree have to be mapped to the clone's own objects, or the clone would
// act on its source's cards and texts. A new ObjRef field of this kind, here or in
// UpgradeItemSlot, needs its own line.
void AbilityUpgradeModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(AutoPlayTextContainer);
    map.Remap(AutoPlayCountdown);
    for (auto& icon : WeaponAbilityIcons) map.Remap(icon);
    for (auto& icon : PassiveAbilityIcons) map.Remap(icon);
    map.Remap(SelectText);
    map.Remap(AbilitiesText);
    for (UpgradeItemSlot& slot : UpgradeItemSlots) {
        map.Remap(slot.SlotObject);
        map.Remap(slot.WeaponAbility);
        map.Remap(slot.PassiveAbility);
        map.Remap(slot.NewCharacterAbility);
        map.Remap(slot.GoldAbilityUpgradeItem);
        map.Remap(slot.HealthUpgradeItem);
    }
    map.Remap(NormalContainer);
    map.Remap(DebugContainer);
    map.Remap(DebugCardContainer);
    map.Remap(WeaponTemplate);
    map.Remap(PassiveTemplate);
    map.Remap(NewCharacterTemplate);
    map.Remap(GoldHealthTemplate);
}
