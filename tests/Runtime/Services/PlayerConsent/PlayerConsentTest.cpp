/*
 * Checks the consent service that talks to the Java wrapper, and the disabled one that stands in
 * for it, against a scripted bridge. A test sets the wrapper's answers with ScriptConsent or plays
 * its callbacks with the Report calls, then looks at what listeners heard, what the bridge
 * recorded and what was logged. The bridge and the activity accessor are process-wide state, so
 * the fixture resets them around each test. Callbacks reach listeners within the Report call
 * itself, so no test here drains a queue.
 */
#include "Runtime/Services/PlayerConsent/PlatformPlayerConsent.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/PlayerConsent/DisabledPlayerConsent.h"
#include "engine/async/MainThread.h"
#include "platform/java/BridgeServices.h"
#include "platform/java/JavaVm.h"
#include "tests/support/RecordingLogger.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::PlayerConsent;
using platform::java::BridgeServices;
using platform::java::JavaVm;
using Status = DataCollectionConsentStatus;

// Status codes as the Java side sends them; the tests below expect 2 to arrive as Status::Granted
// and 3 as Status::Denied.
constexpr std::int32_t kGranted = 2, kDenied = 3;

class PlayerConsentTest : public ::testing::Test {
protected:
    // Resets before the test as well as after it, so counts such as ConsentInitCount start at zero
    // whatever ran earlier in the process.
    void SetUp() override {
        engine::MainThread::ResetForTests();
        JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
    }
    void TearDown() override {
        AndroidActivityAccessor::ResetForTests();
        JavaVm::ResetForTests();
    }
    // Looked up on each call, so no test keeps a reference across a JavaVm reset.
    static BridgeServices& bridge() { return BridgeServices::Get(); }

    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
};

TEST_F(PlayerConsentTest, ConstructionInitialisesTheWrapperWithTheActivityAndAProxy) {
    PlatformPlayerConsent consent(logger);
    EXPECT_EQ(bridge().ConsentInitCount(), 1);
    const auto calls = JavaVm::Get().CallsTo(platform::java::classes::PlayerConsentWrapper, "Init");
    // The ASSERT lines end the test before a missing call or argument could be indexed.
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 2u);
    EXPECT_EQ(std::get<platform::java::ObjectPtr>(calls[0].args[0]), AndroidActivityAccessor::Instance().Context().Ptr());
    EXPECT_NE(std::get<platform::java::ObjectPtr>(calls[0].args[1]), nullptr);
}

TEST_F(PlayerConsentTest, AListenerHearsAKnownStatusAtOnce) {
    // Scripted before the service exists, so the status is already known when the listener
    // subscribes and the callback runs inside OnConsentStatusUpdated.
    bridge().ScriptConsent(kGranted, false, false);
    PlatformPlayerConsent consent(logger);
    std::vector<Status> heard;
    auto subscription = consent.OnConsentStatusUpdated([&](Status s) { heard.push_back(s); });
    EXPECT_EQ(heard, std::vector<Status>{Status::Granted});
}

TEST_F(PlayerConsentTest, AListenerAddedWhileUnknownWaitsForAResolvedStatus) {
    PlatformPlayerConsent consent(logger);
    std::vector<Status> heard;
    auto subscription = consent.OnConsentStatusUpdated([&](Status s) { heard.push_back(s); });
    EXPECT_TRUE(heard.empty());

    bridge().ReportConsentStatusUpdated(kDenied);  // an update alone is not passed on
    EXPECT_TRUE(heard.empty());
    bridge().ReportConsentResolved(kDenied);
    EXPECT_EQ(heard, std::vector<Status>{Status::Denied});

    subscription.Unsubscribe();
    // Without the Unsubscribe this would add Granted as a second entry; the size staying at 1
    // shows that the handle ended delivery.
    bridge().ReportConsentResolved(kGranted);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PlayerConsentTest, OnlyAShouldAskOfTrueRequiresARequest) {
    PlatformPlayerConsent consent(logger);
    int required = 0;
    auto subscription = consent.OnConsentRequestRequired([&] { ++required; });
    bridge().ReportShouldAskForConsent(false);
    EXPECT_EQ(required, 0);
    bridge().ReportShouldAskForConsent(true);
    EXPECT_EQ(required, 1);
}

