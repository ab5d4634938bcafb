#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Purchases/PurchaseEntities.h"
#include "Runtime/Services/Purchases/PurchasesOptions.h"
#include "engine/events/Subscription.h"
#include "protobuf/reward.pb.h"

// The game's thin layer over the platform purchases service: the products the game sells, their
// store records for prices, one purchase at a time with the rewards and the player's game-server
// id attached as its payload, the revenue attribution of each success, and the notice for a
// purchase completed after the game was closed during it. It grants nothing itself: the screen
// that asked acts on success, and a purchase completed after a restart is claimed by a game
// reset. Main thread only (the purchases service hands its callbacks to the main thread).
class IAPManager {
public:
    // The game's application identifier, the first part of every SKU.
    static constexpr const char* SkuPrefix = "com.orvaneworks.kestrofront.";

    // Store records by SKU; empty until the purchases service has started.
    static inline std::map<std::string, Orvane::Platform::Purchases::Product> Products;

    // The 42 consumable products, in the order handed to the platform.
    static std::vector<Orvane::Platform::Purchases::ProductConfiguration> GetProductConfigurations();

    static bool Initialized() { return initialized; }
    // Setting true (the purchases start callback does when the store started) refills Products
    // from the service and subscribes the pending-purchase handler, once however often it is set.
    static void SetInitialized(bool value);

    // Starts a purchase; the outcome arrives through the actions (either may be empty). A
    // purchase asked for while another is in progress fails at once and leaves that one alone.
    void TryPurchase(const std::string& purchaseLocation, const std::string& sku,
                     const std::vector<protos::ProtoReward>& rewards, std::function<void()> onSuccess,
                     std::function<void()> onFailure,
                     const std::optional<std::map<std::string, std::string>>& customMetadata = std::nullopt);

    // The payload of a purchase: the caller's entries, "rewards" (when there are any) and
    // "playerIdOverride".
    static std::map<std::string, std::string> PurchaseMetadata(
        const std::vector<protos::ProtoReward>& rewards,
        const std::optional<std::map<std::string, std::string>>& customMetadata);
    // The reward list as indented JSON: "RewardType", "RewardSubType", "Quantity", "Rarity".
    static std::string RewardsJson(const std::vector<protos::ProtoReward>& rewards);
    // A purchase record as indented JSON: "Sku", "OrderId".
    static std::string PurchaseJson(const Orvane::Platform::Purchases::Purchase& purchase);

    // The success action of the purchase in progress, or none.
    std::function<void()> onSuccessCallback;
    bool purchasePending = false;

    static void ResetForTests();

private:
    static void OnPendingPurchaseSucceeded(const Orvane::Platform::Purchases::Purchase& purchase);

    static inline bool initialized = false;
    static inline engine::Subscription pendingSubscription;
};
