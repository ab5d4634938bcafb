/*
 * Checks the rewarded-ad flow of AdsSdk: initialise, load, show, and the events each step raises.
 * The fixture turns each event into one line of text in a single list, so tests compare kind,
 * content and order together. Events reach that list when the main thread drains, which is why
 * tests call the SDK, then Drained, then compare. A script set beforehand picks the answers or
 * holds them until the test completes them by hand.
 */
#include "platform/ads/AdsSdk.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/async/MainThread.h"

namespace {

using namespace platform::ads;

// The expected texts below spell this id out, so they must change together with it.
constexpr const char* kUnit = "3f9a1c7e5b2d4a60";

// Every callback the SDK raised, in order, and whether it ran on the main thread.
class AdsSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        AdsSdk::ResetForTests();
        auto& sdk = AdsSdk::Get();
        // The handlers capture the fixture, so their subscriptions are kept in subs, whose life is
        // tied to it.
        subs.push_back(sdk.OnSdkInitializedEvent.Subscribe([this](const SdkConfiguration& c) {
            Note(std::string("initialized:") + (c.IsSuccessfullyInitialized ? "ok" : "failed"));
        }));
        subs.push_back(sdk.OnRewardedAdLoadedEvent.Subscribe(
            [this](const std::string& unit, const AdInfo& info) { Note("loaded:" + unit + ":" + info.NetworkName); }));
        subs.push_back(sdk.OnRewardedAdLoadFailedEvent.Subscribe([this](const std::string& unit, const ErrorInfo& e) {
            Note("loadFailed:" + unit + ":" + ErrorCodeName(e.Code) + ":" + e.Message);
        }));
        subs.push_back(sdk.OnRewardedAdDisplayedEvent.Subscribe(
            [this](const std::string& unit, const AdInfo&) { Note("displayed:" + unit); }));
        subs.push_back(sdk.OnRewardedAdDisplayFailedEvent.Subscribe(
            [this](const std::string& unit, const ErrorInfo& e, const AdInfo&) {
                Note("displayFailed:" + unit + ":" + ErrorCodeName(e.Code));
            }));
        subs.push_back(sdk.OnRewardedAdHiddenEvent.Subscribe(
            [this](const std::string& unit, const AdInfo&) { Note("hidden:" + unit); }));
        subs.push_back(sdk.OnRewardedAdReceivedRewardEvent.Subscribe(
            [this](const std::string& unit, const Reward& r, const AdInfo&) {
                Note("reward:" + unit + ":" + std::to_string(r.Amount) + " " + r.Label);
            }));
    }
    void TearDown() override {
        // Subscriptions end before the resets, so nothing raised during them can write into this
        // fixture.
        subs.clear();
        AdsSdk::ResetForTests();
        engine::MainThread::ResetForTests();
    }
    void Note(std::string what) {
        // Once set, the flag stays set, so a single callback on the wrong thread is enough to fail
        // a later check.
        if (!engine::MainThread::IsMainThread()) offMain = true;
        seen.push_back(std::move(what));
    }
    std::vector<std::string> Drained() {
        engine::MainThread::Drain();
        // Hands over the list and leaves it empty, so each call returns just the lines noted since
        // the last one. Tests also call it without using the result, to discard events they do not
        // compare.
        return std::exchange(seen, {});
    }
    void StartSdk() {
        AdsSdk::Get().InitializeSdk();
        // Initialisation completes in the drain and not in the call above; the line it notes is
        // then discarded.
        engine::MainThread::Drain();
        seen.clear();
    }

    std::vector<engine::Subscription> subs;
    std::vector<std::string> seen;
    bool offMain = false;
};

TEST_F(AdsSdkTest, InitializationIsReportedOnceAtTheNextDrain) {
    auto& sdk = AdsSdk::Get();
    sdk.SetSdkKey("Qh3Lmv9Xr2Tn8Bw4");
    sdk.SetVerboseLogging(true);
    sdk.InitializeSdk();
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Drained(), std::vector<std::string>{"initialized:ok"});
    EXPECT_TRUE(sdk.IsInitialized());

    // A repeated call is logged but raises no second event.
    sdk.InitializeSdk();
    EXPECT_TRUE(Drained().empty());
    EXPECT_EQ(sdk.Calls().All(), (std::vector<std::string>{"SetSdkKey(Qh3Lmv9Xr2Tn8Bw4)", "SetVerboseLogging(True)",
                                                            "InitializeSdk()", "InitializeSdk()"}));
}

