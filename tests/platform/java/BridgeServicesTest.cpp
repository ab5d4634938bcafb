#include "platform/java/BridgeServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/async/MainThread.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaMessages.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"

namespace {

using namespace platform::java;

class BridgeServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        JavaVm::ResetForTests();
        JavaMessages::ResetForTests();
        JavaMessages::RegisterReceiver(kBillingListenerObject, [this](const std::string& m, const std::string& t) {
            messages.emplace_back(m, t);
            return true;
        });
    }
    void TearDown() override { JavaMessages::ResetForTests(); }
    static JavaObject Activity() { return AndroidDevice::Get().CurrentActivity(); }
    std::vector<std::pair<std::string, std::string>> messages;
};

TEST_F(BridgeServicesTest, BillingAnswersReachTheListenerOnMain) {
    JavaClass billing(classes::BillingWrapper);
    billing.CallStatic("init", Activity(), StringArray{"gems_1", "pass"}, StringArray{"gems_1"}, StringArray{"Analytics"},
                       false, "device-1");
    billing.CallStatic("buyProduct", Activity(), "gems_1", "store");
    BridgeServices::Get().ScriptBilling([](BillingScript& s) { s.buyAnswer = BillingAnswer::Fail; });
    billing.CallStatic("buyProduct", Activity(), "gems_1", "store");
    EXPECT_TRUE(messages.empty());

    engine::MainThread::Drain();
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>>{
                            {"onProductsUpdateFinished", ""},
                            {"onPurchaseSuccess", "gems_1;GPA.0000-1"},
                            {"onPurchaseError", "USER_CANCELED;User canceled"}}));

    billing.CallStatic("finishTransaction", "gems_1", false);
    EXPECT_EQ(BridgeServices::Get().FinishedTransactions(),
              (std::vector<std::pair<std::string, bool>>{{"gems_1", false}}));
    BridgeServices::Get().ScriptBilling([](BillingScript& s) { s.productsList = "Gems;gems_1;$0.99;USD;990000;inapp"; });
    EXPECT_EQ(billing.CallStatic<std::string>("getProductsList"), "Gems;gems_1;$0.99;USD;990000;inapp");
}

TEST_F(BridgeServicesTest, BillingPayloadIsTheHashMapsEntries) {
    JavaObject map = JavaObject::New(classes::HashMap);
    map.Call<JavaObject>("put", "campaign", "spring");
    JavaClass(classes::BillingWrapper).CallStatic("setCustomPayload", map);
    EXPECT_EQ(BridgeServices::Get().BillingPayload(),
              (std::vector<std::pair<std::string, std::string>>{{"campaign", "spring"}}));
}

class SessionListener : public JavaProxy {
public:
    SessionListener() : JavaProxy(classes::AnalyticsCallbackBridge) {
        On("OnSessionClosed", [this](const std::vector<Value>& args) -> Value {
            length = std::get<double>(args.at(0));
            offMain = !engine::MainThread::IsMainThread();
            return {};
        });
    }
    std::atomic<double> length{0};
    std::atomic<bool> offMain{false};
};

TEST_F(BridgeServicesTest, AnalyticsRecordsEventsAndReportsSessionsOnAJavaThread) {
    auto listener = std::make_shared<SessionListener>();
    JavaClass analytics(classes::AnalyticsWrapper);
    analytics.CallStatic("Init", Activity(), false, "android-game", "acc", "dev", "inst", "2024-01-05T13:04:05Z",
                         "2024-01-05T13:04:05Z", "3.0", "1", false, int32_t{1}, listener, nullptr);
    analytics.CallStatic("LogEvent", "game-start", StringArray{"myKey"}, StringArray{"myValue"}, int32_t{1}, false);
    analytics.CallStatic("AddHeaderModifier", "OVNAccountId", "acc");
    analytics.CallStatic("TriggerAllEventsUpload");

    auto events = BridgeServices::Get().AnalyticsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, "game-start");
    EXPECT_EQ(events[0].parameters, (std::vector<std::pair<std::string, std::string>>{{"myKey", "myValue"}}));
    EXPECT_EQ(BridgeServices::Get().AnalyticsHeaders().at("OVNAccountId"), "acc");
    EXPECT_EQ(BridgeServices::Get().AnalyticsUploads(), 1);

    BridgeServices::Get().CloseAnalyticsSession(93500.5);
    EXPECT_DOUBLE_EQ(listener->length, 93500.5);
    EXPECT_TRUE(listener->offMain);
}

class ConsentListener : public JavaProxy {
public:
    ConsentListener() : JavaProxy(classes::PlayerConsentCallbackBridge) {
        On("OnShouldAskForConsentUpdated", [this](const std::vector<Value>& a) -> Value {
            seen.push_back(std::get<bool>(a.at(0)) ? "ask" : "no-ask");
            return {};
        });
        On("OnConsentStatusUpdated", [this](const std::vector<Value>&) -> Value {
            seen.push_back("updated");
            return {};
        });
        On("OnConsentResolved", [this](const std::vector<Value>& a) -> Value {
            seen.push_back("resolved " + std::to_string(std::get<int32_t>(a.at(0))));
            return {};
        });
    }
    std::vector<std::string> seen;
};

TEST_F(BridgeServicesTest, ConsentAnswersAndCallbacks) {
    auto listener = std::make_shared<ConsentListener>();
    JavaClass consent(classes::PlayerConsentWrapper);
    consent.CallStatic("Init", Activity(), listener);
    BridgeServices::Get().ScriptConsent(0, true, true);
    EXPECT_TRUE(consent.CallStatic<bool>("shouldAskForConsent"));
    EXPECT_TRUE(consent.CallStatic<bool>("isInRegulatedRegion"));
    consent.CallStatic("grantConsent");
    EXPECT_EQ(consent.CallStatic<int32_t>("getCurrentConsentStatus"), 2);

    BridgeServices::Get().ReportShouldAskForConsent(false);
    BridgeServices::Get().ReportConsentStatusUpdated(2);
    BridgeServices::Get().ReportConsentResolved(3);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"no-ask", "updated", "resolved 3"}));
    EXPECT_EQ(consent.CallStatic<int32_t>("getCurrentConsentStatus"), 3);
}

TEST_F(BridgeServicesTest, RemoteConfigKeepsWhatItWasGiven) {
    JavaClass remote(classes::RemoteConfigWrapper);
    remote.CallStatic("Init", Activity());
    remote.CallStatic("SetData", R"({"root":1})");
    EXPECT_EQ(BridgeServices::Get().RemoteConfigData(), std::vector<std::string>{R"({"root":1})"});
}

}  // namespace
