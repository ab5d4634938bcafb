/*
 * Plays a warning event frame by frame on a hand-built HUD and reads back the scales, text alpha
 * and visibility it writes. Init sets the localised text, ResetObj pauses the objectives and shows
 * the container in its starting look, and the updates then fade in, pulse and fade out until one
 * returns true. The event reaches its targets through GameHUD::Instance, so the HUD is wired up
 * before a test calls Init.
 */
#include "game/mission/ShowWarningTextEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/presentation/GameHUD.h"
#include "tests/game/mission/MissionEventScene.h"

namespace {

// The regular HUD's warning: a container, an icon and a localised text.
class ShowWarningTextEventTest : public MissionEventScene {
protected:
    void SetUp() override {
        MissionEventScene::SetUp();
        GameHUD::ResetForTests();
        hud = engine::Object::Create("HUD")->AddComponent<GameHUD>();
        hud->WarningContainer = engine::Object::Create("Warning", hud->transform());
        hud->WarningIconTransform = engine::Object::Create("Icon", hud->transform())->transform();
        engine::Object* text = engine::Object::Create("Text", hud->transform());
        hud->WarningTMP = text->AddComponent<engine::Text>();
        hud->WarningTextLoc = text->AddComponent<Orvane::Localization::LocalizedText>();
        hud->WarningTextTransform = text->transform();
        // Hidden at first, so that a test can see ResetObj turn it on.
        hud->WarningContainer->SetActive(false);
        GameHUD::Instance = hud;
        // The event pauses the objectives through the current mission, and kind records that call
        // in its log.
        MissionManager::CurMission = &kind;
        warning.AppearTime = 0.5f;
        warning.PulseDuration = 0.5f;
        warning.DisappearTime = 0.5f;
        // With no pulse size the text holds scale 1 while waiting, which keeps the frame table
        // simple; the pulse test sets its own size.
        warning.PulseSize = 0.0f;
    }
    void TearDown() override {
        GameHUD::ResetForTests();
        MissionEventScene::TearDown();
    }
    float IconScale() const { return hud->WarningIconTransform->localScale.x; }
    float TextScale() const { return hud->WarningTextTransform->localScale.x; }
    float TextAlpha() const { return hud->WarningTMP->color.a; }

    GameHUD* hud = nullptr;
    ShowWarningTextEvent warning;
};

struct Look {
    float icon, text, alpha;
    bool shown;
};

// In 0.25 s frames: half-way in, in, pulsing (no pulse size), half-way out, gone.
TEST_F(ShowWarningTextEventTest, ZoomsInWaitsAndBlowsUp) {
    warning.Init(0.0f);
    ASSERT_TRUE(warning.ResetObj(0.0f));
    EXPECT_EQ(IconScale(), 4.0f);
    EXPECT_FLOAT_EQ(TextScale(), 0.1f);
    EXPECT_EQ(TextAlpha(), 0.0f);
    EXPECT_TRUE(hud->WarningContainer->activeSelf());
    EXPECT_EQ(kind.log, std::vector<std::string>{"pause objectives"});

    // Each fade lasts 0.5 s, so one frame is half of it. Icon in: 4 + 0.5 * (1 - 4) = 2.5. Text
    // in: 0.1 + 0.5 * (1 - 0.1) = 0.55. On the way out the text heads for 2: 1 + 0.5 * (2 - 1) =
    // 1.5. The last frame hides the container and leaves the half-way values as they were.
    const std::vector<Look> frames = {
        {2.5f, 0.55f, 0.5f, true}, {1.0f, 1.0f, 1.0f, true}, {1.0f, 1.0f, 1.0f, true},
        {1.0f, 1.0f, 1.0f, true},  {2.5f, 1.5f, 0.5f, true}, {2.5f, 1.5f, 0.5f, false},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        const bool finished = Step(warning);
        EXPECT_EQ(finished, i + 1 == frames.size()) << "frame " << i;
        EXPECT_FLOAT_EQ(IconScale(), frames[i].icon) << "frame " << i;
        EXPECT_FLOAT_EQ(TextScale(), frames[i].text) << "frame " << i;
        EXPECT_FLOAT_EQ(TextAlpha(), frames[i].alpha) << "frame " << i;
        EXPECT_EQ(hud->WarningContainer->activeSelf(), frames[i].shown) << "frame " << i;
    }
}

// The pulse swings the text alone, and the fade out starts from the text's last pulse scale.
// Fade times of 0 fade in and out within one frame, and a frame of dt 0 does not stall them.
TEST_F(ShowWarningTextEventTest, ZeroFadeTimesFadeAtOnceEvenAfterAStillFrame) {
    warning.AppearTime = 0.0f;
    warning.DisappearTime = 0.0f;
    warning.Init(0.0f);
    ASSERT_TRUE(warning.ResetObj(0.0f));
    // Here 0 s have passed out of 0 s. Dividing the two gives NaN, which would stay in a running
    // sum, so the next frame has to show that the fade still completes.
    EXPECT_FALSE(warning.FrameUpdate(0.0f));
    EXPECT_FALSE(warning.FrameUpdate(0.25f));
    EXPECT_EQ(warning.curState, ShowWarningTextEvent::State::Waiting);
    // Two frames of 0.25 s use up the PulseDuration of 0.5 s, which zero fade times do not
    // shorten.
    EXPECT_FALSE(Step(warning, 2));
    EXPECT_EQ(warning.curState, ShowWarningTextEvent::State::FadingOut);
    EXPECT_FALSE(warning.FrameUpdate(0.0f));
    EXPECT_TRUE(warning.FrameUpdate(0.25f));
}

TEST_F(ShowWarningTextEventTest, ThePulseScalesTheTextAndTheFadeOutStartsFromIt) {
    warning.PulseSize = 0.1f;
    warning.PulseSpeedPerSec = 2.0f;
    warning.Init(0.0f);
    warning.ResetObj(0.0f);
    // Two frames fade in and the third is 0.25 s of pulse: the angle is 0.25 * 2 = 0.5 and the
    // scale about 1.048. The pulse time counts from the end of the fade in.
    Step(warning, 3);
    EXPECT_FLOAT_EQ(TextScale(), 1.0f + 0.1f * std::sin(0.5f));
    EXPECT_EQ(IconScale(), 1.0f);
    Step(warning);  // the pulse time is over
    const float last = 1.0f + 0.1f * std::sin(1.0f);
    EXPECT_FLOAT_EQ(TextScale(), last);
    // Half-way from the last pulse scale to 2: 1.084 + 0.5 * 0.916 = 1.542. Starting from 1 would
    // give 1.5 and a jump in size.
    Step(warning);
    EXPECT_FLOAT_EQ(TextScale(), last + 0.5f * (2.0f - last));
}

// The two warnings share one HUD text, and its key is written in Init, not in ResetObj, so
// starting the first warning shows the key of the second. Boss Incoming is the default
// WarningMessage, as the fixture sets none.
TEST_F(ShowWarningTextEventTest, TheWarningInitialisedLastSetsTheText) {
    ShowWarningTextEvent other;
    other.WarningMessage = "Horde Incoming";
    warning.Init(0.0f);
    EXPECT_EQ(hud->WarningTextLoc->Key(), "Boss Incoming");
    other.Init(0.0f);
    warning.ResetObj(0.0f);
    EXPECT_EQ(hud->WarningTextLoc->Key(), "Horde Incoming");
}

}  // namespace
