/*
 * Builds the errors that purchase failures are reported with. An exception is first reduced to
 * plain strings by ExceptionFacts::From; ProductError or OrderError then puts those strings next
 * to the data of the purchase as metadata. Both write the purchased content through ContentToJson,
 * so it has the same shape in either error.
 */
#include "Runtime/Services/Store/Providers/Utils/PurchaseErrors.h"

#include <typeinfo>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Store::Providers::Utils {

using Json = nlohmann::ordered_json;
using Utilities::ErrorMetadata;

namespace {

void AddExceptionFacts(ErrorMetadata& metadata, const ExceptionFacts& exception) {
    metadata.emplace("ExceptionMessage", exception.Message);
    metadata.emplace("ExceptionSource", exception.Source);
    metadata.emplace("ExceptionStacktrace", exception.StackTrace);
}

// The content as JSON; no value at all without content.
Utilities::MetadataValue ContentValue(const Entities::IReadOnlyContent* content) {
    // An empty metadata value, not the JSON null that ContentToJson would give.
    if (content == nullptr) return {};
    return PurchaseErrors::ContentToJson(content);
}

}  // namespace

ExceptionFacts ExceptionFacts::From(const std::exception_ptr& exception) {
    // Rethrowing a null exception pointer is undefined behaviour, so no exception yields three
    // empty strings.
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        // typeid on a reference gives the dynamic type, so a std::runtime_error caught here is
        // recorded under its own type and not as std::exception.
        return {e.what(), DemangledTypeName(typeid(e)), ""};
    } catch (...) {
        // Something thrown that is not a std::exception, such as an int, offers neither a message
        // nor a type to read here.
        return {"Unknown exception", "", ""};
    }
}

Json PurchaseErrors::ContentToJson(const Entities::IReadOnlyContent* content) {
    if (content == nullptr) return nullptr;
    // Stays null when there are no currencies at all; an empty map becomes {} instead. {"gold": 5}
    // is written as it stands.
    Json currencies = nullptr;
    if (content->Currencies) {
        currencies = Json::object();
        for (const auto& [type, amount] : *content->Currencies) currencies[type] = amount;
    }
    Json items = nullptr;
    if (content->Items) {
        // Set explicitly so that an empty item list is written as [] and stays distinct from a
        // missing one.
        items = Json::array();
        for (const auto& item : *content->Items) {
            if (!item) {
                // A null item keeps its place, so the positions in the array match those in the
                // content.
                items.push_back(nullptr);
                continue;
            }
            // A braced list whose elements are all pairs starting with a string becomes a JSON
            // object, not an array.
            items.push_back({{"ItemInfoId", item->ItemInfoId},
                             {"CustomFields", item->CustomFields ? Json(*item->CustomFields) : Json(nullptr)}});
        }
    }
    return {{"Currencies", std::move(currencies)}, {"Items", std::move(items)}};
}

Utilities::Error PurchaseErrors::ProductError(const std::string& message, const Entities::IReadOnlyProduct& product,
                                              const ExceptionFacts& exception) {
    ErrorMetadata metadata;
    // The exception serves as the inner failure here: its message and type fill these two entries
    // and appear again among the exception facts.
    metadata.emplace("Message", exception.Message);
    metadata.emplace("InternalCode", exception.Source);
    metadata.emplace("SKU", product.Price && product.Price->Sku ? Utilities::MetadataValue(*product.Price->Sku)
                                                                : Utilities::MetadataValue());
    metadata.emplace("ProductID", product.Id);
    metadata.emplace("Content", ContentValue(product.Content.get()));
    AddExceptionFacts(metadata, exception);
    return Utilities::Error(Code, message, std::move(metadata));
}

Utilities::Error PurchaseErrors::OrderError(const std::string& message, const std::string& innerMessage,
                                            const std::string& innerCode, const Entities::IReadOnlyIapOrder& order,
                                            const Entities::IReadOnlyContent* content,
                                            const std::optional<ExceptionFacts>& exception) {
    ErrorMetadata metadata;
    metadata.emplace("Message", innerMessage);
    metadata.emplace("InternalCode", innerCode);
    metadata.emplace("SKU", order.Sku);
    metadata.emplace("ProductID", order.ProductId);
    metadata.emplace("TransactionID", order.TransactionId);
    metadata.emplace("OrderID", order.Id);
    metadata.emplace("Content", ContentValue(content));
    // Without an exception the three entries are left out, not written as empty strings.
    if (exception) AddExceptionFacts(metadata, *exception);
    return Utilities::Error(Code, message, std::move(metadata));
}

}  // namespace Orvane::Platform::Store::Providers::Utils
