#pragma once

#include <memory>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Store/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Store/Encoders/StoreEncoder.h"
#include "Runtime/Services/Store/Handlers/ClaimProductOrderHandler.h"
#include "Runtime/Services/Store/Providers/IClaimProductOrderProvider.h"
#include "Runtime/Services/Store/StoreAdapters.h"

namespace Orvane::Platform::Store::Providers {

// Claims one real-money order and, when asked, gives the player the content the backend answers
// with. Failures are "500" errors named "OrderClaimingFailure" (the request failed) or
// "OrderClaimingFailedToDeliverContent" (the content giver threw; the backend has already marked
// the order claimed). Nothing is retried: a failed claim leaves the order pending at the backend.
// Keeps no state between claims, so claims may overlap.
class ClaimProductOrderProvider : public IClaimProductOrderProvider {
public:
    static constexpr const char* OrderClaimingFailure = "OrderClaimingFailure";
    static constexpr const char* OrderClaimingFailedToDeliverContent = "OrderClaimingFailedToDeliverContent";

    ClaimProductOrderProvider(std::shared_ptr<Handlers::IClaimProductOrderHandler> handler,
                              std::shared_ptr<IContentGiver> contentGiver,
                              std::shared_ptr<Encoders::IStoreEncoder> encoder,
                              std::shared_ptr<Logging::IPlatformLogger> logger,
                              std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender)
        : handler(std::move(handler)),
          contentGiver(std::move(contentGiver)),
          encoder(std::move(encoder)),
          logger(std::move(logger)),
          analyticsSender(std::move(analyticsSender)) {}

    // Success runs before the claim's success event is sent; on failure the failure event goes
    // first. Every claim event carries the transaction id as its order id.
    void ClaimProductOrder(const Entities::IReadOnlyIapOrder& order, bool deliverContent,
                           Handlers::ContentCallback success, Handlers::ErrorCallback failure) override;

private:
    std::shared_ptr<Handlers::IClaimProductOrderHandler> handler;
    std::shared_ptr<IContentGiver> contentGiver;
    std::shared_ptr<Encoders::IStoreEncoder> encoder;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<Analytics::IAnalyticsSender> analyticsSender;
};

}  // namespace Orvane::Platform::Store::Providers
