/*
 * Drives the defense mission's HUD and its result stars through the engine loop and compares
 * clock, bar, scales and icons with values worked out by hand. DefenseHUDTest wires one HUD with
 * its stars, calls Init and then advances time with Frames, so the components update as they do in
 * play. Widgets must be in place before Init, and the static registrations are reset around each
 * test because a HUD that finds another one registered only warns. DefenseStarPlacementTest uses a
 * fuller mission scene, since placing a star on the HUD needs both cameras.
 */
#include "game/presentation/DefenseHUD.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/ParticleBase.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/presentation/MissionSceneFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using State = DefenseStarUI::State;

class DefenseHUDTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must come before Init below: with an instance left over from another test, this HUD
        // would not become the registered one.
        ResetStatics();
        hud = engine::Object::Create("DefenseHUD")->AddComponent<DefenseHUD>();
        hud->TimerText = Child<engine::Text>(hud, "Timer");
        hud->ProgressBar = Child<UIProgressBar>(hud, "Bar");
        for (DefenseStarUI*& star : hud->ProgressStars) star = MakeStar();
        hud->Init();
    }
    void TearDown() override {
        ResetStatics();
        EngineFixture::TearDown();
    }
    static void ResetStatics() {
        GameManager::ResetForTests();
        MapManager::ResetForTests();
        DefenseHUD::ResetForTests();
    }

    template <class T>
    static T* Child(engine::Component* parent, const char* name) {
        return engine::Object::Create(name, parent->transform())->AddComponent<T>();
    }

    DefenseStarUI* MakeStar() {
        auto* star = Child<DefenseStarUI>(hud, "Star");
        star->IconComplete = Child<engine::Image>(star, "Complete");
        star->IconIncomplete = Child<engine::Image>(star, "Incomplete");
        star->Text = Child<engine::Text>(star, "Label");
        star->ActivatedVFX = Child<ParticleBase>(star, "Burst");
        auto* particles = star->ActivatedVFX->gameObject()->AddComponent<engine::ParticleSystem>();
        // With automatic play and steady emission off, the only particles a test can count are
        // those of the star's own burst.
        particles->main.playOnAwake = false;
        particles->emission.enabled = false;
        star->ActivatedVFX->Parent = particles;
        return star;
    }

    static void Frames(int count, float dt) {
        // Ticks the whole engine, so a component that has disabled itself gets no update, just as
        // in the game.
        for (int i = 0; i < count; ++i) engine::Engine::Tick(dt);
    }
    static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }

    DefenseHUD* hud = nullptr;
};

TEST_F(DefenseHUDTest, TheClockCountsUpWhileTheBarStopsAtTheMissionLength) {
    hud->SetupTimer(10.0f);
    EXPECT_EQ(hud->TimerText->text, " 0:00");
    EXPECT_FLOAT_EQ(hud->ProgressBar->GoalAmount(), 10.0f);
    // Twelve seconds against a mission length of ten: the clock runs on to 12 while the bar is
    // held at its goal of 10.
    Frames(12, 1.0f);
    EXPECT_EQ(hud->TimerText->text, " 0:12");
    EXPECT_FLOAT_EQ(hud->ProgressBar->CurrentAmount(), 10.0f);

    GameManager::SetPaused(true);
    Frames(5, 1.0f);
    // Five seconds pass while paused and none of them is counted.
    EXPECT_FLOAT_EQ(hud->TimeElapsed(), 12.0f);
    hud->TimerText->text = "modal";  // a modal drew over the label
    GameManager::SetPaused(false);
    // The time becomes 12.25 s, still second 12, so a redraw on a changed second would leave
    // "modal" standing. Only a full redraw on leaving the pause restores the label.
    Frames(1, 0.25f);
    EXPECT_EQ(hud->TimerText->text, " 0:12");  // the whole clock is redrawn after the pause
}

