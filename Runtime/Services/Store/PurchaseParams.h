#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Services/Store/AnalyticsPlacement.h"

namespace Orvane::Platform::Store {

// A store purchase request. The metadata goes to the store backend and into the platform
// purchase's payload.
class PurchaseParams {
public:
    using Metadata = std::map<std::string, std::string>;

    // An empty metadata map and no placement.
    explicit PurchaseParams(std::string productId) : ProductId(std::move(productId)), CustomMetadata(Metadata{}) {}
    PurchaseParams(std::string productId, std::optional<Metadata> customMetadata)
        : ProductId(std::move(productId)), CustomMetadata(std::move(customMetadata)) {}
    PurchaseParams(std::string productId, std::shared_ptr<const AnalyticsPlacement> analyticsPlacement,
                   std::optional<Metadata> customMetadata)
        : ProductId(std::move(productId)),
          AnalyticsPlacement(std::move(analyticsPlacement)),
          CustomMetadata(std::move(customMetadata)) {}

    std::string ProductId;
    std::shared_ptr<const Store::AnalyticsPlacement> AnalyticsPlacement;
    std::optional<Metadata> CustomMetadata;
};

}  // namespace Orvane::Platform::Store
