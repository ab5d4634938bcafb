/*
 * Wires two buttons to TestPurchase and logs how purchases turn out. The buttons capture nothing
 * of the panel, so they do not depend on it, while the listener for pending purchases is tied to
 * the subscription the panel holds.
 */
#include "game/debug/IAPDebug.h"

#include <vector>

#include "Runtime/Services/Purchases/IPurchases.h"
#include "engine/log/Log.h"
#include "game/debug/OnScreenDebug.h"
#include "game/meta/IAPManager.h"
#include "game/mission/App.h"
#include "protobuf/reward.pb.h"
#include "protobuf/wallet.pb.h"

void IAPDebug::TestPurchase(const std::string& sku) {
    protos::ProtoReward gems;
    gems.set_reward_type(0);  // currency
    gems.set_reward_sub_type(protos::GEM_CURRENCY);
    gems.set_quantity(50);
    const std::vector<protos::ProtoReward> rewards{gems};
    // Captures a copy of `sku`, because the callback may run after this call has returned and the
    // caller's string is gone.
    auto onFailure = [sku] { engine::Log::Error("Purchase Failed: {0}", sku); };
    // Without the main menu's purchase manager the purchase cannot start: it fails at once.
    if (!App::Menu.IAPManager) return onFailure();
    App::Menu.IAPManager->TryPurchase(
        "debug", sku, rewards, [sku] { engine::Log::Info("Purchase Success {0}: ", sku); }, onFailure, std::nullopt);
}

IAPDebug::IAPDebug() {
    OnScreenDebug::NewButton("IAP", "Test Tier 1", [] { TestPurchase(Tier1Sku); }, false);
    OnScreenDebug::NewButton("IAP", "Test Tier 2", [] { TestPurchase(Tier2Sku); }, false);
    // The buttons are registered before this check, so they exist even when there is no purchases
    // service to listen to.
    const auto purchases = App::OrvanePlatform ? App::OrvanePlatform->Purchases() : nullptr;
    if (!purchases) return;
    pendingPurchases = purchases->PendingPurchaseSucceeded([](const Orvane::Platform::Purchases::Purchase& purchase) {
        engine::Log::Info("Pending Purchase Success: {0}", IAPManager::PurchaseJson(purchase));
    });
}
