#include "platform/java/BridgeServices.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaMessages.h"
#include "platform/java/JavaVm.h"

namespace platform::java {
namespace {

const std::string kActivity = "Landroid/app/Activity;";
const std::string kContext = "Landroid/content/Context;";
const std::string kString = "Ljava/lang/String;";
const std::string kStrings = "[Ljava/lang/String;";

StringArray Strings(const Value& v) {
    if (auto* a = std::get_if<StringArray>(&v)) return *a;
    return {};
}

std::string Text(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

std::optional<std::string> OptionalText(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return std::nullopt;
}

ObjectPtr Object(const Value& v) {
    if (auto* o = std::get_if<ObjectPtr>(&v)) return *o;
    return nullptr;
}

// The wrappers dereference the activity they are given at once.
ObjectPtr RequireActivity(const CallContext& c, const std::string& method) {
    ObjectPtr activity = Object(c.At(0));
    if (!activity)
        throw JavaException("java.lang.NullPointerException",
                            "Attempt to invoke virtual method on a null Context in " + method);
    return activity;
}

}  // namespace

std::string ProductsListText(const std::vector<BillingProduct>& products) {
    std::string text;
    for (const auto& p : products) {
        if (!text.empty()) text += '|';
        text += p.name + ';' + p.sku + ';' + p.price + ';' + p.currencyCode + ';' + std::to_string(p.priceMicros) +
                ';' + p.productType;
    }
    return text;
}

std::string RestoreResultJson(bool success, const std::string& errorMessage,
                              const std::vector<BillingPurchase>& purchases) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& p : purchases) list.push_back({{"Sku", p.sku}, {"OrderId", p.orderId}});
    nlohmann::ordered_json j;
    j["Success"] = success;
    j["ErrorMessage"] = errorMessage;
    j["RestoredPurchases"] = std::move(list);
    return j.dump();
}

BridgeServices& BridgeServices::Get() {
    static BridgeServices* services = new BridgeServices();
    return *services;
}

void BridgeServices::ResetForTests() {
    std::lock_guard lock(mutex);
    billing = BillingScript();
    billingInits.clear();
    buys.clear();
    restores = 0;
    payload.clear();
    playerIds.clear();
    finished.clear();
    orderCounter = 0;
    analyticsInits.clear();
    events.clear();
    headerCalls.clear();
    analyticsHeaders.clear();
    uploads = 0;
    analyticsCallback.reset();
    consent = ConsentScript();
    consentInits = 0;
    decisions.clear();
    consentCallback.reset();
    remoteConfigInits = 0;
    remoteConfigData.clear();
}

void BridgeServices::Install(JavaVm& vm) {
    InstallBilling(vm);
    InstallAnalytics(vm);
    InstallConsent(vm);
    InstallRemoteConfig(vm);
}

void BridgeServices::CallProxy(const ObjectPtr& proxy, const std::string& method, std::vector<Value> args) {
    if (!proxy) throw JavaException("java.lang.IllegalStateException", "no callback registered for " + method);
    JavaVm::RunOnJavaThread([&] { JavaVm::Get().CallMethod(proxy, method, nullptr, "V", args); });
}

// ---- billing ---------------------------------------------------------------------------------

void BridgeServices::ScriptBilling(const std::function<void(BillingScript&)>& edit) {
    std::lock_guard lock(mutex);
    edit(billing);
}

void BridgeServices::SendBillingMessage(const std::string& method, const std::string& text) {
    SendBillingMessages({{method, text}});
}

void BridgeServices::SendBillingMessages(const std::vector<std::pair<std::string, std::string>>& messages) {
    if (messages.empty()) return;
    // The wrapper answers from the billing library's thread; the bridge queues for main.
    JavaVm::RunOnJavaThread([&] {
        for (const auto& [method, text] : messages) JavaMessages::Send(kBillingListenerObject, method, text);
    });
}

std::vector<BillingInitArgs> BridgeServices::BillingInits() const {
    std::lock_guard lock(mutex);
    return billingInits;
}

std::vector<BillingBuy> BridgeServices::BillingBuys() const {
    std::lock_guard lock(mutex);
    return buys;
}

int BridgeServices::BillingRestoreCount() const {
    std::lock_guard lock(mutex);
    return restores;
}

std::vector<std::pair<std::string, std::string>> BridgeServices::BillingPayload() const {
    std::lock_guard lock(mutex);
    return payload;
}

