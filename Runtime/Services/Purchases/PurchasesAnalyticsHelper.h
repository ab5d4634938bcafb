#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Utilities/Generators.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Purchases/PurchaseError.h"

namespace Orvane::Platform::Purchases {

// The "purchases:" analytics events of one initialization flow. Times are Unix milliseconds
// of the engine clock.
class PurchasesAnalyticsHelper {
public:
    explicit PurchasesAnalyticsHelper(std::shared_ptr<Analytics::IAnalytics> analytics,
                                      std::shared_ptr<IIdGenerator> flowIds = std::make_shared<GuidGenerator>());

    // Starts a new flow with a new flow id.
    void SendInitializationStarted();
    void SendInitializationSucceeded();
    void SendInitializationFailed(const PurchaseError& error);
    void SendNotInitialized(const std::string& method);

    const std::string& FlowId() const { return flowId; }

private:
    void Send(const std::string& eventId, const Analytics::AnalyticsParameters& parameters);
    Analytics::AnalyticsParameters FlowEndParameters();

    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IIdGenerator> flowIds;
    std::string flowId;
    std::int64_t initStartTime = 0;
    std::int64_t initFinishTime = 0;
};

}  // namespace Orvane::Platform::Purchases
