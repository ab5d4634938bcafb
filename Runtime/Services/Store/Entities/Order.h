#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Platform::Store::Entities {

// An order of the player's that the store backend keeps. The store hands out the kinds below
// through a pointer to this base, so it is polymorphic.
struct Order {
    Order() = default;
    Order(const Order&) = default;
    Order& operator=(const Order&) = default;
    Order(Order&&) = default;
    Order& operator=(Order&&) = default;
    virtual ~Order() = default;

    std::string Id;
    std::string ProductId;
    bool IsClaimed = false;
};
using IReadOnlyOrder = const Order;

// An order paid with real money.
struct IapOrder : Order {
    std::string TransactionId;  // the platform store's transaction id
    std::string Sku;
};
using IReadOnlyIapOrder = const IapOrder;

// An order paid with game currencies.
struct MetagameOrder : Order {};
using IReadOnlyMetagameOrder = const MetagameOrder;

// The orders not yet claimed. The getters hand out the lists themselves, not copies.
struct PendingOrders {
    std::vector<IapOrder> IapOrders;
    std::vector<MetagameOrder> MetagameOrders;

    const std::vector<IapOrder>& GetIapOrders() const { return IapOrders; }
    const std::vector<MetagameOrder>& GetMetagameOrders() const { return MetagameOrders; }
};
using IReadOnlyPendingOrders = const PendingOrders;

}  // namespace Orvane::Platform::Store::Entities
