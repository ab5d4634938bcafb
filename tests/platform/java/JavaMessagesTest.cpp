#include "platform/java/JavaMessages.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/async/MainThread.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::java::JavaMessages;

struct Delivered {
    std::string method;
    std::string text;
    bool onMain;
    bool operator==(const Delivered&) const = default;
};

class JavaMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        JavaMessages::ResetForTests();
        JavaMessages::RegisterReceiver("KMRBillingManagerBinding", [this](const std::string& m, const std::string& t) {
            if (m == "onSubscriptionExpirationUpdated") return false;
            delivered.push_back({m, t, engine::MainThread::IsMainThread()});
            return true;
        });
    }
    void TearDown() override { JavaMessages::ResetForTests(); }
    std::vector<Delivered> delivered;
};

TEST_F(JavaMessagesTest, MessageFromAJavaThreadIsDeliveredOnMainAtTheNextDrain) {
    std::thread([] {
        platform::java::SendMessage("KMRBillingManagerBinding", "onPurchaseSuccess", "gems_1;GPA.1");
        JavaMessages::Send("KMRBillingManagerBinding", "OnPaymentOk", "gems_1;GPA.1");
    }).join();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(engine::MainThread::Pending(), 2u);

    engine::MainThread::Drain();
    EXPECT_EQ(delivered, (std::vector<Delivered>{{"onPurchaseSuccess", "gems_1;GPA.1", true},
                                                 {"OnPaymentOk", "gems_1;GPA.1", true}}));
}

TEST_F(JavaMessagesTest, EvenASendOnMainWaitsForTheDrain) {
    JavaMessages::Send("KMRBillingManagerBinding", "onProductsUpdateFinished", "");
    EXPECT_TRUE(delivered.empty());
    engine::MainThread::Drain();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].text, "");
}

TEST_F(JavaMessagesTest, UnknownObjectOrMethodIsLoggedAndDropped) {
    LogCapture log;
    JavaMessages::Send("NoSuchObject", "anything", "x");
    JavaMessages::Send("KMRBillingManagerBinding", "onSubscriptionExpirationUpdated", "x");
    engine::MainThread::Drain();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(JavaMessages::SentCount(), 2);
    EXPECT_EQ(JavaMessages::UndeliveredCount(), 2);
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{"SendMessage: object NoSuchObject not found!",
                                        "SendMessage: KMRBillingManagerBinding has no receiver for "
                                        "onSubscriptionExpirationUpdated!"}));
}

TEST_F(JavaMessagesTest, ReceiverRegisteredBeforeTheDrainGetsAnEarlierMessage) {
    JavaMessages::Send("Adjust", "GetAttribution", "{}");
    std::vector<std::string> got;
    JavaMessages::RegisterReceiver("Adjust", [&](const std::string&, const std::string& t) {
        got.push_back(t);
        return true;
    });
    engine::MainThread::Drain();
    EXPECT_EQ(got, std::vector<std::string>{"{}"});
    JavaMessages::UnregisterReceiver("Adjust");
    EXPECT_FALSE(JavaMessages::HasReceiver("Adjust"));
}

}  // namespace
