#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Core/Networking/IPlatformNetworking.h"

// An HTTP client that sends nothing: it records each request (the body as it would go on the
// wire) and answers only when the test says so. `failSerialization` makes writing the body throw.
class RecordingNetworking : public Orvane::Platform::IPlatformNetworking {
public:
    struct Request {
        Orvane::Platform::Networking::HTTPMethod method{};
        std::string url;
        bool hasOptions = false;
        std::optional<std::string> body;
        bool hasQuery = false;
        bool hasHeaders = false;
        std::shared_ptr<Orvane::Platform::Networking::IResponseDelivery> delivery;
        std::optional<Orvane::Platform::Networking::NameValueCollection> query;
        std::optional<Orvane::Platform::Networking::NameValueCollection> headerValues;
    };

    void SendSerializedRequest(Orvane::Platform::Networking::HTTPMethod method, const std::string& url,
                               std::optional<Orvane::Platform::Networking::PlatformNetworkingOptions> options,
                               const std::function<std::string()>& serializeBody,
                               std::optional<Orvane::Platform::Networking::NameValueCollection> queryParams,
                               std::optional<Orvane::Platform::Networking::NameValueCollection> headers,
                               std::shared_ptr<Orvane::Platform::Networking::IResponseDelivery> delivery) override {
        if (failSerialization) throw std::runtime_error(failSerialization.value());
        Request r{method, url, options.has_value(), std::nullopt, queryParams.has_value(), headers.has_value(),
                  std::move(delivery), queryParams, headers};
        if (serializeBody) r.body = serializeBody();
        std::lock_guard lock(mutex);
        requests.push_back(std::move(r));
    }

    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }

    // Answers request i: an error text makes it a failed call.
    void Answer(size_t i, int32_t status, std::optional<std::string> error = std::nullopt, std::string body = "") {
        auto delivery = Requests().at(i).delivery;
        delivery->Parse(body);
        std::optional<Orvane::Platform::Networking::NetworkResponseError> failure;
        if (error) failure = Orvane::Platform::Networking::NetworkResponseError{*error};
        delivery->Deliver(body, status, failure);
    }

    // Drops every recorded request with what it would deliver to. A delivery holds its caller's
    // callbacks, which may hold the caller, which holds this client: a test whose client outlives
    // its requests breaks that cycle here.
    void Forget() {
        std::lock_guard lock(mutex);
        requests.clear();
    }

    std::optional<std::string> failSerialization;

private:
    mutable std::mutex mutex;
    std::vector<Request> requests;
};
