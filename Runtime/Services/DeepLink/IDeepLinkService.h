#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/DeepLink/DeepLink.h"
#include "Runtime/Services/DeepLink/DeepLinkConfig.h"
#include "Runtime/Services/DeepLink/DeepLinkModels.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform::DeepLink {

// The deep-link service, as the facade hands it out: the links the player opened this session,
// keyed by action, and new short links that carry a JSON payload for an action. Called on the
// main thread; results and events arrive there.
class IDeepLinkService {
public:
    using LinkCreated = std::function<void(const ShortLink&)>;
    using LinkFailed = std::function<void(const std::string&)>;

    virtual ~IDeepLinkService() = default;

    // The last attribution raised, or none.
    virtual std::optional<::Orvane::Platform::DeepLink::Attribution> Attribution() const = 0;
    virtual engine::Event<const ::Orvane::Platform::DeepLink::Attribution&>& OnAttribution() = 0;
    virtual engine::Event<const DeepLink&>& OnDeepLink() = 0;

    // The payload of this session's link for the action read as a T; none when there is no such
    // link or its payload does not read as a T.
    template <class T>
    std::optional<T> GetSessionParameter(const std::string& actionId) {
        std::optional<T> value;
        ReadSessionParameter(actionId, [&value](const DeepLink& link) { value = link.template Payload<T>(); });
        return value;
    }

    // Calls `callback` with the payload, read as a T, of every link of the action opened from
    // now on, until the subscription goes. A payload that does not read is skipped.
    template <class T, class F>
    [[nodiscard]] engine::Subscription Subscribe(const std::string& actionId, F callback) {
        return SubscribeToAction(actionId, [callback = std::move(callback)](const DeepLink& link) {
            callback(link.template Payload<T>());
        });
    }

    // Creates a short link on the default domain that never expires; `success` gets its address
    // and expiry, `failure` the reason. Either may be empty.
    template <class P>
    void GenerateLink(const std::string& actionId, const P& payload, LinkCreated success, LinkFailed failure) {
        GenerateLink(DeepLinkConfig::Instance().DefaultDomain().value_or(""), actionId, payload, std::move(success),
                     std::move(failure));
    }
    template <class P>
    void GenerateLink(const std::string& domain, const std::string& actionId, const P& payload, LinkCreated success,
                      LinkFailed failure) {
        GenerateLink(domain, actionId, 0, payload, std::move(success), std::move(failure));
    }
    template <class P>
    void GenerateLink(const std::string& domain, const std::string& actionId, std::int32_t expirationTimeInSeconds,
                      const P& payload, LinkCreated success, LinkFailed failure) {
        GenerateLinkFromJson(domain, actionId, expirationTimeInSeconds, PayloadJson(payload), std::move(success),
                             std::move(failure));
    }

    // The same, ending in the created link or the failure. An expiry of 0 (or less) never expires.
    template <class P>
    engine::Task<Result<DeepLink>> GenerateLink(const std::string& actionId, const P& payload) {
        return GenerateLink(DeepLinkConfig::Instance().DefaultDomain().value_or(""), actionId, 0, payload);
    }
    template <class P>
    engine::Task<Result<DeepLink>> GenerateLink(const std::string& domain, const std::string& actionId,
                                                const P& payload) {
        return GenerateLink(domain, actionId, 0, payload);
    }
    template <class P>
    engine::Task<Result<DeepLink>> GenerateLink(const std::string& domain, const std::string& actionId,
                                                std::int32_t secondsToExpire, const P& payload) {
        return GenerateLinkFromJson(domain, actionId, secondsToExpire, PayloadJson(payload));
    }

    // The installs that the link brought.
    virtual engine::Task<Result<std::vector<Platform::Attribution::InstallEvent>>> FetchInstallEvents(
        std::string deepLinkShortId) = 0;

    virtual void Dispose() = 0;

protected:
    // What the templates above end in. `read` runs on the action's link, when there is one; what it
    // throws is logged and swallowed, as is what `handler` throws.
    virtual void ReadSessionParameter(const std::string& actionId,
                                      const std::function<void(const DeepLink&)>& read) = 0;
    [[nodiscard]] virtual engine::Subscription SubscribeToAction(std::string actionId,
                                                                 std::function<void(const DeepLink&)> handler) = 0;
    // `payloadJson` is "" when the payload could not be written.
    virtual engine::Task<Result<DeepLink>> GenerateLinkFromJson(std::string domain, std::string actionId,
                                                                std::int32_t secondsToExpire,
                                                                std::string payloadJson) = 0;
    virtual void GenerateLinkFromJson(std::string domain, std::string actionId, std::int32_t expirationTimeInSeconds,
                                      std::string payloadJson, LinkCreated success, LinkFailed failure) = 0;

    template <class P>
    static std::string PayloadJson(const P& payload) {
        auto text = Persistency::Json::JsonSerializer().SerializeObject(payload);
        return text.IsSuccessful() ? text.Value() : std::string();
    }
};

}  // namespace Orvane::Platform::DeepLink