std::vector<std::string> BridgeServices::BillingPlayerIds() const {
    std::lock_guard lock(mutex);
    return playerIds;
}

std::string BridgeServices::BillingPlayerId() const {
    std::lock_guard lock(mutex);
    return playerIds.empty() ? std::string() : playerIds.back();
}

std::vector<std::pair<std::string, bool>> BridgeServices::FinishedTransactions() const {
    std::lock_guard lock(mutex);
    return finished;
}

void BridgeServices::InstallBilling(JavaVm& vm) {
    auto buy = [this](bool subscription) {
        return [this, subscription](const CallContext& c) -> Value {
            RequireActivity(c, subscription ? "buySubscription" : "buyProduct");
            BillingBuy record{subscription, c.String(1), c.String(2),
                              subscription ? OptionalText(c.At(3)) : std::nullopt};
            std::vector<std::pair<std::string, std::string>> answer;
            {
                std::lock_guard lock(mutex);
                buys.push_back(record);
                if (billing.silent) return {};
                auto it = billing.answerBySku.find(record.sku);
                const BillingAnswer how = it != billing.answerBySku.end() ? it->second : billing.buyAnswer;
                if (how == BillingAnswer::Succeed) {
                    const std::string text = record.sku + ';' + billing.orderIdPrefix + std::to_string(++orderCounter);
                    if (billing.paymentOkBeforeSuccess) answer.emplace_back("OnPaymentOk", text);
                    answer.emplace_back("onPurchaseSuccess", text);
                } else if (how == BillingAnswer::Fail) {
                    answer.emplace_back("onPurchaseError", billing.buyError);
                }
            }
            SendBillingMessages(answer);
            return {};
        };
    };

    vm.Define(classes::BillingWrapper)
        .Static("init", "(" + kActivity + kStrings + kStrings + kStrings + "Z" + kString + ")V",
                [this](const CallContext& c) -> Value {
                    BillingInitArgs args{RequireActivity(c, "init"), Strings(c.At(1)), Strings(c.At(2)),
                                         Strings(c.At(3)),  std::get<bool>(c.At(4)), c.String(5)};
                    std::vector<std::pair<std::string, std::string>> answer;
                    {
                        std::lock_guard lock(mutex);
                        billingInits.push_back(std::move(args));
                        if (billing.silent || !billing.answerInit) return {};
                        answer.emplace_back("onProductsUpdateFinished", billing.productsUpdateError);
                        for (const auto& p : billing.pendingAtInit)
                            answer.emplace_back("onPurchaseSuccess", p.sku + ';' + p.orderId);
                    }
                    SendBillingMessages(answer);
                    return {};
                })
        .Static("setCustomPayload", "(Ljava/util/Map;)V",
                [this](const CallContext& c) -> Value {
                    std::vector<std::pair<std::string, std::string>> entries;
                    for (const auto& [k, v] : AndroidDevice::MapEntries(c.At(0))) entries.emplace_back(Text(k), Text(v));
                    std::lock_guard lock(mutex);
                    payload = std::move(entries);
                    return {};
                })
        .Static("setCustomPlayerId", "(" + kString + ")V",
                [this](const CallContext& c) -> Value {
                    std::lock_guard lock(mutex);
                    playerIds.push_back(c.String(0));
                    return {};
                })
        .Static("buyProduct", "(" + kActivity + kString + kString + ")V", buy(false))
        .Static("buySubscription", "(" + kActivity + kString + kString + kString + ")V", buy(true))
        .Static("restorePurchases", "()V",
                [this](const CallContext&) -> Value {
                    std::string json;
                    {
                        std::lock_guard lock(mutex);
                        ++restores;
                        if (billing.silent || !billing.answerRestore) return {};
                        json = billing.restoreJson
                                   ? *billing.restoreJson
                                   : RestoreResultJson(billing.restoreSuccess, billing.restoreError, billing.restored);
                    }
                    SendBillingMessage("onPurchasesRestoreFinished", json);
                    return {};
                })
        .Static("getProductsList", "()" + kString,
                [this](const CallContext&) -> Value {
                    std::lock_guard lock(mutex);
                    return billing.productsList ? Value(*billing.productsList) : Value();
                })
        .Static("finishTransaction", "(" + kString + "Z)V", [this](const CallContext& c) -> Value {
            std::lock_guard lock(mutex);
            finished.emplace_back(c.String(0), std::get<bool>(c.At(1)));
            return {};
        });
}

// ---- analytics -------------------------------------------------------------------------------

