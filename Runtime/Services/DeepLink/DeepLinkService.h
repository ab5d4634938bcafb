#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Adjust/AdjustAttribution.h"
#include "Runtime/Services/DeepLink/DeepLinkApi.h"
#include "Runtime/Services/DeepLink/IDeepLinkService.h"

namespace Orvane::Platform::DeepLink {

// Turns short links into actions. A short id comes from a link on one of the configured domains
// (the one the application was opened with, or one that opens it while it runs) or from an
// attribution click label that starts with "DPSID-". Each is resolved through the backend on its
// own, kept for the session under its action and raised on `OnDeepLink`; an attributed install is
// also recorded and raised on `OnAttribution`. Main thread only.
class DeepLinkService : public IDeepLinkService {
public:
    static constexpr std::string_view ShortIdPrefix = "DPSID-";

    // Listens to attribution changes and to links that open the application, and resolves the
    // link the application was opened with at once.
    DeepLinkService(std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<IDeepLinkApi> deepLinkApi,
                    std::shared_ptr<IPlatformIdentification> identification);
    ~DeepLinkService() override;

    // Resolves the short id and, when the backend knows it, keeps and raises the link; an unknown
    // link is silent. Runs on without the caller; a failure of its own is logged.
    virtual void ProcessDeepLink(std::string shortId);
    engine::Task<Result<std::vector<Platform::Attribution::InstallEvent>>> FetchInstallEvents(
        std::string deepLinkShortId) override;
    // Processes the link's short id when the link is one of ours.
    virtual void OnDeeplink(const std::string& url);
    // Processes a "DPSID-" click label and records the install it brought.
    virtual void OnAdjustAttribution(const Adjust::AdjustAttribution& attribution);
    // Records the install and then raises the attribution, also when recording failed.
    virtual void SendInstallEvent(const Adjust::AdjustAttribution& attribution, std::string shortLinkId);

    std::optional<::Orvane::Platform::DeepLink::Attribution> Attribution() const override { return attribution; }
    engine::Event<const ::Orvane::Platform::DeepLink::Attribution&>& OnAttribution() override { return onAttribution; }
    engine::Event<const DeepLink&>& OnDeepLink() override { return onDeepLink; }

    // Stops listening to attribution changes and to links that open the application.
    void Dispose() override;

    // The short id of a link on one of the configured domains: its last path segment without
    // trailing "/", percent-escapes kept. None for other text and for a link with no path.
    static std::optional<std::string> GetShortLinkIdFromUrl(const std::string& url);

protected:
    void ReadSessionParameter(const std::string& actionId,
                              const std::function<void(const DeepLink&)>& read) override;
    engine::Subscription SubscribeToAction(std::string actionId, std::function<void(const DeepLink&)> handler) override;
    engine::Task<Result<DeepLink>> GenerateLinkFromJson(std::string domain, std::string actionId,
                                                        std::int32_t secondsToExpire, std::string payloadJson) override;
    void GenerateLinkFromJson(std::string domain, std::string actionId, std::int32_t expirationTimeInSeconds,
                              std::string payloadJson, LinkCreated success, LinkFailed failure) override;

private:
    engine::Task<void> Resolve(std::string shortId);
    engine::Task<void> RecordInstall(Adjust::AdjustAttribution attribution, std::string shortLinkId);
    std::string AccountId() const;
    std::string Environment() const;

    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<IDeepLinkApi> deepLinkApi;
    std::shared_ptr<IPlatformIdentification> identification;
    std::map<std::string, DeepLinkData> sessionLinks;
    std::optional<::Orvane::Platform::DeepLink::Attribution> attribution;
    engine::Event<const ::Orvane::Platform::DeepLink::Attribution&> onAttribution;
    engine::Event<const DeepLink&> onDeepLink;
    engine::Subscription adjustSubscription;
    engine::Subscription activationSubscription;
    engine::Subscription keepAttribution;
    // Replies that arrive after the service is gone find this expired and stop.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace Orvane::Platform::DeepLink
