#include "Runtime/Services/Purchases/PurchaseError.h"

#include <array>

#include "Runtime/Core/Utilities/EnumNames.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Purchases {

namespace {
constexpr std::array<std::string_view, 10> kNames{
    "AlreadyInitialized", "NotInitialized",  "FailedToInitialize", "ProductsRetrievalFailed",
    "UserCanceled",       "ProductNotLoaded", "PaymentFailed",     "PurchasePending",
    "ProductAlreadyOwned", "PurchaseRestoreFailed"};
}

std::string ToString(PurchaseErrorType type) { return Utilities::EnumName(kNames, type); }

std::string PurchaseError::ToString() const { return engine::Format("{0}: {1}", Purchases::ToString(error), reason); }

}  // namespace Orvane::Platform::Purchases
