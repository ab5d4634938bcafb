/*
 * Tests the runner HUD: rank stars that light at shares of the wave, the kill bar beside them, the
 * countdown, and the timer text that formats it. SetEnemyCount turns the mission's percentages
 * into kill counts and star positions; EnemyKilled raises the count, and the engine tick after it
 * lets stars light and sound. The HUD, the game manager and the mission manager keep static state,
 * so the fixture resets it before and after each test. The mission must be current before a wave
 * is set up.
 */
#include "game/presentation/RunnerHUD.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/presentation/GoldContainer.h"
#include "game/presentation/HUDTimerText.h"
#include "game/presentation/ParticleBase.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/presentation/SoundFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class RunnerHUDTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // Statics left by an earlier test would make this HUD look like a second one, so they are
        // reset before anything is built. CurMission is set later, after the reset.
        ResetStatics();
        auto record = std::make_shared<SFXData>();
        record->InternalIdentifier = "StarLit";
        record->AudioData = engine::AudioClip::Create("StarLit", 10.0f);
        sound = Make<SFXManager>("Sound", [&](SFXManager& m) {
            m.SourceContainer = engine::Object::Create("Sources");
            m.SFXList = {record};
        });
        MissionManager::CurMission = &mission;
        hud = MakeHUD();
    }
    void TearDown() override {
        // CurMission points into this fixture, so the statics are reset before the fixture goes
        // away.
        ResetStatics();
        SoundFixture::TearDown();
    }
    static void ResetStatics() {
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        RunnerHUD::ResetForTests();
    }

    template <class T>
    static T* Child(engine::Component* parent, const char* name) {
        return engine::Object::Create(name, parent->transform())->AddComponent<T>();
    }

    // Builds a complete HUD by hand. The widgets and stars are wired before Init, which registers
    // the HUD as the instance that a second one is checked against.
    RunnerHUD* MakeHUD() {
        auto* h = Make<RunnerHUD>("RunnerHUD", [](RunnerHUD& r) { r.ActivateEnemyKillStarSFX = "StarLit"; });
        h->TimerText = Child<engine::Text>(h, "Timer");
        h->ProgressBar = Child<UIProgressBar>(h, "Kill bar");
        h->GoldHUD = Child<GoldContainer>(h, "Gold");
        h->StarsContainerTrans = Child<engine::RectTransform>(h, "Stars");
        // The width of 400 is what star positions are measured against: a share of 0.25 puts a
        // star at x = 100.
        h->StarsContainerTrans->SetSizeDelta({400.0f, 20.0f});
        // The loop variable is a reference to the pointer, so the assignment fills the slot in the
        // Stars array itself.
        for (RunnerStarUI*& star : h->Stars) {
            star = Child<RunnerStarUI>(h->StarsContainerTrans, "Star");
            star->RectTransForPos = star->gameObject()->AddComponent<engine::RectTransform>();
            star->RectTransForScale = star->transform();
            star->IconImage = star->gameObject()->AddComponent<engine::Image>();
            star->ActiveIcon = engine::Sprite::Create("Lit", {0, 0, 8, 8});
            star->InactiveIcon = engine::Sprite::Create("Unlit", {0, 0, 8, 8});
            star->ActivateVFX = Child<ParticleBase>(star, "Sparkle");
            star->ActivateVFX->Parent = star->ActivateVFX->gameObject()->AddComponent<engine::ParticleSystem>();
            // Keeps the particle effect still until the star plays it, so that isPlaying has a
            // meaning in the tests.
            star->ActivateVFX->Parent->main.playOnAwake = false;
        }
        h->Init();
        return h;
    }

    int Sounds() const { return sound->PlayCount(Hash32::Compute("StarLit")); }
    // Reports the whole batch within one frame and then ticks once, so stars passed by the same
    // batch light together. Kill(0) is just a frame without kills.
    void Kill(int count) {
        for (int i = 0; i < count; ++i) hud->EnemyKilled();
        engine::Engine::Tick(0.01f);
    }
    int LitStars() const {
        int lit = 0;
        for (const RunnerStarUI* star : hud->Stars) lit += star->HasBeenActivated ? 1 : 0;
        return lit;
    }

    RunnerMission mission;
    SFXManager* sound = nullptr;
    RunnerHUD* hud = nullptr;
};