TEST_F(DefenseHUDTest, ACompleteResultStarGrowsInThenShrinksFromTwoToOneWithItsBurst) {
    DefenseStarUI* star = hud->ProgressStars[1];
    star->Init(engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_FALSE(Shown(star->IconComplete));
    EXPECT_FALSE(Shown(star->IconIncomplete));
    EXPECT_FALSE(star->enabled());
    star->ActivateStar(true, 0.5f);
    // Four frames of 0.125 s use up the 0.5 s delay exactly. The step is a binary fraction, so no
    // rounding shifts the phase changes by a frame.
    Frames(4, 0.125f);  // the delay
    EXPECT_EQ(star->CurrentState(), State::ScalingUp);
    EXPECT_FLOAT_EQ(star->Scale(), 0.0f);
    EXPECT_TRUE(Shown(star->IconIncomplete));
    Frames(3, 0.125f);
    // Growth runs at 2 per second: 0.375 s give 0.75, and the next frame reaches 1. There a
    // complete star jumps to 2, swaps its icons and fires the burst.
    EXPECT_FLOAT_EQ(star->Scale(), 0.75f);
    Frames(1, 0.125f);
    EXPECT_EQ(star->CurrentState(), State::ScalingDown);
    EXPECT_FLOAT_EQ(star->Scale(), 2.0f);
    EXPECT_TRUE(Shown(star->IconComplete));
    EXPECT_FALSE(Shown(star->IconIncomplete));
    EXPECT_EQ(star->Text->color, star->CompleteTextColor);
    EXPECT_EQ(star->ActivatedVFX->Parent->particleCount(), 100);
    Frames(3, 0.125f);
    // Shrinking has the same speed: 2 - 0.375 x 2 = 1.25, and one frame more ends at 1.
    EXPECT_FLOAT_EQ(star->Scale(), 1.25f);
    EXPECT_FALSE(star->IsFinished());
    Frames(1, 0.125f);  // 2 to 1 in 0.5 s
    EXPECT_TRUE(star->IsFinished());
    EXPECT_FLOAT_EQ(star->transform()->localScale.x, 1.0f);
    EXPECT_FALSE(star->enabled());
}

TEST_F(DefenseHUDTest, AnIncompleteResultStarStopsAtOneWithoutTheCompleteIcon) {
    DefenseStarUI* star = hud->ProgressStars[2];
    star->Init(engine::Vector3());
    star->ActivateStar(false, 0.0f);
    // 0.8 s is well past the 0.5 s of growth, so a wrongly started second phase would show up as a
    // scale above 1 or an unfinished star.
    Frames(8, 0.1f);
    EXPECT_TRUE(star->IsFinished());
    EXPECT_FLOAT_EQ(star->Scale(), 1.0f);
    EXPECT_FALSE(Shown(star->IconComplete));
    EXPECT_EQ(star->Text->color, star->IncompleteTextColor);
    EXPECT_EQ(star->ActivatedVFX->Parent->particleCount(), 0);
}

TEST_F(DefenseHUDTest, ResultStarsArePlacedAtTheDefenseMapsStarPositions) {
    auto* maps = engine::Object::Create("Maps")->AddComponent<MapManager>();
    auto* map = engine::Object::Create("Map")->AddComponent<MapDefense>();
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        engine::Transform* spot = engine::Object::Create("Star spot", map->transform())->transform();
        spot->SetPosition(engine::Vector3(x, 3.0f, 0.0f));
        map->StarPositions.push_back(spot);
    }
    maps->CurMap = map;
    // The map must be current before this call, as the star positions are read from it. No HUD
    // camera is set up here, and the stars land on the spots' own coordinates.
    hud->PostSceneInit();
    EXPECT_FLOAT_EQ(hud->ProgressStars[0]->transform()->position().x, -1.0f);
    EXPECT_FLOAT_EQ(hud->ProgressStars[2]->transform()->position().x, 1.0f);
    EXPECT_FLOAT_EQ(hud->ProgressStars[2]->transform()->position().y, 3.0f);
}

TEST_F(DefenseHUDTest, ASecondHUDWarnsAndTheFirstStays) {
    LogCapture log;
    auto* second = engine::Object::Create("Second")->AddComponent<DefenseHUD>();
    // The fixture has already registered its HUD in SetUp, so this is the second Init.
    second->Init();
    EXPECT_TRUE(log.Contains("DefenseHUD has already been initialized!"));
    EXPECT_EQ(DefenseHUD::Instance.Get(), hud);
}

class DefenseStarPlacementTest : public MissionSceneFixture {};

TEST_F(DefenseStarPlacementTest, AResultStarSitsOnTheHUDWhereTheGameplayCameraShowsItsSpot) {
    MakeScene(GameManager::GameMode::Defense);
    auto* hudCamera = engine::Object::Create("HUD Camera")->AddComponent<engine::Camera>();
    hudCamera->orthographicSize = 10.0f;
    // The HUD camera stands far to the side, so a star left at its world position could not pass
    // by chance.
    hudCamera->transform()->SetPosition(engine::Vector3(100.0f, 0.0f, -10.0f));
    root->HUDCamera = hudCamera;
    const engine::Vector3 view = mainCamera->transform()->position();
    auto* star = engine::Object::Create("Star")->AddComponent<DefenseStarUI>();
    // Halfway from the view's centre to its top edge.
    star->Init(engine::Vector3(view.x, view.y + mainCamera->orthographicSize * 0.5f, 0.0f));
    EXPECT_NEAR(star->transform()->position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(star->transform()->position().y, 5.0f, 1e-3f);
}

}  // namespace
