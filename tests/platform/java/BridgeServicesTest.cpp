#include "platform/java/BridgeServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/async/MainThread.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaMessages.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"

namespace {

using namespace platform::java;
using Messages = std::vector<std::pair<std::string, std::string>>;

class BridgeServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        JavaVm::ResetForTests();
        JavaMessages::ResetForTests();
        JavaMessages::RegisterReceiver(kBillingListenerObject, [this](const std::string& m, const std::string& t) {
            EXPECT_TRUE(engine::MainThread::IsMainThread());
            messages.emplace_back(m, t);
            return true;
        });
    }
    void TearDown() override { JavaMessages::ResetForTests(); }
    static JavaObject Activity() { return AndroidDevice::Get().CurrentActivity(); }
    static BridgeServices& services() { return BridgeServices::Get(); }
    static void Script(const std::function<void(BillingScript&)>& edit) { services().ScriptBilling(edit); }
    static void Init(JavaClass& billing) {
        billing.CallStatic("init", Activity(), StringArray{"gems_1", "pass"}, StringArray{"gems_1"},
                           StringArray{"Analytics"}, false, "device-1");
    }
    Messages Drained() {
        engine::MainThread::Drain();
        return std::exchange(messages, {});
    }
    Messages messages;
};

// ---- billing ----

TEST_F(BridgeServicesTest, BillingRecordsInitAndAnswersOnMainInOrder) {
    JavaClass billing(classes::BillingWrapper);
    Init(billing);
    billing.CallStatic("buyProduct", Activity(), "gems_1", "store");
    Script([](BillingScript& s) { s.buyAnswer = BillingAnswer::Fail; });
    billing.CallStatic("buyProduct", Activity(), "gems_1", "store");
    EXPECT_TRUE(messages.empty());

    EXPECT_EQ(Drained(), (Messages{{"onProductsUpdateFinished", ""},
                                   {"onPurchaseSuccess", "gems_1;GPA.0000-1"},
                                   {"onPurchaseError", "USER_CANCELED;User canceled"}}));
    auto inits = services().BillingInits();
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].activity, Activity().Ptr());
    EXPECT_EQ(inits[0].skus, (StringArray{"gems_1", "pass"}));
    EXPECT_EQ(inits[0].consumableSkus, StringArray{"gems_1"});
    EXPECT_EQ(inits[0].enabledServices, StringArray{"Analytics"});
    EXPECT_FALSE(inits[0].flag);
    EXPECT_EQ(inits[0].deviceId, "device-1");

    billing.CallStatic("finishTransaction", "gems_1", false);
    billing.CallStatic("finishTransaction", "pass", true);
    EXPECT_EQ(services().FinishedTransactions(), (std::vector<std::pair<std::string, bool>>{{"gems_1", false},
                                                                                           {"pass", true}}));
}

TEST_F(BridgeServicesTest, BillingInitReportsFailuresAndPendingPurchases) {
    JavaClass billing(classes::BillingWrapper);
    Script([](BillingScript& s) {
        s.productsUpdateError = "BILLING_UNAVAILABLE";
        s.pendingAtInit = {{"pass", "GPA.9"}};
    });
    Init(billing);
    EXPECT_EQ(Drained(), (Messages{{"onProductsUpdateFinished", "BILLING_UNAVAILABLE"},
                                   {"onPurchaseSuccess", "pass;GPA.9"}}));

    Script([](BillingScript& s) { s.answerInit = false; });
    Init(billing);
    EXPECT_TRUE(Drained().empty());
    EXPECT_EQ(services().BillingInits().size(), 2u);

    EXPECT_THROW(billing.CallStatic("init", nullptr, StringArray{}, StringArray{}, StringArray{}, false, "d"),
                 JavaException);
}

