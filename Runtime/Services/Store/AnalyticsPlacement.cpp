/*
 * Creates the built-in placements once during static initialization and makes new ones from other
 * texts.
 */
#include "Runtime/Services/Store/AnalyticsPlacement.h"

namespace Orvane::Platform::Store {

std::shared_ptr<const AnalyticsPlacement> AnalyticsPlacement::Other(std::string value) {
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<const AnalyticsPlacement>(new AnalyticsPlacement(std::move(value)));
}

// Compare with these instances, not with their text: Other("PiggyBank") gives a different
// placement from PiggyBank. A static initializer in another source file may run earlier and still
// find null here.
const std::shared_ptr<const AnalyticsPlacement> AnalyticsPlacement::StoreListing = Other("StoreListing");
const std::shared_ptr<const AnalyticsPlacement> AnalyticsPlacement::PiggyBank = Other("PiggyBank");
const std::shared_ptr<const AnalyticsPlacement> AnalyticsPlacement::PopupPersonalOffer = Other("PopupPersonalOffer");
const std::shared_ptr<const AnalyticsPlacement> AnalyticsPlacement::PopupRollingOffer = Other("PopupRollingOffer");
const std::shared_ptr<const AnalyticsPlacement> AnalyticsPlacement::OptimisticPurchaseCharging =
    Other("OptimisticPurchaseCharging");
const std::shared_ptr<const AnalyticsPlacement> AnalyticsPlacement::AdapterCurrencyConversion =
    Other("AdapterCurrencyConversion");

}  // namespace Orvane::Platform::Store
