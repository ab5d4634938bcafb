/*
 * Tests how TrackingTransparencyService learns the tracking status and tells its subscribers. Some
 * tests let it read the advertising id through the simulated Java VM on a worker thread; others
 * pass in a scripted binding and resolve it by hand. In both setups a resolution reaches waiting
 * subscribers through the main-thread queue, so tests pump or drain that queue before checking. A
 * subscriber that comes after the resolution is called directly instead. The last test exercises
 * the editor and unsupported bindings without the service.
 */
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Core/Threading/PlatformThreading.h"
#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "engine/async/MainThread.h"
#include "engine/async/ThreadPool.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ScriptedTrackingBinding.h"

namespace {

using namespace Orvane::Platform::TrackingTransparency;
using Orvane::Platform::AndroidActivityAccessor;
using Orvane::Platform::Threading::PlatformThreading;
using platform::java::JavaVm;
namespace classes = platform::java::classes;

// The id the service reports while the status is pending and after a denial.
constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";


class TrackingTransparencyTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
    }
    // Order matters: pool work may still use the Java VM and post to the main queue, so the pool
    // is emptied first, then the queue, and only then are the accessor and the VM reset.
    void TearDown() override {
        engine::ThreadPool::Default().WaitIdle();
        engine::MainThread::Drain();
        AndroidActivityAccessor::ResetForTests();
        JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    // Resolves the Android binding with the phone's answer and waits until it is told on main.
    TrackingTransparencyStatus ResolveWith(TrackingTransparencyService& service) {
        // Written by the callback through a reference. If the service has resolved already, the
        // subscription call fills it at once and the wait ends immediately.
        std::optional<TrackingTransparencyStatus> told;
        auto sub = service.OnStatusResolved([&](TrackingTransparencyStatus s) { told = s; });
        EXPECT_TRUE(PumpUntil([&] { return told.has_value(); }, Pump::MainQueue));
        // After a timeout this yields Pending, so the caller's comparison fails cleanly instead of
        // an empty optional being read.
        return told.value_or(TrackingTransparencyStatus::Pending);
    }

    std::shared_ptr<PlatformThreading> threading = std::make_shared<PlatformThreading>();
};

// `adId` is what the phone returns, with nullopt standing for a Java null; `advertisementId` is
// what the service must then report. `name` becomes the suffix of the test name.
struct AdIdCase {
    const char* name;
    std::optional<std::string> adId;
    TrackingTransparencyStatus status;
    std::string advertisementId;
};

class TrackingTransparencyAdIds : public TrackingTransparencyTest, public ::testing::WithParamInterface<AdIdCase> {};

