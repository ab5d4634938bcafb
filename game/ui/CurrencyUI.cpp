/*
 * Writes the wallet's balance of one currency into a text, on enabling once the server is ready
 * and again whenever the currency manager reports an update.
 */
#include "game/ui/CurrencyUI.h"

#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"

void CurrencyUI::Awake() {
    // Dropped first, so that a repeated Awake still leaves a single live subscription.
    currencyUpdated.Unsubscribe();
    currencyUpdated = CurrencyManager::onCurrencyUpdated.Subscribe([this] { UpdateUIInstance(); });
}

void CurrencyUI::OnEnable() {
    if (ServerWrapper::ServerReady) UpdateUIInstance();
}

void CurrencyUI::UpdateUIInstance() {
    if (!Currency) return;
    const int64_t balance = Wallet::Currency(Type);
    if (Type == protos::ENERGY_CURRENCY) {
        Currency->SetText(engine::Format("{0}/{1}", balance, App::EnergyConfig.CampaignEnergyCap));
    } else {
        Currency->SetText(engine::Format("{0}", balance));
    }
}

void CurrencyUI::RemapReferences(const engine::CloneMap& map) { map.Remap(Currency); }
