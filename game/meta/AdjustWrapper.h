#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Install-attribution events: the new-player milestones and the revenue of every completed
// real-money purchase, each sent to both attribution services the platform set-up enables (one
// keyed by event tokens, the other by event names).
class AdjustWrapper {
public:
    static constexpr const char* AdjustEventOne = "qzt8mk";
    static constexpr const char* AdjustEventTwo = "r3xe7b";
    static constexpr const char* AdjustEventThree = "w2pm6j";
    static constexpr const char* AdjustRevenueEvent = "f8ra1h";

    static constexpr const char* SingularEventOne = "UnlockedCollectionEvent";
    static constexpr const char* SingularEventTwo = "StartMissionTwo";
    static constexpr const char* SingularEventThree = "StartHeroOne";
    // Declared for the second service; revenue goes there as custom revenue events instead.
    static constexpr const char* SingularRevenueEvent = "GrossRevEvent";

    // The attribution app token the platform set-up enables the service with: the deployment
    // value "adjust.app_token" (empty when it is not configured).
    static std::string AdjustId();

    // Store price in US dollars of every SKU that has one. Products missing here report revenue 0.
    static const std::map<std::string, float> PriceTable;

    // The second service's event name of a milestone token, or none.
    static std::optional<std::string> GetSingularEvent(std::string_view token);
    // The mapped name to the second service, then the token to the first.
    static void FireAdjustEvent(std::string_view token);
    // The revenue events of a completed purchase, at the SKU's table price (0 when it has none).
    static void FireAdjustRevenueEvent(const std::string& sku);
};
