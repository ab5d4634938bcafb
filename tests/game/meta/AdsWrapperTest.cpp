/*
 * Runs the rewarded ad wrapper against a scripted ads SDK, one frame at a time. Starting sets up
 * the SDK, asks for a first load and then runs the continuation; SDK events later drive retries,
 * rewards and reloads. Failed loads are retried after a growing delay, while failed displays
 * reload immediately up to a limit. A reward runs the waiting action and also counts towards the
 * WatchAd task, which is reported to the game server. Scripts have to be in place before the frame
 * in which the SDK answers.
 */
#include "game/meta/AdsWrapper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"
#include "game/ui/MenuManager.h"
#include "platform/ads/AdsSdk.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::ads::AdsSdk;
using platform::ads::ErrorCode;
using platform::ads::LoadAnswer;
using platform::ads::ShowAnswer;

// The expected log texts below spell this id out, so changing it means changing them too.
constexpr const char* Unit = "0a1b2c3d4e5f6a7b";

class AdsWrapperTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        Orvane::Platform::DeploymentConfig config;
        config.Set("ads.sdk_key", "test-sdk-key");
        config.Set("ads.rewarded_ad_unit_id", Unit);
        Orvane::Platform::DeploymentConfig::SetForTests(config);
        Reset();
        App::SetGameState(App::GameState::Game);  // no menu badge refresh
    }
    void TearDown() override {
        Reset();
        Orvane::Platform::DeploymentConfig::ResetForTests();
        GameServerFixture::TearDown();
    }
    // Wrapper, SDK, tasks and menu all keep static state. It is wiped before each test as well as
    // after, so a test does not depend on what ran earlier in the process.
    static void Reset() {
        AdsWrapper::ResetForTests();
        AdsSdk::ResetForTests();
        Tasks::ResetForTests();
        App::TaskConfig.reset();
        MenuManager::ResetForTests();
    }

    // Starts the wrapper and lets the SDK answer the start and the first load.
    AdsWrapper* Started() {
        AdsWrapper* ads = AdsWrapper::Instance();
        ads->Initialize([this] { ++initialized; });
        engine::Engine::PumpFrames(2);
        return ads;
    }
    // Counts the loads asked for, filled or not. It is static so that it can be passed to the
    // clock as a plain function pointer.
    static int Loads() { return static_cast<int>(AdsSdk::Get().Calls().Count("LoadRewardedAd")); }
    // Queues n failing answers, which are used up one per load; after the last of them, loads fill
    // again.
    static void FailLoads(int n) {
        AdsSdk::Get().Script([n](platform::ads::AdsScript& s) {
            for (int i = 0; i < n; ++i) s.loads.push_back(LoadAnswer::Fail(ErrorCode::NoFill, "No fill"));
        });
    }

    // A catalogue with one daily WatchAd task, set up with no progress.
    std::shared_ptr<ActiveTask> WatchAdTask() {
        auto catalogue = std::make_shared<Tasks>();
        auto task = std::make_shared<Task>();
        task->taskGUID = "watch-ad";
        task->TaskTypeInt = protos::Daily;
        task->SpecificTask = protos::WatchAd;
        task->SpecificTaskInt = protos::WatchAd;
        task->Goal = 3;
        catalogue->Dailies.push_back(task);
        catalogue->SetupTasks();
        App::TaskConfig = catalogue;
        return Tasks::AllClientTasks->at("watch-ad");
    }

    // A count and not a flag, so that a continuation run twice would be noticed.
    int initialized = 0;
};

TEST_F(AdsWrapperTest, StartSetsTheSdkUpLoadsAndThenContinues) {
    LogCapture log;
    AdsWrapper* ads = Started();
    const auto& calls = AdsSdk::Get().Calls();
    EXPECT_EQ(AdsSdk::Get().SdkKey(), "test-sdk-key");
    EXPECT_TRUE(AdsSdk::Get().VerboseLogging());
    EXPECT_EQ(calls.Count("InitializeSdk"), 1u);
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(ads->IsRewardedAdReady());
    ASSERT_FALSE(log.Infos().empty());
    // Searching backwards from position 0 can match only at the start, so this tests that the line
    // begins with the tag.
    EXPECT_EQ(log.Infos().front().rfind("[Ads]", 0), 0u);

    ads->SetUserId("player-7");
    EXPECT_EQ(AdsSdk::Get().UserId(), "player-7");
}

