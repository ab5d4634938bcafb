/*
 * Drives the app-rating flow against a scripted review service and checks its two outcomes: the
 * review is launched, or the game's store page is opened instead. A test scripts the answers to
 * the request step and the launch step, triggers the flow, pumps engine frames, then reads the
 * launch count, the opened URLs and the log. The review service is shared state, so the fixture
 * resets it before and after its tests.
 */
#include "game/meta/AppRaterManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "platform/java/AndroidDevice.h"
#include "platform/review/ReviewManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using platform::review::ReviewErrorCode;
using platform::review::ReviewService;
using platform::review::ReviewStep;

ReviewStep Step(ReviewErrorCode error, std::optional<bool> successful = std::nullopt, bool hold = false) {
    return ReviewStep{error, successful, hold};
}

class AppRaterManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ReviewService::ResetForTests();
    }
    void TearDown() override {
        ReviewService::ResetForTests();
        EngineFixture::TearDown();
    }

    // The script must be set before the trigger, because the flow runs as a routine over later
    // frames. Six frames are enough for a flow in which no step is held.
    void Run(const platform::review::ReviewScript& script) {
        ReviewService::Get().Script(script);
        rater.TriggerNativeAppRaterFlow();
        engine::Engine::PumpFrames(6);
    }
    static std::string StorePage() {
        return "market://details?id=" + platform::java::AndroidDevice::Get().State().packageName;
    }

    AppRaterManager rater;
};

TEST_F(AppRaterManagerTest, AGrantedRequestLaunchesTheReviewAndOpensNothing) {
    LogCapture log;
    Run({});
    EXPECT_EQ(ReviewService::Get().Launches(), 1);
    EXPECT_TRUE(engine::Application::openedUrls.empty());
    ASSERT_FALSE(log.Infos().empty());
    EXPECT_EQ(log.Infos().front(), "Starting app rater flow");
    EXPECT_TRUE(log.Errors().empty());
}

struct Fallback {
    const char* name;
    ReviewStep request;
    ReviewStep launch;
    // Counts attempts, not successes: a refused launch still gives 1, while a refused request
    // gives 0 because the launch step is never reached.
    int launches;
};

class AppRaterFallback : public AppRaterManagerTest, public ::testing::WithParamInterface<Fallback> {};

TEST_P(AppRaterFallback, AnErrorOpensTheGamesStorePage) {
    LogCapture log;
    Run({GetParam().request, GetParam().launch});
    EXPECT_EQ(ReviewService::Get().Launches(), GetParam().launches);
    EXPECT_EQ(engine::Application::openedUrls, std::vector<std::string>{StorePage()});
    EXPECT_EQ(log.Errors().size(), 1u);  // the refused step's outcome
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppRaterFallback,
    ::testing::Values(Fallback{"RequestRefused", Step(ReviewErrorCode::ApiNotAvailable), {}, 0},
                      Fallback{"LaunchRefused", {}, Step(ReviewErrorCode::InvalidReviewInfo), 1},
                      Fallback{"NoPlayStore", Step(ReviewErrorCode::PlayStoreNotFound), {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppRaterManagerTest, SuccessWithAnErrorCodeIsAWarningAndStillFallsBack) {
    LogCapture log;
    // The two fields contradict each other on purpose. The error code wins over the success flag,
    // so nothing is launched and the store page opens.
    Run({Step(ReviewErrorCode::InternalError, true), {}});
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(ReviewService::Get().Launches(), 0);
    EXPECT_EQ(engine::Application::openedUrls, std::vector<std::string>{StorePage()});
}

TEST_F(AppRaterManagerTest, TheRoutineWaitsForAHeldRequest) {
    // The held request stays unanswered through five frames, so a zero launch count shows that the
    // routine is waiting. CompleteHeld then releases that one request, and the next frames reach
    // the launch.
    ReviewService::Get().Script({Step(ReviewErrorCode::NoError, std::nullopt, true), {}});
    rater.TriggerNativeAppRaterFlow();
    engine::Engine::PumpFrames(5);
    EXPECT_EQ(ReviewService::Get().Launches(), 0);
    EXPECT_EQ(ReviewService::Get().CompleteHeld(), 1);
    engine::Engine::PumpFrames(5);
    EXPECT_EQ(ReviewService::Get().Launches(), 1);
    EXPECT_TRUE(engine::Application::openedUrls.empty());
}

TEST(AppRaterStorePage, IsTheMarketDetailsPageOfThePackage) {
    EXPECT_EQ(AppRaterManager::StorePageUrl(),
              "market://details?id=" + platform::java::AndroidDevice::Get().State().packageName);
}

}  // namespace
