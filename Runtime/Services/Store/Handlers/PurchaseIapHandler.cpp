/*
 * Posts a purchase intention for a product and its SKU, on the offer route when the product is an
 * offer and on the plain route otherwise. The answer is taken as empty, so a caller learns only of
 * success or the error.
 */
#include "Runtime/Services/Store/Handlers/PurchaseIapHandler.h"

#include "Runtime/Services/Store/API/Models/Empty.h"
#include "Runtime/Services/Store/API/Service/StoreServiceModels.h"

namespace Orvane::Platform::Store::Handlers {

void PurchaseIapHandler::IntentToBuy(const Entities::IReadOnlyProduct& product, const std::string& sku,
                                     std::function<void()> success, ErrorCallback failure) {
    if (HandlerUtils::IsOffer(product)) {
        // Both callbacks are moved away here, so the return must follow: falling through would
        // post a second, plain intention with moved-from callbacks.
        IntentToBuyOffer(product, sku, std::move(success), std::move(failure));
        return;
    }
    const API::Service::CreatePurchaseIntention body{{product.Id, sku}};
    HandlerUtils::RequestDone<API::Models::Empty>(*networkClient, storeServiceRouter->CreateIntentToBuyRoute(), body,
                                                  std::move(success), std::move(failure));
}

void PurchaseIapHandler::IntentToBuyOffer(const Entities::IReadOnlyProduct& product, const std::string& sku,
                                          std::function<void()> success, ErrorCallback failure) {
    // The inner braces hold the same id and SKU pair as the plain intention; the offer id and
    // source follow it.
    const API::Service::CreateOfferPurchaseIntention body{
        {product.Id, sku}, HandlerUtils::OfferIdOf(product), product.Source};
    HandlerUtils::RequestDone<API::Models::Empty>(*networkClient, storeServiceRouter->CreateIntentToBuyOfferRoute(),
                                                  body, std::move(success), std::move(failure));
}

}  // namespace Orvane::Platform::Store::Handlers
