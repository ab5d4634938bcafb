/*
 * Translates milestone tokens and purchased SKUs into events for two attribution services and
 * hands them to GameInitializer for sending. Milestone tokens are matched to the second service's
 * event names; SKUs are looked up in a constant price table.
 */
#include "game/meta/AdjustWrapper.h"

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "game/meta/IAPManager.h"

namespace {

std::map<std::string, float> BuildPriceTable() {
    // In the offer suffixes the five digits are the price in cents: "offer00499" costs 4.99. A
    // number after the dot makes a separate SKU at the same price, as in "offer00499.4" and
    // "offer00499.5".
    const std::pair<const char*, float> prices[] = {
        {"hc1", 4.99f},           {"hc2", 9.99f},           {"hc3", 19.99f},          {"hc4", 29.99f},
        {"hc5", 49.99f},          {"hc6", 99.99f},          {"offer00099", 0.99f},    {"offer00199", 1.99f},
        {"offer00299", 2.99f},    {"offer00399", 3.99f},    {"offer00499", 4.99f},    {"offer00999", 9.99f},
        {"offer01499", 14.99f},   {"offer01999", 19.99f},   {"offer02499", 24.99f},   {"offer02999", 29.99f},
        {"offer03499", 34.99f},   {"offer03999", 39.99f},   {"offer04999", 49.99f},   {"offer09999", 99.99f},
        {"offer00999.1", 9.99f},  {"offer00299.2", 2.99f},  {"offer01999.3", 19.99f}, {"offer00499.4", 4.99f},
        {"offer00499.5", 4.99f},  {"offer03999.6", 39.99f}, {"offer02999.7", 29.99f}, {"offer00199.8", 1.99f},
        {"offer01999.9", 19.99f}, {"offer01999.10", 19.99f}, {"offer01999.11", 19.99f},
    };
    std::map<std::string, float> table;
    // The key is the prefix plus the suffix, so lookups need the full SKU. A suffix listed twice
    // would keep its first price.
    for (const auto& [suffix, price] : prices) table.emplace(std::string(IAPManager::SkuPrefix) + suffix, price);
    return table;
}

}  // namespace

// Filled during static initialization, so static initializers in other source files cannot rely on
// its contents.
const std::map<std::string, float> AdjustWrapper::PriceTable = BuildPriceTable();

std::string AdjustWrapper::AdjustId() {
    return Orvane::Platform::DeploymentConfig::Current()->String("adjust.app_token").value_or("");
}

std::optional<std::string> AdjustWrapper::GetSingularEvent(std::string_view token) {
    if (token == AdjustEventOne) return std::string(SingularEventOne);
    if (token == AdjustEventTwo) return std::string(SingularEventTwo);
    if (token == AdjustEventThree) return std::string(SingularEventThree);
    return std::nullopt;
}

void AdjustWrapper::FireAdjustEvent(std::string_view token) {
    // A token without a mapped name goes to the first service alone.
    if (const auto name = GetSingularEvent(token)) GameInitializer::SendSingularEvent(*name);
    GameInitializer::SendAdjustEvent(std::string(token));
}

void AdjustWrapper::FireAdjustRevenueEvent(const std::string& sku) {
    const auto it = PriceTable.find(sku);
    // An unlisted SKU still sends both revenue events, with price 0.
    const double price = it == PriceTable.end() ? 0.0 : static_cast<double>(it->second);
    GameInitializer::SendAdjustRevenueEvent(AdjustRevenueEvent, price);
    GameInitializer::SendSingularRevenueEvent(price);
}
