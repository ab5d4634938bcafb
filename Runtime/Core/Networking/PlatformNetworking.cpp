/*
 * Takes a call from its checks to its final answer. SendSerializedRequest validates and captures
 * it, then an Attempt passes through BuildRequest, Send and Completed, which either schedules a
 * further Attempt or hands over to Deliver; a call that fails a check goes to Refuse instead.
 * Platform headers, logger, histogram and shared request sit behind one non-recursive mutex, so it
 * is released before the binding, the logger or another locking method is called. An Attempt holds
 * a strong pointer to the client, which therefore outlives its pending calls.
 */
#include "Runtime/Core/Networking/PlatformNetworking.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "Runtime/Core/DeviceInfo/DeviceInfoTypes.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/Networking/PlatformWebRequest.h"
#include "engine/loop/Clock.h"

namespace Orvane::Platform::Networking {
namespace {

constexpr const char* kContentType = "application/json; charset=UTF-8";

// Puts the separator between values only: {"a", "b"} with ", " gives "a, b", and an empty list
// gives empty text.
std::string Join(const std::vector<std::string>& values, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += separator;
        text += values[i];
    }
    return text;
}

// A Java-side failure may echo what it was given; the token stays out of the log either way.
std::string WithoutSecrets(std::string text, const NameValueCollection& headers) {
    for (const auto& entry : headers.Entries()) {
        if (entry.Key != PlatformServices::PlayerTokenHeader) continue;
        for (const auto& value : entry.Values) {
            // An empty value would match at every position, and the loop below would insert stars
            // without end.
            if (value.empty()) continue;
            for (auto at = text.find(value); at != std::string::npos; at = text.find(value, at)) {
                text.replace(at, value.size(), "***");
                // Steps past the three stars just written, so a value that itself consists of
                // stars is not found again in its own replacement.
                at += 3;
            }
        }
    }
    return text;
}

}  // namespace

// One attempt: shared by its completion and its retry, main thread only.
struct PlatformNetworking::Attempt {
    // Keeps the client alive while a dispatched task or a completion holds this attempt.
    std::shared_ptr<PlatformNetworking> owner;
    // Null until BuildRequest has run on the main thread.
    std::shared_ptr<IPlatformWebRequest> request;
    // Shared unchanged by the attempts of one call, so a retry repeats the same method, headers
    // and body.
    std::shared_ptr<const RequestInfo> info;
    RequestUri uri;
    // Set anew by Send, so the measured duration covers the last attempt alone, without earlier
    // attempts or waits.
    std::int64_t startMilliseconds = 0;
    std::shared_ptr<IResponseDelivery> delivery;
    // Counts from 1, the first send; ShouldRetry compares it with MaxAttempts and
    // RetryWaitMilliseconds uses it as the exponent.
    std::int32_t number = 1;
    PlatformNetworkingOptions options;
};

// Empty text marks a value outside the four methods; SendSerializedRequest relies on that to
// refuse it.
std::string ParseHTTPMethodEnum(HTTPMethod method) {
    switch (method) {
        case HTTPMethod::Get: return "GET";
        case HTTPMethod::Post: return "POST";
        case HTTPMethod::Patch: return "PATCH";
        case HTTPMethod::Put: return "PUT";
        default: return "";
    }
}

PlatformNetworking::PlatformNetworking(std::shared_ptr<Threading::IPlatformThreading> threading,
                                       std::shared_ptr<IPlatformIdentification> identification,
                                       std::shared_ptr<IPlatformDeviceInfo> deviceInfo,
                                       std::optional<PlatformNetworkingOptions> options,
                                       std::shared_ptr<IPlatformNetworkingBinding> binding)
    : defaultOptions(options.value_or(PlatformNetworkingOptions::Default())),
      binding(binding ? std::move(binding) : std::make_shared<PlatformNetworkingAndroidBinding>()),
      threading(std::move(threading)) {
    NameValueCollection initial;
    if (identification) {
        initial.Add(std::string(PlatformServices::SDKVersionHeader), identification->PlatformVersion());
        initial.Add(std::string(PlatformServices::BundleIdHeader), identification->BundleId());
        initial.Add(std::string(PlatformServices::TenantIdHeader), identification->TenantId());
        const auto player = identification->Player();
        // The header is added even without a player, with an empty value, so the name is present
        // from the start and HookToAccountManager later replaces the value.
        initial.Add(std::string(PlatformServices::PlayerIdHeader), player ? player->AccountId() : std::string());
    }
    if (deviceInfo) {
        initial.Add(std::string(PlatformServices::RuntimePlatformHeader), ToString(deviceInfo->System().Platform));
    }
    // The member binding is already set by the initialiser list, which this call needs because it
    // also passes the headers on to the native layer.
    SetPlatformHeader(initial, true);
}

