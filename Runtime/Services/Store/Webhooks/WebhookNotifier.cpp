#include "Runtime/Services/Store/Webhooks/WebhookNotifier.h"

#include <utility>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Services/Store/API/Models/Empty.h"
#include "Runtime/Services/Store/Providers/PurchaseIapProvider.h"
#include "engine/text/Format.h"

namespace Orvane::Platform::Store::Webhooks {

namespace {

using Providers::PurchaseIapProvider;

// The fixed parts of the notification: the backend accepts only this sandbox form.
constexpr const char* kPurchaseType = "PURCHASE_TYPE_PRODUCT";
constexpr const char* kEnvironment = "ENVIRONMENT_SANDBOX";
constexpr const char* kStore = "STORE_APPLE";
constexpr const char* kPurchaseTime = "2023-04-28T13:22:39.000Z";
constexpr const char* kNoTime = "1970-01-01T00:00:00.000Z";
constexpr const char* kEventType = "EVENT_TYPE_NEW_PURCHASE";
constexpr std::int32_t kOk = 200;

bool IsPlatformKey(const std::string& key) {
    return key == PurchaseIapProvider::CustomPayloadKeyProductId ||
           key == PurchaseIapProvider::CustomPayloadKeyAccountId || key == PurchaseIapProvider::CustomPayloadKeyTenantId;
}

std::string AccountIdOf(const IPlatformIdentification& identification) {
    const auto player = identification.Player();
    return player ? player->AccountId() : std::string();
}

}  // namespace

WebhookNotifier::WebhookNotifier(std::shared_ptr<Handlers::IServiceRouteProvider> routeProvider,
                                 std::shared_ptr<IPlatformNetworking> networking,
                                 std::shared_ptr<IPlatformIdentification> identification,
                                 std::optional<std::string> credential)
    : routeProvider(std::move(routeProvider)),
      networking(std::move(networking)),
      identification(std::move(identification)),
      credential(credential ? std::move(*credential)
                            : DeploymentConfig::Current()->String(CredentialSetting).value_or("")) {}

void WebhookNotifier::SendNewPurchase(const std::string& transactionId, const std::string& sku,
                                      const std::string& productId, const PurchaseParams::Metadata& customData,
                                      std::function<void()> success, Handlers::ErrorCallback failure) {
    const std::string accountId = AccountIdOf(*identification);
    const std::string tenantId = identification->TenantId();
    const auto body =
        NewPurchaseBody(transactionId, sku, productId, customData, accountId, tenantId, identification->BundleId());
    Networking::NameValueCollection headers;
    headers.Add(std::string(Networking::PlatformServices::TenantIdHeader), tenantId);
    headers.Add(std::string(Networking::PlatformServices::PlayerIdHeader), accountId);
    headers.Add("Authorization", "Basic " + credential);

    networking->SendRequest<API::Models::Empty>(
        Networking::HTTPMethod::Post, routeProvider->Host() + Path, std::nullopt, body, std::nullopt,
        std::move(headers),
        [success = std::move(success),
         failure = std::move(failure)](Networking::IPlatformNetworkResponse<API::Models::Empty>& response) {
            if (response.StatusCode == kOk) {
                if (success) success();
                return;
            }
            if (!failure) return;
            const std::string message =
                response.Error ? response.Error->Message
                               : engine::Format("Webhook response was {0} instead of 200 OK.", response.StatusCode);
            failure(Utilities::Error(ErrorCode, message));
        });
}

nlohmann::ordered_json WebhookNotifier::NewPurchaseBody(const std::string& transactionId, const std::string& sku,
                                                        const std::string& productId,
                                                        const PurchaseParams::Metadata& customData,
                                                        const std::string& accountId, const std::string& tenantId,
                                                        const std::string& bundleId) {
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    for (const auto& [key, value] : customData) {
        if (!IsPlatformKey(key)) payload[key] = value;
    }
    payload[PurchaseIapProvider::CustomPayloadKeyProductId] = productId;
    payload[PurchaseIapProvider::CustomPayloadKeyAccountId] = accountId;
    payload[PurchaseIapProvider::CustomPayloadKeyTenantId] = tenantId;

    nlohmann::ordered_json purchase = nlohmann::ordered_json::object();
    purchase["id"] = transactionId;
    purchase["bundleId"] = bundleId;
    purchase["latestSku"] = sku;
    purchase["originalSku"] = sku;
    purchase["latestPlayerId"] = accountId;
    purchase["originalPlayerId"] = accountId;
    purchase["purchaseType"] = kPurchaseType;
    purchase["environment"] = kEnvironment;
    purchase["store"] = kStore;
    purchase["isTrialPeriod"] = false;
    purchase["purchaseTime"] = kPurchaseTime;
    purchase["cancellationTime"] = kNoTime;
    purchase["expirationTime"] = kNoTime;

    nlohmann::ordered_json request = nlohmann::ordered_json::object();
    request["customGamePayload"] = std::move(payload);
    request["purchase"] = std::move(purchase);
    request["eventType"] = kEventType;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["purchaseRequest"] = std::move(request);
    return body;
}

}  // namespace Orvane::Platform::Store::Webhooks