TEST_F(AdsWrapperTest, ContinuationWaitsForTheSdk) {
    // Set before Initialize, so the SDK stays silent; five frames must then bring neither the
    // continuation nor a load.
    AdsSdk::Get().Script([](platform::ads::AdsScript& s) { s.answerInit = false; });
    AdsWrapper::Instance()->Initialize([this] { ++initialized; });
    engine::Engine::PumpFrames(5);
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(Loads(), 0);
    AdsSdk::Get().CompleteInitialization();
    engine::Engine::PumpFrames(1);
    EXPECT_EQ(initialized, 1);
}

TEST(AdsWrapperDelay, BacksOffByPowersOfTwoUpToSixtyFour) {
    // The wait is 2 to the power of the attempt, counted from 1, and stops growing at attempt 6:
    // attempt 5 gives 32, attempt 6 gives 64, and so does attempt 8.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 1; attempt <= 8; ++attempt)
        EXPECT_DOUBLE_EQ(AdsWrapper::LoadRetryDelay(attempt), expected[attempt - 1]) << attempt;
}

// Frame time summed from the frame of the latest load failure (the wait counts that frame's step)
// to the frame that asks for the next load, in steps of 0.5 s.
class LoadFailureClock {
public:
    // Subscribes on construction, so it must exist before the failure it is to time. The handler
    // writes to this object through its captured pointer.
    LoadFailureClock()
        : subscription(AdsSdk::Get().OnRewardedAdLoadFailedEvent.Subscribe(
              [this](const std::string&, const platform::ads::ErrorInfo&) { failedAt = engine::Time::frameCount; })) {}

    // A failure in frame 10 and a new load in frame 13 give (13 - 10 + 1) * 0.5 = 2 seconds. The
    // limit of 400 frames is 200 seconds, well past the longest wait of 64, so a retry that never
    // comes fails the test and does not hang it.
    double UntilNextLoad(int loadsBefore, int (*countLoads)()) const {
        for (int frames = 0; frames < 400 && countLoads() == loadsBefore; ++frames) engine::Engine::PumpFrames(1, 0.5f);
        return (engine::Time::frameCount - failedAt + 1) * 0.5;
    }

private:
    int32_t failedAt = 0;
    engine::Subscription subscription;
};

TEST_F(AdsWrapperTest, FailedLoadsRetryAfterTheCappedBackOffAndASuccessResetsIt) {
    // Loads one to seven fail and the eighth fills, which takes the delay past its cap and then
    // shows the reset.
    FailLoads(7);
    LogCapture log;
    AdsWrapper* ads = AdsWrapper::Instance();
    ads->Initialize({});
    // Created after Initialize but before any frame is pumped, so the first failure is not missed.
    LoadFailureClock clock;
    engine::Engine::PumpFrames(2, 0.5f);  // start, first load fails
    ASSERT_TRUE(log.Contains("[Ads] Rewarded ad load failed : 0a1b2c3d4e5f6a7b. Error code: NoFill, message: No fill"));

    std::vector<double> waits;
    // Each round waits for the retry of the previous failure and then gives that load a frame to
    // be answered; the answer of the last round is the successful one.
    for (int i = 0; i < 7; ++i) {
        waits.push_back(clock.UntilNextLoad(Loads(), Loads));
        engine::Engine::PumpFrames(1, 0.5f);  // the answer of that load
    }
    EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_EQ(ads->loadAdRetryAttempt, 0);  // the eighth load filled

    // After the success a new failure is attempt 1 again, so the wait is 2 seconds and not another
    // 64.
    FailLoads(1);
    ads->LoadRewardedAd();
    engine::Engine::PumpFrames(1, 0.5f);
    EXPECT_EQ(ads->loadAdRetryAttempt, 1);
    EXPECT_EQ(clock.UntilNextLoad(Loads(), Loads), 2);
}

TEST_F(AdsWrapperTest, AReloadIsNotAskedForOnceTheWrapperHasGone) {
    FailLoads(1);
    Started();
    const int loads = Loads();
    // A retry is due 2 seconds after the failed first load. The wrapper is dropped before that,
    // and the 5 seconds pumped next are long enough for a surviving retry to show up.
    AdsWrapper::ResetForTests();
    engine::Engine::PumpFrames(10, 0.5f);
    EXPECT_EQ(Loads(), loads);
}