TEST_P(TrackingTransparencyAdIds, TheAnswerOfThePhoneDecidesTheStatus) {
    const AdIdCase c = GetParam();
    // Scripted before the service exists, so the answer is in place whenever the read begins.
    platform::java::AndroidDevice::Get().Script([&](auto& s) { s.adId = c.adId; });
    JavaVm::Get().RequireAttachedThreads(true);
    TrackingTransparencyService service(threading);
    EXPECT_EQ(ResolveWith(service), c.status);
    EXPECT_EQ(service.Status(), c.status);
    EXPECT_EQ(service.AdvertisementId(), c.advertisementId);
    const auto calls = JavaVm::Get().CallsTo(classes::PlatformIdentification, "getAdId");
    // A single call shows that Status and AdvertisementId use the answer already read and do not
    // ask the phone again.
    ASSERT_EQ(calls.size(), 1u);
    // The read must run off the main thread, and that worker has to be attached to the Java VM
    // before it calls in, which the count of unattached calls checks.
    EXPECT_FALSE(calls[0].onMainThread);
    EXPECT_EQ(JavaVm::Get().UnattachedCallCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TrackingTransparencyAdIds, ::testing::Values(
    AdIdCase{"AnIdIsGranted", "5f3c2b1a-7d4e-4a6f-9b8c-0e1d2c3b4a59", TrackingTransparencyStatus::Granted,
             "5f3c2b1a-7d4e-4a6f-9b8c-0e1d2c3b4a59"},
    AdIdCase{"TheAllZeroIdIsKeptAndGranted", kZeroId, TrackingTransparencyStatus::Granted, kZeroId},
    AdIdCase{"EmptyIsDenied", "", TrackingTransparencyStatus::Denied, kZeroId},
    AdIdCase{"WhiteSpaceIsDenied", "  \t", TrackingTransparencyStatus::Denied, kZeroId},
    AdIdCase{"NullIsDenied", std::nullopt, TrackingTransparencyStatus::Denied, kZeroId}),
    [](const auto& info) { return std::string(info.param.name); });

// The three failures hit different steps: the call itself, fetching the activity, and loading the
// class that offers getAdId. Each must still resolve, or subscribers would wait forever.
TEST_F(TrackingTransparencyTest, AFailingReadIsDeniedWithAWarningInsteadOfStayingPending) {
    struct Failure {
        const char* name;
        std::function<void()> script;
    };
    const std::vector<Failure> failures = {
        {"getAdId throws",
         [] { JavaVm::Get().ScriptThrow(classes::PlatformIdentification, "getAdId", "java.io.IOException", "gms"); }},
        {"no activity", [] { JavaVm::Get().SetClassLoadFailure(classes::EnginePlayer, true); }},
        {"no class", [] { JavaVm::Get().SetClassLoadFailure(classes::PlatformIdentification, true); }},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Both resets are needed in each round: the VM keeps scripted failures, and the accessor
        // keeps an activity it has read, which would hide the missing one.
        JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
        failure.script();
        LogCapture log;
        TrackingTransparencyService service(threading);
        EXPECT_EQ(ResolveWith(service), TrackingTransparencyStatus::Denied);
        EXPECT_EQ(service.AdvertisementId(), kZeroId);
        const auto warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        // rfind with position 0 tests for a prefix; the rest of the message depends on the
        // failure.
        EXPECT_EQ(warnings[0].rfind("[Platform] Could not read the advertising id, ad tracking is denied: ", 0), 0u);
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST_F(TrackingTransparencyTest, StatusIsPendingWithTheAllZeroIdUntilThePhoneAnswers) {
    // The phone's getAdId waits for the test.
    std::promise<void> answer;
    // Shared so that the handler below can hold its own copy; a plain future is move-only and
    // would make the lambda impossible to copy.
    std::shared_future<void> gate = answer.get_future().share();
    JavaVm::Get()
        .Define(classes::PlatformIdentification)
        .Static("getAdId", "(Landroid/content/Context;)Ljava/lang/String;",
                [gate](const platform::java::CallContext&) -> platform::java::Value {
                    // Blocks the worker that reads the id, which keeps the service pending for as
                    // long as the test needs.
                    gate.wait();
                    return std::string("ad-1");
                });
    TrackingTransparencyService service(threading);
    std::vector<TrackingTransparencyStatus> told;
    auto sub = service.OnStatusResolved([&](TrackingTransparencyStatus s) { told.push_back(s); });
    // Runs whatever is queued, so the checks below show that nothing was announced early rather
    // than that it had not been delivered yet.
    engine::MainThread::Drain();
    EXPECT_EQ(service.Status(), TrackingTransparencyStatus::Pending);
    EXPECT_EQ(service.AdvertisementId(), kZeroId);
    EXPECT_TRUE(told.empty());
    answer.set_value();
    ASSERT_TRUE(PumpUntil([&] { return !told.empty(); }, Pump::MainQueue));
    EXPECT_EQ(told, std::vector<TrackingTransparencyStatus>{TrackingTransparencyStatus::Granted});
    EXPECT_EQ(service.AdvertisementId(), "ad-1");
}

// Resolve runs on a separate thread that is joined before the checks, yet nobody has been told by
// then: the calls wait in the main queue until Drain. Since both callbacks run there, the vectors
// need no lock. The 2 in the expected text is the numeric value of Denied.
TEST_F(TrackingTransparencyTest, WaitingSubscribersAreToldOnceInOrderOnTheMainThread) {
    auto binding = std::make_shared<ScriptedTrackingBinding>(kZeroId);
    TrackingTransparencyService service(threading, std::nullopt, binding);
    std::vector<std::string> told;
    std::vector<bool> onMain;
    auto first = service.OnStatusResolved([&](TrackingTransparencyStatus s) {
        told.push_back("first " + std::to_string(static_cast<int>(s)));
        onMain.push_back(engine::MainThread::IsMainThread());
    });
    auto second = service.OnStatusResolved([&](TrackingTransparencyStatus s) {
        told.push_back("second " + std::to_string(static_cast<int>(s)));
        onMain.push_back(engine::MainThread::IsMainThread());
    });
    std::thread([&] { binding->Resolve(TrackingTransparencyStatus::Denied); }).join();
    EXPECT_TRUE(told.empty());  // not on the binding's thread
    engine::MainThread::Drain();
    EXPECT_EQ(told, (std::vector<std::string>{"first 2", "second 2"}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));

    // A later popup re-raise reaches nobody through the service.
    binding->ShowPopup();
    engine::MainThread::Drain();
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(TrackingTransparencyTest, ALateSubscriberIsCalledAtOnceOnItsOwnThreadAndNotKept) {
    auto binding = std::make_shared<ScriptedTrackingBinding>(kZeroId);
    TrackingTransparencyService service(threading, std::nullopt, binding);
    binding->Resolve(TrackingTransparencyStatus::Granted);
    // Delivers the resolution before the new thread subscribes, so this is a late subscriber
    // without doubt.
    engine::MainThread::Drain();

    std::atomic<int> calls{0};
    std::thread::id calledOn;
    std::thread::id subscriber;
    std::thread([&] {
        subscriber = std::this_thread::get_id();
        auto sub = service.OnStatusResolved([&](TrackingTransparencyStatus s) {
            EXPECT_EQ(s, TrackingTransparencyStatus::Granted);
            calledOn = std::this_thread::get_id();
            ++calls;
        });
        // The callback has already run inside OnStatusResolved, so nothing is left to wait for and
        // the returned subscription is inactive.
        EXPECT_FALSE(sub.Active());
    }).join();
    EXPECT_EQ(calls.load(), 1);
    // The join above makes both ids visible here. A default-constructed id belongs to no thread,
    // so the two match only if the callback ran on the subscribing thread.
    EXPECT_EQ(calledOn, subscriber);
    binding->ShowPopup();
    engine::MainThread::Drain();
    EXPECT_EQ(calls.load(), 1);
}

// The thrower sits before the last subscriber, so "last" arrives only if the exception is caught
// for each callback separately. It is logged as an error and does not leave Drain.
TEST_F(TrackingTransparencyTest, DroppedSubscriptionsAreNotCalledAndAThrowingSubscriberStopsNoOther) {
    auto binding = std::make_shared<ScriptedTrackingBinding>(kZeroId);
    TrackingTransparencyService service(threading, std::nullopt, binding);
    std::vector<std::string> told;
    auto dropped = service.OnStatusResolved([&](TrackingTransparencyStatus) { told.push_back("dropped"); });
    auto thrower = service.OnStatusResolved([](TrackingTransparencyStatus) { throw std::runtime_error("boom"); });
    auto last = service.OnStatusResolved([&](TrackingTransparencyStatus) { told.push_back("last"); });
    dropped.Unsubscribe();
    LogCapture log;
    binding->Resolve(TrackingTransparencyStatus::Granted);
    engine::MainThread::Drain();
    EXPECT_EQ(told, std::vector<std::string>{"last"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[Platform] A tracking transparency subscriber failed: boom"});
}

// Either order is legal: a subscriber that comes first is told during Drain, one that comes later
// is called directly on its own thread. Checking the status and joining the waiting list must be
// one step with respect to the resolution, or a subscriber could be missed or told twice. The
// rounds give the threads many chances to interleave.
TEST_F(TrackingTransparencyTest, ASubscriberRacingTheResolutionIsToldExactlyOnce) {
    for (int round = 0; round < 50; ++round) {
        auto binding = std::make_shared<ScriptedTrackingBinding>(kZeroId);
        TrackingTransparencyService service(threading, std::nullopt, binding);
        // Atomic because the increment may happen on the subscriber thread or on the main thread.
        std::atomic<int> calls{0};
        // Lives outside the subscriber thread so that the subscription is still held when Drain
        // delivers.
        engine::Subscription sub;
        std::thread resolver([&] { binding->Resolve(TrackingTransparencyStatus::Granted); });
        std::thread subscriber([&] { sub = service.OnStatusResolved([&](TrackingTransparencyStatus) { ++calls; }); });
        resolver.join();
        subscriber.join();
        engine::MainThread::Drain();
        EXPECT_EQ(calls.load(), 1) << "round " << round;
    }
}

// The editor binding starts as granted and each popup flips it, so two popups give Denied, then
// Granted. Its callback runs inside ShowPopup; no queue is drained here. The unsupported binding
// throws from each of the three calls instead of returning a default.
TEST(TrackingTransparencyBindings, EditorTogglesAndUnsupportedRefuses) {
    TrackingTransparencyEditorBinding editor;
    std::vector<TrackingTransparencyStatus> told;
    auto sub = editor.OnTrackingTransparencyResolvedBindingAction([&](TrackingTransparencyStatus s) { told.push_back(s); });
    EXPECT_EQ(editor.CurrentStatus(), TrackingTransparencyStatus::Granted);
    EXPECT_EQ(editor.AdvertisementId(), kZeroId);
    editor.ShowPopup();
    editor.ShowPopup();
    EXPECT_EQ(told, (std::vector<TrackingTransparencyStatus>{TrackingTransparencyStatus::Denied,
                                                             TrackingTransparencyStatus::Granted}));

    TrackingTransparencyUnsupportedBinding unsupported;
    EXPECT_THROW(unsupported.CurrentStatus(), std::logic_error);
    EXPECT_THROW(unsupported.AdvertisementId(), std::logic_error);
    EXPECT_THROW(unsupported.ShowPopup(), std::logic_error);
}

}  // namespace
