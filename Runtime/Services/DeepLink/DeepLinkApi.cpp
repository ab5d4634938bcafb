/*
 * Maps the deep-link calls onto HTTP requests. Each call picks a method, a path and a body, and
 * Send does the rest: it issues the request and returns a task that the response callback
 * completes through HandleResponse.
 */
#include "Runtime/Services/DeepLink/DeepLinkApi.h"

#include <exception>
#include <utility>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/Networking/RequestUri.h"

namespace Orvane::Platform::DeepLink {

// The paths below start with a slash, so `baseUrl` is expected without one at its end.
DeepLinkApi::DeepLinkApi(std::shared_ptr<IPlatformNetworking> networking, std::optional<std::string> baseUrl)
    : networking(std::move(networking)),
      baseUrl(baseUrl.value_or("https://" + Networking::PlatformServices::CurrentHosts().DeepLinkHost)) {}

engine::Task<Result<CreateDeepLinkResponse>> DeepLinkApi::CreateDeepLink(CreateDeepLinkRequest request) {
    return Send<CreateDeepLinkResponse>(Networking::HTTPMethod::Post, "/deeplink", request);
}

// The id is escaped before it joins the path, so one holding a slash, "a/b", stays a single
// segment, "a%2Fb".
engine::Task<Result<CreateDeepLinkResponse>> DeepLinkApi::GetDeepLink(std::string shortId) {
    return Send<CreateDeepLinkResponse>(Networking::HTTPMethod::Get, "/deeplink/" + PathSegment(shortId), nullptr);
}

engine::Task<Result<CreateInstallEventResponse>> DeepLinkApi::CreateInstallEvent(CreateInstallEventRequest request) {
    return Send<CreateInstallEventResponse>(Networking::HTTPMethod::Post, "/install", request);
}

engine::Task<Result<ListInstallsResponse>> DeepLinkApi::ListInstalls(std::string shortId) {
    return Send<ListInstallsResponse>(Networking::HTTPMethod::Get, "/installs/" + PathSegment(shortId), nullptr);
}

std::string DeepLinkApi::PathSegment(std::string_view shortId) { return Networking::PercentEncodePathSegment(shortId); }

template <class T, class B>
engine::Task<Result<T>> DeepLinkApi::Send(Networking::HTTPMethod method, const std::string& path, const B& body) {
    // The callback completes the returned task through its own copy of `done`, and captures
    // nothing of `this`.
    engine::CompletionSource<Result<T>> done;
    try {
        networking->SendRequest<T>(method, baseUrl + path, std::nullopt, body, std::nullopt, std::nullopt,
                                   [done](Networking::IPlatformNetworkResponse<T>& response) mutable {
                                       done.TrySetResult(HandleResponse(response));
                                   });
    } catch (...) {
        // The caller meets the exception on the task, not at the call itself.
        done.TrySetException(std::current_exception());
    }
    return done.GetTask();
}

}  // namespace Orvane::Platform::DeepLink
