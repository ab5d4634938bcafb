/*
 * Fills the panel from one mission of a campaign and runs the actions of its buttons. The typed
 * Populate overloads write CurrentMission, MissionKey and CampaignData to SessionData;
 * PopulateInternal and the button actions read the mission back from there instead of keeping
 * their own copy. Populate therefore has to succeed before the actions have a mission to work on.
 * The attempts are updated last, because for a challenge that step can turn off buttons that
 * PopulateInternal has just turned on.
 */
#include "game/ui/MissionDetails.h"

#include <algorithm>
#include <cctype>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/CampData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/RewardDataView.h"

namespace {

constexpr float kShowAtOnce = -1.0f;

void SetInteractable(const engine::ObjRef<DKButton>& button, bool interactable) {
    if (button) button->Interactable = interactable;
}

// Gives null for a missing entry or campaign and for an index outside the mission list, and the
// listed pointer may itself be null. The callers test the result before they write anything, so a
// bad index leaves the panel and the session as they were.
std::shared_ptr<CampMissionData> MissionOf(const AllCampData::CampaignStorageData* entry, int32_t index) {
    if (!entry || !entry->Campaign || index < 0 || static_cast<size_t>(index) >= entry->Campaign->Missions.size())
        return nullptr;
    return entry->Campaign->Missions[static_cast<size_t>(index)];
}

// Without a campaign manager the count is 0, which OpenSquadSelect takes as no attempts left.
int32_t RemainingAttempts(const CampData& campaign, int32_t missionKey) {
    const CampaignManager* keeper = CampaignManager::Instance.Get();
    return keeper ? keeper->GetMissionRemainingAttempts(campaign, missionKey) : 0;
}

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char parameter
// keeps bytes above 127 within the range that isspace accepts.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void MissionDetails::RemapReferences(const engine::CloneMap& map) {
    map.Remap(AutoWinButton);
    map.Remap(BattleButton);
    map.Remap(AutoWinUnlocksAtObject);
    map.Remap(EnergyCostText);
    map.Remap(Traits);
    map.Remap(Attempts);
    map.Remap(Content);
    map.Remap(RewardDataTemplate);
    for (auto& backer : Backers) map.Remap(backer);
    // The reward views are remapped along with the designer parts, because ClearRewards destroys
    // whatever this list refers to.
    for (auto& view : rewards) map.Remap(view);
}

bool MissionDetails::CanAutoWin(const CampMissionData& missionData) {
    return missionData.ServerCampaignMissionData && missionData.ServerCampaignMissionData->star_count() > 2;
}

void MissionDetails::Populate(const std::shared_ptr<AllCampData::CampaignStorageData>& campaign, int32_t missionIndex,
                              bool locked) {
    // The cast pointer has the derived type, so the inner call picks the story or challenge
    // overload and does not come back to this one.
    if (auto story = std::dynamic_pointer_cast<AllCampData::StoryStorageData>(campaign)) {
        Populate(story, missionIndex, locked);
    } else if (auto challenge = std::dynamic_pointer_cast<AllCampData::ChallengeStorageData>(campaign)) {
        Populate(challenge, missionIndex, locked);
    }
}

void MissionDetails::Populate(const std::shared_ptr<AllCampData::StoryStorageData>& campaign, int32_t missionIndex,
                              bool locked) {
    const auto mission = MissionOf(campaign.get(), missionIndex);
    if (!mission) return;
    // CurrentMission has to be set before PopulateInternal, which reads it without a null check.
    // CampaignData has to be set before UpdateAttemptsLeft, which uses it to choose between story
    // and challenge text.
    SessionData::CurrentMission = mission;
    PopulateInternal(CanAutoWin(*mission), locked);
    SessionData::IntDict["MissionKey"] = missionIndex;
    SessionData::CampaignData = campaign;
    UpdateAttemptsLeft(RemainingAttempts(*campaign->Campaign, missionIndex));
}

