/*
 * Sells the game's consumable products through the platform purchases service and keeps their
 * store records by SKU. SetInitialized(true) has to come first, because TryPurchase fails every
 * request until then. A purchase runs from TryPurchase into one of the two callbacks handed to
 * Buy, and both clear purchasePending so that the next one can start. A purchase reported through
 * the subscription instead arrives in OnPendingPurchaseSucceeded, which has no stored action to
 * run and offers a game reset. The records, the flag and the subscription are static, while the
 * purchase in progress belongs to the instance.
 */
#include "game/meta/IAPManager.h"

#include <nlohmann/json.hpp>

#include "Core/Runtime/GameInitializer.h"
#include "engine/log/Log.h"
#include "game/debug/Loggly.h"
#include "game/meta/AdjustWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/presentation/ModalManager.h"

namespace {

using Orvane::Platform::Purchases::ProductConfiguration;
using Orvane::Platform::Purchases::ProductType;

// Each entry is joined directly to SkuPrefix, which already ends in a dot, so an entry starts
// without one.
constexpr const char* ProductSuffixes[] = {
    "tier1.test",    "tier2.test",    "hc1",           "hc2",           "hc3",           "hc4",
    "hc5",           "hc6",           "offer00099",    "offer00199",    "offer00299",    "offer00399",
    "offer00499",    "offer00999",    "offer01499",    "offer01999",    "offer02499",    "offer02999",
    "offer03499",    "offer03999",    "offer04999",    "offer09999",    "offer00999.1",  "offer00299.2",
    "offer01999.3",  "offer00499.4",  "offer00499.5",  "offer03999.6",  "offer02999.7",  "offer00199.8",
    "offer01999.9",  "offer01999.10", "offer01999.11", "offer00499.1",  "offer00099.4",  "offer00299.5",
    "offer01999.6",  "offer01499.7",  "offer00999.9",  "offer00999.10", "offer00999.11", "offer00299.1",
};

}  // namespace

std::vector<ProductConfiguration> IAPManager::GetProductConfigurations() {
    std::vector<ProductConfiguration> products;
    products.reserve(std::size(ProductSuffixes));
    for (const char* suffix : ProductSuffixes)
        products.emplace_back(std::string(SkuPrefix) + suffix, ProductType::ConsumableInAppPurchase);
    return products;
}

// False only lowers the flag: the records and the subscription stay until the next true or
// ResetForTests.
void IAPManager::SetInitialized(bool value) {
    initialized = value;
    if (!value) return;
    Products.clear();
    // Dropping the earlier subscription before making a new one keeps a repeated start from
    // reporting the same purchase's revenue twice.
    pendingSubscription.Unsubscribe();
    const auto& purchases = GameInitializer::Purchases;
    if (!purchases) return;
    pendingSubscription = purchases->PendingPurchaseSucceeded(&IAPManager::OnPendingPurchaseSucceeded);
    const auto products = purchases->GetProductsList();
    // Without a product list the manager still counts as initialized, with Products empty.
    // TryPurchase does not consult Products.
    if (!products) return;
    for (const auto& product : *products) {
        // On a duplicate SKU the first record wins and the later one is only logged.
        if (Products.contains(product.Sku())) {
            engine::Log::Error("Duplicate SKU already added. SKU: {0}", product.Sku());
            continue;
        }
        Products.emplace(product.Sku(), product);
    }
}

// The ordered JSON type keeps the keys in the order written here. An empty list gives an empty
// array.
std::string IAPManager::RewardsJson(const std::vector<protos::ProtoReward>& rewards) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& reward : rewards) {
        list.push_back({{"RewardType", reward.reward_type()},
                        {"RewardSubType", reward.reward_sub_type()},
                        {"Quantity", reward.quantity()},
                        {"Rarity", static_cast<int32_t>(reward.rarity())}});
    }
    return list.dump(2);
}

