#include "Runtime/Services/Store/Providers/PurchaseProvider.h"

#include <exception>
#include <utility>

#include "Runtime/Services/Store/Errors.h"
#include "Runtime/Services/Store/Exceptions/ProductNotFound.h"
#include "Runtime/Services/Store/Providers/Utils/PurchaseErrors.h"
#include "Runtime/Services/Store/Providers/Utils/PurchaseProductValidator.h"

namespace Orvane::Platform::Store::Providers {

using Utilities::Error;
using Utils::ExceptionFacts;
using Utils::PurchaseErrors;

namespace {

const Entities::Content kNoContent;

const Entities::IReadOnlyContent& ContentOf(const Entities::IReadOnlyProduct& product) {
    return product.Content ? *product.Content : kNoContent;
}

}  // namespace

PurchaseProvider::PurchaseProvider(
    std::shared_ptr<ICharger> currencyCharger, std::shared_ptr<IClaimProductOrderProvider> claimProductOrderProvider,
    std::shared_ptr<IContentGiver> contentGiver, std::shared_ptr<IPurchaseIapProvider> purchaseIapProvider,
    std::shared_ptr<IPurchaseUsingCurrencyProvider> purchaseUsingCurrencyProvider,
    std::shared_ptr<Cache::IStoreCache> cache, std::shared_ptr<Threading::IPlatformThreading> threading,
    std::shared_ptr<Webhooks::IWebhookNotifier> webhookNotifier, std::shared_ptr<Logging::IPlatformLogger> logger)
    : parts(std::make_shared<const Parts>(
          Parts{std::move(currencyCharger), std::move(claimProductOrderProvider), std::move(contentGiver),
                std::move(purchaseIapProvider), std::move(purchaseUsingCurrencyProvider), std::move(cache),
                std::move(threading), std::move(webhookNotifier), std::move(logger)})) {}

void PurchaseProvider::Buy(const PurchaseParams& purchaseParams, ContentCallback success, ErrorCallback failure) {
    auto [product, error] = Utils::PurchaseProductValidator::Validate(*parts->cache, purchaseParams.ProductId);
    if (error) {
        if (failure) failure(*error);
        return;
    }
    Buy(std::move(product), purchaseParams, std::move(success), std::move(failure));
}

void PurchaseProvider::Buy(std::shared_ptr<Entities::IReadOnlyProduct> product, const PurchaseParams& purchaseParams,
                           ContentCallback success, ErrorCallback failure) {
    if (product->IsIap()) {
        BuyWithRealMoney(product, purchaseParams, std::move(success), std::move(failure));
    } else {
        BuyWithCurrencies(product, purchaseParams, std::move(success), std::move(failure));
    }
}

void PurchaseProvider::BuyWithCurrencies(const std::shared_ptr<Entities::IReadOnlyProduct>& product,
                                         const PurchaseParams& params, ContentCallback success,
                                         ErrorCallback failure) const {
    if (auto error = ChargeAndDeliver(*parts, *product, params)) {
        if (failure) failure(*error);
        return;
    }
    DecreaseSupply(*parts, *product);
    parts->purchaseUsingCurrencyProvider->BuyProduct(product, params, std::move(success), std::move(failure));
}

std::optional<Error> PurchaseProvider::ChargeAndDeliver(const Parts& parts, const Entities::IReadOnlyProduct& product,
                                                        const PurchaseParams& params) {
    const std::string& reason = params.AnalyticsPlacement ? params.AnalyticsPlacement->Value()
                                                          : AnalyticsPlacement::OptimisticPurchaseCharging->Value();
    const Entities::CurrencyAmounts price =
        product.Price && product.Price->Currencies ? *product.Price->Currencies : Entities::CurrencyAmounts{};
    // Without a charger nothing can be paid.
    if (!parts.currencyCharger || !parts.currencyCharger->SpendCurrencies(price, reason)) {
        return Errors::InsufficientCurrencies;
    }
    try {
        if (parts.contentGiver) parts.contentGiver->Give(ContentOf(product));
    } catch (...) {
        // The currencies spent stay spent.
        return PurchaseErrors::ProductError(PurchaseWithVirtualCurrencyFailedToDeliverContent, product,
                                            ExceptionFacts::From(std::current_exception()));
    }
    return std::nullopt;
}

void PurchaseProvider::DecreaseSupply(const Parts& parts, const Entities::IReadOnlyProduct& product) {
    try {
        parts.cache->DecreaseProductSupply(product.Id);
    } catch (const Exceptions::ProductNotFound&) {
        // An offer need not be in the store content; a catalogue product should be.
        if (product.Source.empty() && parts.logger) {
            parts.logger->LogWarning("The supply of product " + product.Id +
                                     " was not lowered: " + Errors::ProductNotFound.ToString());
        }
    }
}

void PurchaseProvider::BuyWithRealMoney(const std::shared_ptr<Entities::IReadOnlyProduct>& product,
                                        const PurchaseParams& params, ContentCallback success,
                                        ErrorCallback failure) const {
    auto sold = [parts = parts, product, params, success, failure](const Entities::IapOrder& order) {
        parts->threading->Dispatch([parts, product, params, order, success,
                                    failure] { Fulfil(*parts, *product, params, order, success, failure); },
                                   Threading::DispatchOptions(Threading::ThreadType::Main, false));
    };
    parts->purchaseIapProvider->BuyProduct(product, params, std::move(sold), failure);
}

void PurchaseProvider::Fulfil(const Parts& parts, const Entities::IReadOnlyProduct& product,
                              const PurchaseParams& params, const Entities::IapOrder& order, ContentCallback success,
                              ErrorCallback failure) {
    if (product.IsSubscription) {
        if (success) success(std::make_shared<Entities::Content>());
        return;
    }
    try {
        if (parts.contentGiver) parts.contentGiver->Give(ContentOf(product));
    } catch (...) {
        const auto facts = ExceptionFacts::From(std::current_exception());
        if (failure) {
            failure(PurchaseErrors::OrderError(PurchaseWithRealMoneyFailedToDeliverContent, facts.Message, facts.Source,
                                               order, &ContentOf(product), facts));
        }
        return;
    }
    DecreaseSupply(parts, product);
    if (!parts.webhookNotifier) {
        parts.claimProductOrderProvider->ClaimProductOrder(order, false, std::move(success), std::move(failure));
        return;
    }
    auto notified = [claim = parts.claimProductOrderProvider, order, success, failure] {
        claim->ClaimProductOrder(order, false, success, failure);
    };
    parts.webhookNotifier->SendNewPurchase(order.TransactionId, order.Sku, product.Id,
                                           params.CustomMetadata.value_or(PurchaseParams::Metadata{}),
                                           std::move(notified), std::move(failure));
}

}  // namespace Orvane::Platform::Store::Providers
