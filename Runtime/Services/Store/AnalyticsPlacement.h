#pragma once

#include <memory>
#include <string>

namespace Orvane::Platform::Store {

// Where a purchase was started, for analytics and as the charge reason. Placements have no
// equality of their own: two are the same only when they are the same instance.
class AnalyticsPlacement {
public:
    AnalyticsPlacement(const AnalyticsPlacement&) = delete;
    AnalyticsPlacement& operator=(const AnalyticsPlacement&) = delete;

    static const std::shared_ptr<const AnalyticsPlacement> StoreListing;
    static const std::shared_ptr<const AnalyticsPlacement> PiggyBank;
    static const std::shared_ptr<const AnalyticsPlacement> PopupPersonalOffer;
    static const std::shared_ptr<const AnalyticsPlacement> PopupRollingOffer;
    // SDK-internal.
    static const std::shared_ptr<const AnalyticsPlacement> OptimisticPurchaseCharging;
    static const std::shared_ptr<const AnalyticsPlacement> AdapterCurrencyConversion;

    // A new placement with any text.
    static std::shared_ptr<const AnalyticsPlacement> Other(std::string value);

    // SDK-internal.
    const std::string& Value() const { return value; }

private:
    explicit AnalyticsPlacement(std::string value) : value(std::move(value)) {}
    std::string value;
};

}  // namespace Orvane::Platform::Store
