/*
 * Reports a currency purchase and turns the returned content into a store entity. A product that
 * is an offer goes to the offer route with its offer id and source, while any other goes to the
 * plain route with its id stamped into the metadata. Both paths meet in one send step, which reads
 * the same response type for either route.
 */
#include "Runtime/Services/Store/Handlers/PurchaseUsingCurrencyHandler.h"

#include "Runtime/Services/Store/API/Service/StoreServiceModels.h"

namespace Orvane::Platform::Store::Handlers {

namespace Service = API::Service;

void PurchaseUsingCurrencyHandler::BuyProduct(const Entities::IReadOnlyProduct& product,
                                              const PurchaseParams& purchaseParams, ContentCallback success,
                                              ErrorCallback failure) {
    if (HandlerUtils::IsOffer(product)) {
        // The callbacks are given up here, so without the return the purchase would be reported a
        // second time on the plain route.
        BuyOfferProduct(product, purchaseParams, std::move(success), std::move(failure));
        return;
    }
    const Service::BuyProductRequest body{product.Id, GeneratePurchaseCustomMetadata(product, purchaseParams)};
    Send(storeServiceRouter->BuyProductRoute(), body, std::move(success), std::move(failure));
}

void PurchaseUsingCurrencyHandler::BuyOfferProduct(const Entities::IReadOnlyProduct& product,
                                                   const PurchaseParams& purchaseParams, ContentCallback success,
                                                   ErrorCallback failure) {
    // Missing metadata becomes an empty map, and no product-id entry is added, unlike in the plain
    // purchase.
    const Service::BuyOfferProductRequest body{product.Id, HandlerUtils::OfferIdOf(product), product.Source,
                                               purchaseParams.CustomMetadata.value_or(PurchaseParams::Metadata{})};
    Send(storeServiceRouter->BuyOfferProductRoute(), body, std::move(success), std::move(failure));
}

PurchaseParams::Metadata PurchaseUsingCurrencyHandler::GeneratePurchaseCustomMetadata(
    const Entities::IReadOnlyProduct& product, const PurchaseParams& purchaseParams) {
    PurchaseParams::Metadata metadata = purchaseParams.CustomMetadata.value_or(PurchaseParams::Metadata{});
    // Assignment through the index adds the entry or overwrites one already there. For product id
    // "p1", metadata holding only "level" ends up with "level" and the product-id key set to "p1";
    // the caller's parameters stay untouched.
    metadata[CustomPayloadKeyProductId] = product.Id;
    return metadata;
}

template <class Body>
void PurchaseUsingCurrencyHandler::Send(const ServiceRoute& route, const Body& body, ContentCallback success,
                                        ErrorCallback failure) {
    // Captures a shared pointer to the encoder instead of the handler, so the callback never reads
    // this object when the answer arrives.
    auto deliver = [encoder = encoder, success = std::move(success)](const API::Models::Content& content) {
        if (success) success(encoder->ToEntity(content));
    };
    HandlerUtils::RequestPart(*networkClient, route, body, &Service::BuyProductResponse::Content, "content",
                              std::function<void(const API::Models::Content&)>(std::move(deliver)), std::move(failure));
}

}  // namespace Orvane::Platform::Store::Handlers
