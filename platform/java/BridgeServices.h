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

// ---- billing ---------------------------------------------------------------------------------

// How the billing wrapper answers a buy.
enum class BillingAnswer {
    Succeed,  // onPurchaseSuccess "sku;orderId" (after OnPaymentOk when the script says so)
    Fail,     // onPurchaseError with the script's error text
    Hold,     // nothing: the store's dialog stays open; a test answers with SendBillingMessage
};

// One product as the store describes it.
struct BillingProduct {
    std::string name;
    std::string sku;
    std::string price;  // the store's formatted price, "$0.99"
    std::string currencyCode;
    int64_t priceMicros = 0;
    std::string productType = "inapp";
};

// The "getProductsList" text: "name;sku;price;currencyCode;priceMicros;productType" per
// product, joined by "|". Nothing is escaped, as on the Java side.
std::string ProductsListText(const std::vector<BillingProduct>& products);

// A purchase the wrapper knows of: a bought, pending or restored one.
struct BillingPurchase {
    std::string sku;
    std::string orderId;
    bool operator==(const BillingPurchase&) const = default;
};

// The "onPurchasesRestoreFinished" text: {"Success":..,"ErrorMessage":..,"RestoredPurchases":[{"Sku":..,"OrderId":..}]}.
std::string RestoreResultJson(bool success, const std::string& errorMessage,
                              const std::vector<BillingPurchase>& purchases);

struct BillingScript {
    // Silent: the wrapper records every call and answers none (no message at all), as a store
    // that never calls back. Tests then answer with SendBillingMessage.
    bool silent = false;

    // "init" answers onProductsUpdateFinished with this reason ("" = success) unless held.
    bool answerInit = true;
    std::string productsUpdateError;
    // Purchases finished outside this process (pending ones that went through), reported as
    // onPurchaseSuccess right after the products update.
    std::vector<BillingPurchase> pendingAtInit;

    // The "getProductsList" text; std::nullopt answers Java null.
    std::optional<std::string> productsList = "";

    BillingAnswer buyAnswer = BillingAnswer::Succeed;
    // Per-SKU answers win over buyAnswer.
    std::map<std::string, BillingAnswer> answerBySku;
    // "RESULT;message" as the wrapper sends it; RESULT is a result name or its number.
    std::string buyError = "USER_CANCELED;User canceled";
    // Sends OnPaymentOk "sku;orderId" before onPurchaseSuccess.
    bool paymentOkBeforeSuccess = false;
    // Order ids are this prefix and a count from 1 ("GPA.0000-1", "GPA.0000-2", ...).
    std::string orderIdPrefix = "GPA.0000-";

    // "restorePurchases" answers onPurchasesRestoreFinished unless held: restoreJson when set,
    // else the JSON of restoreSuccess, restoreError and restored.
    bool answerRestore = true;
    bool restoreSuccess = true;
    std::string restoreError;
    std::vector<BillingPurchase> restored;
    std::optional<std::string> restoreJson;
};

// What "init" was given.
struct BillingInitArgs {
    ObjectPtr activity;
    StringArray skus;
    StringArray consumableSkus;
    StringArray enabledServices;
    bool flag = false;
    std::string deviceId;
};

// One "buyProduct" or "buySubscription" call.
struct BillingBuy {
    bool subscription = false;
    std::string sku;
    std::string location;
    std::optional<std::string> idToReplace;  // subscriptions only; null stays std::nullopt
    bool operator==(const BillingBuy&) const = default;
};

// ---- analytics -------------------------------------------------------------------------------

struct AnalyticsEvent {
    std::string eventId;
    std::vector<std::pair<std::string, std::string>> parameters;
    int32_t count = 0;
    bool oneTime = false;
};

// The 14 arguments of "Init", in order.
struct AnalyticsInitArgs {
    ObjectPtr activity;
    bool debug = false;
    std::string appId;
    std::string accountId;
    std::string deviceId;
    std::string installId;
    std::string firstInstallDate;
    std::string installDate;
    std::string firstGameVersion;
    std::string firstBuildNumber;
    bool isReinstall = false;
    int32_t sessionCount = 0;
    ObjectPtr callback;
    std::optional<std::string> legacyAppId;  // null stays std::nullopt
};

// ---- consent ---------------------------------------------------------------------------------

