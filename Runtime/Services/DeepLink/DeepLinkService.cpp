#include "Runtime/Services/DeepLink/DeepLinkService.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "Runtime/Core/Networking/RequestUri.h"
#include "Runtime/Services/Adjust/AdjustDelegate.h"
#include "engine/loop/Application.h"

namespace Orvane::Platform::DeepLink {

namespace {

ExceptionPtr Failure(std::string message) { return MakeException<Exception>(std::move(message)); }

std::string MessageOf(const ExceptionPtr& exception) { return exception ? exception->Message() : std::string(); }

// The backend call's answer, or a failure of `prefix` + the reason, whether the call failed or
// threw. Callers keep the returned task in a local before awaiting it: g++ 12 destroys a lambda
// temporary inside a co_await expression twice.
template <class T, class Call>
engine::Task<Result<T>> Settled(Call call, std::string prefix) {
    std::string fault;
    try {
        auto outcome = co_await call();
        if (outcome.IsSuccessful()) co_return outcome;
        fault = MessageOf(outcome.Exception());
    } catch (const std::exception& e) {
        fault = e.what();
    }
    co_return Result<T>::Error(Failure(prefix + fault));
}

}  // namespace

DeepLinkService::DeepLinkService(std::shared_ptr<Logging::IPlatformLogger> logger,
                                 std::shared_ptr<IDeepLinkApi> deepLinkApi,
                                 std::shared_ptr<IPlatformIdentification> identification)
    : logger(std::move(logger)), deepLinkApi(std::move(deepLinkApi)), identification(std::move(identification)) {
    adjustSubscription = Adjust::AdjustDelegate::AttributionChangedDelegate.Subscribe(
        [this](const Adjust::AdjustAttribution& changed) { OnAdjustAttribution(changed); });
    activationSubscription =
        engine::Application::deepLinkActivated.Subscribe([this](const std::string& url) { OnDeeplink(url); });
    keepAttribution = onAttribution.Subscribe(
        [this](const ::Orvane::Platform::DeepLink::Attribution& raised) { attribution = raised; });
    if (!engine::Application::absoluteURL.empty()) OnDeeplink(engine::Application::absoluteURL);
}

DeepLinkService::~DeepLinkService() = default;

void DeepLinkService::Dispose() {
    adjustSubscription.Unsubscribe();
    activationSubscription.Unsubscribe();
}

std::optional<std::string> DeepLinkService::GetShortLinkIdFromUrl(const std::string& url) {
    const auto uri = Networking::RequestUri::Parse(url);
    if (!uri) return std::nullopt;
    const auto& domains = DeepLinkConfig::Instance().DomainsList();
    if (std::find(domains.begin(), domains.end(), uri->Host) == domains.end()) return std::nullopt;
    // The path's segments each keep their trailing "/"; the first is the root.
    const std::string& path = uri->Path;
    std::string last;
    size_t segments = 0;
    for (size_t start = 0; start < path.size(); ++segments) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash + 1;
        last = path.substr(start, end - start);
        start = end;
    }
    if (segments < 2) return std::nullopt;
    last.erase(last.find_last_not_of('/') + 1);
    return last;
}

void DeepLinkService::OnDeeplink(const std::string& url) {
    const auto shortId = GetShortLinkIdFromUrl(url);
    if (shortId && !shortId->empty()) ProcessDeepLink(*shortId);
}

void DeepLinkService::OnAdjustAttribution(const Adjust::AdjustAttribution& changed) {
    if (!changed.clickLabel.starts_with(ShortIdPrefix)) return;
    const std::string shortId = changed.clickLabel.substr(ShortIdPrefix.size());
    ProcessDeepLink(shortId);
    SendInstallEvent(changed, shortId);
}

void DeepLinkService::ProcessDeepLink(std::string shortId) { Resolve(std::move(shortId)).Forget(); }

engine::Task<void> DeepLinkService::Resolve(std::string shortId) {
    const std::weak_ptr<int> alive = lifetime;
    const auto log = logger;
    const auto api = deepLinkApi;
    try {
        const auto found = co_await api->GetDeepLink(shortId);
        if (alive.expired() || !found.IsSuccessful()) co_return;
        const DeepLinkData& data = found.Value().DeepLinkData;
        sessionLinks[data.ActionId] = data;
        onDeepLink.Raise(data.ToDeepLink());
    } catch (const std::exception& e) {
        // A link from outside must not take the application down, whatever it leads to.
        if (log) log->LogError(e, std::string("[DeepLink] Failed to process the deep link: ") + e.what());
    }
}

void DeepLinkService::SendInstallEvent(const Adjust::AdjustAttribution& changed, std::string shortLinkId) {
    RecordInstall(changed, std::move(shortLinkId)).Forget();
}

