#include "Runtime/Services/Purchases/PurchaseError.h"

#include <array>

#include "Runtime/Core/Utilities/EnumNames.h"

namespace Orvane::Platform::Purchases {

namespace {
constexpr std::array<std::string_view, 10> kNames{
    "AlreadyInitialized", "NotInitialized",  "FailedToInitialize", "ProductsRetrievalFailed",
    "UserCanceled",       "ProductNotLoaded", "PaymentFailed",     "PurchasePending",
    "ProductAlreadyOwned", "PurchaseRestoreFailed"};
}

std::string ToString(PurchaseErrorType type) { return Utilities::EnumName(kNames, type); }

std::string PurchaseError::ToString() const { return Purchases::ToString(error) + ": " + reason; }

}  // namespace Orvane::Platform::Purchases
