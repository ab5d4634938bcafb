/*
 * Initialize picks one of three button states from the claimed-attempt and refill counts in the
 * shared player record. Rush makes the same choice again from that record when the button is
 * tapped, then redraws through Initialize. A refill changes the local counts and gem balance
 * without waiting for the server's reply, and RefillUndo reverses them if the reply is a refusal
 * or an error. Update does work only in the waiting state, where it rewrites the countdown.
 */
#include "game/ui/RushPopupModal.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/AllCampData.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/mission/StaticUtils.h"
#include "game/ui/PatrolUI.h"
#include "game/ui/RewardScrollView.h"
#include "protobuf/common.pb.h"

namespace {

// Creates an empty record when none is loaded, so callers always get a valid reference and changes
// land in the shared session data.
protos::ProtoPlayer& Player() {
    if (!SessionData::ServerPlayerData) SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    return *SessionData::ServerPlayerData;
}

// The gem price of the next refill, when one is left: by refill number, a number past the table's
// end paying its last entry.
bool NextRefillCost(const AllCampData& tuning, int32_t& cost) {
    const int32_t strike = Player().rush_strike();
    // With RushMaxRefreshes 3, strikes 0 to 2 leave a refill and strike 3 does not. An empty price
    // table also counts as no refill, which keeps the size() - 1 below from wrapping around.
    if (tuning.RushMaxRefreshes - strike < 1 || tuning.AttemptRefreshCost.empty()) return false;
    // In a three-entry table strike 1 reads index 1, while strike 5 is held to index 2; a negative
    // strike reads index 0.
    const size_t index = std::min(static_cast<size_t>(std::max(strike, 0)), tuning.AttemptRefreshCost.size() - 1);
    cost = tuning.AttemptRefreshCost[index];
    return true;
}

void SetText(const engine::ObjRef<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// What a refused or failed refill needs to undo it; the modal may have closed by then.
struct RefillUndo {
    engine::ObjRef<RushPopupModal> modal;
    int32_t attemptsPerDay = 0;
    int32_t gemsSpent = 0;

    void Run(const ServerWrapper::Error& error) const {
        engine::Log::Error("Refill rush attempts failed: {0}", error ? error->Message() : std::string());
        // Marks the day's attempts as used up again, the state in which a refill is offered, and
        // the next line takes back the strike that Refill added.
        Player().set_rush_claimed_count(attemptsPerDay);
        Player().set_rush_strike(Player().rush_strike() - 1);
        // The server kept its gems, so the local balance takes back what the spend took; no report.
        if (gemsSpent > 0) Wallet::UpdateDiffFromServer(protos::GEM_CURRENCY, gemsSpent);
        // Redraws with the restored counts; passing true leaves the reward preview as it is.
        if (modal) modal->Initialize(true);
    }
};

}  // namespace

void RushPopupModal::Awake() {
    if (!RushButton) return;
    // The handler holds an ObjRef rather than a bare this, and tests it before use, so a tap that
    // arrives after the modal is gone does nothing.
    RushButton->OnTouchUpSubscribe([self = engine::ObjRef<RushPopupModal>(this)] {
        if (self) self->Rush();
    });
}

void RushPopupModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(Rewards);
    map.Remap(ButtonText);
    map.Remap(CostText);
    map.Remap(AttemptsText);
    map.Remap(OutOfGemsIndicator);
    map.Remap(RushButton);
    map.Remap(ButtonImage);
}

