/*
 * Sends a claim for one order to the handler and turns its answer into analytics events, an
 * optional delivery and one of the caller's callbacks. The answer is handled by lambdas that hold
 * copies of the order and of the collaborators they need, so they do not depend on the provider
 * still existing. Both kinds of failure pass through `claimFailed`, which keeps their event and
 * callback in the same order.
 */
#include "Runtime/Services/Store/Providers/ClaimProductOrderProvider.h"

#include <exception>
#include <utility>
#include <vector>

#include "Runtime/Services/Store/Providers/Utils/PurchaseErrors.h"

namespace Orvane::Platform::Store::Providers {

using Utils::PurchaseErrors;

namespace {

// The content to give: the record's currencies, and one new item per record item, in order.
Entities::Content ContentToDeliver(const API::Models::Content& record) {
    Entities::Content content;
    content.Currencies = record.Currencies;
    // Created even when the record has no items, so the content giver sees an empty list rather
    // than an absent one.
    content.Items.emplace();
    if (record.Items) {
        content.Items->reserve(record.Items->size());
        for (const auto& model : *record.Items) {
            auto item = std::make_shared<Entities::Item>();
            item->ItemInfoId = model.ItemInfoId;
            item->CustomFields = model.CustomFields;
            content.Items->push_back(std::move(item));
        }
    }
    return content;
}

}  // namespace

void ClaimProductOrderProvider::ClaimProductOrder(const Entities::IReadOnlyIapOrder& order, bool deliverContent,
                                                  Handlers::ContentCallback success, Handlers::ErrorCallback failure) {
    // The logger and the content giver may be null; the handler, encoder and analytics sender are
    // used without a check.
    if (logger) {
        logger->LogDebug("Claiming ProductOrder: TransactionID: " + order.TransactionId + ", SKU: " + order.Sku +
                         ", ProductID: " + order.ProductId);
    }
    analyticsSender->ClaimProductOrderStarted(order.TransactionId, order.Sku, order.ProductId, order.TransactionId);

    auto claimFailed = [analyticsSender = analyticsSender, order](const Utilities::Error& error,
                                                                  const Handlers::ErrorCallback& report) {
        analyticsSender->ClaimProductOrderFailed(order.TransactionId, order.Sku, order.ProductId, order.TransactionId,
                                                 error.Code(), error.Message());
        if (report) report(error);
    };
    auto claimed = [analyticsSender = analyticsSender, contentGiver = contentGiver, encoder = encoder, order,
                    deliverContent, success, failure, claimFailed](const API::Models::Content& record) {
        std::shared_ptr<Entities::IReadOnlyContent> entity = encoder->ToEntity(record);
        if (deliverContent) {
            // Declared outside the `try` so that the handler below can still attach it to the
            // error.
            const Entities::Content delivered = ContentToDeliver(record);
            try {
                // Without a content giver nothing is handed out, and the claim still counts as a
                // success.
                if (contentGiver) contentGiver->Give(delivered);
            } catch (...) {
                const auto facts = Utils::ExceptionFacts::From(std::current_exception());
                claimFailed(PurchaseErrors::OrderError(OrderClaimingFailedToDeliverContent, facts.Message, facts.Source,
                                                       order, &delivered, facts),
                            failure);
                return;
            }
        }
        if (success) success(entity);
        analyticsSender->ClaimProductOrderSucceeded(order.TransactionId, order.Sku, order.ProductId,
                                                    order.TransactionId);
    };
    // No content was received and no exception caught, so the error is built without either and
    // takes its text and code from the request's error.
    auto requestFailed = [order, failure, claimFailed](const Utilities::Error& error) {
        claimFailed(PurchaseErrors::OrderError(OrderClaimingFailure, error.Message(), error.Code(), order, nullptr,
                                               std::nullopt),
                    failure);
    };
    handler->ClaimProductOrder(order, std::move(claimed), std::move(requestFailed));
}

}  // namespace Orvane::Platform::Store::Providers