TEST_F(AdsWrapperTest, RewardRunsThePendingActionOnceAndCountsOneWatchedAd) {
    auto task = WatchAdTask();
    AdsWrapper* ads = Started();
    int first = 0, second = 0;
    ads->ShowRewardedAd([&] { ++first; });
    // There is room for one pending action: the second call replaces the first, so the single
    // reward runs only the second and counts one ad.
    ads->ShowRewardedAd([&] { ++second; });  // the first show fails: the ad is in use
    engine::Engine::PumpFrames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(task->Qty, 1);
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.tasks.updateTask"});
    EXPECT_EQ(server->sent[0].As<protos::ProtoTask>().task(), protos::WatchAd);
    EXPECT_EQ(server->sent[0].As<protos::ProtoTask>().count(), 1);
}

TEST_F(AdsWrapperTest, RewardWithoutAPendingActionStillCountsAndTheActionRunsOnlyOnce) {
    auto task = WatchAdTask();
    AdsWrapper* ads = Started();
    int rewarded = 0;
    ads->ShowRewardedAd([&] { ++rewarded; });
    engine::Engine::PumpFrames(3);  // reward, hidden, the next ad loads
    ASSERT_TRUE(ads->IsRewardedAdReady());
    // Goes past the wrapper, so the reward arrives with no action waiting. The task still rises to
    // 2, while the first action, already used, must not run again.
    AdsSdk::Get().ShowRewardedAd(Unit);  // shown by someone else: no action waits
    engine::Engine::PumpFrames(3);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(task->Qty, 2);
}

TEST_F(AdsWrapperTest, RewardLogsTheUnitAmountLabelAndAdInfo) {
    AdsWrapper* ads = Started();
    // Starts after the wrapper is up, and the empty action below shows that a reward needs no
    // callback to be logged.
    LogCapture log;
    ads->ShowRewardedAd({});
    engine::Engine::PumpFrames(3);
    EXPECT_TRUE(log.Contains(
        "[Ads] Rewarded ad received reward : 0a1b2c3d4e5f6a7b. Reward: 1 coins. Ad Info: [AdInfo adUnitIdentifier: "
        "0a1b2c3d4e5f6a7b, networkName: TestNetwork, placement: , revenue: 0.01]. Waterfall: [Waterfall: name = "
        "Default, testName = control, latency = 120ms]"));
    EXPECT_TRUE(log.Contains("[Ads] Rewarded ad hidden : 0a1b2c3d4e5f6a7b."));
    EXPECT_TRUE(log.Contains("[Ads] Rewarded ad displayed : 0a1b2c3d4e5f6a7b."));
}

TEST_F(AdsWrapperTest, DisplayFailuresReloadAtMostThreeTimesUntilADisplaySucceeds) {
    AdsWrapper* ads = Started();
    AdsSdk::Get().Script([](platform::ads::AdsScript& s) { s.show = ShowAnswer::FailToDisplay; });
    int rewarded = 0;
    // Each round shows once and pumps two frames, for the display failure and for the load it may
    // trigger.
    auto failShows = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ads->ShowRewardedAd([&] { ++rewarded; });
            engine::Engine::PumpFrames(2);
        }
    };
    const int before = Loads();
    LogCapture log;
    failShows(4);
    // Four failures ask for only three reloads; the fourth finds the counter at 3, asks for
    // nothing and leaves the counter there.
    EXPECT_EQ(Loads() - before, 3);
    EXPECT_EQ(ads->showAdRetryAttempt, 3);
    EXPECT_TRUE(log.Contains(
        "[Ads] Rewarded ad failed to display : 0a1b2c3d4e5f6a7b. Ad Info: [AdInfo adUnitIdentifier: 0a1b2c3d4e5f6a7b, "
        "networkName: TestNetwork, placement: , revenue: 0.01]. Waterfall: [Waterfall: name = Default, testName = "
        "control, latency = 120ms]. Error code: InternalError, message: Display failed"));

    // A display that works, then three more reloads are allowed.
    AdsSdk::Get().Script([](platform::ads::AdsScript& s) { s.show = ShowAnswer::DisplayHide; });
    // The fourth failure asked for no reload, so an ad has to be loaded by hand before one can be
    // shown.
    ads->LoadRewardedAd();
    engine::Engine::PumpFrames(1);
    ads->ShowRewardedAd({});
    engine::Engine::PumpFrames(3);
    EXPECT_EQ(ads->showAdRetryAttempt, 0);
    AdsSdk::Get().Script([](platform::ads::AdsScript& s) { s.show = ShowAnswer::FailToDisplay; });
    // Taken after the successful show, whose own follow-up load must not count towards the three.
    const int afterDisplay = Loads();
    failShows(4);
    EXPECT_EQ(Loads() - afterDisplay, 3);
    // None of the eight failed shows may run its action.
    EXPECT_EQ(rewarded, 0);
}

}  // namespace
