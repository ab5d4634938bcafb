/*
 * Checks how Android activity changes become foreground and background events, and how the hidden
 * object behind the frame tick lives and dies. The fixture builds the events object on a simulated
 * Java VM and counts what its two subscribers receive; tests then move the simulated activity, run
 * frames or make Java calls fail. Lifecycle events arrive on the Java thread, whereas the hidden
 * object belongs to the engine's frame loop. That split explains the atomic counters and the frame
 * needed after a disposal.
 */
#include "Runtime/Core/ApplicationEvents/PlatformApplicationEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Runtime/Core/ApplicationEvents/ApplicationEventsAndroidBinding.h"
#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Core/Threading/PlatformThreading.h"
#include "engine/async/MainThread.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Orvane::Platform::ApplicationEvents;
using platform::java::AndroidDevice;

class PlatformApplicationEventsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The Java side is reset before the events object is built, because construction registers
        // an observer there.
        platform::java::JavaVm::ResetForTests();
        Orvane::Platform::AndroidActivityAccessor::ResetForTests();
        events = std::make_unique<PlatformApplicationEvents>(threading);
        subscriptions.push_back(events->ApplicationEnteredForeground().Subscribe([this] {
            ++foreground;
            foregroundOnMain = engine::MainThread::IsMainThread();
        }));
        subscriptions.push_back(events->ApplicationEnteredBackground().Subscribe([this] { ++background; }));
    }
    void TearDown() override {
        // Subscriptions are released before the object they belong to, and both go before the
        // engine fixture is torn down.
        subscriptions.clear();
        events.reset();
        Orvane::Platform::AndroidActivityAccessor::ResetForTests();
        EngineFixture::TearDown();
    }

    std::shared_ptr<Orvane::Platform::Threading::PlatformThreading> threading =
        std::make_shared<Orvane::Platform::Threading::PlatformThreading>();
    std::unique_ptr<PlatformApplicationEvents> events;
    std::vector<engine::Subscription> subscriptions;
    std::atomic<int> foreground{0};
    std::atomic<int> background{0};
    // Starts as true, so reading false later proves that the handler ran and ran off the main
    // thread.
    std::atomic<bool> foregroundOnMain{true};
};

TEST_F(PlatformApplicationEventsTest, ActivityStopAndResumeRaiseBackgroundAndForegroundOnTheJavaThread) {
    ASSERT_EQ(AndroidDevice::Get().LifecycleObserverCount(), 1u);
    AndroidDevice::Get().ActivityCreated();
    AndroidDevice::Get().ActivityStopped();
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 0);
    AndroidDevice::Get().ActivityResumed();
    EXPECT_EQ(foreground, 1);
    EXPECT_FALSE(foregroundOnMain);
    AndroidDevice::Get().ActivityStopped();
    AndroidDevice::Get().ActivityDestroyed();
    // Two stops give two background events; destroying the activity adds none.
    EXPECT_EQ(background, 2);
    EXPECT_EQ(foreground, 1);
}

TEST_F(PlatformApplicationEventsTest, TheHiddenObjectTicksEveryFrameAndSurvivesSceneLoads) {
    engine::Object* hidden = events->HiddenObject();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->name, "Orvane.Platform.ApplicationEvents.PlatformApplicationEvents");
    EXPECT_NE(hidden->GetComponent<GameObserver>(), nullptr);

    int ticks = 0;
    auto tick = events->OnApplicationUpdate().Subscribe([&] { ++ticks; });
    engine::Engine::PumpFrames(3);
    EXPECT_EQ(ticks, 3);

    // These references turn false once their object is destroyed, which allows the check after the
    // scene load without touching a dead object.
    engine::ObjRef<engine::Object> kept(hidden);
    engine::ObjRef<engine::Object> sceneObject(engine::Object::Create("scene object"));
    engine::SceneManager::LoadScene("MainMenu");
    engine::Engine::PumpFrames(2);
    EXPECT_FALSE(sceneObject);
    EXPECT_TRUE(kept);
    // Three frames before the load and two after it make five, so the tick missed none.
    EXPECT_EQ(ticks, 5);
}