TEST_F(AdsSdkTest, HeldInitializationWaitsForTheTest) {
    AdsSdk::Get().Script([](AdsScript& s) { s.answerInit = false; });
    AdsSdk::Get().InitializeSdk();
    EXPECT_TRUE(Drained().empty());
    AdsSdk::Get().CompleteInitialization();
    EXPECT_EQ(Drained(), std::vector<std::string>{"initialized:ok"});
}

TEST_F(AdsSdkTest, SetUserIdIsKeptUnchanged) {
    AdsSdk::Get().SetUserId("player-0042");
    EXPECT_EQ(AdsSdk::Get().UserId(), "player-0042");
    EXPECT_EQ(AdsSdk::Get().Calls().Of("SetUserId"), std::vector<std::string>{"SetUserId(player-0042)"});
}

TEST_F(AdsSdkTest, LoadsFollowTheScriptThenFill) {
    StartSdk();
    AdsSdk::Get().Script([](AdsScript& s) {
        // Answers are used up in order, one per load. The third load finds none left and gets the
        // default, a fill from TestNetwork.
        s.loads = {LoadAnswer::Fail(ErrorCode::NoFill, "No ad to show"),
                   LoadAnswer::Fail(ErrorCode::NetworkTimeout, "Timed out")};
    });
    auto& sdk = AdsSdk::Get();
    for (int i = 0; i < 3; ++i) sdk.LoadRewardedAd(kUnit);
    EXPECT_FALSE(sdk.IsRewardedAdReady("another-unit"));
    EXPECT_EQ(Drained(), (std::vector<std::string>{"loadFailed:3f9a1c7e5b2d4a60:NoFill:No ad to show",
                                                    "loadFailed:3f9a1c7e5b2d4a60:NetworkTimeout:Timed out",
                                                    "loaded:3f9a1c7e5b2d4a60:TestNetwork"}));
    EXPECT_TRUE(sdk.IsRewardedAdReady(kUnit));
    EXPECT_EQ(sdk.Calls().Count("LoadRewardedAd"), 3u);
}

TEST_F(AdsSdkTest, LoadBeforeInitializationFails) {
    // The refusal arrives as a load-failed event through the drain, like a scripted failure.
    AdsSdk::Get().LoadRewardedAd(kUnit);
    EXPECT_EQ(Drained(), std::vector<std::string>{"loadFailed:3f9a1c7e5b2d4a60:SdkNotInitialized:SDK not initialized"});
    EXPECT_FALSE(AdsSdk::Get().IsRewardedAdReady(kUnit));
}

TEST_F(AdsSdkTest, ShowRunsDisplayRewardAndHiddenAndUsesTheAdUp) {
    StartSdk();
    auto& sdk = AdsSdk::Get();
    sdk.Script([](AdsScript& s) { s.reward = {"gems", 5}; });
    sdk.LoadRewardedAd(kUnit);
    Drained();
    sdk.ShowRewardedAd(kUnit);
    // The ad is spent by the call itself, before the drain delivers the show's events.
    EXPECT_FALSE(sdk.IsRewardedAdReady(kUnit));
    EXPECT_EQ(Drained(), (std::vector<std::string>{"displayed:3f9a1c7e5b2d4a60", "reward:3f9a1c7e5b2d4a60:5 gems",
                                                    "hidden:3f9a1c7e5b2d4a60"}));
    // The ad was used up: a second show without a load fails.
    sdk.ShowRewardedAd(kUnit);
    EXPECT_EQ(Drained(), std::vector<std::string>{"displayFailed:3f9a1c7e5b2d4a60:AdNotReady"});
}

// One row of the show table. The name becomes the suffix of the generated test's name, so
// GoogleTest needs it to be unique and free of spaces and punctuation.
struct ShowCase {
    const char* name;
    ShowAnswer answer;
    std::vector<std::string> expected;
};

class AdsShowCases : public AdsSdkTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdsShowCases, ScriptedShowOutcome) {
    StartSdk();
    AdsSdk::Get().Script([](AdsScript& s) { s.show = GetParam().answer; });
    AdsSdk::Get().LoadRewardedAd(kUnit);
    Drained();
    AdsSdk::Get().ShowRewardedAd(kUnit);
    EXPECT_EQ(Drained(), GetParam().expected);
}