std::vector<AnalyticsInitArgs> BridgeServices::AnalyticsInits() const {
    std::lock_guard lock(mutex);
    return analyticsInits;
}

std::vector<AnalyticsEvent> BridgeServices::AnalyticsEvents() const {
    std::lock_guard lock(mutex);
    return events;
}

std::vector<std::pair<std::string, std::string>> BridgeServices::AnalyticsHeaderCalls() const {
    std::lock_guard lock(mutex);
    return headerCalls;
}

std::map<std::string, std::string> BridgeServices::AnalyticsHeaders() const {
    std::lock_guard lock(mutex);
    return analyticsHeaders;
}

int BridgeServices::AnalyticsUploads() const {
    std::lock_guard lock(mutex);
    return uploads;
}

void BridgeServices::CloseAnalyticsSession(double milliseconds) {
    ObjectPtr proxy;
    {
        std::lock_guard lock(mutex);
        proxy = analyticsCallback;
    }
    CallProxy(proxy, "OnSessionClosed", {milliseconds});
}

void BridgeServices::InstallAnalytics(JavaVm& vm) {
    const std::string callbackDesc = descriptor::OfClass(classes::AnalyticsCallbackBridge);
    vm.Define(classes::AnalyticsCallbackBridge).Interface().Method("OnSessionClosed", "(D)V", nullptr);
    std::string initSig = "(" + kActivity + "Z";
    for (int i = 0; i < 8; ++i) initSig += kString;
    initSig += "ZI" + callbackDesc + kString + ")V";

    vm.Define(classes::AnalyticsWrapper)
        .Static("Init", initSig,
                [this](const CallContext& c) -> Value {
                    AnalyticsInitArgs args;
                    args.activity = RequireActivity(c, "Init");
                    args.debug = std::get<bool>(c.At(1));
                    args.appId = c.String(2);
                    args.accountId = c.String(3);
                    args.deviceId = c.String(4);
                    args.installId = c.String(5);
                    args.firstInstallDate = c.String(6);
                    args.installDate = c.String(7);
                    args.firstGameVersion = c.String(8);
                    args.firstBuildNumber = c.String(9);
                    args.isReinstall = std::get<bool>(c.At(10));
                    args.sessionCount = std::get<int32_t>(c.At(11));
                    args.callback = Object(c.At(12));
                    args.legacyAppId = OptionalText(c.At(13));
                    std::lock_guard lock(mutex);
                    analyticsCallback = args.callback;
                    analyticsInits.push_back(std::move(args));
                    return {};
                })
        .Static("LogEvent", "(" + kString + kStrings + kStrings + "IZ)V",
                [this](const CallContext& c) -> Value {
                    AnalyticsEvent e{c.String(0), {}, std::get<int32_t>(c.At(3)), std::get<bool>(c.At(4))};
                    const StringArray keys = Strings(c.At(1));
                    const StringArray values = Strings(c.At(2));
                    // The wrapper walks both arrays up to the count it is given.
                    const size_t n = std::min(keys.size(), values.size());
                    for (int32_t i = 0; i < e.count; ++i) {
                        if (static_cast<size_t>(i) >= n)
                            throw JavaException("java.lang.ArrayIndexOutOfBoundsException",
                                                "length=" + std::to_string(n) + "; index=" + std::to_string(i));
                        e.parameters.emplace_back(keys[i], values[i]);
                    }
                    std::lock_guard lock(mutex);
                    events.push_back(std::move(e));
                    return {};
                })
        .Static("AddHeaderModifier", "(" + kString + kString + ")V",
                [this](const CallContext& c) -> Value {
                    std::lock_guard lock(mutex);
                    headerCalls.emplace_back(c.String(0), c.String(1));
                    analyticsHeaders[c.String(0)] = c.String(1);
                    return {};
                })
        .Static("TriggerAllEventsUpload", "()V", [this](const CallContext&) -> Value {
            std::lock_guard lock(mutex);
            ++uploads;
            return {};
        });
}

// ---- consent ---------------------------------------------------------------------------------

void BridgeServices::ScriptConsent(const std::function<void(ConsentScript&)>& edit) {
    std::lock_guard lock(mutex);
    edit(consent);
}

void BridgeServices::ScriptConsent(int32_t status, bool ask, bool inRegion) {
    ScriptConsent([&](ConsentScript& s) {
        s.status = status;
        s.shouldAsk = ask;
        s.regulated = inRegion;
    });
}