PlatformNetworking::~PlatformNetworking() = default;

// ---- platform headers ----

void PlatformNetworking::SetPlatformHeader(const NameValueCollection& headers, bool native) {
    {
        // The inner block ends the lock before the binding is called and before Logger(), which
        // takes the same mutex and would deadlock.
        std::lock_guard lock(mutex);
        for (const auto& entry : headers.Entries()) {
            PlatformHeader header{entry.Key, Join(entry.Values, ",")};
            const std::string lowered = ToLowerInvariant(entry.Key);
            bool replaced = false;
            // The map is searched by lower-case name. A match is overwritten in place, so it keeps
            // its position but takes the new spelling and value: "X-A" then "x-a" leaves one
            // header, sent as "x-a".
            for (auto& [key, kept] : persistentHeaders) {
                if (key == lowered) {
                    kept = header;
                    replaced = true;
                    break;
                }
            }
            if (!replaced) persistentHeaders.emplace_back(lowered, std::move(header));
        }
    }
    if (!native) return;
    // A native failure is only logged: the headers stored above stay in force for requests sent
    // from here. The warning lists header names, not values, and the exception text is masked
    // first.
    try {
        binding->SetPlatformHeader(headers);
    } catch (const std::exception& e) {
        if (auto current = Logger()) {
            current->LogWarning("[Networking] Platform headers (" + Join(headers.AllKeys(), ", ") +
                                ") could not be set on native layers. Error: " + WithoutSecrets(e.what(), headers));
        }
    }
}

void PlatformNetworking::SetPlatformHeader(const std::string& key, const std::string& value) {
    NameValueCollection one;
    one.Add(key, value);
    SetPlatformHeader(one, true);
}

PlatformHeaderMap PlatformNetworking::GetPlatformHeaders() const {
    // Returns a copy, so callers can loop over the headers without holding the lock.
    std::lock_guard lock(mutex);
    return persistentHeaders;
}

void PlatformNetworking::RemovePlatformHeader(const std::string& key) {
    // Stored keys are lower case, so the given key has to be lowered before comparing.
    const std::string lowered = ToLowerInvariant(key);
    std::lock_guard lock(mutex);
    std::erase_if(persistentHeaders, [&](const auto& entry) { return entry.first == lowered; });
}

std::shared_ptr<Telemetry::IHistogram> PlatformNetworking::RequestDurationHistogram() const {
    // The returned shared pointer keeps the histogram alive for the caller even if another thread
    // replaces it meanwhile.
    std::lock_guard lock(mutex);
    return requestDurationHistogram;
}

void PlatformNetworking::SetRequestDurationHistogram(std::shared_ptr<Telemetry::IHistogram> value) {
    std::lock_guard lock(mutex);
    requestDurationHistogram = std::move(value);
}

std::shared_ptr<Logging::IPlatformLogger> PlatformNetworking::Logger() const {
    std::lock_guard lock(mutex);
    return logger;
}

void PlatformNetworking::SetLogger(std::shared_ptr<Logging::IPlatformLogger> value) {
    {
        std::lock_guard lock(mutex);
        logger = value;
    }
    // Called after the lock is released, so a binding that calls back into this client does not
    // block on the mutex.
    binding->SetLogger(std::move(value));
}

void PlatformNetworking::HookToAccountManager(Account::IPlatformAccountManagerInternal& accountManager) {
    // The callback holds a bare `this`, so it must not run after the client is gone. The
    // subscription is kept in the member declared last, which is destroyed before the members the
    // callback uses.
    accountSubscription = accountManager.OnPlayerAccountDataReceived().Subscribe(
        [this](const Account::IPlayerAccount& account) {
            NameValueCollection headers;
            headers.Add(std::string(PlatformServices::PlayerIdHeader), account.Id());
            // An account without a token writes an empty value, so the previous account's token
            // does not stay beside the new player id.
            headers.Add(std::string(PlatformServices::PlayerTokenHeader), account.SecurityToken().value_or(""));
            SetPlatformHeader(headers, true);
            if (auto current = Logger()) {
                current->LogInfo(
                    "[Networking] Request headers Orvane-Platform-Player-Id and Orvane-Platform-Player-Token were "
                    "updated.");
            }
        });
}