TEST_F(PlatformApplicationEventsTest, DisposeUnregistersAndTheHiddenObjectIsGoneByTheEndOfTheFrame) {
    engine::ObjRef<engine::Object> hidden(events->HiddenObject());
    // Disposed from a foreign thread: the object goes at the next frame.
    std::thread([&] { events->Dispose(); }).join();
    EXPECT_EQ(AndroidDevice::Get().LifecycleObserverCount(), 0u);
    AndroidDevice::Get().ActivityStopped();
    AndroidDevice::Get().ActivityResumed();
    EXPECT_EQ(background, 0);
    EXPECT_EQ(foreground, 0);
    // Dispose() has stopped the events at once but cannot remove the object from the other thread,
    // so it is still alive until the next frame.
    EXPECT_TRUE(hidden);
    engine::Engine::Tick(1.0f / 60.0f);
    EXPECT_FALSE(hidden);
    events->Dispose();  // twice is harmless
    const auto unregisters = platform::java::JavaVm::Get().CallsTo(platform::java::classes::ApplicationEvents, "unregister");
    EXPECT_EQ(unregisters.size(), 1u);
}

TEST_F(PlatformApplicationEventsTest, ASubscriberFailureDoesNotReachTheJavaSide) {
    LogCapture log;
    auto failing = events->ApplicationEnteredBackground().Subscribe([] { throw std::runtime_error("subscriber broke"); });
    EXPECT_NO_THROW(AndroidDevice::Get().ActivityStopped());
    // The fixture's own subscriber was still served although another one threw.
    EXPECT_EQ(background, 1);
    EXPECT_TRUE(log.Contains("[Platform] A subscriber of ApplicationEnteredBackground failed: subscriber broke"));
}

TEST_F(PlatformApplicationEventsTest, WithoutTheJavaClassConstructionFailsAndLeavesNoObject) {
    // The fixture's instance already exists, so the failure hits only the second construction
    // below.
    platform::java::JavaVm::Get().SetClassLoadFailure(platform::java::classes::ApplicationEvents, true);
    EXPECT_ANY_THROW(PlatformApplicationEvents failing(threading));
    platform::java::JavaVm::Get().SetClassLoadFailure(platform::java::classes::ApplicationEvents, false);
    int named = 0;
    // Adds one for each observer that is not on the fixture's hidden object, meaning one left
    // behind by the failed constructor.
    for (auto* o : engine::FindObjectsOfType<GameObserver>()) named += o->gameObject() != events->HiddenObject();
    EXPECT_EQ(named, 0);
}

TEST_F(PlatformApplicationEventsTest, AFailingUnregisterAtDestructionIsLoggedNotThrown) {
    LogCapture log;
    platform::java::JavaVm::Get().ScriptThrow(platform::java::classes::ApplicationEvents, "unregister",
                                              "java.lang.IllegalStateException", "gone");
    // The destructor disposes and so meets the scripted Java exception. Letting it escape a
    // destructor would end the process, hence the log entry.
    EXPECT_NO_THROW(events.reset());
    ASSERT_EQ(log.Errors().size(), 1u);
    // Searching at position 0 only tests that the line starts with this text; the exception's
    // wording after it is left open.
    EXPECT_EQ(log.Errors()[0].rfind("[Platform] Application events could not be disposed: ", 0), 0u) << log.Errors()[0];
}

TEST_F(PlatformApplicationEventsTest, TextFormCountsTheLifecycleSubscribers) {
    EXPECT_EQ(events->ToString(),
              "ApplicationEvents: ApplicationEnteredForeground.invocationListCount=1, "
              "ApplicationEnteredBackground.invocationListCount=1");
    subscriptions.clear();
    // With no subscribers the count is printed as nothing, not as 0.
    EXPECT_EQ(events->ToString(),
              "ApplicationEvents: ApplicationEnteredForeground.invocationListCount=, "
              "ApplicationEnteredBackground.invocationListCount=");
}

}  // namespace
