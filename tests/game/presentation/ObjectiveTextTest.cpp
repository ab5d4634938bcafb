/*
 * Drives the objective banner through its states by ticking the engine, and checks position,
 * scale, opacity and text on the way. A new banner pops up in the middle, pulses, moves to the HUD
 * and rests there as Static, while a docked one starts at Static. Hiding it or starting a boss
 * fight fades it to Off. The fixture supplies a mission with a settable clock, a HUD with an
 * objective arrow, and a banner wired by hand.
 */
#include "game/presentation/ObjectiveText.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/ObjectiveArrow.h"
#include "game/presentation/GameHUD.h"
#include "tests/support/EngineFixture.h"

namespace {

// Seconds per tick, kept small so that the scale is sampled often enough to catch each pulse of
// the banner.
constexpr float kFrame = 0.01f;

// A mission whose remaining time is whatever the test last wrote to the field. The banner reaches
// it through MissionManager, where it is the current mission.
class TimedMission : public GameMissionBase {
public:
    float GetSurviveTimeLeft() const override { return timeLeft; }
    float timeLeft = 0.0f;
};

class ObjectiveTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        GameHUD::ResetForTests();
        missions = engine::Object::Create("Missions")->AddComponent<MissionManager>();
        // The manager keeps the address of a fixture member, so TearDown has to reset the manager
        // before the fixture itself goes away.
        missions->CurMission = &mission;
        hud = engine::Object::Create("HUD")->AddComponent<GameHUD>();
        hud->ObjArrow = engine::Object::Create("Arrow")->AddComponent<ObjectiveArrow>();
        hud->Init();

        engine::Object* root = engine::Object::Create("Banner root");
        banner = root->AddComponent<ObjectiveText>();
        engine::Object* container = engine::Object::Create("Banner", root->transform());
        // The place the container has when AwakeInit runs is the docked position the tests expect,
        // y = 8. The centre marker stays at the origin, so y alone tells the two places apart.
        container->transform()->SetPosition(engine::Vector3(0.0f, 8.0f, 0.0f));
        container->AddComponent<engine::Text>();
        banner->LocText = container->AddComponent<Orvane::Localization::LocalizedText>();
        banner->FadeGroup = container->AddComponent<engine::CanvasGroup>();
        banner->ContainerTransform = container->transform();
        banner->CenterPos = engine::Object::Create("Centre", root->transform())->transform();
        // A straight line from 0 to 1, so the move advances evenly and ends exactly on its target.
        banner->MovementCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // Called by hand after the wiring, because the component was added before its text, fade
        // group and transforms existed.
        banner->AwakeInit();
    }
    void TearDown() override {
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        GameHUD::ResetForTests();
        EngineFixture::TearDown();
    }

    // Steps frames until the banner reaches `state`; the seconds it took, or -1 past `limit`.
    float RunUntil(ObjectiveText::State state, float limit) {
        // A banner that is already in the state gives 0 without a tick. Callers assert that the
        // result is at least 0, so a state that is never reached fails the test instead of looping
        // forever.
        float elapsed = 0.0f;
        while (banner->CurState() != state) {
            if (elapsed > limit) return -1.0f;
            engine::Engine::Tick(kFrame);
            elapsed += kFrame;
        }
        return elapsed;
    }

    engine::Vector3 Position() const { return banner->ContainerTransform->position(); }
    float Scale() const { return banner->ContainerTransform->localScale.x; }
    // Looks at the active flag and not at opacity, so a fully faded banner can still count as
    // shown. The boss test depends on this.
    bool Shown() const { return banner->ContainerTransform->gameObject()->activeSelf(); }
    // The text as displayed, with the time filled in. IsBannerActive hands back the text as it was
    // given to ShowText.
    const std::string& Key() const { return banner->LocText->Key(); }

    TimedMission mission;
    MissionManager* missions = nullptr;
    GameHUD* hud = nullptr;
    ObjectiveText* banner = nullptr;
};