void PlatformNetworking::UseSharedIWebRequest(std::shared_ptr<IPlatformWebRequest> webRequest) {
    std::lock_guard lock(mutex);
    sharedWebRequest = std::move(webRequest);
}

// ---- building ----

std::string PlatformNetworking::BuildQuery(const std::optional<NameValueCollection>& queryParams) {
    if (!queryParams) return {};
    std::string query;
    const auto& entries = queryParams->Entries();
    // Walks backwards: a: [1, 2] followed by b: [3] gives b=3 first, then "&", then a= with the
    // encoded text "1, 2".
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->Values.empty()) continue;
        if (!query.empty()) query += "&";
        query += PercentEncode(it->Key) + "=" + PercentEncode(Join(it->Values, ", "));
    }
    return query;
}

std::optional<RequestUri> PlatformNetworking::CreateRequestUri(const std::string& url,
                                                              const std::optional<NameValueCollection>& queryParams) {
    auto uri = RequestUri::Parse(url);
    // Runs only for a url that parsed; otherwise the empty result goes back and
    // SendSerializedRequest refuses the call.
    if (uri) uri->Query = BuildQuery(queryParams);
    return uri;
}

std::shared_ptr<IPlatformWebRequest> PlatformNetworking::BuildRequest(const RequestInfo& info, const RequestUri& uri) {
    std::shared_ptr<IPlatformWebRequest> request;
    {
        // Held just for the copy, because Logger() and GetPlatformHeaders() further down lock the
        // same mutex.
        std::lock_guard lock(mutex);
        request = sharedWebRequest;
    }
    if (!request) request = std::make_shared<PlatformWebRequest>();
    request->SetUri(uri.ToString());
    request->SetMethod(info.Method);
    request->SetRequestHeader("Content-Type", kContentType);

    if (info.Headers) {
        const auto& entries = info.Headers->Entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            for (const auto& value : it->Values) {
                // Reserved names are dropped with a warning for each value, and the caller's other
                // headers still go out.
                if (PlatformServices::IsReservedHeader(it->Key)) {
                    if (auto current = Logger()) {
                        current->LogWarning("[Networking] Platform default header '" + it->Key +
                                            "' cannot be overwritten.");
                    }
                    continue;
                }
                request->SetRequestHeader(it->Key, value);
            }
        }
    }

    // Added after the caller's headers, and only for addresses that qualify, so the player token
    // is not attached to requests for other hosts. The loop runs over a copy, which leaves the
    // mutex free while the request is filled.
    if (PlatformServices::ReceivesPlatformHeaders(uri)) {
        for (const auto& [key, header] : GetPlatformHeaders()) request->SetRequestHeader(header.Name, header.Value);
    }

    request->SetDownloadBuffer(std::make_shared<engine::DownloadHandlerBuffer>());
    // An empty body counts as no body, and no upload handler is attached.
    if (info.Body && !info.Body->empty()) {
        request->SetUploadBody(std::make_shared<engine::UploadHandlerRaw>(*info.Body, kContentType));
    }
    return request;
}

// ---- sending ----

void PlatformNetworking::Refuse(IResponseDelivery& delivery, const std::string& message) {
    // Without a callback there is nobody to tell, so the refusal ends silently. From
    // SendSerializedRequest's own checks this runs on the caller's thread, before that method
    // returns; from the dispatched task it runs on the main thread.
    if (!delivery.HasCallback()) return;
    try {
        // The status constants do not depend on T; int merely names an instance of the template.
        delivery.Deliver(std::nullopt, PlatformNetworkResponse<int>::RefusedStatusCode, NetworkResponseError{message});
    } catch (const std::exception& e) {
        if (auto current = Logger()) current->LogError(e, "[Networking] A response callback failed.");
    }
}