void RushPopupModal::Initialize(bool bInternalRefresh) {
    PatrolUI* patrol = App::Menu.PatrolUI.Get();
    // The preview is built only when the modal is opened from outside. The redraws after a rush, a
    // refill or an undo skip it, so the item list is not created again.
    if (!bInternalRefresh && patrol && Rewards) {
        PatrolUI::RewardList rewards;
        PatrolUI::GachaList gacha;
        patrol->GetPossibleRushRewards(rewards, gacha);
        Rewards->InitializePreview(rewards, &gacha);
    }
    const AllCampData* tuning = PatrolUI::CampaignTuning();
    // Without tuning the labels and button stay as they were, though the preview above has already
    // been filled.
    if (!tuning) return;
    const int32_t perDay = tuning->RushAttemptsPerDay;
    const int32_t left = perDay - Player().rush_claimed_count();
    // The timer flag and the gem indicator are reset first, so each branch below switches on only
    // what it needs and a countdown ends once attempts or refills are available.
    bUpdateRefreshTimer = false;
    if (OutOfGemsIndicator) OutOfGemsIndicator->SetActive(false);
    int32_t cost = 0;
    if (left >= 1) {
        SetText(ButtonText, "Rush");
        SetText(CostText, engine::Format("{0} {1}", Consts::InlineEnergyIcon, tuning->QuickEarningCost));
        SetText(AttemptsText, engine::Format("Attempts: {0}/{1}", left, perDay));
        SetButtonState(GoldButtonInfo, true);
    } else if (NextRefillCost(*tuning, cost)) {
        const bool shortOfGems = Wallet::Currency(protos::GEM_CURRENCY) < cost;
        SetText(ButtonText, "Refill");
        SetText(CostText, engine::Format("{0} {1}", Consts::InlineGemIcon, cost));
        SetText(AttemptsText, engine::Format("Attempts: {0}/{1}\nRefill your Attempts", left, perDay));
        if (OutOfGemsIndicator) OutOfGemsIndicator->SetActive(shortOfGems);
        // The server decides on the gems, so a short balance still lets the player try.
        SetButtonState(shortOfGems ? GreyButtonInfo : GoldButtonInfo, true);
    } else {
        SetText(ButtonText, "Wait");
        SetText(CostText, "");
        SetButtonState(GreyButtonInfo, false);
        bUpdateRefreshTimer = true;
        // No clock reading equals -1, so the next Update writes the countdown at once; this branch
        // leaves AttemptsText to it.
        lastTimerSecond = -1;
    }
}

void RushPopupModal::SetButtonState(const DKButton::ButtonInfo& buttonInfo, bool interactable) {
    if (RushButton) RushButton->Interactable = interactable;
    if (ButtonImage) ButtonImage->sprite = buttonInfo.ButtonSprite;
    // Both labels take the button's colour and font material, each with its own copy of the
    // material; an absent label is skipped.
    for (const auto* label : {&ButtonText, &CostText}) {
        if (!*label) continue;
        (*label)->color = buttonInfo.FontColor;
        (*label)->fontMaterial = buttonInfo.FontMaterial ? engine::Material::Copy(*buttonInfo.FontMaterial) : nullptr;
    }
}

void RushPopupModal::Update() {
    if (!bUpdateRefreshTimer) return;
    const int64_t now = engine::Clock::UtcNowSeconds();
    // Update runs every frame, but the text is formatted once per second at most.
    if (now == lastTimerSecond) return;
    lastTimerSecond = now;
    // With 3725 seconds left the label reads 1:02:05: 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60
    // is 5.
    const int64_t left = StaticUtils::SecondsTillLocalMidnight();
    SetText(AttemptsText, engine::Format("Out of refills.\nPlease wait for them to refill.\n{0}:{1:D2}:{2:D2}",
                                         left / 3600, left / 60 % 60, left % 60));
}

void RushPopupModal::Rush() {
    const AllCampData* tuning = PatrolUI::CampaignTuning();
    // A closing modal starts no further rush or refill, and without tuning there is no limit or
    // price to go by.
    if (bClosing || !tuning) return;
    if (Player().rush_claimed_count() < tuning->RushAttemptsPerDay) {
        if (PatrolUI* patrol = App::Menu.PatrolUI.Get()) patrol->ClaimRushEarnings();
    } else {
        int32_t cost = 0;
        // The wait button takes no taps; one that still arrives buys nothing.
        if (!NextRefillCost(*tuning, cost)) return;
        Refill(cost);
    }
    Initialize(true);
}

void RushPopupModal::Refill(int32_t cost) {
    const AllCampData* tuning = PatrolUI::CampaignTuning();
    // Both callbacks share this one record, so the gemsSpent stored after the call has been issued
    // is still seen by a later failure.
    auto undo = std::make_shared<RefillUndo>();
    undo->modal = this;
    undo->attemptsPerDay = tuning ? tuning->RushAttemptsPerDay : 0;
    ServerWrapper::ServerCall<protos::ProtoGeneric>(
        "patrol", "resetRush", protos::ProtoGeneric(),
        [undo](const protos::ProtoGeneric& reply) {
            if (!reply.bool_val())
                undo->Run(Orvane::Platform::MakeException<Orvane::Platform::Exception>("Server Rejected Purchase"));
        },
        [undo](const ServerWrapper::Error& error) { undo->Run(error); });
    // Zero claimed attempts makes the whole daily allowance available again, and the added strike
    // moves the next refill to the next price, so the Initialize call in Rush already shows the
    // refilled state.
    Player().set_rush_claimed_count(0);
    Player().set_rush_strike(Player().rush_strike() + 1);
    // A short balance spends nothing, and then a failure has nothing to give back.
    if (Wallet::Spend(protos::GEM_CURRENCY, cost, false, "Refill Rush Attempts")) undo->gemsSpent = cost;
}