TEST_F(BridgeServicesTest, BillingBuyAnswersByScript) {
    JavaClass billing(classes::BillingWrapper);
    Script([](BillingScript& s) {
        s.paymentOkBeforeSuccess = true;
        s.orderIdPrefix = "ORD-";
        s.answerBySku["held"] = BillingAnswer::Hold;
        s.answerBySku["broken"] = BillingAnswer::Fail;
        s.buyError = "3;Item already owned";
    });
    billing.CallStatic("buyProduct", Activity(), "gems_1", "shop");
    billing.CallStatic("buyProduct", Activity(), "held", "shop");
    billing.CallStatic("buyProduct", Activity(), "broken", "offer");
    billing.CallStatic("buySubscription", Activity(), "vip", "shop", nullptr);
    billing.CallStatic("buySubscription", Activity(), "vip_plus", "shop", "vip");

    EXPECT_EQ(Drained(), (Messages{{"OnPaymentOk", "gems_1;ORD-1"},
                                   {"onPurchaseSuccess", "gems_1;ORD-1"},
                                   {"onPurchaseError", "3;Item already owned"},
                                   {"OnPaymentOk", "vip;ORD-2"},
                                   {"onPurchaseSuccess", "vip;ORD-2"},
                                   {"OnPaymentOk", "vip_plus;ORD-3"},
                                   {"onPurchaseSuccess", "vip_plus;ORD-3"}}));
    EXPECT_EQ(services().BillingBuys(), (std::vector<BillingBuy>{{false, "gems_1", "shop", std::nullopt},
                                                                 {false, "held", "shop", std::nullopt},
                                                                 {false, "broken", "offer", std::nullopt},
                                                                 {true, "vip", "shop", std::nullopt},
                                                                 {true, "vip_plus", "shop", "vip"}}));

    // The held buy is answered later, as the store's dialog closes.
    services().SendBillingMessage("onPurchaseError", "USER_CANCELED;closed");
    EXPECT_EQ(Drained(), (Messages{{"onPurchaseError", "USER_CANCELED;closed"}}));
}

TEST_F(BridgeServicesTest, BillingRestoreAnswersWithTheResultJson) {
    JavaClass billing(classes::BillingWrapper);
    billing.CallStatic("restorePurchases");
    Script([](BillingScript& s) {
        s.restoreSuccess = false;
        s.restoreError = "network";
        s.restored = {{"pass", "GPA.1"}, {"vip", "GPA.2"}};
    });
    billing.CallStatic("restorePurchases");
    Script([](BillingScript& s) { s.restoreJson = "not json"; });
    billing.CallStatic("restorePurchases");
    Script([](BillingScript& s) { s.answerRestore = false; });
    billing.CallStatic("restorePurchases");

    EXPECT_EQ(Drained(),
              (Messages{{"onPurchasesRestoreFinished", R"({"Success":true,"ErrorMessage":"","RestoredPurchases":[]})"},
                        {"onPurchasesRestoreFinished",
                         R"({"Success":false,"ErrorMessage":"network","RestoredPurchases":[{"Sku":"pass","OrderId":"GPA.1"},{"Sku":"vip","OrderId":"GPA.2"}]})"},
                        {"onPurchasesRestoreFinished", "not json"}}));
    EXPECT_EQ(services().BillingRestoreCount(), 4);
}

TEST_F(BridgeServicesTest, BillingSilentModeRecordsButNeverAnswers) {
    JavaClass billing(classes::BillingWrapper);
    Script([](BillingScript& s) { s.silent = true; });
    Init(billing);
    billing.CallStatic("buyProduct", Activity(), "gems_1", "store");
    billing.CallStatic("restorePurchases");
    EXPECT_TRUE(Drained().empty());
    EXPECT_EQ(services().BillingInits().size(), 1u);
    EXPECT_EQ(services().BillingBuys().size(), 1u);
    EXPECT_EQ(services().BillingRestoreCount(), 1);

    services().SendBillingMessage("onSubscriptionExpirationUpdated", "vip");
    EXPECT_EQ(Drained(), (Messages{{"onSubscriptionExpirationUpdated", "vip"}}));
}

