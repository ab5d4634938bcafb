/*
 * Tests the base that the squad defends: its side boundaries, health, health bar, damage flash,
 * and the sprite that shows its condition. Damage and healing change the health at once, while the
 * bar glides to the new fill over the following frames. The sprite follows the gliding fill, so a
 * change of look, and the repair sweep after healing, begin only when the fill crosses a
 * threshold. The tests therefore advance by fixed frames and read the values from the map's
 * private materials.
 */
#include "game/mission/MapDefense.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/meta/SessionData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MissionViewStub.h"

namespace {

using engine::Object;
using engine::Vector2;

// At 0.05 s a frame, the 0.35 s glide takes 7 frames, the 0.15 s flash 3 and the 0.4 s repair
// sweep 8; the frame counts in the tests rest on this.
constexpr float kFrame = 0.05f;

class MapDefenseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        SessionData::ResetForTests();
        engine::Random::InitState(5);
        view = std::make_unique<MissionViewStub>(0.0f, 0.0f, 3.0f, 4.0f);
        map = Object::Create("Defense")->AddComponent<MapDefense>();
        map->MapBoundsLeft = Object::Create("Left")->transform();
        map->MapBoundsLeft->SetPosition(engine::Vector3(-6.0f, 2.0f, 0.0f));
        map->MapBoundsRight = Object::Create("Right")->transform();
        map->MapBoundsRight->SetPosition(engine::Vector3(6.0f, 2.0f, 0.0f));
        map->HealthBarRenderer = Object::Create("Bar")->AddComponent<engine::SpriteRenderer>();
        map->HealthBarRenderer->sharedMaterial = barDesign;
        map->BaseUpperRenderer = Object::Create("Base")->AddComponent<engine::SpriteRenderer>();
        map->BaseUpperRenderer->sharedMaterial = baseDesign;
        // Four thresholds split the fill into five looks, with index 0 the best and 4 the worst.
        map->BaseStateThresholds = {0.8f, 0.6f, 0.4f, 0.2f};
        // Separate sprite objects, because Look() tells the looks apart by pointer.
        for (auto& sprite : map->BaseUpperStateSprites) sprite = std::make_shared<engine::Sprite>();
        map->FourThreeAspectBorderContainer = Object::Create("Border");
    }
    void TearDown() override {
        GameManager::ResetForTests();
        EngineFixture::TearDown();
    }

    // Health is set after Init, and the tests' damage figures are percentages because the default
    // maximum is 100.
    void Start(float health = 100.0f) {
        map->Init();
        map->SetBaseHealth(health);
    }
    static void Frames(int n) { engine::Engine::PumpFrames(n, kFrame); }
    float Bar(const char* name) const { return map->HealthBarMaterial()->GetFloat(name); }
    float Base(const char* name) const { return map->BaseMaterial()->GetFloat(name); }
    int Look() const {
        for (int i = 0; i < 5; ++i)
            if (map->BaseUpperRenderer->sprite == map->BaseUpperStateSprites[static_cast<size_t>(i)]) return i;
        return -1;
    }

    engine::MaterialPtr barDesign = std::make_shared<engine::Material>("HealthBar");
    engine::MaterialPtr baseDesign = std::make_shared<engine::Material>("Base");
    std::unique_ptr<MissionViewStub> view;
    MapDefense* map = nullptr;
};

TEST_F(MapDefenseTest, InitHoldsTheSquadBetweenTheSidesAndUsesPrivateMaterials) {
    Start();
    EXPECT_TRUE(map->BoundariesActive);
    // Only the x of the two side markers is used; up and down the limits are so far away that the
    // squad is in effect held only sideways.
    EXPECT_EQ(map->TopLeftBoundary, Vector2(-6.0f, 10000.0f));
    EXPECT_EQ(map->BottomRightBoundary, Vector2(6.0f, -10000.0f));
    ASSERT_TRUE(map->HealthBarMaterial());
    EXPECT_NE(map->HealthBarMaterial(), barDesign);
    EXPECT_EQ(map->HealthBarRenderer->sharedMaterial, map->HealthBarMaterial());
    EXPECT_NE(map->BaseMaterial(), baseDesign);
    EXPECT_EQ(Bar("_Fill"), 1.0f);
    // The shared design keeps its 0, so filling this map's bar does not alter the asset it was
    // copied from.
    EXPECT_EQ(barDesign->GetFloat("_Fill"), 0.0f);
    EXPECT_EQ(Look(), 0);
    EXPECT_EQ(map->GetBaseHealthPercent(), 1.0f);
}

