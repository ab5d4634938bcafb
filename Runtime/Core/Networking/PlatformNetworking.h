#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/DeviceInfo/PlatformDeviceInfo.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Networking/IPlatformNetworkingBinding.h"
#include "Runtime/Core/Networking/IPlatformNetworkingInternal.h"
#include "Runtime/Core/Networking/IPlatformWebRequest.h"
#include "Runtime/Core/Networking/RequestUri.h"
#include "Runtime/Core/Threading/IPlatformThreading.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::Networking {

// A call as captured once and used again for every attempt.
struct RequestInfo {
    std::string Url;
    std::string Method;
    std::optional<NameValueCollection> QueryParameters;
    std::optional<NameValueCollection> Headers;
    std::optional<std::string> Body;  // the serialised bytes
};

// The SDK's HTTP client: checks a call, serialises its body, builds the address and headers (the
// platform headers only for the maker's services), sends it on the main thread with its time-out,
// retries failures other than 4xx answers and time-outs with exponential back-off, and delivers
// the final answer on the main thread.
class PlatformNetworking : public IPlatformNetworking,
                           public IPlatformNetworkingInternal,
                           public std::enable_shared_from_this<PlatformNetworking> {
public:
    // Without a binding the Java one is used. Identification and device info give the headers of
    // construction; either may be null.
    PlatformNetworking(std::shared_ptr<Threading::IPlatformThreading> threading,
                       std::shared_ptr<IPlatformIdentification> identification,
                       std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
                       std::optional<PlatformNetworkingOptions> options = std::nullopt,
                       std::shared_ptr<IPlatformNetworkingBinding> binding = nullptr);
    ~PlatformNetworking() override;

    void SendSerializedRequest(HTTPMethod method, const std::string& url,
                               std::optional<PlatformNetworkingOptions> options,
                               const std::function<std::string()>& serializeBody,
                               std::optional<NameValueCollection> queryParams,
                               std::optional<NameValueCollection> headers,
                               std::shared_ptr<IResponseDelivery> delivery) override;

    void SetPlatformHeader(const NameValueCollection& headers, bool native) override;
    void SetPlatformHeader(const std::string& key, const std::string& value) override;
    PlatformHeaderMap GetPlatformHeaders() const override;
    void RemovePlatformHeader(const std::string& key) override;
    std::shared_ptr<Telemetry::IHistogram> RequestDurationHistogram() const override;
    void SetRequestDurationHistogram(std::shared_ptr<Telemetry::IHistogram> value) override;
    std::shared_ptr<Logging::IPlatformLogger> Logger() const override;
    void SetLogger(std::shared_ptr<Logging::IPlatformLogger> value) override;

    // Keeps the player id and token headers in step with each account the manager receives.
    void HookToAccountManager(Account::IPlatformAccountManagerInternal& accountManager);
    // Every later request is built on this one object (tests).
    void UseSharedIWebRequest(std::shared_ptr<IPlatformWebRequest> webRequest);

    const PlatformNetworkingOptions& DefaultOptions() const { return defaultOptions; }

    // The query text of the parameters: last key first, values joined with ", ", percent-encoded.
    static std::string BuildQuery(const std::optional<NameValueCollection>& queryParams);
    // The address with its query replaced by the parameters' (none when there are none).
    static std::optional<RequestUri> CreateRequestUri(const std::string& url,
                                                      const std::optional<NameValueCollection>& queryParams);
    // The wait before the attempt after `attempt`, in milliseconds: interval x 2^attempt x 1000.
    static std::int32_t RetryWaitMilliseconds(const PlatformNetworkingOptions& options, std::int32_t attempt);
    // An error is sent again while attempts are left, unless it was a time-out, a 4xx status or
    // a reply over the size limit.
    static bool ShouldRetry(const IPlatformWebRequestResponse& response, const PlatformNetworkingOptions& options,
                            std::int32_t attempt);

private:
    struct Attempt;

    void Refuse(IResponseDelivery& delivery, const std::string& message);
    std::shared_ptr<IPlatformWebRequest> BuildRequest(const RequestInfo& info, const RequestUri& uri);
    void Send(std::shared_ptr<Attempt> attempt);
    void Completed(std::shared_ptr<Attempt> attempt, const PlatformWebRequestResponse& response);
    void Deliver(Attempt& attempt, const PlatformWebRequestResponse& response);
    void ObserveDuration(const Attempt& attempt, const PlatformWebRequestResponse& response, bool success);

    PlatformNetworkingOptions defaultOptions;
    mutable std::mutex mutex;
    PlatformHeaderMap persistentHeaders;
    std::shared_ptr<IPlatformNetworkingBinding> binding;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<Threading::IPlatformThreading> threading;
    std::shared_ptr<IPlatformWebRequest> sharedWebRequest;
    std::shared_ptr<Telemetry::IHistogram> requestDurationHistogram;
    engine::Subscription accountSubscription;
};

}  // namespace Orvane::Platform::Networking