TEST_F(BridgeServicesTest, BillingProductsListAndPlayerData) {
    JavaClass billing(classes::BillingWrapper);
    EXPECT_EQ(billing.CallStatic<std::string>("getProductsList"), "");
    Script([](BillingScript& s) {
        s.productsList = ProductsListText({{"Gems", "gems_1", "$0.99", "USD", 990000, "inapp"},
                                           {"Pass", "pass", "4,99 €", "EUR", 4990000, "subs"}});
    });
    EXPECT_EQ(billing.CallStatic<std::string>("getProductsList"),
              "Gems;gems_1;$0.99;USD;990000;inapp|Pass;pass;4,99 €;EUR;4990000;subs");
    Script([](BillingScript& s) { s.productsList = std::nullopt; });
    EXPECT_EQ(billing.CallStatic<std::optional<std::string>>("getProductsList"), std::nullopt);

    JavaObject map = JavaObject::New(classes::HashMap);
    map.Call<JavaObject>("put", "campaign", "spring");
    billing.CallStatic("setCustomPayload", map);
    billing.CallStatic("setCustomPlayerId", "p-1");
    billing.CallStatic("setCustomPlayerId", "p-2");
    EXPECT_EQ(services().BillingPayload(), (std::vector<std::pair<std::string, std::string>>{{"campaign", "spring"}}));
    EXPECT_EQ(services().BillingPlayerIds(), (std::vector<std::string>{"p-1", "p-2"}));
    EXPECT_EQ(services().BillingPlayerId(), "p-2");
}

// ---- analytics ----

class SessionListener : public JavaProxy {
public:
    SessionListener() : JavaProxy(classes::AnalyticsCallbackBridge) {
        On("OnSessionClosed", [this](const std::vector<Value>& args) -> Value {
            length = std::get<double>(args.at(0));
            onJavaThread = JavaVm::IsJavaThread() && !engine::MainThread::IsMainThread();
            ++calls;
            return {};
        });
    }
    std::atomic<double> length{0};
    std::atomic<bool> onJavaThread{false};
    std::atomic<int> calls{0};
};

void InitAnalytics(const std::shared_ptr<SessionListener>& listener, const char* account) {
    JavaClass(classes::AnalyticsWrapper)
        .CallStatic("Init", AndroidDevice::Get().CurrentActivity(), false, "android-game", account, "dev", "inst",
                    "2024-01-05T13:04:05Z", "2024-02-01T00:00:00Z", "3.0", "7", true, int32_t{12}, listener,
                    nullptr);
}

TEST_F(BridgeServicesTest, AnalyticsInitRecordsTheFourteenArguments) {
    auto first = std::make_shared<SessionListener>();
    auto second = std::make_shared<SessionListener>();
    InitAnalytics(first, "acc-1");
    InitAnalytics(second, "acc-2");

    auto inits = services().AnalyticsInits();
    ASSERT_EQ(inits.size(), 2u);
    const AnalyticsInitArgs& a = inits[0];
    EXPECT_EQ(a.activity, Activity().Ptr());
    EXPECT_FALSE(a.debug);
    EXPECT_EQ(a.appId, "android-game");
    EXPECT_EQ(a.accountId, "acc-1");
    EXPECT_EQ(a.deviceId, "dev");
    EXPECT_EQ(a.installId, "inst");
    EXPECT_EQ(a.firstInstallDate, "2024-01-05T13:04:05Z");
    EXPECT_EQ(a.installDate, "2024-02-01T00:00:00Z");
    EXPECT_EQ(a.firstGameVersion, "3.0");
    EXPECT_EQ(a.firstBuildNumber, "7");
    EXPECT_TRUE(a.isReinstall);
    EXPECT_EQ(a.sessionCount, 12);
    EXPECT_EQ(a.callback, first->JavaObjectOf());
    EXPECT_EQ(a.legacyAppId, std::nullopt);

    // A rebuilt SDK initializes again; closed sessions go to the newest proxy, off the main thread.
    services().CloseAnalyticsSession(93500.5);
    EXPECT_EQ(first->calls, 0);
    EXPECT_DOUBLE_EQ(second->length, 93500.5);
    EXPECT_TRUE(second->onJavaThread);
}

