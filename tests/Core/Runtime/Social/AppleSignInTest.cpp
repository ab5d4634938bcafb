#include "Core/Runtime/Social/AppleSignIn.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/Core/Utilities/Exception.h"
#include "engine/async/MainThread.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "platform/apple/AppleSignInNative.h"
#include "tests/support/EngineFixture.h"

namespace {

using Orvane::Platform::InvalidOperationException;
using Orvane::Platform::Account::UserCredentialState;
using Orvane::Platform::Account::UserDetectionStatus;
using platform::apple::AppleSignInNative;
using Args = AppleSignIn::CallbackArgs;

class AppleSignInTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AppleSignIn::ResetForTests();
        AppleSignInNative::ResetForTests();
    }
    void TearDown() override {
        AppleSignIn::ResetForTests();
        AppleSignInNative::ResetForTests();
        EngineFixture::TearDown();
    }

    static std::vector<std::string> NativeCalls() { return AppleSignInNative::Get().Calls().All(); }

    static AppleSignIn::UserInfo FullInfo() {
        return {"001234.abcd", "player@privaterelay.appleid.com", "Player One", "eyJraWQ.apple-id-token.sig",
                "native error text", UserDetectionStatus::Unknown};
    }
};

// Expects `call` to throw InvalidOperationException with exactly `message`.
template <class F>
void ExpectInvalidOperation(F call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

TEST_F(AppleSignInTest, ASecondLoginWhileOneIsPendingIsRefused) {
    int calls = 0;
    AppleSignIn::Login([&](const Args&) { ++calls; });
    EXPECT_TRUE(AppleSignIn::IsLoginPending());
    // On this platform the native login never answers, so every later login is refused.
    engine::Engine::PumpFrames(5);
    ExpectInvalidOperation([] { AppleSignIn::Login([](const Args&) {}); },
                           "Login called while another login is in progress");
    ExpectInvalidOperation([] { AppleSignIn::Login(); }, "Login called while another login is in progress");
    EXPECT_EQ(NativeCalls(), std::vector<std::string>{"StartLogin()"});
    EXPECT_EQ(calls, 0);
}

TEST_F(AppleSignInTest, CredentialCheckWithoutUserIdIsRefusedEvenWhenNothingIsPending) {
    ExpectInvalidOperation([] { AppleSignIn::GetCredentialState(std::nullopt, [](const Args&) {}); },
                           "Credential state fetch called without a user id.");
    EXPECT_FALSE(AppleSignIn::IsCredentialStatePending());
    EXPECT_TRUE(NativeCalls().empty());
}

TEST_F(AppleSignInTest, LoginCompletionCarriesEitherTheUserOrTheError) {
    std::vector<Args> got;
    const auto keep = [&](const Args& a) { got.push_back(a); };

    AppleSignIn::Login(keep);
    AppleSignIn::LoginCompletedCallback(1, FullInfo());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].error.has_value());
    EXPECT_EQ(got[0].userInfo.userId, "001234.abcd");
    EXPECT_EQ(got[0].userInfo.email, "player@privaterelay.appleid.com");
    EXPECT_EQ(got[0].userInfo.displayName, "Player One");
    EXPECT_EQ(got[0].userInfo.idToken, "eyJraWQ.apple-id-token.sig");
    EXPECT_EQ(got[0].userInfo.userDetectionStatus, UserDetectionStatus::Unknown);
    EXPECT_EQ(got[0].userInfo.error, "");
    EXPECT_FALSE(AppleSignIn::IsLoginPending());

    AppleSignIn::Login(keep);  // the first one is over
    AppleSignIn::LoginCompletedCallback(0, FullInfo());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].error, "native error text");
    EXPECT_EQ(got[1].userInfo.userId, "");
    EXPECT_EQ(got[1].userInfo.idToken, "");
}

TEST_F(AppleSignInTest, CompletionFromAnotherThreadRunsOnTheMainThread) {
    std::thread::id ranOn;
    AppleSignIn::Login([&](const Args&) { ranOn = std::this_thread::get_id(); });
    std::thread native([] { AppleSignIn::LoginCompletedCallback(1, FullInfo()); });
    native.join();
    EXPECT_TRUE(AppleSignIn::IsLoginPending());  // not yet handed over
    engine::MainThread::Drain();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(AppleSignIn::IsLoginPending());
}

struct WaitCase {
    int64_t waitedMs;
    bool secondStarts;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.waitedMs << " ms"; }

class AppleCredentialWaitCases : public AppleSignInTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(AppleCredentialWaitCases, SecondCheckWaitsForThePendingOneAtMostTenSeconds) {
    const WaitCase c = GetParam();
    std::vector<std::string> answers;
    AppleSignIn::GetCredentialState("first", [&](const Args& a) { answers.push_back("first:" + ToString(a.credentialState)); });
    AppleSignIn::GetCredentialState("second", [&](const Args& a) { answers.push_back("second:" + ToString(a.credentialState)); });
    EXPECT_EQ(NativeCalls(), std::vector<std::string>{"StartCredentialState(first)"});

    engine::Engine::PumpFrames(1);
    engine::Clock::AdvanceForTests(c.waitedMs);
    engine::Engine::PumpFrames(1);  // the wait looks at the clock once per frame
    AppleSignIn::GetCredentialStateCallback(UserCredentialState::Authorized);
    engine::Engine::PumpFrames(1);
    AppleSignIn::GetCredentialStateCallback(UserCredentialState::Revoked);

    if (c.secondStarts) {
        EXPECT_EQ(NativeCalls(), (std::vector<std::string>{"StartCredentialState(first)", "StartCredentialState(second)"}));
        EXPECT_EQ(answers, (std::vector<std::string>{"first:Authorized", "second:Revoked"}));
    } else {
        EXPECT_EQ(NativeCalls(), std::vector<std::string>{"StartCredentialState(first)"});
        EXPECT_EQ(answers, std::vector<std::string>{"first:Authorized"});
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AppleCredentialWaitCases,
                         ::testing::Values(WaitCase{0, true}, WaitCase{10000, true},  // not more than 10 s
                                           WaitCase{10001, false}));

TEST_F(AppleSignInTest, EventsWaitInTheQueueAndErrorsGoToTheErrorEvent) {
    AppleSignIn::onLogin = std::make_shared<AppleSignIn::SignInWithAppleEvent>();
    AppleSignIn::onError = std::make_shared<AppleSignIn::SignInWithAppleEvent>();
    std::vector<std::string> raised;
    auto a = AppleSignIn::onLogin->Subscribe([&](const Args& args) { raised.push_back("login:" + args.userInfo.userId); });
    auto b = AppleSignIn::onError->Subscribe([&](const Args& args) { raised.push_back("error:" + *args.error); });

    AppleSignIn::Login();  // no callback of its own: the outcome becomes an event
    AppleSignIn::LoginCompletedCallback(1, FullInfo());
    Args failed;
    failed.error = "revoked";
    AppleSignIn::TriggerOnLoginEvent(failed);
    AppleSignIn::TriggerCredentialStateEvent(Args{});  // no listener: raising it does nothing
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(AppleSignIn::QueuedEventCount(), 3u);

    AppleSignIn::RunQueuedEvents();
    EXPECT_EQ(raised, (std::vector<std::string>{"login:001234.abcd", "error:revoked"}));
    EXPECT_EQ(AppleSignIn::QueuedEventCount(), 0u);
}

}  // namespace
