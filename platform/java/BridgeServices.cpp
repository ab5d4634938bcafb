#include "platform/java/BridgeServices.h"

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

ObjectPtr Object(const Value& v) {
    if (auto* o = std::get_if<ObjectPtr>(&v)) return *o;
    return nullptr;
}

}  // namespace

BridgeServices& BridgeServices::Get() {
    static BridgeServices* services = new BridgeServices();
    return *services;
}

void BridgeServices::ResetForTests() {
    std::lock_guard lock(mutex);
    billing = BillingScript();
    payload.clear();
    playerId.clear();
    finished.clear();
    orderCounter = 0;
    events.clear();
    analyticsHeaders.clear();
    uploads = 0;
    analyticsCallback.reset();
    consentStatus = 0;
    shouldAsk = false;
    regulated = false;
    consentCallback.reset();
    remoteConfigData.clear();
}

void BridgeServices::ScriptBilling(const std::function<void(BillingScript&)>& edit) {
    std::lock_guard lock(mutex);
    edit(billing);
}

void BridgeServices::SendBillingMessage(const std::string& method, const std::string& text) {
    JavaMessages::Send(kBillingListenerObject, method, text);
}

std::vector<std::pair<std::string, std::string>> BridgeServices::BillingPayload() const {
    std::lock_guard lock(mutex);
    return payload;
}

std::string BridgeServices::BillingPlayerId() const {
    std::lock_guard lock(mutex);
    return playerId;
}

std::vector<std::pair<std::string, bool>> BridgeServices::FinishedTransactions() const {
    std::lock_guard lock(mutex);
    return finished;
}

std::vector<AnalyticsEvent> BridgeServices::AnalyticsEvents() const {
    std::lock_guard lock(mutex);
    return events;
}

std::map<std::string, std::string> BridgeServices::AnalyticsHeaders() const {
    std::lock_guard lock(mutex);
    return analyticsHeaders;
}

int BridgeServices::AnalyticsUploads() const {
    std::lock_guard lock(mutex);
    return uploads;
}

void BridgeServices::CallProxy(const ObjectPtr& proxy, const std::string& method, std::vector<Value> args) {
    if (!proxy) throw JavaException("java.lang.IllegalStateException", "no callback registered for " + method);
    JavaVm::RunOnJavaThread([&] { JavaVm::Get().CallMethod(proxy, method, nullptr, "V", args); });
}

void BridgeServices::CloseAnalyticsSession(double milliseconds) {
    ObjectPtr proxy;
    {
        std::lock_guard lock(mutex);
        proxy = analyticsCallback;
    }
    CallProxy(proxy, "OnSessionClosed", {milliseconds});
}

void BridgeServices::ScriptConsent(int32_t status, bool ask, bool inRegion) {
    std::lock_guard lock(mutex);
    consentStatus = status;
    shouldAsk = ask;
    regulated = inRegion;
}

int32_t BridgeServices::ConsentStatus() const {
    std::lock_guard lock(mutex);
    return consentStatus;
}

void BridgeServices::ReportShouldAskForConsent(bool value) {
    ObjectPtr proxy;
    {
        std::lock_guard lock(mutex);
        shouldAsk = value;
        proxy = consentCallback;
    }
    CallProxy(proxy, "OnShouldAskForConsentUpdated", {value});
}

void BridgeServices::ReportConsentStatusUpdated(int32_t status) {
    ObjectPtr proxy;
    {
        std::lock_guard lock(mutex);
        proxy = consentCallback;
    }
    CallProxy(proxy, "OnConsentStatusUpdated", {status});
}

void BridgeServices::ReportConsentResolved(int32_t status) {
    ObjectPtr proxy;
    {
        std::lock_guard lock(mutex);
        consentStatus = status;
        proxy = consentCallback;
    }
    CallProxy(proxy, "OnConsentResolved", {status});
}

std::vector<std::string> BridgeServices::RemoteConfigData() const {
    std::lock_guard lock(mutex);
    return remoteConfigData;
}