void PlatformNetworking::SendSerializedRequest(HTTPMethod method, const std::string& url,
                                               std::optional<PlatformNetworkingOptions> options,
                                               const std::function<std::string()>& serializeBody,
                                               std::optional<NameValueCollection> queryParams,
                                               std::optional<NameValueCollection> headers,
                                               std::shared_ptr<IResponseDelivery> delivery) {
    // The presence of a serialiser counts as a payload, so a GET is refused without running it,
    // even if it would produce empty text.
    if (method == HTTPMethod::Get && serializeBody) {
        Refuse(*delivery, "GET method does not allow payload");
        return;
    }
    // A value outside the enumeration has no method text either: refused the same way.
    if (ParseHTTPMethodEnum(method).empty()) {
        Refuse(*delivery, "Invalid HTTP method");
        return;
    }
    // The given options replace the client's defaults as a whole. Options with only a time-out of
    // 10 get the built-in interval of 1 and 5 attempts, whatever defaultOptions says.
    const PlatformNetworkingOptions chosen = options.value_or(defaultOptions);

    auto info = std::make_shared<RequestInfo>();
    info->Url = url;
    info->Method = ParseHTTPMethodEnum(method);
    info->QueryParameters = std::move(queryParams);
    info->Headers = std::move(headers);
    // Runs once, on the calling thread, so later changes to the caller's object do not alter what
    // a retry sends.
    if (serializeBody) info->Body = serializeBody();

    // A request that is not an absolute address would never complete; say so instead.
    auto uri = CreateRequestUri(info->Url, info->QueryParameters);
    if (!uri) {
        Refuse(*delivery, "Invalid request URL");
        return;
    }

    // Each attempt keeps its client alive until the answer is delivered; a client no shared
    // pointer owns (or one being destroyed) could not be kept, so the call is refused instead.
    auto self = weak_from_this().lock();
    if (!self) {
        Refuse(*delivery, "The networking client is not available");
        return;
    }
    auto attempt = std::make_shared<Attempt>();
    attempt->owner = self;
    attempt->info = std::move(info);
    attempt->uri = std::move(*uri);
    attempt->delivery = std::move(delivery);
    attempt->options = chosen;
    // Building waits for the main thread too, since an Attempt is used there alone; headers set
    // before the task runs are therefore included.
    threading->Dispatch([attempt] {
        try {
            attempt->request = attempt->owner->BuildRequest(*attempt->info, attempt->uri);
        } catch (const std::invalid_argument& e) {
            // A header the transport refuses (a line break in a value): answered, never sent.
            attempt->owner->Refuse(*attempt->delivery, e.what());
            return;
        }
        attempt->owner->Send(attempt);
    }, Threading::DispatchOptions(Threading::ThreadType::Main, false));
}

void PlatformNetworking::Send(std::shared_ptr<Attempt> attempt) {
    attempt->startMilliseconds = engine::Clock::UtcNowMilliseconds();
    attempt->request->SetTimeout(attempt->options.TimeoutSeconds());
    // The captured attempt keeps the client, the request and the delivery alive until the
    // transport answers.
    attempt->request->SendWebRequest([attempt](const PlatformWebRequestResponse& response) {
        attempt->owner->Completed(attempt, response);
    });
}

// With MaxAttempts 5, attempt 4 passes (5 >= 5) and attempt 5 does not (5 >= 6). A maximum of 1 or
// less means no retry, though the first attempt has already been sent. The sum is done in 64 bits
// so that it cannot overflow.
bool PlatformNetworking::ShouldRetry(const IPlatformWebRequestResponse& response,
                                     const PlatformNetworkingOptions& options, std::int32_t attempt) {
    // Among errors, 404 is final, while 503 or a status of 0 may be tried again.
    const std::int32_t status = response.StatusCode();
    // A reply over the size limit is final, as a readable error status is.
    return response.IsError() && !response.IsTimeout() && !response.IsOverSizeLimit() &&
           (status < 400 || status > 499) &&
           static_cast<std::int64_t>(options.MaxAttempts()) >= static_cast<std::int64_t>(attempt) + 1;
}