void MissionDetails::Populate(const std::shared_ptr<AllCampData::ChallengeStorageData>& campaign,
                              int32_t missionIndex, bool locked) {
    const auto mission = MissionOf(campaign.get(), missionIndex);
    if (!mission) return;
    SessionData::CurrentMission = mission;
    // Set before PopulateInternal, which compares this icon with the challenge one to decide
    // whether to hide the energy cost.
    MissionCurrencyIcon = ChallengeCurrencyIcon;
    SessionData::IntDict["MissionKey"] = missionIndex;
    SessionData::CampaignData = campaign;
    // With an empty balance both arguments below become false: auto-win is off, and the
    // requirement is not coloured red even for a locked mission. The battle button is then turned
    // on for a moment, until UpdateAttemptsLeft sees a balance below 1 and turns both buttons off.
    const bool hasPlays = Wallet::Currency(campaign->CurrencyToPlay()) > 0;
    PopulateInternal(CanAutoWin(*mission) && hasPlays, locked && hasPlays);
    UpdateAttemptsLeft(0);
}

void MissionDetails::ClearRewards() {
    // Each view is turned off before it is destroyed, so it is hidden even if the destruction
    // takes effect later. Afterwards all placeholders come back, because AddRewardView hides them
    // again from the first slot.
    for (auto it = rewards.rbegin(); it != rewards.rend(); ++it) {
        if (!*it) continue;
        (*it)->gameObject()->SetActive(false);
        engine::Destroy((*it)->gameObject());
    }
    rewards.clear();
    for (const auto& backer : Backers) {
        if (backer) backer->SetActive(true);
    }
}

// Makes one reward view and hides the next placeholder, so views and remaining placeholders
// together fill the row. With 3 placeholders and 4 rewards, the first three calls hide slots 0 to
// 2 and the fourth hides none. An empty slot in Backers still uses up its turn. Without a template
// the result is null and no placeholder is hidden.
RewardDataView* MissionDetails::AddRewardView(size_t& nextBacker) {
    if (!RewardDataTemplate) return nullptr;
    auto* view = engine::Instantiate(*RewardDataTemplate, Content ? Content.Get() : transform());
    rewards.emplace_back(view);
    // More rewards than placeholders: the extra ones hide none.
    if (nextBacker < Backers.size()) {
        if (Backers[nextBacker]) Backers[nextBacker]->SetActive(false);
        ++nextBacker;
    }
    return view;
}

void MissionDetails::PopulateInternal(bool canAutoWin, bool locked) {
    // Auto-win needs both an unlocked mission and canAutoWin, and the unlock hint shows in exactly
    // the opposite case. Battle depends on the lock alone.
    SetInteractable(AutoWinButton, !locked && canAutoWin);
    if (AutoWinUnlocksAtObject) AutoWinUnlocksAtObject->SetActive(!canAutoWin || locked);
    SetInteractable(BattleButton, !locked);

    ClearRewards();
    const auto& mission = SessionData::CurrentMission;
    if (EnergyCostText) {
        const bool showCost = MissionCurrencyIcon != ChallengeCurrencyIcon;
        if (showCost) EnergyCostText->text = engine::Format("{0} x{1}", MissionCurrencyIcon, mission->EnergyCost);
        EnergyCostText->SetEnabled(showCost);
    }

    const auto* record = mission->ServerCampaignMissionData.get();
    // One counter serves both loops below, so gacha rewards go on hiding placeholders where the
    // plain rewards stopped.
    size_t nextBacker = 0;
    for (const auto& entry : mission->Rewards) {
        if (!entry.Reward) {
            engine::Log::Error("Null Reward Found on {0}", mission->MissionName);
            continue;
        }
        // Rewards already earned are left out. With 2 stars on record, entries for star levels 1
        // and 2 are skipped and level 3 is still shown; level 0 means no star condition. A mission
        // without a server record shows all its valid entries.
        if (entry.FirstTimeOnly && record && record->completed_at() != 0) continue;
        if (entry.StarLevel > 0 && record && record->star_count() >= entry.StarLevel) continue;
        RewardDataView* view = AddRewardView(nextBacker);
        if (!view) continue;
        view->Initialize(entry.Reward, entry.FirstTimeOnly, kShowAtOnce);
        // First-time rewards move to the front as they are added, so two of them, A then B, end up
        // as B, A, followed by the others.
        if (entry.FirstTimeOnly) view->transform()->SetAsFirstSibling();
    }
    for (const auto& gacha : mission->GachaRewards) {
        if (!gacha) continue;
        if (RewardDataView* view = AddRewardView(nextBacker))
            view->Initialize(gacha, gacha->FirstTimeOnly, kShowAtOnce, false);
    }
    ShowRequirement(locked);
}

