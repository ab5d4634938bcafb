/*
 * Plays a boss's dash attack frame by frame and checks where the boss stands, what its arrow
 * shows, when its gun pauses and what its contact costs the hero. The fixture puts one attack
 * asset on the boss type; a test changes that asset first and then calls Dashing, which builds the
 * scene and runs the first attack frame. From there StepUntil skips to a phase and single Frame
 * calls measure it.
 */
#include "game/combat/DashAttackEvent.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Transform.h"
#include "tests/game/combat/BossTestScene.h"

namespace {

using engine::Vector2;
using DashState = DashAttackEvent::State;

class DashAttackEventTest : public BossTestScene {
protected:
    void SetUp() override {
        BossTestScene::SetUp();
        boss = BossType<GenericBoss>("Boss");
        asset = std::make_shared<DashAttackEvent>();
        // With a straight curve the draw-back is proportional to time, so half its time gives half
        // its length. At steps of 0.125 the charge-up lasts four frames, slowing down two and the
        // cooldown two.
        asset->DrawbackCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        asset->DashChargeUpTime = 0.5f;
        asset->TrackPlayerDuringChargeUp = false;
        asset->DecelTime = 0.25f;
        asset->CooldownAfterDash = 0.25f;
        boss->AttackEvents.push_back({{0.0f, 0.0f}, asset});
    }
    // The boss at `at` with the hero at `heroAt`, one frame into its dash attack.
    GenericBoss* Dashing(Vector2 at, Vector2 heroAt, float dt = 0.125f) {
        Make();
        GenericBoss* b = Appeared<GenericBoss>("Boss", at, dt);
        b->Pos = at;
        PlaceHero(heroAt);
        Frame(dt);
        return b;
    }
    static DashAttackEvent& Dash(const GenericBoss& b) { return *static_cast<DashAttackEvent*>(b.CurrentAttack()); }
    // Gives up after 100 frames without failing, so a phase that never comes shows in the checks
    // that follow.
    void StepUntil(const GenericBoss& b, DashState state, float dt = 0.125f) {
        for (int i = 0; i < 100 && Dash(b).CurState() != state; ++i) Frame(dt);
    }