int32_t BridgeServices::ConsentStatus() const {
    std::lock_guard lock(mutex);
    return consent.status;
}

int BridgeServices::ConsentInitCount() const {
    std::lock_guard lock(mutex);
    return consentInits;
}

std::vector<std::string> BridgeServices::ConsentDecisions() const {
    std::lock_guard lock(mutex);
    return decisions;
}

ObjectPtr BridgeServices::ConsentCallback() const {
    std::lock_guard lock(mutex);
    return consentCallback;
}

void BridgeServices::ReportShouldAskForConsent(bool value) {
    {
        std::lock_guard lock(mutex);
        consent.shouldAsk = value;
    }
    CallProxy(ConsentCallback(), "OnShouldAskForConsentUpdated", {value});
}

void BridgeServices::ReportConsentStatusUpdated(int32_t status) {
    CallProxy(ConsentCallback(), "OnConsentStatusUpdated", {status});
}

void BridgeServices::ReportConsentResolved(int32_t status) {
    {
        std::lock_guard lock(mutex);
        consent.status = status;
    }
    CallProxy(ConsentCallback(), "OnConsentResolved", {status});
}

void BridgeServices::InstallConsent(JavaVm& vm) {
    const std::string callbackDesc = descriptor::OfClass(classes::PlayerConsentCallbackBridge);
    vm.Define(classes::PlayerConsentCallbackBridge)
        .Interface()
        .Method("OnShouldAskForConsentUpdated", "(Z)V", nullptr)
        .Method("OnConsentStatusUpdated", "(I)V", nullptr)
        .Method("OnConsentResolved", "(I)V", nullptr);

    auto decide = [this](std::string name, int32_t status) {
        return [this, name, status](const CallContext&) -> Value {
            ObjectPtr proxy;
            {
                std::lock_guard lock(mutex);
                decisions.push_back(name);
                consent.status = status;
                consent.shouldAsk = false;
                if (consent.reportOnDecision) proxy = consentCallback;
            }
            if (proxy) {
                CallProxy(proxy, "OnConsentStatusUpdated", {status});
                CallProxy(proxy, "OnConsentResolved", {status});
            }
            return {};
        };
    };

    vm.Define(classes::PlayerConsentWrapper)
        .Static("Init", "(" + kActivity + callbackDesc + ")V",
                [this](const CallContext& c) -> Value {
                    RequireActivity(c, "Init");
                    ObjectPtr proxy = Object(c.At(1));
                    ConsentScript now;
                    {
                        std::lock_guard lock(mutex);
                        ++consentInits;
                        consentCallback = proxy;
                        now = consent;
                    }
                    if (now.reportOnInit && proxy) {
                        CallProxy(proxy, "OnShouldAskForConsentUpdated", {now.shouldAsk});
                        if (now.status != 0) CallProxy(proxy, "OnConsentResolved", {now.status});
                    }
                    return {};
                })
        .Static("grantConsent", "()V", decide("grant", 2))
        .Static("revokeConsent", "()V", decide("revoke", 3))
        .Static("shouldAskForConsent", "()Z",
                [this](const CallContext&) -> Value {
                    std::lock_guard lock(mutex);
                    return consent.shouldAsk;
                })
        .Static("isInRegulatedRegion", "()Z",
                [this](const CallContext&) -> Value {
                    std::lock_guard lock(mutex);
                    return consent.regulated;
                })
        .Static("getCurrentConsentStatus", "()I", [this](const CallContext&) -> Value {
            std::lock_guard lock(mutex);
            return consent.status;
        });
}

// ---- legacy remote config --------------------------------------------------------------------

int BridgeServices::RemoteConfigInitCount() const {
    std::lock_guard lock(mutex);
    return remoteConfigInits;
}

std::vector<std::string> BridgeServices::RemoteConfigData() const {
    std::lock_guard lock(mutex);
    return remoteConfigData;
}

void BridgeServices::InstallRemoteConfig(JavaVm& vm) {
    vm.Define(classes::RemoteConfigWrapper)
        .Static("Init", "(" + kContext + ")V",
                [this](const CallContext& c) -> Value {
                    RequireActivity(c, "Init");
                    std::lock_guard lock(mutex);
                    ++remoteConfigInits;
                    return {};
                })
        .Static("SetData", "(" + kString + ")V", [this](const CallContext& c) -> Value {
            std::lock_guard lock(mutex);
            remoteConfigData.push_back(c.String(0));
            return {};
        });
}

}  // namespace platform::java
