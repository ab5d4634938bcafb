#pragma once

#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Services/Store/Entities/Order.h"
#include "Runtime/Services/Store/Entities/Product.h"

namespace Orvane::Platform::Store::Providers::Utils {

// What a purchase error records of the exception behind it. The source is the exception's type;
// a C++ exception carries no stack trace, so that entry is empty.
struct ExceptionFacts {
    std::string Message;
    std::string Source;
    std::string StackTrace;

    static ExceptionFacts From(const std::exception_ptr& exception);
};

// The store's generated purchase errors: code "500", the failure's name as the message, and
// metadata that names the failure's own message and code, the purchase and, for an exception,
// its facts.
class PurchaseErrors {
public:
    static constexpr const char* Code = "500";

    // Content as JSON: {"Currencies": {type: amount} or null, "Items": [{"ItemInfoId", "CustomFields"}]
    // or null}; null for no content.
    static nlohmann::ordered_json ContentToJson(const Entities::IReadOnlyContent* content);

    // "Message", "InternalCode", "SKU", "ProductID", "Content" (no value without content), then the
    // exception's facts.
    static Utilities::Error ProductError(const std::string& message, const Entities::IReadOnlyProduct& product,
                                         const ExceptionFacts& exception);
    // "Message", "InternalCode", "SKU", "ProductID", "TransactionID", "OrderID", "Content", then
    // the exception's facts when there is one.
    static Utilities::Error OrderError(const std::string& message, const std::string& innerMessage,
                                       const std::string& innerCode, const Entities::IReadOnlyIapOrder& order,
                                       const Entities::IReadOnlyContent* content,
                                       const std::optional<ExceptionFacts>& exception);
};

}  // namespace Orvane::Platform::Store::Providers::Utils