TEST_F(BridgeServicesTest, AnalyticsRecordsEventsHeadersAndUploads) {
    JavaClass analytics(classes::AnalyticsWrapper);
    analytics.CallStatic("LogEvent", "game-start", StringArray{"myKey"}, StringArray{"myValue"}, int32_t{1}, false);
    analytics.CallStatic("LogEvent", "PlatformSDKInitialized", StringArray{}, StringArray{}, int32_t{0}, true);
    analytics.CallStatic("AddHeaderModifier", "OVNAccountId", "acc");
    analytics.CallStatic("AddHeaderModifier", "KMRPlayerId", "acc");
    analytics.CallStatic("AddHeaderModifier", "OVNAccountId", "acc-2");
    analytics.CallStatic("TriggerAllEventsUpload");

    auto events = services().AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventId, "game-start");
    EXPECT_EQ(events[0].parameters, (std::vector<std::pair<std::string, std::string>>{{"myKey", "myValue"}}));
    EXPECT_EQ(events[0].count, 1);
    EXPECT_FALSE(events[0].oneTime);
    EXPECT_TRUE(events[1].parameters.empty());
    EXPECT_TRUE(events[1].oneTime);
    EXPECT_EQ(services().AnalyticsHeaderCalls(), (std::vector<std::pair<std::string, std::string>>{
                                                      {"OVNAccountId", "acc"},
                                                      {"KMRPlayerId", "acc"},
                                                      {"OVNAccountId", "acc-2"}}));
    EXPECT_EQ(services().AnalyticsHeaders(),
              (std::map<std::string, std::string>{{"KMRPlayerId", "acc"}, {"OVNAccountId", "acc-2"}}));
    EXPECT_EQ(services().AnalyticsUploads(), 1);
}

TEST_F(BridgeServicesTest, AnalyticsEventCountPastTheArraysThrowsLikeTheWrapper) {
    JavaClass analytics(classes::AnalyticsWrapper);
    try {
        analytics.CallStatic("LogEvent", "e", StringArray{"a", "b"}, StringArray{"1"}, int32_t{2}, false);
        FAIL() << "expected a Java exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClassName(), "java.lang.ArrayIndexOutOfBoundsException");
        EXPECT_EQ(e.Message(), "length=1; index=1");
    }
    EXPECT_TRUE(services().AnalyticsEvents().empty());
    EXPECT_THROW(services().CloseAnalyticsSession(1.0), JavaException);  // no Init yet
}

// ---- consent ----

class ConsentListener : public JavaProxy {
public:
    ConsentListener() : JavaProxy(classes::PlayerConsentCallbackBridge) {
        On("OnShouldAskForConsentUpdated", [this](const std::vector<Value>& a) -> Value {
            Add(std::get<bool>(a.at(0)) ? "ask" : "no-ask");
            return {};
        });
        On("OnConsentStatusUpdated", [this](const std::vector<Value>& a) -> Value {
            Add("updated " + std::to_string(std::get<int32_t>(a.at(0))));
            return {};
        });
        On("OnConsentResolved", [this](const std::vector<Value>& a) -> Value {
            Add("resolved " + std::to_string(std::get<int32_t>(a.at(0))));
            return {};
        });
    }
    void Add(std::string what) {
        std::lock_guard lock(mutex);
        if (engine::MainThread::IsMainThread()) what += " (main)";
        seen.push_back(std::move(what));
    }
    std::vector<std::string> Seen() {
        std::lock_guard lock(mutex);
        return seen;
    }

private:
    std::mutex mutex;
    std::vector<std::string> seen;
};

