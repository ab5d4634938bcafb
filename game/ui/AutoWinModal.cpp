/*
 * Farms a campaign mission several times in one go. Init and Populate derive the buttons and text
 * from the attempts left; AutoInternal then pays, grants the rewards locally and sends the run to
 * the server. The buttons stay shut from there until UpdateFromSim has shown the rewards and
 * Update has counted down a short delay. A failed call resets the game, because the payment and
 * rewards were already applied locally. Closing also takes two steps: OnClose starts the fade and
 * Update finishes the job.
 */
#include "game/ui/AutoWinModal.h"

#include <algorithm>
#include <optional>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CampData.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/RewardScrollView.h"

namespace {

constexpr float kRewardIconDelay = 0.15f;
constexpr float kDelayAfterRewardsReady = 0.5f;

void Show(const engine::ObjRef<DKButton>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// The designer text with each written "\n" turned into a line break.
std::string WithLineBreaks(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length is tested before the next character is read, so a backslash at the very end
        // is kept as it is, as is one followed by anything but n.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

// Without a manager or campaign the answer is 0, so the modal behaves as if no attempts were left.
int32_t RemainingAttemptsOf(const CampData* campaign, int32_t missionIndex) {
    const CampaignManager* keeper = CampaignManager::Instance.Get();
    return keeper && campaign ? keeper->GetMissionRemainingAttempts(*campaign, missionIndex) : 0;
}

}  // namespace

void AutoWinModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(OneXButton);
    map.Remap(ThreeXButton);
    map.Remap(MaxXButton);
    map.Remap(CloseButton);
    map.Remap(RefillButton);
    map.Remap(MaxXButtonText);
    map.Remap(Title);
    map.Remap(Rewards);
    map.Remap(DescriptionText);
}

void AutoWinModal::Init(std::shared_ptr<CampData> inCampaign, int32_t inMissionIndex,
                        std::function<void(int32_t)> inupdateAttemptsCallback) {
    campaign = std::move(inCampaign);
    missionIndex = inMissionIndex;
    // Read before Populate, which builds the buttons and text from this number.
    remainingAttempts = RemainingAttemptsOf(campaign.get(), missionIndex);
    Populate();
    updateAttemptsCallback = std::move(inupdateAttemptsCallback);
    bWaitingToClose = false;
    bEnableButtonsWhenRewardsReady = false;
}

void AutoWinModal::Populate() {
    // Cleared first, so an index outside the campaign leaves no mission behind from an earlier
    // one; AutoInternal and Refill do nothing without a mission.
    missionData = nullptr;
    if (campaign && missionIndex >= 0 && static_cast<size_t>(missionIndex) < campaign->Missions.size())
        missionData = campaign->Missions[static_cast<size_t>(missionIndex)];
    const int32_t r = remainingAttempts;
    // The bounds are strict because the max button covers the exact counts, as far as MaxFarm
    // allows. With 1 attempt left a separate single run would offer the same thing twice; with 2,
    // the single run and "Auto 2x" both show.
    Show(OneXButton, r > 1);
    Show(ThreeXButton, r > 3);
    maxFarm = std::min(r, MaxFarm);
    Show(MaxXButton, maxFarm > 0);
    if (maxFarm > 0 && MaxXButtonText) MaxXButtonText->SetKey(engine::Format("Auto {0}x", maxFarm));
    const bool challenge = campaign && campaign->IsChallengeCampaign;
    // Challenge campaigns get no refill; their text sends the player to the next day instead.
    Show(RefillButton, !challenge && r < 1);
    // The text only: a run hides the description behind its rewards until a refill shows it again.
    if (DescriptionText) {
        DescriptionText->text = r < 1 ? std::string(challenge ? "Out of attempts!\n\nCome back tomorrow for more tries."
                                                              : "Refill to get more attempts!")
                                      : WithLineBreaks(TextAfterRefill);
    }
}

void AutoWinModal::ShowDescription(const std::string& text) {
    if (!DescriptionText) return;
    DescriptionText->gameObject()->SetActive(true);
    DescriptionText->text = text;
}

void AutoWinModal::SetButtonsInteractable(bool interactable) {
    // Hidden buttons are switched too, so one that Populate shows later is already in the right
    // state.
    for (const auto* button : {&OneXButton, &ThreeXButton, &MaxXButton, &CloseButton, &RefillButton}) {
        if (*button) (*button)->Interactable = interactable;
    }
}

void AutoWinModal::AutoInternal(int32_t times) {
    const auto entry = SessionData::CampaignData;
    // A run needs a mission to farm and at least one run of it,
    // and no more runs than are left: a hidden choice pressed by code must not overspend attempts.
    if (!entry || !missionData || times < 1 || times > remainingAttempts) return;
    if (Rewards) Rewards->ClearAllRewards();
    if (DescriptionText) DescriptionText->gameObject()->SetActive(false);

    const protos::ProtoCurrencyType currency = entry->CurrencyToPlay();
    // Populate sets missionData only when there is a campaign, so the check above covers this
    // access too.
    const bool challenge = campaign->IsChallengeCampaign;
    // Widened before multiplying, so a large price cannot overflow 32 bits. Three runs at 6 energy
    // cost 18.
    const int64_t cost = static_cast<int64_t>(times) * missionData->EnergyCost;
    // Returns before Populate, which would replace the message with the usual text. Challenge
    // campaigns skip this offer and rely on the result of Spend below.
    if (!challenge && Wallet::Currency(currency) < cost) {
        if (ModalManager::Instance) ModalManager::Instance->SpawnMoreEnergyModal();
        ShowDescription("Purchase more energy to keep auto-winning!");
        return;
    }

    // The cost must fit 32 bits before it is narrowed for Spend. If it does not, or Spend refuses,
    // nothing is granted or sent and only the display is refreshed below.
    if (cost <= INT32_MAX &&
        Wallet::Spend(currency, static_cast<int32_t>(cost), false, engine::Format("Auto Win {0}x", times))) {
        protos::ProtoMissionIdentifier identifier;
        identifier.set_type(entry->ProtoCampaignType());
        identifier.set_campaign(entry->CampIndex());
        identifier.set_mission(missionIndex);
        // Started afresh for each run, so nothing from an earlier one stays in it.
        signature = protos::ProtoCampaignMissionSignature();
        *signature.mutable_missionid() = identifier;
        // Granted before the server answers and kept in a member, because UpdateFromSim shows
        // these rewards and not the reply's.
        grantedRewards = missionData->GrantRewards(times, signature, 0, std::nullopt, false);
        // Shut while the call is under way, so no second run and no close can be started from the
        // buttons.
        SetButtonsInteractable(false);

        protos::ProtoCampaignFarmMissionRequest request;
        *request.mutable_campaign_identifier() = identifier;
        request.set_amount(times);
        *request.mutable_signature() = signature;
        const engine::ObjRef<AutoWinModal> self(this);
        ServerWrapper::ServerCall<protos::ProtoCampaignCompleteMissionResponse>(
            "campaign", "farmMission", request,
            [self](const protos::ProtoCampaignCompleteMissionResponse& response) {
                if (self) self->UpdateFromSim(response);
            },
            [self](const ServerWrapper::Error& error) {
                // The reset is needed even when the modal is gone, since what was spent and
                // granted does not depend on it.
                if (self) {
                    self->SimFailed(error);
                } else {
                    engine::Log::Error("Failed To Sim: {0}", error ? error->Message() : std::string());
                    App::ResetGame(true);
                }
            });

        if (App::TaskConfig) {
            // Progress counts runs, not presses: a 3x run adds 3, and in a challenge campaign it
            // adds 3 to both tasks.
            App::TaskConfig->UpdateTask(protos::AutoWinMission, times);
            if (challenge) App::TaskConfig->UpdateTask(protos::PlayChallenges, times);
        }
        // The runs are booked here without waiting for the reply, and before the attempts are read
        // again below. A mission without a record gets an empty one first; 4 attempts and a 3x run
        // make 7.
        auto& record = missionData->ServerCampaignMissionData;
        if (!record) record = std::make_shared<protos::ProtoPlayerMission>();
        record->set_attempts(record->attempts() + times);

        AnalyticsWrapper(AnalyticsStrings::SimMission)
            .AddParameters(AnalyticsStrings::CampaignTypeAttribute, static_cast<int32_t>(identifier.type()))
            .AddParameters(AnalyticsStrings::CampaignAttribute, identifier.campaign())
            .AddParameters(AnalyticsStrings::MissionAttribute, identifier.mission())
            .AddParameters(AnalyticsStrings::ValueAttribute, times)
            .Send();
    }

    // Also reached when the payment did not go through, so the caller and the buttons show the
    // current count in either case.
    remainingAttempts = RemainingAttemptsOf(campaign.get(), missionIndex);
    if (updateAttemptsCallback) updateAttemptsCallback(remainingAttempts);
    Populate();
}

void AutoWinModal::UpdateFromSim(const protos::ProtoCampaignCompleteMissionResponse& /*response*/) {
    if (Rewards) Rewards->Initialize(grantedRewards, nullptr, kRewardIconDelay, false, false);
    Populate();
    // The buttons are not opened here; Update does it once the delay set below has run out, half a
    // second after the rewards start to show.
    bEnableButtonsWhenRewardsReady = true;
    fDelayAfterRewardsReady = kDelayAfterRewardsReady;
}

void AutoWinModal::SimFailed(const ServerWrapper::Error& error) {
    SetButtonsInteractable(true);
    engine::Log::Error("Failed To Sim: {0}", error ? error->Message() : std::string());
    App::ResetGame(true);
}

void AutoWinModal::Refill() {
    const auto& entry = SessionData::CampaignData;
    if (!missionData || !entry || !entry->Campaign || !ModalManager::Instance) return;
    const int32_t key = SessionData::Int("MissionKey");
    const CampaignManager* keeper = CampaignManager::Instance.Get();
    // Without a manager the modal is given a price of 0.
    const int32_t cost = keeper ? keeper->GetRefreshCost(*entry->Campaign, key) : 0;
    ModalManager::Instance->SpawnRefreshAttemptsModal(
        missionData->NumberOfAttempts, MissionMenu::SelectedTileArt(), cost,
        [self = engine::ObjRef<AutoWinModal>(this)] {
            // The refill modal may outlast this one, so its callback checks the reference first.
            if (self) self->RefreshAttemptsUI();
        },
        false);
}

void AutoWinModal::RefreshAttemptsUI() {
    // Read again first, as both the callback and Populate use the stored number.
    remainingAttempts = RemainingAttemptsOf(campaign.get(), missionIndex);
    if (updateAttemptsCallback) updateAttemptsCallback(remainingAttempts);
    if (Rewards) Rewards->ClearAllRewards();
    // Turns the description back on after a run hid it. Populate then sets the text once more, so
    // if no attempts are left its own message wins.
    ShowDescription(WithLineBreaks(TextAfterRefill));
    Populate();
}

void AutoWinModal::OnClose() {
    // A second press during the fade is ignored, so the fade is not started again.
    if (bWaitingToClose) return;
    if (Rewards) Rewards->FadeOutRewards();
    bWaitingToClose = true;
}

void AutoWinModal::Update() {
    // Without a reward view there is no fade to wait for, and the next update closes the modal.
    if (bWaitingToClose && (!Rewards || Rewards->IsFinished())) {
        if (App::CurState() == App::GameState::MainMenu && SessionData::Flag("ShowPlayerLevelUp") &&
            ModalManager::Instance) {
            ModalManager::Instance->SpawnPlayerLevelUpModal();
        }
        // bWaitingToClose stays set, so another update would close the modal and offer the
        // level-up again; disabling it comes first.
        SetEnabled(false);
        ModalBase::OnClose();
        return;
    }
    dt = engine::Time::deltaTime;
    if (!bEnableButtonsWhenRewardsReady) return;
    // The delay runs in game time and ends at exactly zero or below: 0.5 with two steps of 0.25
    // opens the buttons on the second update. Clearing the flag then stops the countdown until the
    // next run.
    fDelayAfterRewardsReady -= dt;
    if (fDelayAfterRewardsReady <= 0.0f) {
        SetButtonsInteractable(true);
        bEnableButtonsWhenRewardsReady = false;
    }
}
