#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "game/ui/GemRefillModal.h"

namespace Orvane::Localization {
class LocalizedText;
}

// Buys back the attempts of the selected story mission for gems, a limited number of times per
// mission. Shows the time until attempts refill at the player-local midnight.
class RefreshAttemptsModal : public engine::Cloneable<RefreshAttemptsModal, GemRefillModal> {
public:
    // Set by the spawner before `Init`.
    int32_t GemCost = 0;         // the price of this refresh
    int32_t AttemptsAmount = 0;  // the mission's attempts
    bool ForRush = false;        // kept for the caller; the refresh reads the selected mission either way
    std::function<void()> callback;  // the caller's UI update, after a purchase and after a failure; or none

    // Designer parts.
    Orvane::Localization::LocalizedText* PurchaseText = nullptr;
    Orvane::Localization::LocalizedText* RemainingRefreshes = nullptr;
    engine::ObjRef<engine::Image> MissionIcon;

    // Shows the price, the refreshes left and whether the purchase is open.
    void Init();
    // Asks the server for the refresh and frees the attempts and spends the gems at once; a failed
    // or refused refresh takes the attempts, the strike and the gems back.
    void Purchase() override;

    // Refreshes left for the selected mission: none without its server record.
    int32_t RemainingRefreshCount() const { return iRemaining; }
    bool PurchaseBlocked() const { return bBlocked; }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    int32_t iRemaining = 0;
    bool bBlocked = true;
};