struct ConsentScript {
    // DataCollectionConsentStatus: Unknown 0, NotApplicable 1, Granted 2, Denied 3. Any other
    // number is answered as it stands.
    int32_t status = 0;
    bool shouldAsk = false;
    bool regulated = false;
    // Right after "Init": OnShouldAskForConsentUpdated(shouldAsk), then, unless the status is
    // Unknown, OnConsentResolved(status); on a Java thread.
    bool reportOnInit = false;
    // After "grantConsent" / "revokeConsent": OnConsentStatusUpdated and OnConsentResolved
    // with the new status; on a Java thread.
    bool reportOnDecision = false;
};

// ---- the wrappers ----------------------------------------------------------------------------

// The maker's Java wrappers behind billing, analytics, consent and legacy remote config.
// Every call is recorded; answers are scripted. The wrappers answer from Java threads of their
// own: billing as messages to "KMRBillingManagerBinding" (delivered on the main thread at the
// next drain), analytics and consent through the callback proxies given to "Init" (called on
// that Java thread). An "Init" or "init" given a null activity throws
// java.lang.NullPointerException, as the wrappers do.
class BridgeServices {
public:
    static BridgeServices& Get();

    // Billing.
    void ScriptBilling(const std::function<void(BillingScript&)>& edit);
    // Sends one billing message as the wrapper does ("onPurchaseSuccess", "gems;GPA.1"), from a
    // Java thread; silent mode does not stop it.
    void SendBillingMessage(const std::string& method, const std::string& text);
    std::vector<BillingInitArgs> BillingInits() const;
    std::vector<BillingBuy> BillingBuys() const;
    int BillingRestoreCount() const;
    std::vector<std::pair<std::string, std::string>> BillingPayload() const;
    // Every "setCustomPlayerId" in order; BillingPlayerId is the last ("" when none).
    std::vector<std::string> BillingPlayerIds() const;
    std::string BillingPlayerId() const;
    // (SKU, flag) of every "finishTransaction" in order.
    std::vector<std::pair<std::string, bool>> FinishedTransactions() const;

    // Analytics.
    std::vector<AnalyticsInitArgs> AnalyticsInits() const;
    std::vector<AnalyticsEvent> AnalyticsEvents() const;
    // Every "AddHeaderModifier" in order, and the headers they leave.
    std::vector<std::pair<std::string, std::string>> AnalyticsHeaderCalls() const;
    std::map<std::string, std::string> AnalyticsHeaders() const;
    int AnalyticsUploads() const;
    // The wrapper reports a closed session to the callback proxy of the latest "Init".
    void CloseAnalyticsSession(double milliseconds);

    // Consent.
    void ScriptConsent(const std::function<void(ConsentScript&)>& edit);
    void ScriptConsent(int32_t status, bool shouldAsk, bool regulated);
    int32_t ConsentStatus() const;
    int ConsentInitCount() const;
    // "grant" / "revoke" per decision call, in order.
    std::vector<std::string> ConsentDecisions() const;
    // The wrapper's callbacks to the proxy of the latest "Init", each on a Java thread. The
    // should-ask and resolved reports also change what the queries answer.
    void ReportShouldAskForConsent(bool value);
    void ReportConsentStatusUpdated(int32_t status);
    void ReportConsentResolved(int32_t status);

    // Legacy remote config.
    int RemoteConfigInitCount() const;
    std::vector<std::string> RemoteConfigData() const;

    void Install(JavaVm& vm);
    void ResetForTests();

private:
    BridgeServices() = default;
    void InstallBilling(JavaVm& vm);
    void InstallAnalytics(JavaVm& vm);
    void InstallConsent(JavaVm& vm);
    void InstallRemoteConfig(JavaVm& vm);
    void CallProxy(const ObjectPtr& proxy, const std::string& method, std::vector<Value> args);
    void SendBillingMessages(const std::vector<std::pair<std::string, std::string>>& messages);
    ObjectPtr ConsentCallback() const;

    mutable std::mutex mutex;
    BillingScript billing;
    std::vector<BillingInitArgs> billingInits;
    std::vector<BillingBuy> buys;
    int restores = 0;
    std::vector<std::pair<std::string, std::string>> payload;
    std::vector<std::string> playerIds;
    std::vector<std::pair<std::string, bool>> finished;
    int orderCounter = 0;

    std::vector<AnalyticsInitArgs> analyticsInits;
    std::vector<AnalyticsEvent> events;
    std::vector<std::pair<std::string, std::string>> headerCalls;
    std::map<std::string, std::string> analyticsHeaders;
    int uploads = 0;
    ObjectPtr analyticsCallback;

    ConsentScript consent;
    int consentInits = 0;
    std::vector<std::string> decisions;
    ObjectPtr consentCallback;

    int remoteConfigInits = 0;
    std::vector<std::string> remoteConfigData;
};

}  // namespace platform::java