    GenericBoss* boss = nullptr;
    std::shared_ptr<DashAttackEvent> asset;
};

TEST_F(DashAttackEventTest, ChargesUpBehindTheArrowPullsBackDashesSlowsDownAndHandsTheBossBack) {
    GenericBoss* b = Dashing({-3.0f, 0.0f}, {0.0f, 0.0f});
    ASSERT_EQ(b->curState, GenericBoss::State::InAttackEvent);
    const Vector2 start = b->Pos;
    EXPECT_TRUE(b->DashAttackArrow->enabled());
    EXPECT_TRUE(Gun(*b).WeaponPaused);
    EXPECT_EQ(b->DirVec, Vector2(1.0f, 0.0f));
    EXPECT_NEAR(b->DashAttackArrowTransform->up().x, 1.0f, 1e-5f);  // the arrow points along the dash
    EXPECT_NEAR(b->DashAttackArrowTransform->up().y, 0.0f, 1e-5f);

    Frame(0.125f);
    Frame(0.125f);
    EXPECT_EQ(b->Pos, start);
    // The frame that started the attack adds nothing to the charge: two frames are 0.25 of 0.5 s,
    // a fill of 0.5.
    EXPECT_FLOAT_EQ(b->DashAttackArrowMat()->GetFloat(ShaderProps::Fill), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(b->DashAttackArrowMat()), 2.5f * 0.25f);

    StepUntil(*b, DashState::PullingBack);
    Frame(0.125f);  // half of the draw-back
    EXPECT_FLOAT_EQ(b->Pos.x, start.x - 0.1f);
    Frame(0.125f);
    EXPECT_EQ(Dash(*b).CurState(), DashState::Dashing);
    EXPECT_FLOAT_EQ(b->Pos.x, start.x - 0.2f);

    // Full speed until the distance is used up; the last frame overshoots it.
    for (int i = 0; i < 3; ++i) Frame(0.125f);
    // The dash covers 0.625 a frame and has 1.5 to go: 0.875 and 0.25 are left after two frames,
    // and the third goes past zero, which starts the slowdown.
    EXPECT_TRUE(Dash(*b).Decelerating());
    EXPECT_FLOAT_EQ(b->Pos.x, start.x - 0.2f + 3 * 0.625f);
    Frame(0.125f);  // half way through slowing down: half speed
    EXPECT_FLOAT_EQ(b->Pos.x, start.x - 0.2f + 3 * 0.625f + 0.3125f);
    Frame(0.125f);
    EXPECT_EQ(Dash(*b).CurState(), DashState::DashCooldown);
    EXPECT_FALSE(b->DashAttackArrow->enabled());
    Frame(0.125f);
    EXPECT_EQ(b->curState, GenericBoss::State::InAttackEvent);
    Frame(0.125f);
    EXPECT_EQ(b->curState, GenericBoss::State::Tracking);
    EXPECT_FALSE(Gun(*b).WeaponPaused);
}

TEST_F(DashAttackEventTest, TrackingDuringTheChargeUpFollowsTheTargetAtTheCappedPace) {
    asset->TrackPlayerDuringChargeUp = true;
    GenericBoss* b = Dashing({-2.0f, 0.0f}, {0.0f, 0.0f});
    // Moved after the aim was taken, so the aim point still has y = 0 and a gap of 1 to close; one
    // step is 0.25 x 0.125 x 0.1 = 0.003125.
    PlaceHero({0.0f, 1.0f});
    Frame(0.125f);
    // A 0.25 share of the gap is more than the cap allows: the step shrinks by dt x 0.1.
    EXPECT_FLOAT_EQ(Dash(*b).DashTargetPoint().y, 0.25f * 0.125f * 0.1f);
    EXPECT_GT(b->DirVec.y, 0.0f);
    EXPECT_NEAR(b->DashAttackArrowTransform->up().y, b->DirVec.y, 1e-5f);
}

struct WallCase {
    bool bounce;
    float dirXAfter;
    float distLeftAfter;
    float xNextFrame;
    bool deceleratingNextFrame;
};

class DashWalls : public DashAttackEventTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(DashWalls, AtTheRightWallTheDashBouncesKeepingItsDistanceOrStopsAndSlowsDown) {
    const WallCase c = GetParam();
    asset->BounceOffBarriers = c.bounce;
    GenericBoss* b = Dashing({4.0f, 0.0f}, {4.9f, 0.0f});
    StepUntil(*b, DashState::Dashing);
    // Drawn back to 3.8, the boss reaches 4.425, and the next step would end at 5.05, so it is
    // held at 4.9.
    Frame(0.125f);
    Frame(0.125f);  // the circle would cross x = 5
    EXPECT_FLOAT_EQ(b->Pos.x, 4.9f);
    EXPECT_EQ(b->DirVec.x, c.dirXAfter);
    EXPECT_FLOAT_EQ(Dash(*b).DistLeft(), c.distLeftAfter);
    Frame(0.125f);
    EXPECT_FLOAT_EQ(b->Pos.x, c.xNextFrame);
    EXPECT_EQ(Dash(*b).Decelerating(), c.deceleratingNextFrame);
}

INSTANTIATE_TEST_SUITE_P(Table, DashWalls,
                         ::testing::Values(WallCase{true, -1.0f, 0.25f, 4.275f, true},
                                           WallCase{false, 1.0f, 0.0f, 4.9f, true}));

TEST_F(DashAttackEventTest, AMemberRunThroughTakesOneImpactPerDashAndOrdinaryContactDuringTheChargeUp) {
    // Slow steps of 0.125 a frame keep the boss on the member for several frames, so a hit
    // repeated per frame would show.
    asset->DashSpeed = 2.0f;
    asset->DamagePercentUponImpact = 0.25f;
    GenericBoss* b = Dashing({-0.25f, 0.0f}, {0.0f, 0.0f}, 0.0625f);
    float before = hero->CurrentHealth;
    Frame(0.0625f);  // charging up on top of the member
    EXPECT_NEAR(before - hero->CurrentHealth, b->DamagePercentPerSecToPlayerOnContact * 0.0625f, 1e-5f);
    // False leaves the contact to the ordinary damage per second; true means the dash has dealt
    // with it.
    EXPECT_FALSE(b->CheckForBossImpactDamage(*hero));

    StepUntil(*b, DashState::Dashing, 0.0625f);
    before = hero->CurrentHealth;
    int touching = 0;
    while (Dash(*b).CurState() == DashState::Dashing && !Dash(*b).Decelerating()) {
        Frame(0.0625f);
        if ((b->Pos - hero->Pos).magnitude() < 0.3f) ++touching;
    }
    EXPECT_GE(touching, 2);
    EXPECT_NEAR(before - hero->CurrentHealth, 0.25f, 1e-5f);
    EXPECT_TRUE(hero->HitByBossAttack);
    EXPECT_TRUE(b->CheckForBossImpactDamage(*hero));  // already hit: no second impact
    EXPECT_NEAR(before - hero->CurrentHealth, 0.25f, 1e-5f);
}

TEST_F(DashAttackEventTest, TheNextDashMayHitTheSameMemberAgain) {
    GenericBoss* b = Dashing({-3.0f, 0.0f}, {0.0f, 0.0f});
    StepUntil(*b, DashState::Dashing);
    // Called directly with the hero about 3 units away: the method takes contact for granted. This
    // dash ends short of the hero, so the health lost comes from the call itself.
    EXPECT_TRUE(b->CheckForBossImpactDamage(*hero));
    const float afterFirst = hero->CurrentHealth;
    for (int i = 0; i < 100 && b->curState == GenericBoss::State::InAttackEvent; ++i) Frame(0.125f);
    Frame(0.125f);  // the next dash starts and clears the hits
    EXPECT_FALSE(hero->HitByBossAttack);
    StepUntil(*b, DashState::Dashing);
    EXPECT_TRUE(b->CheckForBossImpactDamage(*hero));
    EXPECT_NEAR(afterFirst - hero->CurrentHealth, 0.25f, 1e-5f);
}

}  // namespace