std::string IAPManager::PurchaseJson(const Orvane::Platform::Purchases::Purchase& purchase) {
    const nlohmann::ordered_json record = {{"Sku", purchase.Sku()}, {"OrderId", purchase.OrderId()}};
    return record.dump(2);
}

std::map<std::string, std::string> IAPManager::PurchaseMetadata(
    const std::vector<protos::ProtoReward>& rewards,
    const std::optional<std::map<std::string, std::string>>& customMetadata) {
    // The caller's entries go in first, so the two keys written below replace entries of the same
    // name. Without rewards, a "rewards" entry of the caller's own survives.
    std::map<std::string, std::string> metadata = customMetadata.value_or(std::map<std::string, std::string>{});
    if (!rewards.empty()) metadata["rewards"] = RewardsJson(rewards);
    metadata["playerIdOverride"] = SessionData::MetagamePlayerId;
    return metadata;
}

void IAPManager::TryPurchase(const std::string& purchaseLocation, const std::string& sku,
                             const std::vector<protos::ProtoReward>& rewards, std::function<void()> onSuccess,
                             std::function<void()> onFailure,
                             const std::optional<std::map<std::string, std::string>>& customMetadata) {
    const auto purchases = GameInitializer::Purchases;
    if (!initialized || !purchases) {
        if (onFailure) {
            engine::Log::Error("Purchase SDK has not initialized yet.");
            onFailure();
        }
        return;
    }
    // The service ignores a second buy while one runs, calling neither of its actions; letting
    // the second caller's success action replace the first one's would grant the wrong rewards.
    if (purchasePending) {
        engine::Log::Error("Another Purchase is pending. Wait for it to finish.");
        if (onFailure) onFailure();
        return;
    }

    Orvane::Platform::Purchases::PurchaseParams params(sku, purchaseLocation, PurchaseMetadata(rewards, customMetadata));
    // The action and the flag are set before Buy, so an outcome delivered during the call already
    // finds them. Set afterwards, the flag would stay raised and block later purchases.
    onSuccessCallback = std::move(onSuccess);
    purchasePending = true;
    purchases->Buy(
        params,
        [this, sku](const Orvane::Platform::Purchases::Purchase& /*purchase*/) {
            AdjustWrapper::FireAdjustRevenueEvent(sku);
            purchasePending = false;
            // The flag is down and the member emptied before the action runs, so the action may
            // start another purchase without its new success action being wiped on return.
            if (auto action = std::exchange(onSuccessCallback, nullptr)) action();
        },
        [this, sku, onFailure](const Orvane::Platform::Purchases::PurchaseError& error) {
            engine::Log::Error("Purchase Failed: {0}{1}", sku, Orvane::Platform::Purchases::ToString(error.Error()));
            // The unused success action is dropped before the failure action runs, so it cannot
            // fire for a later purchase and the failure action may retry at once.
            onSuccessCallback = nullptr;
            purchasePending = false;
            if (onFailure) onFailure();
        });
}

void IAPManager::OnPendingPurchaseSucceeded(const Orvane::Platform::Purchases::Purchase& purchase) {
    AdjustWrapper::FireAdjustRevenueEvent(purchase.Sku());
    // A SKU missing from the price table skips this report only; the log entry and the notice
    // still follow.
    if (const auto it = AdjustWrapper::PriceTable.find(purchase.Sku()); it != AdjustWrapper::PriceTable.end())
        Loggly::LogglyPurchase(purchase.Sku(), it->second);
    engine::Log::Info("Pending Purchase Success: {0}", PurchaseJson(purchase));
    if (ModalManager::Instance) {
        ModalManager::Instance->SpawnGenericConfirmModal(
            "Purchase Complete",
            "The game was closed before the last purchase was complete. Please restart to complete the purchase "
            "process and claim your rewards.",
            "", "OK", nullptr, [] { App::ResetGame(true); }, true);
    }
}

// Clears the static state only; an instance keeps its pending flag and success action.
void IAPManager::ResetForTests() {
    initialized = false;
    Products.clear();
    pendingSubscription.Unsubscribe();
}
