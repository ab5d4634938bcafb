#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Services/Store/Handlers/ServiceRouteProvider.h"
#include "Runtime/Services/Store/Webhooks/IWebhookNotifier.h"

namespace Orvane::Platform::Store::Webhooks {

// Tells the store backend's purchase webhook (port 8002 of the store host) about a new
// real-money purchase, as a sandbox new-purchase notification. Only a 200 answer counts as
// delivered; the answer's body is not read. One request per call, no retries of its own.
class WebhookNotifier : public IWebhookNotifier {
public:
    // The deployment setting that holds the webhook's Basic credential.
    static constexpr const char* CredentialSetting = "store.webhook_credential";
    static constexpr const char* ErrorCode = "WebhookNotifierError";
    static constexpr const char* Path = ":8002/v1/webhooks/purchases";

    // Without a credential, the deployment's (empty when it names none).
    WebhookNotifier(std::shared_ptr<Handlers::IServiceRouteProvider> routeProvider,
                    std::shared_ptr<IPlatformNetworking> networking,
                    std::shared_ptr<IPlatformIdentification> identification,
                    std::optional<std::string> credential = std::nullopt);

    void SendNewPurchase(const std::string& transactionId, const std::string& sku, const std::string& productId,
                         const PurchaseParams::Metadata& customData, std::function<void()> success,
                         Handlers::ErrorCallback failure) override;

    // The notification. The game's custom data comes first; its entries named like the three
    // platform keys give way to the platform's values.
    static nlohmann::ordered_json NewPurchaseBody(const std::string& transactionId, const std::string& sku,
                                                  const std::string& productId,
                                                  const PurchaseParams::Metadata& customData,
                                                  const std::string& accountId, const std::string& tenantId,
                                                  const std::string& bundleId);

private:
    std::shared_ptr<Handlers::IServiceRouteProvider> routeProvider;
    std::shared_ptr<IPlatformNetworking> networking;
    std::shared_ptr<IPlatformIdentification> identification;
    std::string credential;
};

}  // namespace Orvane::Platform::Store::Webhooks
