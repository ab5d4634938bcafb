#pragma once

#include "engine/core/Object.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Text.h"
#include "protobuf/wallet.pb.h"

// A currency counter: the wallet's balance of one currency, kept up to date as it changes.
// Energy reads "balance/cap".
class CurrencyUI : public engine::Cloneable<CurrencyUI> {
public:
    protos::ProtoCurrencyType Type = protos::ENERGY_CURRENCY;
    engine::ObjRef<engine::Text> Currency;

    void UpdateUIInstance();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { currencyUpdated.Unsubscribe(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::ComponentSubscription currencyUpdated;
};