TEST_F(BridgeServicesTest, ConsentAnswersQueriesAndCallsBackOffMain) {
    auto listener = std::make_shared<ConsentListener>();
    JavaClass consent(classes::PlayerConsentWrapper);
    consent.CallStatic("Init", Activity(), listener);
    EXPECT_EQ(services().ConsentInitCount(), 1);
    EXPECT_TRUE(listener->Seen().empty());

    services().ScriptConsent(0, true, true);
    EXPECT_TRUE(consent.CallStatic<bool>("shouldAskForConsent"));
    EXPECT_TRUE(consent.CallStatic<bool>("isInRegulatedRegion"));
    EXPECT_EQ(consent.CallStatic<int32_t>("getCurrentConsentStatus"), 0);
    consent.CallStatic("grantConsent");
    EXPECT_EQ(consent.CallStatic<int32_t>("getCurrentConsentStatus"), 2);
    EXPECT_FALSE(consent.CallStatic<bool>("shouldAskForConsent"));
    consent.CallStatic("revokeConsent");
    EXPECT_EQ(consent.CallStatic<int32_t>("getCurrentConsentStatus"), 3);
    EXPECT_EQ(services().ConsentDecisions(), (std::vector<std::string>{"grant", "revoke"}));
    EXPECT_TRUE(listener->Seen().empty());

    services().ReportShouldAskForConsent(true);
    services().ReportConsentStatusUpdated(1);
    services().ReportConsentResolved(1);
    EXPECT_EQ(listener->Seen(), (std::vector<std::string>{"ask", "updated 1", "resolved 1"}));
    EXPECT_TRUE(consent.CallStatic<bool>("shouldAskForConsent"));
    EXPECT_EQ(consent.CallStatic<int32_t>("getCurrentConsentStatus"), 1);
}

TEST_F(BridgeServicesTest, ConsentScriptedReportsAtInitAndOnDecisions) {
    services().ScriptConsent([](ConsentScript& s) {
        s.status = 2;
        s.shouldAsk = false;
        s.reportOnInit = true;
        s.reportOnDecision = true;
    });
    auto listener = std::make_shared<ConsentListener>();
    JavaClass consent(classes::PlayerConsentWrapper);
    consent.CallStatic("Init", Activity(), listener);
    consent.CallStatic("revokeConsent");
    EXPECT_EQ(listener->Seen(), (std::vector<std::string>{"no-ask", "resolved 2", "updated 3", "resolved 3"}));

    // An Unknown status is not reported as resolved at Init.
    services().ScriptConsent([](ConsentScript& s) { s.status = 0; });
    auto second = std::make_shared<ConsentListener>();
    consent.CallStatic("Init", Activity(), second);
    EXPECT_EQ(second->Seen(), (std::vector<std::string>{"no-ask"}));
}

// ---- legacy remote config ----

TEST_F(BridgeServicesTest, RemoteConfigKeepsWhatItWasGiven) {
    JavaClass remote(classes::RemoteConfigWrapper);
    remote.CallStatic("Init", Activity());
    remote.CallStatic("SetData", R"({"root":1})");
    remote.CallStatic("SetData", "");
    EXPECT_EQ(services().RemoteConfigInitCount(), 1);
    EXPECT_EQ(services().RemoteConfigData(), (std::vector<std::string>{R"({"root":1})", ""}));
    EXPECT_THROW(remote.CallStatic("Init", nullptr), JavaException);
    EXPECT_EQ(services().RemoteConfigInitCount(), 1);
}

TEST_F(BridgeServicesTest, ResetForgetsScriptsAndRecords) {
    Script([](BillingScript& s) { s.silent = true; });
    JavaClass(classes::RemoteConfigWrapper).CallStatic("SetData", "x");
    JavaVm::ResetForTests();
    EXPECT_TRUE(services().RemoteConfigData().empty());
    JavaClass billing(classes::BillingWrapper);
    billing.CallStatic("restorePurchases");
    EXPECT_EQ(Drained().size(), 1u);
}

}  // namespace