TEST_F(PlayerConsentTest, EveryReadAsksTheWrapper) {
    PlatformPlayerConsent consent(logger);
    // Scripted after construction and changed again below, so a value cached at either point would
    // fail. The second argument is whether a request is required, the third whether the region is
    // regulated.
    bridge().ScriptConsent(kDenied, true, true);
    EXPECT_EQ(consent.ConsentStatus(), Status::Denied);
    EXPECT_TRUE(consent.IsConsentRequestRequired());
    EXPECT_TRUE(consent.IsUserInRegulatedRegion());
    bridge().ScriptConsent(kGranted, false, true);
    EXPECT_EQ(consent.ConsentStatus(), Status::Granted);
    EXPECT_FALSE(consent.IsConsentRequestRequired());
    EXPECT_EQ(consent.ToString(),
              "PlatformPlayerConsent: ConsentStatus={ Granted }, IsUserInRegulatedRegion=True, "
              "IsConsentRequestRequired=False");
}

TEST_F(PlayerConsentTest, DecisionsGoToTheWrapperAndAreLogged) {
    PlatformPlayerConsent consent(logger);
    consent.ConsentToDataCollection();
    consent.ForbidDataCollection();
    EXPECT_EQ(bridge().ConsentDecisions(), (std::vector<std::string>{"grant", "revoke"}));
    // The whole Info list is compared, so construction may log nothing at this level and each
    // decision logs one line, in call order.
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Info),
              (std::vector<std::string>{"[PlayerConsent] User granted consent to data collection.",
                                        "[PlayerConsent] User forbid data collection."}));
}

TEST_F(PlayerConsentTest, AFailingListenerIsLoggedAndTheOthersStillHear) {
    PlatformPlayerConsent consent(logger);
    std::vector<Status> heard;
    // Subscribed ahead of the recording listener, so a loop in that order that let the exception
    // escape would leave heard empty.
    auto failing = consent.OnConsentStatusUpdated([](Status) { throw std::runtime_error("listener broke"); });
    auto other = consent.OnConsentStatusUpdated([&](Status s) { heard.push_back(s); });
    EXPECT_NO_THROW(bridge().ReportConsentResolved(kGranted));
    EXPECT_EQ(heard, std::vector<Status>{Status::Granted});
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Error).size(), 1u);
}

TEST_F(PlayerConsentTest, TheDisabledVariantAnswersFixedValuesAndOnlyWarns) {
    // The scripted answers are the opposite of the fixed ones expected below, so a read that
    // reached the wrapper would show.
    bridge().ScriptConsent(kGranted, true, true);
    DisabledPlayerConsent consent(logger);
    int called = 0;
    auto a = consent.OnConsentStatusUpdated([&](Status) { ++called; });
    auto b = consent.OnConsentRequestRequired([&] { ++called; });
    EXPECT_FALSE(consent.IsConsentRequestRequired());
    EXPECT_FALSE(consent.IsUserInRegulatedRegion());
    EXPECT_EQ(consent.ConsentStatus(), Status::Unknown);
    consent.ConsentToDataCollection();
    consent.ForbidDataCollection();
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(bridge().ConsentDecisions().empty());
    // The disabled variant never initialises the wrapper, unlike PlatformPlayerConsent, whose
    // constructor does so once.
    EXPECT_EQ(bridge().ConsentInitCount(), 0);
    EXPECT_EQ(logger->Texts(PlatformLogLevel::Warn),
              (std::vector<std::string>{
                  "[PlayerConsent] Tried to give consent to data collection, but PlayerConsent is disabled due to "
                  "custom IAnalytics instance.",
                  "[PlayerConsent] Tried to forbid data collection, but PlayerConsent is disabled due to custom "
                  "IAnalytics instance."}));
}

TEST_F(PlayerConsentTest, AWrapperCallbackAfterTheServiceIsGoneReachesNoListener) {
    int heard = 0;
    {
        PlatformPlayerConsent consent(logger);
        // Left subscribed for the events' whole life, which ends with the service.
        consent.OnConsentStatusUpdated([&](Status) { ++heard; }).Detach();
        consent.OnConsentRequestRequired([&] { ++heard; }).Detach();
    }
    // Taken after the service is destroyed, so only calls made by the two late reports can change
    // the count.
    const int before = heard;
    bridge().ReportConsentResolved(kGranted);
    bridge().ReportShouldAskForConsent(true);
    EXPECT_EQ(heard, before);
    // The late callbacks must be silent too: no line of any level is logged.
    EXPECT_TRUE(logger->Lines().empty());
}

}  // namespace
