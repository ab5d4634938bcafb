#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Platform::Purchases {

enum class PurchaseErrorType : std::int32_t {
    AlreadyInitialized = 0,
    NotInitialized = 1,
    FailedToInitialize = 2,
    ProductsRetrievalFailed = 3,
    UserCanceled = 4,
    ProductNotLoaded = 5,
    PaymentFailed = 6,
    PurchasePending = 7,
    ProductAlreadyOwned = 8,
    PurchaseRestoreFailed = 9,
};

std::string ToString(PurchaseErrorType type);

// A failed purchase operation: what went wrong and why.
class PurchaseError {
public:
    PurchaseError(PurchaseErrorType type, std::string reason) : error(type), reason(std::move(reason)) {}

    PurchaseErrorType Error() const { return error; }
    const std::string& Reason() const { return reason; }
    // "{type}: {reason}".
    std::string ToString() const;

private:
    PurchaseErrorType error;
    std::string reason;
};

}  // namespace Orvane::Platform::Purchases
