/*
 * Shows one campaign mission as a row with its rewards, energy cost and remaining attempts, and
 * lets the player fight or auto-win it from there. `Initialize` turns a campaign and an index into
 * `missionData`; while that is null, both actions do nothing. Each action first publishes the
 * selection in `SessionData`, then opens a menu or modal. The modals for refreshing attempts and
 * for auto-win get a callback that updates the attempts text later.
 */
#include "game/ui/FinderMissionContainer.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/CampData.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionDetails.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/ScrollRectExtensions.h"

namespace {

constexpr const char* kEnergyIcon = "<sprite=\"InlineIcons\" name=\"Energy\">";
constexpr float kShowAtOnce = -1.0f;

void SetInteractable(const engine::ObjRef<DKButton>& button, bool interactable) {
    if (button) button->Interactable = interactable;
}

// The mission's record says it has been won.
bool Completed(const CampMissionData* mission) {
    // A null mission or a missing record counts as not won, so callers need no check of their own.
    return mission && mission->ServerCampaignMissionData && mission->ServerCampaignMissionData->completed_at() != 0;
}

}  // namespace

void FinderMissionContainer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Title);
    map.Remap(RewardContainer);
    map.Remap(EnergyCostText);
    map.Remap(RemainingText);
    map.Remap(AutoWinButton);
    map.Remap(BattleButton);
    map.Remap(RewardScrollRect);
    map.Remap(RewardDataTemplate);
    // A copy of a row that is already filled must refer to its own reward views, not to those of
    // the row it came from.
    for (auto& view : rewards) map.Remap(view);
}

void FinderMissionContainer::Initialize(std::shared_ptr<AllCampData::CampaignStorageData> campaignData,
                                        int32_t missionIndex) {
    campDataCache = std::move(campaignData);
    iMissionIndex = missionIndex;
    // Cleared before the checks, so a bad campaign or index leaves no mission from an earlier call
    // behind.
    missionData = nullptr;
    const CampData* campaign = campDataCache ? campDataCache->Campaign.get() : nullptr;
    if (!campaign || missionIndex < 0 || static_cast<size_t>(missionIndex) >= campaign->Missions.size()) return;
    missionData = campaign->Missions[static_cast<size_t>(missionIndex)];
    if (!missionData) return;

    if (Title) Title->SetKey(missionData->MissionName);
    if (EnergyCostText) EnergyCostText->text = engine::Format("{0} x{1}", kEnergyIcon, missionData->EnergyCost);
    if (RewardDataTemplate) {
        engine::Transform* parent = RewardContainer ? RewardContainer.Get() : transform();
        for (const auto& entry : missionData->Rewards) {
            if (!entry.Reward) continue;
            auto* view = engine::Instantiate(*RewardDataTemplate, parent);
            // Views are appended and none is removed here, so this should run once per row, as
            // `FinderMenu` does with its new rows.
            rewards.emplace_back(view);
            view->Initialize(entry.Reward, entry.FirstTimeOnly, kShowAtOnce);
        }
    }
    SetInteractable(AutoWinButton, MissionDetails::CanAutoWin(*missionData));
    // Battle needs the mission before this one won; the first mission needs a win of its own.
    const size_t previous = missionIndex > 0 ? static_cast<size_t>(missionIndex) - 1 : 0;
    // Index 3 looks at mission 2, and index 0 at itself. The range check above guarantees that
    // `previous` is a valid index, and a null entry there leaves the button disabled.
    SetInteractable(BattleButton, Completed(campaign->Missions[previous].get()));
    UpdateAttemptsLeftWithSessionData();
}

void FinderMissionContainer::Start() {
    if (!RewardScrollRect) return;
    // The reward views have changed the content's size, so the layout is rebuilt before the scroll
    // position is set against it.
    if (auto* rect = RewardScrollRect->gameObject()->GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    ScrollRectExtensions::ScrollToLeft(RewardScrollRect.Get());
}

void FinderMissionContainer::UpdateRemainingAttempts(int32_t n) {
    const int32_t allowed = missionData ? missionData->NumberOfAttempts : 0;
    if (RemainingText) RemainingText->SetKey(engine::Format("Remaining Attempts {0}/{1}", n, allowed));
}

void FinderMissionContainer::UpdateAttemptsLeftWithSessionData() {
    if (!missionData) return;
    const auto& record = missionData->ServerCampaignMissionData;
    // With 5 attempts allowed and 2 recorded, 3 is passed on and the text reads 3/5. A mission
    // without a record has used none.
    UpdateRemainingAttempts(missionData->NumberOfAttempts - (record ? record->attempts() : 0));
}

// Index, campaign and mission describe one selection and must be written together. The method can
// be const because it changes the shared session and not the row.
void FinderMissionContainer::SelectMission() const {
    SessionData::IntDict["MissionKey"] = iMissionIndex;
    SessionData::CampaignData = campDataCache;
    SessionData::CurrentMission = missionData;
}

void FinderMissionContainer::Battle() {
    if (!missionData || !campDataCache || !campDataCache->Campaign) return;
    // Selected before the checks below, so the selection stands even when the press ends in a
    // modal and not in a battle.
    SelectMission();
    // A challenge runs on its own play currency, which the squad select spends; a story mission
    // on energy.
    if (Wallet::Currency(campDataCache->CurrencyToPlay()) < missionData->EnergyCost) {
        if (ModalManager::Instance) ModalManager::Instance->SpawnMoreEnergyModal();
        return;
    }
    const CampaignManager* keeper = CampaignManager::Instance.Get();
    // Attempts are tested after the currency, so a player short of both sees the more-energy modal
    // and not the refresh offer.
    if (keeper && keeper->GetMissionRemainingAttempts(*campDataCache->Campaign, iMissionIndex) > 0) {
        if (MenuManager::Instance) MenuManager::Instance->OpenSquadSelectMenu([] {
            // Looked up again and not captured, because this runs later, when the manager seen
            // above may be gone.
            if (CampaignManager::Instance) CampaignManager::Instance->StartMission();
        });
        return;
    }
    if (!ModalManager::Instance) return;
    const int32_t cost = keeper ? keeper->GetRefreshCost(*campDataCache->Campaign, iMissionIndex) : 0;
    ModalManager::Instance->SpawnRefreshAttemptsModal(
        missionData->NumberOfAttempts, nullptr, cost,
        [self = engine::ObjRef<FinderMissionContainer>(this)] {
            // The modal can outlast the row, since `FinderMenu` destroys its rows on a new set-up;
            // the reference then tests false and the update is dropped.
            if (self) self->UpdateAttemptsLeftWithSessionData();
        },
        false);
}

void FinderMissionContainer::AutoWin() {
    if (!missionData || !campDataCache || !campDataCache->Campaign) return;
    SelectMission();
    if (!ModalManager::Instance) return;
    ModalManager::Instance->SpawnAutoWinModal(campDataCache->Campaign, iMissionIndex,
                                              [self = engine::ObjRef<FinderMissionContainer>(this)](int32_t n) {
                                                  // The callback brings the remaining count with it,
                                                  // so the mission's record is not read here.
                                                  if (self) self->UpdateRemainingAttempts(n);
                                              });
}
