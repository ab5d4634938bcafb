/*
 * Fetches the store content and hands over either the whole of it or one part: subscriptions,
 * sections or the refund conversion. Every public method wraps its callback in a lambda that
 * encodes the wanted part, then goes through the same fetch. Nothing is kept between calls, so
 * asking for two parts costs two full requests.
 */
#include "Runtime/Services/Store/Handlers/StoreConfigurationHandler.h"

#include <utility>

namespace Orvane::Platform::Store::Handlers {

namespace Models = API::Models;

void StoreConfigurationHandler::Fetch(std::function<void(const Models::StoreContent&)> deliver,
                                      ErrorCallback failure) {
    // The null stands for the absent request body. The callback is passed on unchecked, which
    // works because each caller hands in a lambda that tests its own success callback.
    HandlerUtils::RequestPart(*networkClient, storeServiceRouter->GetStoreContentRoute(), nullptr,
                              &Models::GetStoreContentResponse::StoreContent, "storeContent", std::move(deliver),
                              std::move(failure));
}

void StoreConfigurationHandler::RequestStoreContent(StoreContentCallback success, ErrorCallback failure) {
    Fetch(
        [encoder = encoder, success = std::move(success)](const Models::StoreContent& content) {
            // Encoding happens only when there is someone to receive it.
            if (success) success(encoder->ToEntity(content));
        },
        std::move(failure));
}

void StoreConfigurationHandler::RequestStoreSubscriptions(
    std::function<void(const std::vector<Entities::Subscription>&)> success, ErrorCallback failure) {
    Fetch(
        [encoder = encoder, success = std::move(success)](const Models::StoreContent& content) {
            // The encoder's overload is picked by the argument's type, here the SKU list instead
            // of the whole content.
            if (success) success(encoder->ToEntity(content.SubscriptionSkus));
        },
        std::move(failure));
}

void StoreConfigurationHandler::RequestStoreSections(
    std::function<void(const std::vector<std::shared_ptr<Entities::IReadOnlySection>>&)> success,
    ErrorCallback failure) {
    Fetch(
        [encoder = encoder, success = std::move(success)](const Models::StoreContent& content) {
            // Sections are encoded one at a time, before the callback is checked, so this work is
            // done even without a callback. Content without sections yields an empty list. The
            // list is local to this lambda, so a receiver that wants to keep it must copy it.
            std::vector<std::shared_ptr<Entities::IReadOnlySection>> sections;
            sections.reserve(content.Sections.size());
            for (const auto& section : content.Sections) sections.push_back(encoder->ToEntity(section));
            if (success) success(sections);
        },
        std::move(failure));
}

void StoreConfigurationHandler::RequestStoreRefundConversion(
    std::function<void(std::shared_ptr<Entities::IReadOnlyRefundConversion>)> success, ErrorCallback failure) {
    Fetch(
        [encoder = encoder, success = std::move(success)](const Models::StoreContent& content) {
            if (success) success(encoder->ToEntity(content.RefundConversion));
        },
        std::move(failure));
}

}  // namespace Orvane::Platform::Store::Handlers
