/*
 * Defines the store's fixed errors as constants, each pairing a code with a readable message.
 * Failed backend answers are not among them: `HandlerUtils` builds those per answer, because they
 * carry the status code and body.
 */
#pragma once

#include "Runtime/Core/Utilities/Error.h"

namespace Orvane::Platform::Store {

// The store's fixed errors, shared by every caller. A caller that needs extra facts uses
// `WithMetadata`, which leaves the shared entry as it is.
struct Errors {
    using Error = Utilities::Error;

    // Each code repeats its member's name, so a rename has to change both to keep them matching.
    // Being `inline`, an entry is one object across all source files that include this header.
    inline static const Error NotInitialized{"NotInitialized", "Store is not initialized yet"};
    inline static const Error AlreadyInitialized{"AlreadyInitialized", "Store is already initialized"};
    inline static const Error InsufficientCurrencies{"InsufficientCurrencies",
                                                     "Player has insufficient currencies to complete the purchase"};
    inline static const Error CurrencyConversionFailed{"CurrencyConversionFailed", "Currency conversion has failed"};
    inline static const Error CurrencyConversionDeclined{"CurrencyConversionDeclined",
                                                         "Currency conversion was declined"};
    inline static const Error UnrecognizedSource{"UnrecognizedSource", "Purchase source is not supported"};
    inline static const Error PurchaseDeclined{"PurchaseDeclined", "Purchase was declined by the player"};
    // An error value to hand to a callback, distinct from the exception type
    // `Exceptions::ProductNotFound`, whose message includes the product id.
    inline static const Error ProductNotFound{"ProductNotFound", "Product was not found"};
    inline static const Error ProductSupplyLimitReached{"ProductSupplyLimitReached",
                                                        "Product reached its supply limit and can not be purchased again"};
    inline static const Error SubscriptionsNotSupported{"SubscriptionsNotSupported",
                                                        "Subscriptions are not supported yet"};
    inline static const Error ConcurrentIapPurchaseNotAllowed{
        "ConcurrentIapPurchaseNotAllowed", "Another IAP is being processed, concurrent IAPs are not allowed"};
    inline static const Error PurchaseFailed{"PurchaseFailed", "Purchase has failed"};
};

}  // namespace Orvane::Platform::Store