void BridgeServices::Install(JavaVm& vm) {
    // ---- billing ----
    auto buy = [this](const CallContext& c) -> Value {
        const std::string sku = c.String(1);
        std::string method, text;
        {
            std::lock_guard lock(mutex);
            if (billing.buyAnswer == BillingAnswer::Hold) return {};
            if (billing.buyAnswer == BillingAnswer::Succeed) {
                method = "onPurchaseSuccess";
                text = sku + ";GPA.0000-" + std::to_string(++orderCounter);
            } else {
                method = "onPurchaseError";
                text = billing.buyError;
            }
        }
        SendBillingMessage(method, text);
        return {};
    };
    vm.Define(classes::BillingWrapper)
        .Static("init", "(" + kActivity + kStrings + kStrings + kStrings + "Z" + kString + ")V",
                [this](const CallContext&) -> Value {
                    std::string reason;
                    {
                        std::lock_guard lock(mutex);
                        if (!billing.answerInit) return {};
                        reason = billing.productsUpdateError;
                    }
                    SendBillingMessage("onProductsUpdateFinished", reason);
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
                    playerId = c.String(0);
                    return {};
                })
        .Static("buyProduct", "(" + kActivity + kString + kString + ")V", buy)
        .Static("buySubscription", "(" + kActivity + kString + kString + kString + ")V", buy)
        .Static("restorePurchases", "()V",
                [this](const CallContext&) -> Value {
                    std::string json;
                    {
                        std::lock_guard lock(mutex);
                        if (!billing.answerRestore) return {};
                        json = billing.restoreJson;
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

    // ---- analytics ----
    const std::string analyticsCallbackDesc = descriptor::OfClass(classes::AnalyticsCallbackBridge);
    vm.Define(classes::AnalyticsCallbackBridge).Interface().Method("OnSessionClosed", "(D)V", nullptr);
    std::string initSig = "(" + kActivity + "Z";
    for (int i = 0; i < 8; ++i) initSig += kString;
    initSig += "ZI" + analyticsCallbackDesc + kString + ")V";
    vm.Define(classes::AnalyticsWrapper)
        .Static("Init", initSig,
                [this](const CallContext& c) -> Value {
                    std::lock_guard lock(mutex);
                    analyticsCallback = Object(c.At(12));
                    return {};
                })
        .Static("LogEvent", "(" + kString + kStrings + kStrings + "IZ)V",
                [this](const CallContext& c) -> Value {
                    AnalyticsEvent e{c.String(0), {}, std::get<int32_t>(c.At(3)), std::get<bool>(c.At(4))};
                    const StringArray keys = Strings(c.At(1));
                    const StringArray values = Strings(c.At(2));
                    for (size_t i = 0; i < keys.size(); ++i)
                        e.parameters.emplace_back(keys[i], i < values.size() ? values[i] : std::string());
                    std::lock_guard lock(mutex);
                    events.push_back(std::move(e));
                    return {};
                })
        .Static("AddHeaderModifier", "(" + kString + kString + ")V",
                [this](const CallContext& c) -> Value {
                    std::lock_guard lock(mutex);
                    analyticsHeaders[c.String(0)] = c.String(1);
                    return {};
                })
        .Static("TriggerAllEventsUpload", "()V", [this](const CallContext&) -> Value {
            std::lock_guard lock(mutex);
            ++uploads;
            return {};
        });

    // ---- consent ----
    const std::string consentCallbackDesc = descriptor::OfClass(classes::PlayerConsentCallbackBridge);
    vm.Define(classes::PlayerConsentCallbackBridge)
        .Interface()
        .Method("OnShouldAskForConsentUpdated", "(Z)V", nullptr)
        .Method("OnConsentStatusUpdated", "(I)V", nullptr)
        .Method("OnConsentResolved", "(I)V", nullptr);
    vm.Define(classes::PlayerConsentWrapper)
        .Static("Init", "(" + kActivity + consentCallbackDesc + ")V",
                [this](const CallContext& c) -> Value {
                    std::lock_guard lock(mutex);
                    consentCallback = Object(c.At(1));
                    return {};
                })
        .Static("grantConsent", "()V",
                [this](const CallContext&) -> Value {
                    std::lock_guard lock(mutex);
                    consentStatus = 2;
                    shouldAsk = false;
                    return {};
                })
        .Static("revokeConsent", "()V",
                [this](const CallContext&) -> Value {
                    std::lock_guard lock(mutex);
                    consentStatus = 3;
                    shouldAsk = false;
                    return {};
                })
        .Static("shouldAskForConsent", "()Z",
                [this](const CallContext&) -> Value {
                    std::lock_guard lock(mutex);
                    return shouldAsk;
                })
        .Static("isInRegulatedRegion", "()Z",
                [this](const CallContext&) -> Value {
                    std::lock_guard lock(mutex);
                    return regulated;
                })
        .Static("getCurrentConsentStatus", "()I", [this](const CallContext&) -> Value {
            std::lock_guard lock(mutex);
            return consentStatus;
        });

    // ---- legacy remote config ----
    vm.Define(classes::RemoteConfigWrapper)
        .Static("Init", "(" + kContext + ")V", [](const CallContext&) -> Value { return {}; })
        .Static("SetData", "(" + kString + ")V", [this](const CallContext& c) -> Value {
            std::lock_guard lock(mutex);
            remoteConfigData.push_back(c.String(0));
            return {};
        });
}

}  // namespace platform::java