engine::Task<void> DeepLinkService::RecordInstall(Adjust::AdjustAttribution changed, std::string shortLinkId) {
    const std::weak_ptr<int> alive = lifetime;
    const auto log = logger;
    const auto api = deepLinkApi;
    try {
        CreateInstallEventRequest request{shortLinkId, identification->DeviceId(), identification->GameTokenId(),
                                          Environment(), AccountId()};
        const auto recorded = co_await api->CreateInstallEvent(std::move(request));
        if (alive.expired()) co_return;
        // A failed call leaves the reply empty, so the attribution names an empty link.
        onAttribution.Raise(::Orvane::Platform::DeepLink::Attribution{
            changed.trackerToken, changed.clickLabel, recorded.Value().OriginatingDeepLink.ToDeepLink()});
    } catch (const std::exception& e) {
        if (log) log->LogError(e, std::string("[DeepLink] Failed to record the install event: ") + e.what());
    }
}

void DeepLinkService::ReadSessionParameter(const std::string& actionId,
                                           const std::function<void(const DeepLink&)>& read) {
    const auto it = sessionLinks.find(actionId);
    if (it == sessionLinks.end()) return;
    try {
        read(it->second.ToDeepLink());
    } catch (const std::exception& e) {
        logger->LogDebug(std::string("[DeepLink] Failed to deserialize session parameter: ") + e.what());
    }
}

engine::Subscription DeepLinkService::SubscribeToAction(std::string actionId,
                                                        std::function<void(const DeepLink&)> handler) {
    return onDeepLink.Subscribe([log = logger, actionId = std::move(actionId), handler = std::move(handler)](
                                    const DeepLink& link) {
        if (link.ActionId != actionId) return;
        try {
            handler(link);
        } catch (const std::exception& e) {
            log->LogDebug(std::string("[DeepLink] Failed to deserialize session parameter: ") + e.what());
        }
    });
}

engine::Task<Result<DeepLink>> DeepLinkService::GenerateLinkFromJson(std::string domain, std::string actionId,
                                                                     std::int32_t secondsToExpire,
                                                                     std::string payloadJson) {
    using Outcome = Result<DeepLink>;
    if (domain.empty()) co_return Outcome::Error(Failure("Domain can't be null"));
    if (actionId.empty()) co_return Outcome::Error(Failure("ActionId can't be null"));
    if (payloadJson.empty()) co_return Outcome::Error(Failure("Failed to serialize the payload"));
    CreateDeepLinkRequest request{domain,        identification->GameTokenId(), Environment(), AccountId(),
                                  actionId,      payloadJson,                   std::max(secondsToExpire, 0)};
    auto creating = Settled<CreateDeepLinkResponse>(
        [api = deepLinkApi, &request] { return api->CreateDeepLink(std::move(request)); },
        "Failed to create the deep link: ");
    const auto created = co_await creating;
    if (!created.IsSuccessful()) co_return Outcome::Error(created.Exception());
    co_return Outcome::Success(created.Value().DeepLinkData.ToDeepLink());
}

void DeepLinkService::GenerateLinkFromJson(std::string domain, std::string actionId,
                                           std::int32_t expirationTimeInSeconds, std::string payloadJson,
                                           LinkCreated success, LinkFailed failure) {
    GenerateLinkFromJson(std::move(domain), std::move(actionId), expirationTimeInSeconds, std::move(payloadJson))
        .ContinueWith([log = logger, success = std::move(success),
                       failure = std::move(failure)](const engine::Task<Result<DeepLink>>& done) {
            try {
                const auto result = done.Get();
                if (result.IsSuccessful()) {
                    const DeepLink& link = result.Value();
                    const std::chrono::system_clock::time_point expires{std::chrono::seconds(link.ExpirationTimestamp)};
                    if (success) success(ShortLink{link.ShortLink, expires});
                } else if (failure) {
                    failure(MessageOf(result.Exception()));
                }
            } catch (const std::exception& e) {
                log->LogError(e, std::string("[DeepLink] A callback of GenerateLink failed: ") + e.what());
            }
        });
}

engine::Task<Result<std::vector<Platform::Attribution::InstallEvent>>> DeepLinkService::FetchInstallEvents(
    std::string deepLinkShortId) {
    using Outcome = Result<std::vector<Platform::Attribution::InstallEvent>>;
    if (deepLinkShortId.empty()) co_return Outcome::Error(Failure("ShortId can't be null"));
    auto listing = Settled<ListInstallsResponse>(
        [api = deepLinkApi, &deepLinkShortId] { return api->ListInstalls(std::move(deepLinkShortId)); },
        "Failed to list installs from deep link: ");
    const auto listed = co_await listing;
    if (!listed.IsSuccessful()) co_return Outcome::Error(listed.Exception());
    co_return Outcome::Success(listed.Value().Installs);
}

std::string DeepLinkService::AccountId() const {
    const auto player = identification->Player();
    return player ? player->AccountId() : std::string();
}

std::string DeepLinkService::Environment() const {
    return PlatformEnvironmentExtension::ToLowercaseString(identification->Environment());
}

}  // namespace Orvane::Platform::DeepLink