std::int32_t PlatformNetworking::RetryWaitMilliseconds(const PlatformNetworkingOptions& options,
                                                       std::int32_t attempt) {
    // With the default interval of 1 second, attempts 1 to 4 give waits of 2000, 4000, 8000 and
    // 16000 ms, 30 seconds in all before the fifth attempt.
    const float power = std::ldexp(1.0f, attempt);
    // A zero or negative interval ends in a wait of 0. The negated test below also catches NaN,
    // which 0 times an infinite power would give.
    const float wait = static_cast<float>(options.RetryIntervalSeconds()) * power * 1000.0f;
    // Cut to whole milliseconds and kept within the delay's range.
    if (!(wait > 0.0f)) return 0;
    // As a float the limit rounds up to 2147483648, so anything that passes fits the cast below,
    // which would otherwise be undefined. With an interval of 1, attempt 21 gives 2097152000 and
    // passes; attempt 22 is capped.
    if (wait >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(wait);
}

// The response is used only during this call; the delayed task captures the attempt alone and does
// not depend on the response's lifetime.
void PlatformNetworking::Completed(std::shared_ptr<Attempt> attempt, const PlatformWebRequestResponse& response) {
    if (!ShouldRetry(response, attempt->options, attempt->number)) {
        Deliver(*attempt, response);
        return;
    }
    const std::int32_t wait = RetryWaitMilliseconds(attempt->options, attempt->number);
    threading->DispatchAfter(wait, [attempt] {
        // Must come before BuildRequest: with a shared web request both attempts use the same
        // object, and disposing later would hit the one just prepared.
        attempt->request->Dispose();
        // Copies the owner, info, address, delivery and options; the number and request are
        // replaced below, and Send resets the start time.
        auto next = std::make_shared<Attempt>(*attempt);
        next->number = attempt->number + 1;
        // Built afresh, so a platform header changed during the wait, such as a new player token,
        // goes out with the retry.
        next->request = attempt->owner->BuildRequest(*attempt->info, attempt->uri);
        attempt->owner->Send(std::move(next));
    }, Threading::DispatchOptions(Threading::ThreadType::Main, false));
}

void PlatformNetworking::ObserveDuration(const Attempt& attempt, const PlatformWebRequestResponse& response,
                                         bool success) {
    const auto histogram = RequestDurationHistogram();
    const std::string& host = attempt.uri.Host;
    // Skips a request whose host occurs within the telemetry host's text, so telemetry's own
    // traffic does not feed the histogram.
    if (!histogram || host.empty() || PlatformServices::TelemetryHost().find(host) != std::string::npos) return;
    const auto elapsed = engine::Clock::UtcNowMilliseconds() - attempt.startMilliseconds;
    Telemetry::TelemetryTags tags;
    tags["method"] = attempt.info->Method;
    tags["service_host"] = host;
    // This is the response's own status; the -2 for a time-out is substituted only in Deliver.
    tags["status_code"] = std::to_string(response.StatusCode());
    tags["success"] = success ? "True" : "False";
    histogram->Observe(static_cast<double>(elapsed), tags);
}

void PlatformNetworking::Deliver(Attempt& attempt, const PlatformWebRequestResponse& response) {
    // The request goes on every path, a throwing callback included.
    struct DisposeOnExit {
        // A reference is enough, because the attempt that owns the request outlives this scope.
        IPlatformWebRequest& request;
        ~DisposeOnExit() { request.Dispose(); }
    } disposeOnExit{*attempt.request};

    // Runs for failed answers too, and before ObserveDuration, so the time it takes is part of the
    // measured duration.
    attempt.delivery->Parse(response.Data());

    std::optional<NetworkResponseError> error;
    // Any one sign makes the call a failure, so a non-empty error text counts even when neither
    // flag is set. With a flag but no text, the error is present with an empty message.
    if (response.IsError() || response.IsTimeout() || (response.ErrorMessage() && !response.ErrorMessage()->empty())) {
        error = NetworkResponseError{response.ErrorMessage().value_or("")};
    }
    ObserveDuration(attempt, response, !error.has_value());

    // A time-out is reported as -2 whatever status the response carries, so callers can tell it
    // from an HTTP answer.
    const std::int32_t status =
        response.IsTimeout() ? PlatformNetworkResponse<int>::TimeoutStatusCode : response.StatusCode();
    try {
        attempt.delivery->Deliver(response.Data(), status, std::move(error));
    } catch (const std::exception& e) {
        if (auto current = Logger()) current->LogError(e, "[Networking] A response callback failed.");
    } catch (...) {
        // Catches thrown values not derived from std::exception, which would otherwise escape into
        // the transport's completion call.
        if (auto current = Logger()) current->LogError("[Networking] A response callback failed.");
    }
}

}  // namespace Orvane::Platform::Networking
