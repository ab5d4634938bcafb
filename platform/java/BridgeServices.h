#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/java/JavaValue.h"

namespace platform::java {

class JavaVm;

namespace classes {
inline constexpr const char* BillingWrapper = "com.orvaneworks.platform_bridge.services.purchases.BillingWrapper";
inline constexpr const char* AnalyticsWrapper = "com.orvaneworks.platform_bridge.services.analytics.AnalyticsWrapper";
inline constexpr const char* AnalyticsCallbackBridge =
    "com.orvaneworks.platform_bridge.services.analytics.IAnalyticsAndroidCallbackBridge";
inline constexpr const char* PlayerConsentWrapper =
    "com.orvaneworks.platform_bridge.services.playerconsent.PlayerConsentWrapper";
inline constexpr const char* PlayerConsentCallbackBridge =
    "com.orvaneworks.platform_bridge.services.playerconsent.IPlayerConsentAndroidCallbackBridge";
inline constexpr const char* RemoteConfigWrapper =
    "com.orvaneworks.platform_bridge.services.remoteconfig.RemoteConfigWrapper";
}  // namespace classes

// The object the billing wrapper addresses its answers to.
inline constexpr const char* kBillingListenerObject = "KMRBillingManagerBinding";

// How the billing wrapper answers a buy.
enum class BillingAnswer { Succeed, Fail, Hold };

struct BillingScript {
    // "init" answers onProductsUpdateFinished with this reason ("" = success) unless held.
    bool answerInit = true;
    std::string productsUpdateError;
    // The "getProductsList" text: records "name;sku;price;currencyCode;priceMicros;productType" joined by "|".
    std::optional<std::string> productsList = "";
    BillingAnswer buyAnswer = BillingAnswer::Succeed;
    std::string buyError = "USER_CANCELED;User canceled";
    // "restorePurchases" answers onPurchasesRestoreFinished with this JSON unless held.
    bool answerRestore = true;
    std::string restoreJson = R"({"Success":true,"ErrorMessage":"","RestoredPurchases":[]})";
};

struct AnalyticsEvent {
    std::string eventId;
    std::vector<std::pair<std::string, std::string>> parameters;
    int32_t count = 0;
    bool oneTime = false;
};

// The maker's Java wrappers behind billing, analytics, consent and legacy remote config.
// Their answers are scripted here; their callbacks into C++ are raised by the methods below,
// from a Java thread of their own (billing answers go as messages to the named listener).
class BridgeServices {
public:
    static BridgeServices& Get();

    // Billing.
    void ScriptBilling(const std::function<void(BillingScript&)>& edit);
    // Sends one billing message as the wrapper does ("onPurchaseSuccess", "gems;GPA.1").
    void SendBillingMessage(const std::string& method, const std::string& text);
    std::vector<std::pair<std::string, std::string>> BillingPayload() const;
    std::string BillingPlayerId() const;
    std::vector<std::pair<std::string, bool>> FinishedTransactions() const;

    // Analytics.
    std::vector<AnalyticsEvent> AnalyticsEvents() const;
    std::map<std::string, std::string> AnalyticsHeaders() const;
    int AnalyticsUploads() const;
    // The wrapper reports a closed session to the callback proxy given to "Init".
    void CloseAnalyticsSession(double milliseconds);

    // Consent.
    void ScriptConsent(int32_t status, bool shouldAsk, bool regulated);
    int32_t ConsentStatus() const;
    void ReportShouldAskForConsent(bool value);
    void ReportConsentStatusUpdated(int32_t status);
    void ReportConsentResolved(int32_t status);

    // Legacy remote config.
    std::vector<std::string> RemoteConfigData() const;

    void Install(JavaVm& vm);
    void ResetForTests();

private:
    BridgeServices() = default;
    void CallProxy(const ObjectPtr& proxy, const std::string& method, std::vector<Value> args);

    mutable std::mutex mutex;
    BillingScript billing;
    std::vector<std::pair<std::string, std::string>> payload;
    std::string playerId;
    std::vector<std::pair<std::string, bool>> finished;
    int orderCounter = 0;

    std::vector<AnalyticsEvent> events;
    std::map<std::string, std::string> analyticsHeaders;
    int uploads = 0;
    ObjectPtr analyticsCallback;

    int32_t consentStatus = 0;
    bool shouldAsk = false;
    bool regulated = false;
    ObjectPtr consentCallback;

    std::vector<std::string> remoteConfigData;
};

}  // namespace platform::java