TEST_F(MapDefenseTest, FourThreeBorderShowsOnlyAtThatAspect) {
    for (float aspect : {0.75f, 0.5625f, 1.3333334f}) {
        // Init reads the aspect, so it has to run again after each change. The last value, 4:3
        // lying on its side, must not count as 3:4.
        view->camera->SetAspect(aspect);
        map->Init();
        EXPECT_EQ(map->FourThreeAspectBorderContainer->activeSelf(), aspect == 0.75f) << aspect;
    }
}

struct LookCase { float damage; int look; };

class MapDefenseLooks : public MapDefenseTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MapDefenseLooks, DamageGlidesTheBarAndPicksTheLookOfTheNewFill) {
    Start();
    EXPECT_FALSE(map->BaseTakeDamage(GetParam().damage));
    Frames(3);
    // The speed is a share of the whole change per second, so a large hit moves the bar faster but
    // takes as long as a small one.
    const float expectedMidway = 1.0f - GetParam().damage / 100.0f * 3.0f * kFrame * MapDefense::fHealthBarLerpSpeed;
    EXPECT_NEAR(Bar("_FillAmount"), expectedMidway, 1e-4f);
    Frames(4);  // the glide takes 0.35 s
    EXPECT_FALSE(map->bHealthBarLerping);
    EXPECT_NEAR(Bar("_FillAmount"), 1.0f - GetParam().damage / 100.0f, 1e-5f);
    EXPECT_EQ(Look(), GetParam().look);
    EXPECT_EQ(map->iCurStateIdx, GetParam().look);
    // The camera shakes only when the look gets worse; -1 is the value left when no shake was
    // asked for.
    EXPECT_EQ(view->cam->shakeDuration, GetParam().look > 0 ? 0.5f : -1.0f);
}

// For example, 25 damage leaves 0.75, which is below 0.8 only, so look 1; 85 leaves 0.15, below
// all four thresholds, so look 4.
INSTANTIATE_TEST_SUITE_P(Table, MapDefenseLooks, ::testing::Values(
    LookCase{10.0f, 0}, LookCase{25.0f, 1}, LookCase{45.0f, 2}, LookCase{65.0f, 3}, LookCase{85.0f, 4},
    LookCase{20.0f, 0}));  // exactly on a threshold keeps the better look

TEST_F(MapDefenseTest, HitFlashesOnceUntilTheFlashAndItsPauseHavePassed) {
    Start();
    map->BaseTakeDamage(5.0f);
    // The strength varies between 0.3 and 0.5, so the later expectations are worked out from the
    // value read here. It fades evenly: after one of three frames, two thirds are left.
    const float first = Base("_DamageIntensity");
    EXPECT_GE(first, 0.3f);
    EXPECT_LE(first, 0.5f);
    Frames(1);
    EXPECT_NEAR(Base("_DamageIntensity"), first - kFrame * first / 0.15f, 1e-5f);
    map->BaseTakeDamage(5.0f);  // during the flash: no new one
    EXPECT_NEAR(Base("_DamageIntensity"), first - kFrame * first / 0.15f, 1e-5f);
    Frames(2);
    EXPECT_NEAR(Base("_DamageIntensity"), 0.0f, 1e-5f);  // faded over the flash time
    Frames(3);  // past the flash time and the pause: 0.25 s
    EXPECT_EQ(Base("_DamageIntensity"), 0.0f);
    map->BaseTakeDamage(5.0f);
    EXPECT_GE(Base("_DamageIntensity"), 0.3f);
    // All three hits count, 100 - 3 * 5 = 85, including the one that was not allowed to flash.
    EXPECT_EQ(map->fCurHealth, 85.0f);
}

