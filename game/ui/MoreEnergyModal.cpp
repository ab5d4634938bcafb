/*
 * Offers a gem purchase that refills the selected campaign's play currency, and counts down to the
 * next free refill. Awake settles the currency, the price and the amount once, and Purchase later
 * uses those stored values, so selecting another campaign meanwhile does not change the deal. The
 * countdown runs to local midnight, except for energy, which follows EnergyManager's timer. Once
 * that timer has run out, a request goes to the server and callOut holds back further ones until
 * the reply.
 */
#include "game/ui/MoreEnergyModal.h"

#include <algorithm>
#include <chrono>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "game/meta/EnergyManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/StaticUtils.h"
#include "protobuf/energy.pb.h"

namespace {

// The range test accepts whatever lies between its two ends, so the challenge energies have to
// stay consecutive in the enum.
bool IsChallengeCurrency(protos::ProtoCurrencyType type) {
    return type >= protos::CHALLENGE1_ENERGY && type <= protos::CHALLENGE6_ENERGY;
}

// Without a selected campaign (the patrol panel can ask first) the refill is of energy.
protos::ProtoCurrencyType CurrentPlayCurrency() {
    return SessionData::CampaignData ? SessionData::CampaignData->CurrencyToPlay() : protos::ENERGY_CURRENCY;
}

int32_t DailyResetAmount(protos::ProtoCurrencyType type) {
    const Currency* currency = App::CurrencyConfig ? App::CurrencyConfig->FindCurrency(type) : nullptr;
    return currency ? currency->DailyResetAmount : 0;
}

}  // namespace

void MoreEnergyModal::RemapReferences(const engine::CloneMap& map) {
    GemRefillModal::RemapReferences(map);
    map.Remap(EnergyText);
}

void MoreEnergyModal::Awake() {
    GemRefillModal::Awake();
    playCurrency = CurrentPlayCurrency();
    iGemCost = IsChallengeCurrency(playCurrency) ? ChallengeGemCost : GemCost;
    ShowCost(iGemCost);
    ShowPurchasable(Wallet::Currency(protos::GEM_CURRENCY) >= iGemCost);
    // Price and amount are chosen by different tests: a currency that is neither energy nor a
    // challenge energy costs GemCost but grants its own daily reset amount.
    energyAmountToGrant = playCurrency == protos::ENERGY_CURRENCY ? EnergyAmount : DailyResetAmount(playCurrency);
    if (EnergyText) {
        EnergyText->SetKey(engine::Format(
            "You are out of energy. You can wait for your energy to refill or purchase <color=green>{0}</color> more.",
            energyAmountToGrant));
    }
}

void MoreEnergyModal::Update() { UpdateTimer(); }

void MoreEnergyModal::UpdateTimer() {
    if (playCurrency != protos::ENERGY_CURRENCY) {
        if (NewSecond()) ShowTimer(StaticUtils::SecondsToTwoHighest(StaticUtils::SecondsTillLocalMidnight()));
        return;
    }
    // Without this test a slow reply would let another request go out each second.
    if (callOut) return;
    // Once per second at most, so a timer the server has not moved on is asked for again only
    // a second later.
    if (!NewSecond()) return;
    if (EnergyManager::CampaignDurationTillNext() > 0)
        ShowEnergyCountdown();
    else
        AskForEnergyTimer();
}

void MoreEnergyModal::ShowEnergyCountdown() {
    // A duration already past its end, such as -3, is shown as 0.
    ShowTimer(StaticUtils::TimeSpanToTwoHighest(
        std::chrono::seconds(std::max<int64_t>(EnergyManager::CampaignDurationTillNext(), 0))));
}

void MoreEnergyModal::AskForEnergyTimer() {
    callOut = true;
    // The energy timer takes the reply even when the modal has closed meanwhile.
    ServerWrapper::ServerCall<protos::ProtoEnergy>(
        "core", "getEnergyTimer", nullptr, [self = engine::ObjRef<MoreEnergyModal>(this)](const protos::ProtoEnergy& reply) {
            // Has to run before ShowEnergyCountdown, which reads the new duration back from
            // EnergyManager.
            EnergyManager::StartupCallback(reply);
            if (!self) return;
            self->callOut = false;
            self->ShowEnergyCountdown();
        });
}

void MoreEnergyModal::Purchase() {
    if (bClosing) return;
    if (Wallet::Spend(protos::GEM_CURRENCY, iGemCost, true, "Buying Energy"))
        Wallet::Earn(playCurrency, energyAmountToGrant, true, "Purchase More Energy");
    OnClose();
}