// Hold stops after the displayed line because the ad stays on screen. The full run with a reward
// is what an unscripted show does, and ShowRunsDisplayRewardAndHiddenAndUsesTheAdUp covers it.
INSTANTIATE_TEST_SUITE_P(Table, AdsShowCases, ::testing::Values(
    ShowCase{"DisplayHide", ShowAnswer::DisplayHide, {"displayed:3f9a1c7e5b2d4a60", "hidden:3f9a1c7e5b2d4a60"}},
    ShowCase{"FailToDisplay", ShowAnswer::FailToDisplay, {"displayFailed:3f9a1c7e5b2d4a60:InternalError"}},
    ShowCase{"Hold", ShowAnswer::Hold, {"displayed:3f9a1c7e5b2d4a60"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsSdkTest, HeldLoadAndShowFinishOnRequest) {
    StartSdk();
    auto& sdk = AdsSdk::Get();
    sdk.Script([](AdsScript& s) {
        s.loads = {LoadAnswer::Held()};
        s.show = ShowAnswer::Hold;
    });
    sdk.LoadRewardedAd(kUnit);
    EXPECT_TRUE(Drained().empty());
    // A held load belongs to its unit, so finishing one for a different unit is refused and leaves
    // the held load waiting.
    EXPECT_FALSE(sdk.FinishLoad("another-unit", LoadAnswer::Fill()));
    EXPECT_TRUE(sdk.FinishLoad(kUnit, LoadAnswer::Fill()));
    EXPECT_EQ(Drained(), std::vector<std::string>{"loaded:3f9a1c7e5b2d4a60:TestNetwork"});

    sdk.ShowRewardedAd(kUnit);
    Drained();
    sdk.ShowRewardedAd(kUnit);  // nothing loaded and one already on screen
    // Both reasons to fail apply here, and the ad on screen wins over the lack of a loaded one:
    // the code is AdAlreadyShowing, not AdNotReady.
    EXPECT_EQ(Drained(), std::vector<std::string>{"displayFailed:3f9a1c7e5b2d4a60:AdAlreadyShowing"});
    // The held show has already raised its displayed event, so finishing adds only the reward and
    // hidden lines. After that no show is pending, and a second finish is refused.
    EXPECT_TRUE(sdk.FinishShow(ShowAnswer::DisplayRewardHide));
    EXPECT_FALSE(sdk.FinishShow(ShowAnswer::DisplayRewardHide));
    EXPECT_EQ(Drained(), (std::vector<std::string>{"reward:3f9a1c7e5b2d4a60:1 coins", "hidden:3f9a1c7e5b2d4a60"}));
}

TEST_F(AdsSdkTest, CallsFromAnotherThreadAreAnsweredOnTheMainThread) {
    StartSdk();
    // The show follows the load with no drain between them, so the ad must count as loaded before
    // its event is delivered. The join makes both calls complete before the list is read; the four
    // lines are then loaded, displayed, reward and hidden.
    std::thread([] {
        AdsSdk::Get().LoadRewardedAd(kUnit);
        AdsSdk::Get().ShowRewardedAd(kUnit);
    }).join();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Drained().size(), 4u);
    EXPECT_FALSE(offMain);
}

// Works on plain values and needs no fixture. The number 99 stands outside the named codes and
// reads as Unknown, and the empty braces leave the waterfall at its defaults, which supply the
// name, test name and latency in the last text.
TEST(AdsSdkTexts, ErrorCodeNamesAndInfoTexts) {
    EXPECT_STREQ(ErrorCodeName(ErrorCode::NoFill), "NoFill");
    EXPECT_STREQ(ErrorCodeName(static_cast<ErrorCode>(99)), "Unknown");
    AdInfo info{"unit", "Net", "store", 0.5, {}};
    EXPECT_EQ(info.ToString(), "[AdInfo adUnitIdentifier: unit, networkName: Net, placement: store, revenue: 0.5]");
    EXPECT_EQ(info.Waterfall.ToString(), "[Waterfall: name = Default, testName = control, latency = 120ms]");
}

}  // namespace