TEST_F(MapDefenseTest, HealingIntoABetterLookSweepsARepairAndSwapsTheSpriteHalfWay) {
    Start();
    map->BaseTakeDamage(50.0f);
    Frames(10);
    ASSERT_EQ(Look(), 2);
    // The argument is a share of the maximum: 0.25 of 100 is added to the 50 that are left.
    map->BaseGiveHealthForAllChars(0.25f);  // to 75: the look of index 1
    // The sweep waits for the gliding fill to pass 0.6 and does not start with the heal itself.
    // The limit of 10 frames keeps the loop from hanging if it never starts.
    int frames = 0;
    while (map->fRepairTimeLeft <= 0.0f && frames++ < 10) Frames(1);
    ASSERT_GT(map->fRepairTimeLeft, 0.0f);
    // The sweep starts from the bottom and takes its first step in the frame it starts.
    EXPECT_EQ(Base("_RepairIntensity"), 0.5f);
    EXPECT_NEAR(Base("_RepairHeight"), -1.0f + kFrame * 2.4f / 0.4f, 1e-5f);
    EXPECT_EQ(Base("_DamageIntensity"), 0.0f);
    EXPECT_EQ(map->iCurStateIdx, 1);
    EXPECT_EQ(Look(), 2);  // the new look comes half-way through the sweep
    // These bring the sweep to 0.15 s, still short of the half-way point at 0.2 s; the next two
    // bring it to 0.25 s, and the sprite changes.
    Frames(2);
    EXPECT_EQ(Look(), 2);
    Frames(2);
    EXPECT_EQ(Look(), 1);
    EXPECT_NEAR(Base("_RepairHeight"), -1.0f + 5.0f * kFrame * 2.4f / 0.4f, 1e-4f);
    Frames(5);
    EXPECT_EQ(Base("_RepairIntensity"), 0.0f);
    EXPECT_EQ(map->fCurHealth, 75.0f);

    map->BaseGiveHealthForAllChars(1.0f);
    EXPECT_EQ(map->fCurHealth, 100.0f);  // never above the maximum
}

TEST_F(MapDefenseTest, HitDuringARepairMovesTheBarWithoutAFlash) {
    Start();
    map->BaseTakeDamage(50.0f);
    Frames(10);
    map->BaseGiveHealthForAllChars(0.25f);
    // Three of the glide's seven frames give 0.5 + 0.25 * 3 / 7, about 0.607.
    Frames(3);  // the fill passes 0.6: a better look, and the sweep starts
    ASSERT_GT(map->fRepairTimeLeft, 0.0f);
    map->BaseTakeDamage(5.0f);
    EXPECT_EQ(Base("_DamageIntensity"), 0.0f);
    EXPECT_EQ(map->fCurHealth, 70.0f);
    // The hit aims the bar at its new target, 75 - 5 = 70, while the sweep is still running.
    EXPECT_TRUE(map->bHealthBarLerping);
    Frames(10);
    EXPECT_NEAR(Bar("_FillAmount"), 0.7f, 1e-5f);
}

TEST_F(MapDefenseTest, OverkillReportsDestroyedAtOnceAndTheBarStillRunsDown) {
    Start();
    // The result depends on the health, which drops at once, and not on the bar, which needs
    // several more frames to reach empty.
    EXPECT_TRUE(map->BaseTakeDamage(150.0f));
    EXPECT_TRUE(map->IsBaseDestroyed());
    EXPECT_EQ(Base("_DamageIntensity"), 0.0f);  // no flash
    Frames(3);
    EXPECT_GT(Bar("_FillAmount"), 0.0f);
    Frames(5);
    EXPECT_EQ(Bar("_FillAmount"), 0.0f);
    EXPECT_EQ(Look(), 4);
}

}  // namespace
