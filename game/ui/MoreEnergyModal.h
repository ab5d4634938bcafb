#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/GemRefillModal.h"
#include "protobuf/wallet.pb.h"

namespace Orvane::Localization {
class LocalizedText;
}

// Sells a refill of the current campaign's play currency for gems: energy in story campaigns,
// the campaign's own energy in challenges. Shows the time until the next free refill.
class MoreEnergyModal : public engine::Cloneable<MoreEnergyModal, GemRefillModal> {
public:
    // The price in a challenge campaign, whatever `GemCost` says.
    static constexpr int32_t ChallengeGemCost = 500;

    // Designer values: the price and the energy granted in story campaigns.
    int32_t GemCost = 0;
    int32_t EnergyAmount = 0;
    // Designer parts.
    Orvane::Localization::LocalizedText* EnergyText = nullptr;

    // Spends the gems (reported); only when that succeeds grants the refill (reported); closes
    // either way.
    void Purchase() override;

    int32_t Price() const { return iGemCost; }
    int32_t AmountToGrant() const { return energyAmountToGrant; }
    protos::ProtoCurrencyType PlayCurrency() const { return playCurrency; }
    // A timer request is in flight; a failed one stays so, and the countdown stops.
    bool CallOut() const { return callOut; }

protected:
    // The modal sets itself up when it is created.
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void UpdateTimer();
    void ShowEnergyCountdown();
    void AskForEnergyTimer();

    bool callOut = false;
    int32_t energyAmountToGrant = 0;
    int32_t iGemCost = 0;
    protos::ProtoCurrencyType playCurrency = protos::ENERGY_CURRENCY;
};