TEST_F(RunnerHUDTest, RankStarsLightAtTheirShareOfTheWaveWithOneSoundPerFrame) {
    // Of 40 enemies, 0.25, 0.6 and 1.0 give thresholds of 10, 24 and 40. The same shares of the
    // 400-wide container place the stars at 100, 240 and 400.
    mission.StarRankPercentages = {0.25f, 0.6f, 1.0f};
    hud->SetEnemyCount(40, 0);
    EXPECT_EQ(hud->KillThreshold(0), 10);
    EXPECT_EQ(hud->KillThreshold(1), 24);
    EXPECT_EQ(hud->KillThreshold(2), 40);
    EXPECT_FLOAT_EQ(hud->Stars[0]->RectTransForPos->anchoredPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(hud->Stars[1]->RectTransForPos->anchoredPosition().x, 240.0f);
    EXPECT_FLOAT_EQ(hud->Stars[2]->RectTransForPos->anchoredPosition().x, 400.0f);

    Kill(9);
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_FLOAT_EQ(hud->ProgressBar->CurrentAmount(), 9.0f);
    Kill(1);
    EXPECT_EQ(LitStars(), 1);
    EXPECT_EQ(Sounds(), 1);
    Kill(30);  // 40: the last two light in the same frame
    EXPECT_EQ(LitStars(), 3);
    EXPECT_TRUE(hud->AllStarsActivated());
    EXPECT_EQ(Sounds(), 2);
    // A further frame at the full count must not light or sound anything again.
    Kill(0);
    EXPECT_EQ(Sounds(), 2);
}

TEST_F(RunnerHUDTest, ThresholdsTruncateTowardZeroAndAFullShareNeedsTheWholeWave) {
    struct Case {
        float percentage;
        int enemies;
        int threshold;
    };
    // 0.33 of 10 is 3.3 and gives 3, 0.99 of 10 is 9.9 and gives 9, and 0.5 of 7 is 3.5 and gives
    // 3. A share of 1.0 gives 7 of 7, so one survivor is enough to miss that star.
    for (const Case& c : {Case{0.33f, 10, 3}, Case{0.99f, 10, 9}, Case{1.0f, 7, 7}, Case{0.5f, 7, 3}}) {
        mission.StarRankPercentages = {c.percentage, 0.0f, 0.0f};
        hud->SetEnemyCount(c.enemies, 0);
        EXPECT_EQ(hud->KillThreshold(0), c.threshold) << c.percentage << " of " << c.enemies;
    }
}

TEST_F(RunnerHUDTest, StarsEarnedInEarlierPlaysStartLitAndSilent) {
    mission.StarRankPercentages = {0.25f, 0.6f, 1.0f};
    // The second argument is the number of stars already earned; they light from the first star
    // on, with the lit icon in place and no animation.
    hud->SetEnemyCount(40, 2);
    EXPECT_TRUE(hud->Stars[0]->HasBeenActivated);
    EXPECT_TRUE(hud->Stars[1]->HasBeenActivated);
    EXPECT_EQ(hud->Stars[0]->IconImage->sprite, hud->Stars[0]->ActiveIcon);
    // 30 kills pass the thresholds 10 and 24, but both stars are lit already, so nothing sounds.
    // Ten more reach 40 and light the third with the first sound.
    Kill(30);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_FALSE(hud->Stars[0]->PlayingActivateAnim());
    Kill(10);
    EXPECT_EQ(LitStars(), 3);
    EXPECT_EQ(Sounds(), 1);

    hud->SetEnemyCount(40, 1);  // the wave set up again
    EXPECT_EQ(LitStars(), 1);
    // The kill count starts over with the new wave: 24 lights the second star alone, where a count
    // carried on from 40 would have lit the third as well.
    Kill(24);
    EXPECT_EQ(LitStars(), 2);
    EXPECT_EQ(Sounds(), 2);
}

TEST_F(RunnerHUDTest, ALitStarSwitchesIconAndPlaysItsEffectAFifthIntoItsPop) {
    mission.StarRankPercentages = {0.5f, 0.75f, 1.0f};
    RunnerStarUI* star = hud->Stars[0];
    star->ScaleCurveTime = 1.0f;
    // With a one-second linear curve, the curve's value equals the seconds since the star lit,
    // which makes the switch at a fifth easy to place.
    star->ScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    hud->SetEnemyCount(4, 0);
    Kill(2);  // lights and steps 0.01 s
    EXPECT_TRUE(star->PlayingActivateAnim());
    EXPECT_EQ(star->IconImage->sprite, star->InactiveIcon);
    Frames(18, 0.01f);  // 0.19 s
    EXPECT_EQ(star->IconImage->sprite, star->InactiveIcon);
    EXPECT_FALSE(star->ActivateVFX->Parent->isPlaying());
    // 0.21 s is just past the fifth, so the icon has changed and the effect runs. The scale is 1
    // plus the curve's value, 1.21, on x and leaves z at 1.
    Frames(2, 0.01f);
    EXPECT_EQ(star->IconImage->sprite, star->ActiveIcon);
    EXPECT_TRUE(star->ActivateVFX->Parent->isPlaying());
    EXPECT_NEAR(star->transform()->localScale.x, 1.21f, 1e-3f);
    EXPECT_FLOAT_EQ(star->transform()->localScale.z, 1.0f);
    // 1.21 s in total is beyond the one-second curve, so the pop has ended.
    Frames(100, 0.01f);
    EXPECT_FALSE(star->PlayingActivateAnim());
}

TEST_F(RunnerHUDTest, ZeroThresholdsHideTheStarsButTheBarStillCounts) {
    LogCapture log;
    // The mission's percentages are left at their defaults, for which the HUD logs that all
    // thresholds are zero.
    hud->SetEnemyCount(20, 0);
    EXPECT_TRUE(log.Contains("ALL ENEMY STAR THRESHOLDS ARE ZERO - DISABLING RANK STARS"));
    EXPECT_FALSE(hud->StarsActive());
    for (const RunnerStarUI* star : hud->Stars) EXPECT_FALSE(star->gameObject()->activeSelf());
    Kill(5);
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FLOAT_EQ(hud->ProgressBar->CurrentAmount(), 5.0f);
    EXPECT_FLOAT_EQ(hud->ProgressBar->GoalAmount(), 20.0f);
}

TEST_F(RunnerHUDTest, OutsideARunnerMissionOnlyTheBarIsSetUp) {
    GameMissionBase survival;
    // The current mission is now a plain GameMissionBase, which has no star percentages to offer.
    // The HUD logs this, switches the stars off and still gives the bar its goal.
    MissionManager::CurMission = &survival;
    LogCapture log;
    hud->SetEnemyCount(12, 0);
    EXPECT_TRUE(log.Contains("The Runner HUD is trying to be used in a non runner mission!"));
    EXPECT_FALSE(hud->StarsActive());
    EXPECT_FLOAT_EQ(hud->ProgressBar->GoalAmount(), 12.0f);
}

TEST_F(RunnerHUDTest, TheCountdownFloorsAtZeroAndFreezesWhilePaused) {
    hud->SetupTimer(61.5f);
    // Seconds are cut, not rounded: 61.5 shows as 1:01, 60.9 as 1:00 and 59.9 as 0:59. The leading
    // space pads the minutes to two characters.
    EXPECT_EQ(hud->TimerText->text, " 1:01");
    GameManager::SetPaused(true);
    // A full second of paused frames must take nothing off the remaining time.
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(hud->TimeRemaining(), 61.5f);
    GameManager::SetPaused(false);
    Frames(6, 0.1f);  // 60.9 s left
    EXPECT_EQ(hud->TimerText->text, " 1:00");
    Frames(1, 1.0f);
    EXPECT_EQ(hud->TimerText->text, " 0:59");
    // 70 s is more than the 59.9 left, so the time must stop at zero and not go negative.
    Frames(70, 1.0f);
    EXPECT_FLOAT_EQ(hud->TimeRemaining(), 0.0f);
    EXPECT_EQ(hud->TimerText->text, " 0:00");
}

TEST_F(RunnerHUDTest, ASecondHUDWarnsAndTheFirstStays) {
    LogCapture log;
    auto* second = Make<RunnerHUD>("Second");
    second->Init();
    EXPECT_TRUE(log.Contains("RunnerHUD has already been initialized!"));
    // Both the HUD's own instance and the game manager's reference must keep pointing at the first
    // HUD.
    EXPECT_EQ(RunnerHUD::Instance.Get(), hud);
    EXPECT_EQ(GameManager::HUDBaseInstance.Get(), hud);
}

class HUDTimerTextTest : public EngineFixture {};

TEST_F(HUDTimerTextTest, DrawsMinutesAndSecondsAndWritesTheLabelOnlyOnChange) {
    struct Case {
        float seconds;
        const char* shown;
    };
    HUDTimerText timer;
    for (const Case& c : {Case{0.0f, " 0:00"}, Case{59.9f, " 0:59"}, Case{65.0f, " 1:05"}, Case{605.0f, "10:05"},
                          Case{-3.0f, " 0:00"}}) {
        // A null label is allowed: the text is still worked out and can be read through Shown. 605
        // s is ten minutes and five seconds, and a negative time shows as zero.
        timer.Draw(c.seconds, nullptr);
        EXPECT_EQ(timer.Shown(), c.shown) << c.seconds;
    }
    auto* label = engine::Object::Create("Timer")->AddComponent<engine::Text>();
    timer.Draw(5.0f, label);
    EXPECT_EQ(label->text, " 0:05");
    // Text planted from outside reveals whether Draw writes. 5.5 falls in the same whole second as
    // 5.0, so the label is left alone until Invalidate makes the next Draw write again.
    label->text = "kept";
    timer.Draw(5.5f, label);
    EXPECT_EQ(label->text, "kept");
    timer.Invalidate();
    timer.Draw(5.5f, label);
    EXPECT_EQ(label->text, " 0:05");
}

}  // namespace
