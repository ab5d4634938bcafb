#pragma once

#include <string>

#include "engine/events/Subscription.h"

// A developer panel of the debug menu, group "IAP": buys the two test products through the
// game's purchase manager and logs the outcome, and logs every pending purchase the platform
// reports as succeeded while the panel lives.
class IAPDebug {
public:
    static constexpr const char* Tier1Sku = "com.orvaneworks.kestrofront.tier1.test";
    static constexpr const char* Tier2Sku = "com.orvaneworks.kestrofront.tier2.test";

    // Registers the buttons with the debug menu, then listens to the platform's pending purchases
    // (when a platform build with a purchases service exists).
    IAPDebug();

    // Buys `sku` at location "debug" with a reward of 50 gems.
    static void TestPurchase(const std::string& sku);

private:
    engine::Subscription pendingPurchases;
};
