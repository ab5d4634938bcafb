#include "Runtime/Services/Purchases/PurchasesAnalyticsHelper.h"

#include "engine/loop/Clock.h"

namespace Orvane::Platform::Purchases {

PurchasesAnalyticsHelper::PurchasesAnalyticsHelper(std::shared_ptr<Analytics::IAnalytics> analytics,
                                                   std::shared_ptr<IIdGenerator> flowIds)
    : analytics(std::move(analytics)), flowIds(std::move(flowIds)) {}

void PurchasesAnalyticsHelper::Send(const std::string& eventId, const Analytics::AnalyticsParameters& parameters) {
    if (analytics) analytics->SendEvent("purchases:" + eventId, parameters, false);
}

void PurchasesAnalyticsHelper::SendInitializationStarted() {
    flowId = flowIds->GenerateId();
    initStartTime = engine::Clock::UtcNowMilliseconds();
    Send("FlowStart_InitializationStarted", {{"purchasesFlowId", flowId}});
}

Analytics::AnalyticsParameters PurchasesAnalyticsHelper::FlowEndParameters() {
    initFinishTime = engine::Clock::UtcNowMilliseconds();
    return {{"purchasesFlowId", flowId},
            {"initStartTime", std::to_string(initStartTime)},
            {"initFinishTime", std::to_string(initFinishTime)},
            {"totalElapsedTime", std::to_string(initFinishTime - initStartTime)}};
}

void PurchasesAnalyticsHelper::SendInitializationSucceeded() {
    Send("FlowEnd_InitializationSucceeded", FlowEndParameters());
}

void PurchasesAnalyticsHelper::SendInitializationFailed(const PurchaseError& error) {
    auto parameters = FlowEndParameters();
    parameters["errorCode"] = ToString(error.Error());
    parameters["errorReason"] = error.Reason();
    Send("FlowEnd_InitializationFailed", parameters);
}

void PurchasesAnalyticsHelper::SendNotInitialized(const std::string& method) {
    Send("FlowStart_NotInitialized", {{"initStartTime", std::to_string(initStartTime)}, {"method", method}});
}

}  // namespace Orvane::Platform::Purchases