void MissionDetails::ShowRequirement(bool locked) {
    if (!Traits) return;
    const auto& mission = *SessionData::CurrentMission;
    // This only receives the result of TraitsToText; the red colour follows the caller's locked
    // flag instead.
    bool traitLocked = false;
    const std::string requirement =
        StaticUtils::TraitsToText("", mission.MissionRequirements, traitLocked, mission.NeededCharacters, true, false);
    const std::string line =
        engine::Format("{0}{1}{2}", locked ? "<color=red>" : "", requirement, locked ? "</color>" : "");
    // An unlocked mission without requirement text hides the whole row rather than showing a bare
    // label.
    const bool shown = !IsBlank(line);
    Traits->gameObject()->SetActive(shown);
    if (shown) Traits->SetKey("Required: " + line);
}

void MissionDetails::UpdateAttemptsLeft(int32_t remaining) {
    const auto& entry = SessionData::CampaignData;
    if (!entry || !entry->Campaign) return;
    // A challenge counts its attempts in currency, so the balance is shown and the remaining
    // argument is not read. This branch only turns buttons off; turning them on again is left to
    // Populate.
    if (entry->Campaign->IsChallengeCampaign) {
        const int64_t balance = Wallet::Currency(entry->CurrencyToPlay());
        if (Attempts) Attempts->SetKey(engine::Format("Attempts remaining: {0}", balance));
        if (balance < 1) {
            SetInteractable(AutoWinButton, false);
            SetInteractable(BattleButton, false);
        }
        return;
    }
    const int32_t allowed = SessionData::CurrentMission ? SessionData::CurrentMission->NumberOfAttempts : 0;
    if (Attempts) Attempts->SetKey(engine::Format("Attempts: {0}/{1}", remaining, allowed));
}

void MissionDetails::UpdateAttemptsLeftWithSessionData() {
    const auto& entry = SessionData::CampaignData;
    if (!entry || !entry->Campaign) return;
    UpdateAttemptsLeft(RemainingAttempts(*entry->Campaign, SessionData::Int("MissionKey")));
}

void MissionDetails::AutoWin() {
    const auto& entry = SessionData::CampaignData;
    if (!entry || !entry->Campaign || !ModalManager::Instance) return;
    ModalManager::Instance->SpawnAutoWinModal(entry->Campaign, SessionData::Int("MissionKey"),
                                              [self = engine::ObjRef<MissionDetails>(this)](int32_t remaining) {
                                                  if (self) self->UpdateAttemptsLeft(remaining);
                                              });
}

void MissionDetails::OpenSquadSelect() {
    const auto& entry = SessionData::CampaignData;
    const auto& mission = SessionData::CurrentMission;
    if (!entry || !entry->Campaign || !mission) return;
    // Energy is checked before attempts: with a cost of 6 and a balance of 5, the energy modal
    // opens even when the attempts are also used up.
    if (Wallet::Currency(entry->CurrencyToPlay()) < mission->EnergyCost) {
        if (ModalManager::Instance) ModalManager::Instance->SpawnMoreEnergyModal();
        return;
    }
    const int32_t key = SessionData::Int("MissionKey");
    if (RemainingAttempts(*entry->Campaign, key) > 0) {
        // The callback captures nothing and looks up the campaign manager when it runs, so it does
        // not depend on this panel still existing.
        if (MenuManager::Instance) MenuManager::Instance->OpenSquadSelectMenu([] {
            if (CampaignManager::Instance) CampaignManager::Instance->StartMission();
        });
        return;
    }
    if (!ModalManager::Instance) return;
    const CampaignManager* keeper = CampaignManager::Instance.Get();
    const int32_t cost = keeper ? keeper->GetRefreshCost(*entry->Campaign, key) : 0;
    // Reached only with enough currency but no attempts left. The callback reads the count again
    // from the session's campaign and mission key, so the text follows the mission selected at
    // that time.
    ModalManager::Instance->SpawnRefreshAttemptsModal(
        mission->NumberOfAttempts, MissionMenu::SelectedTileArt(), cost,
        [self = engine::ObjRef<MissionDetails>(this)] {
            if (self) self->UpdateAttemptsLeftWithSessionData();
        },
        false);
}

void MissionDetails::PopRequiredTraitsBox() {
    const auto& mission = SessionData::CurrentMission;
    if (!mission || !ModalManager::Instance) return;
    bool isLocked = false;
    ModalManager::Instance->SpawnInfoBox(
        "Locked!", StaticUtils::TraitsToText("Required: \n\n", mission->MissionRequirements, isLocked,
                                             mission->NeededCharacters, true, false));
}