TEST_F(ObjectiveTextTest, NewBannerPopsUpPulsesFourTimesAndDocksUnderTheHUD) {
    EXPECT_FALSE(Shown());
    banner->ShowText("Kill the zombies", true, false);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Key(), "Kill the zombies");
    EXPECT_EQ(Position(), engine::Vector3(0.0f, 0.0f, 0.0f));
    engine::Engine::Tick(kFrame);
    EXPECT_GT(Scale(), 3.5f);  // shrinking from the start scale of 4

    ASSERT_GE(RunUntil(ObjectiveText::State::ShowingInMiddle, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(banner->Alpha(), 1.0f);
    EXPECT_EQ(hud->ObjArrow->curState, ObjectiveArrow::State::FadingIn);

    // Counts upward crossings of scale 1.5, not frames above it. Scales of 1.4, 1.6, 1.8, 1.4, 1.6
    // would count as two pulses.
    int pulses = 0;
    bool swollen = false;
    while (banner->CurState() == ObjectiveText::State::ShowingInMiddle) {
        engine::Engine::Tick(kFrame);
        const bool nowSwollen = Scale() > 1.5f;
        if (nowSwollen && !swollen) ++pulses;
        swollen = nowSwollen;
    }
    EXPECT_EQ(pulses, 4);
    EXPECT_EQ(banner->CurState(), ObjectiveText::State::MovingToHUD);
    // The docked flag is still off during the move and turns on with arrival.
    EXPECT_FALSE(banner->MessageBannerDocked);

    ASSERT_GE(RunUntil(ObjectiveText::State::Static, 1.0f), 0.0f);
    EXPECT_TRUE(banner->MessageBannerDocked);
    EXPECT_EQ(Position(), engine::Vector3(0.0f, 8.0f, 0.0f));
    std::string text;
    EXPECT_TRUE(banner->IsBannerActive(text));
    EXPECT_EQ(text, "Kill the zombies");
}

TEST_F(ObjectiveTextTest, DockedBannerShowsAtOnceAndHidingFadesItOut) {
    // With the last flag set the entrance is skipped: the banner is Static, opaque and in its
    // docked place before any tick.
    banner->ShowText("Reach the van", false, true);
    EXPECT_EQ(banner->CurState(), ObjectiveText::State::Static);
    EXPECT_FLOAT_EQ(banner->FadeGroup->alpha, 1.0f);
    EXPECT_EQ(Position(), engine::Vector3(0.0f, 8.0f, 0.0f));

    banner->HideText();
    // Filled beforehand, so the check shows that the call writes to the string even when it
    // returns false.
    std::string text = "stale";
    EXPECT_FALSE(banner->IsBannerActive(text));
    EXPECT_EQ(text, "");
    // If this paused tick counted, the opacity would already be at one half. It must still be
    // full.
    GameManager::SetPaused(true);
    engine::Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(banner->FadeGroup->alpha, 1.0f);  // the fade waits while the game is paused
    GameManager::SetPaused(false);
    engine::Engine::Tick(0.25f);
    // After 0.25 s of running time half the opacity is left, so the whole fade takes 0.5 s. The
    // next equal tick ends it and switches the object off.
    EXPECT_FLOAT_EQ(banner->FadeGroup->alpha, 0.5f);
    EXPECT_TRUE(Shown());
    engine::Engine::Tick(0.25f);
    EXPECT_EQ(banner->CurState(), ObjectiveText::State::Off);
    EXPECT_FALSE(Shown());
}

TEST_F(ObjectiveTextTest, SurviveTokenCountsTheTimeLeftDown) {
    mission.timeLeft = 75.4f;
    banner->ShowText("Survive @ more", false, true);
    // ShowText puts 00:00 in place of the token, and the mission's time appears with the first
    // tick.
    EXPECT_EQ(Key(), "Survive 00:00 more");
    engine::Engine::Tick(kFrame);
    // 75.4 s is cut to 75 whole seconds, one minute and 15. Minutes are padded with a space to two
    // places, hence the double blank. Below, 74.9 gives 1:14, which rules out rounding up, and 605
    // gives 10:05, with the seconds padded by a zero.
    EXPECT_EQ(Key(), "Survive  1:15 more");
    mission.timeLeft = 74.9f;
    engine::Engine::Tick(kFrame);
    EXPECT_EQ(Key(), "Survive  1:14 more");
    mission.timeLeft = 605.0f;
    engine::Engine::Tick(kFrame);
    EXPECT_EQ(Key(), "Survive 10:05 more");
    std::string text;
    banner->IsBannerActive(text);
    EXPECT_EQ(text, "Survive @ more");
}

TEST_F(ObjectiveTextTest, BossFightFadesTheBannerAwayAndBringsItBackDocked) {
    // Without a banner on show the call must leave the state alone and not start a fade.
    banner->ShowHideForBoss(false);  // no banner yet
    EXPECT_EQ(banner->CurState(), ObjectiveText::State::Off);

    banner->ShowText("Find the survivor", true, false);
    // The limit covers the whole entrance, from pop-up through the pulses to docking.
    ASSERT_GE(RunUntil(ObjectiveText::State::Static, 10.0f), 0.0f);
    banner->ShowHideForBoss(false);
    EXPECT_EQ(banner->CurState(), ObjectiveText::State::FadingOutForBoss);
    EXPECT_EQ(hud->ObjArrow->curState, ObjectiveArrow::State::FadingOut);
    ASSERT_GE(RunUntil(ObjectiveText::State::Off, 1.0f), 0.0f);
    EXPECT_TRUE(Shown());  // still active, only transparent
    EXPECT_FALSE(banner->MessageBannerDocked);

    banner->ShowHideForBoss(true);
    // The flag is back on at once, while the banner is still fading in. It returns straight to its
    // docked place and does not repeat the entrance.
    EXPECT_TRUE(banner->MessageBannerDocked);
    EXPECT_EQ(hud->ObjArrow->curState, ObjectiveArrow::State::FadingIn);
    ASSERT_GE(RunUntil(ObjectiveText::State::Static, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(banner->FadeGroup->alpha, 1.0f);
}

}  // namespace
