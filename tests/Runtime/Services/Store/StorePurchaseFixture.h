#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Threading/PlatformThreading.h"
#include "Runtime/Services/Store/Analytics/AnalyticsSender.h"
#include "Runtime/Services/Store/Cache/StoreCache.h"
#include "Runtime/Services/Store/Encoders/StoreEncoder.h"
#include "Runtime/Services/Store/Handlers/ServiceRouteProvider.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeStoreAdapters.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingNetworking.h"

// A product with its price (a SKU for real money, else the cost) and the content it gives.
inline std::shared_ptr<Orvane::Platform::Store::Entities::Product> MakeProduct(
    const std::string& id, std::optional<std::string> sku, Orvane::Platform::Store::Entities::CurrencyAmounts cost,
    Orvane::Platform::Store::Entities::CurrencyAmounts gives) {
    namespace Entities = Orvane::Platform::Store::Entities;
    auto product = std::make_shared<Entities::Product>();
    product->Id = id;
    auto price = std::make_shared<Entities::Price>();
    price->Sku = std::move(sku);
    price->Currencies = std::move(cost);
    product->Price = price;
    auto content = std::make_shared<Entities::Content>();
    content->Currencies = std::move(gives);
    product->Content = content;
    return product;
}

// The purchase road's collaborators as the store wires them, over a client that records requests
// and answers when told. Main-thread dispatch runs inline on the test's thread, so every funnel
// event is recorded by the time the call that sends it returns.
class StorePurchaseFixture : public EngineFixture {
protected:
    using Error = Orvane::Platform::Utilities::Error;
    using Content = Orvane::Platform::Store::Entities::IReadOnlyContent;
    using Lines = std::vector<std::string>;

    // What the caller's two callbacks received.
    struct Outcome {
        int calls = 0;
        std::shared_ptr<Content> content;
        std::optional<Error> error;

        Orvane::Platform::Store::Handlers::ContentCallback Success() {
            return [this](std::shared_ptr<Content> c) {
                ++calls;
                content = std::move(c);
            };
        }
        Orvane::Platform::Store::Handlers::ErrorCallback Failure() {
            return [this](const Error& e) {
                ++calls;
                error.emplace(e);
            };
        }
    };

    void AnswerLast(std::int32_t status, const std::string& body, std::optional<std::string> error = std::nullopt) {
        networking->Answer(networking->Requests().size() - 1, status, std::move(error), body);
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& request : networking->Requests()) urls.push_back(request.url);
        return urls;
    }
    // The funnel events so far, without their package name.
    Lines Events() const {
        Lines names;
        for (const auto& name : analytics->Names()) names.push_back(name.substr(name.rfind('.') + 1));
        return names;
    }
    // The parameters of the last event of that name; a field left at its default is not there.
    std::map<std::string, std::string> ParametersOf(const std::string& event) const {
        const auto events = analytics->Named("catalog.modules.store." + event);
        if (events.empty()) return {};
        return {events.back().parameters.begin(), events.back().parameters.end()};
    }
    // The metadata as (key, text form) pairs.
    static std::vector<std::pair<std::string, std::string>> MetadataOf(const Error& error) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [key, value] : error.Metadata()) out.emplace_back(key, value.ToString());
        return out;
    }

    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<Orvane::Platform::Store::Handlers::ServiceRouteProvider> routes =
        std::make_shared<Orvane::Platform::Store::Handlers::ServiceRouteProvider>("https://store.test", "443");
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Orvane::Platform::Threading::PlatformThreading> threading =
        std::make_shared<Orvane::Platform::Threading::PlatformThreading>();
    std::shared_ptr<Orvane::Platform::Store::Analytics::AnalyticsSender> sender =
        std::make_shared<Orvane::Platform::Store::Analytics::AnalyticsSender>(analytics, threading);
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<RecordingContentGiver> giver = std::make_shared<RecordingContentGiver>();
    std::shared_ptr<RecordingCharger> charger = std::make_shared<RecordingCharger>();
    std::shared_ptr<Orvane::Platform::Store::Cache::StoreCache> cache =
        std::make_shared<Orvane::Platform::Store::Cache::StoreCache>();
    std::shared_ptr<Orvane::Platform::Store::Encoders::StoreEncoder> encoder =
        std::make_shared<Orvane::Platform::Store::Encoders::StoreEncoder>();
};
