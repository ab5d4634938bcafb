/*
 * Shows what a patrol claim would grant now and lets the player take it. Initialize fills the
 * modal from the patrol panel registered in App::Menu, and Update polls that panel each frame and
 * calls Initialize again when the number of earned periods changes. The countdown it prints is the
 * panel's own DurationTillNextClaim, so this modal keeps no clock of its own. Once bIsMaxed is set
 * the polling stops.
 */
#include "game/ui/PatrolClaimPopupModal.h"

#include "engine/core/CloneMap.h"
#include "engine/loop/Clock.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/App.h"
#include "game/mission/CampData.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/PatrolRewardDataView.h"
#include "game/ui/PatrolUI.h"
#include "game/ui/RewardScrollView.h"

void PatrolClaimPopupModal::Awake() {
    if (!ClaimButton) return;
    ClaimButton->OnTouchUpSubscribe([self = engine::ObjRef<PatrolClaimPopupModal>(this)] {
        if (self) self->Claim();
    });
}

void PatrolClaimPopupModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(Rewards);
    map.Remap(IdleText);
    map.Remap(AdditionalRewardsTimerText);
    for (auto& view : PatrolRewardDataViews) map.Remap(view);
    map.Remap(ClaimButton);
}

void PatrolClaimPopupModal::Initialize() {
    PatrolUI* patrol = App::Menu.PatrolUI.Get();
    if (Rewards) Rewards->ClearAllRewards();
    // Only the first fill counts here; on later fills Update has already stored the new count.
    if (patrol && iClaimsEarned == -1) {
        int32_t cap = 0;
        iClaimsEarned = patrol->CountPossiblePatrolClaims(cap);
    }
    // With nothing earned the list stays as cleared above.
    if (patrol && iClaimsEarned > 0 && Rewards) {
        PatrolUI::RewardList rewards;
        PatrolUI::GachaList gacha;
        patrol->GetPossiblePatrolRewards(rewards, gacha);
        Rewards->InitializePreview(rewards, &gacha);
    }
    ShowRates();

    bIsMaxed = patrol && patrol->IsPatrolClaimFull();
    const AllCampData* tuning = PatrolUI::CampaignTuning();
    // Whole hours, rounded down: 86400 seconds give 24, 5400 give 1.
    const int32_t maxHours = tuning ? tuning->IdleRewardMaxDuration / 3600 : 0;
    if (IdleText) IdleText->SetText(engine::Format("Max {0}H idle{1}", maxHours, bIsMaxed ? " reached" : ""));
    if (bIsMaxed && AdditionalRewardsTimerText) AdditionalRewardsTimerText->SetText("Maxed");
}

void PatrolClaimPopupModal::ShowRates() {
    for (auto& view : PatrolRewardDataViews) {
        // Hiding every slot first leaves no old rate standing when there are fewer rates than
        // slots or no patrol at all.
        if (view) view->gameObject()->SetActive(false);
    }
    const auto patrol = PatrolUI::PatrolCampaign();
    if (!patrol) return;
    patrolLevel = PatrolUI::CurrentPatrolLevel(*patrol);
    const auto rates = PatrolRatesWithIncreases(*patrol, patrolLevel);
    for (size_t i = 0; i < rates.size() && i < PatrolRewardDataViews.size(); ++i) {
        PatrolRewardDataView* view = PatrolRewardDataViews[i].Get();
        // An absent slot uses up its rate; the later rates do not move forward.
        if (!view) continue;
        view->gameObject()->SetActive(true);
        view->ShowQty = rates[i].ShowQty;
        // A rate that fell since the previous level counts as no increase.
        view->ChangeByVal = rates[i].ChangeValue > 0 ? rates[i].ChangeValue : 0;
        if (rates[i].Reward)
            view->Initialize(rates[i].Reward, false, -1.0f);
        else
            view->Initialize(rates[i].Gacha, false, -1.0f, false);
    }
}

void PatrolClaimPopupModal::Update() {
    if (bIsMaxed) return;
    PatrolUI* patrol = App::Menu.PatrolUI.Get();
    if (!patrol) return;
    int32_t ticks = 0;
    const int64_t secondsInPeriod = patrol->GetSecondsTillNextPatrolTick(ticks);
    if (ticks != iClaimsEarned) {
        iClaimsEarned = ticks;
        Initialize();
    }
    const AllCampData* tuning = PatrolUI::CampaignTuning();
    const int64_t last = SessionData::ServerPlayerData ? SessionData::ServerPlayerData->last_patrol_claimed() : 0;
    if (ClaimButton && tuning)
        ClaimButton->Interactable = engine::Clock::UtcNowSeconds() >= last + tuning->IdleRewardDuration;
    // Below 1 covers the panel's negative answer for a full patrol; Initialize then works out
    // bIsMaxed afresh.
    if (secondsInPeriod < 1) {
        bIsMaxed = true;
        Initialize();
        return;
    }
    const int64_t seconds = patrol->DurationTillNextClaim;
    // The factor is a little over 1/60, and the cast drops the fraction: 125 seconds read "2M 5S".
    const auto minutes = static_cast<int64_t>(static_cast<float>(seconds) * fSecondConversion);
    if (AdditionalRewardsTimerText) AdditionalRewardsTimerText->SetText(engine::Format("{0}M {1}S", minutes, seconds % 60));
}

void PatrolClaimPopupModal::Claim() {
    if (bClosing) return;
    bIsMaxed = false;
    // With no period earned the panel grants nothing, but the modal closes all the same.
    if (PatrolUI* patrol = App::Menu.PatrolUI.Get()) patrol->ClaimPatrol();
    if (SFXManager::Instance) SFXManager::Instance->Play(CommonAudio::CommonAudioEnums::PopupClose);
    OnClose();
}
