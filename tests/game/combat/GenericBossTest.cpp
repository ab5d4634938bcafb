/*
 * Steps a boss through its warning, fade-in, chase and attack cycle and checks the state after
 * chosen frames. Attacks are scripted: the boss runs its own copies, and these write to one log
 * shared with the test, so the order of starts and ends can be compared as text. Settings and
 * attacks go on the template before Make, while the checks read the spawned boss. Frame lengths
 * such as 0.125 and 0.25 are exact in binary, which lets the tests probe limits without rounding.
 */
#include "game/combat/GenericBoss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/BossAttackEventBase.h"
#include "tests/game/combat/BossTestScene.h"

namespace {

using engine::Vector2;
using State = GenericBoss::State;

// An attack that writes its starts and ends into a shared log and ends after `frames` steps.
class ScriptedAttack : public BossAttackEventBase {
public:
    // The copy shares the log through its pointer but has its own countdown.
    std::shared_ptr<BossAttackEventBase> Instantiate() const override {
        return std::make_shared<ScriptedAttack>(*this);
    }
    bool Init() override {
        log->push_back("start " + name);
        // Refilled at each start, so the same instance can run again. The value returned below
        // decides whether the boss goes on chasing beside the attack or is taken over by it.
        left = frames;
        return concurrent;
    }
    bool FrameUpdate(float inDt, bool& visualUpdated) override {
        BossAttackEventBase::FrameUpdate(inDt, visualUpdated);
        // With frames at 3 the countdown goes 2, 1, 0 and the attack ends on its third step. A
        // value of 1 or less ends it on the first.
        if (--left > 0) return false;
        log->push_back("end " + name);
        return true;
    }
    std::string name;
    bool concurrent = false;
    int frames = 1;
    int left = 0;
    std::shared_ptr<std::vector<std::string>> log;
};

// The member boss is the template; the tests hold the spawned boss in a local named b.
class GenericBossTest : public BossTestScene {
protected:
    void SetUp() override {
        BossTestScene::SetUp();
        boss = BossType<GenericBoss>("Boss");
    }
    std::shared_ptr<ScriptedAttack> Attack(const std::string& name, bool concurrent, int frames, Vector2 delay) {
        auto attack = std::make_shared<ScriptedAttack>();
        attack->name = name;
        attack->concurrent = concurrent;
        attack->frames = frames;
        attack->log = log;
        // Attacks take their turns in the order they are added. The tests give the delay two equal
        // components, which fixes the wait to one number.
        boss->AttackEvents.push_back({delay, attack});
        return attack;
    }
    GenericBoss* boss = nullptr;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

TEST_F(GenericBossTest, AfterTheWarningTheBossFadesInAndOnlyThenCanBeHitOrHurt) {
    boss->IncomingWarningDelay = 10.0f;
    Make();
    // On top of the hero: any contact would hurt it.
    GenericBoss* b = At<GenericBoss>("Boss", {0.0f, 0.0f});
    Frame(0.5f);
    EXPECT_EQ(b->curState, State::WaitingToAppear);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(Alpha(b->IncomingDecalMat()), 0.7f + 0.3f * std::sin(1.5f));  // the marker pulses
    // Twenty frames of 0.5 s have now run, but the first only moved the boss into WaitingToAppear,
    // so 19 count towards the warning: 9.5 s.
    for (int i = 0; i < 18; ++i) Frame(0.5f);  // 9.5 s of the warning
    EXPECT_EQ(b->curState, State::WaitingToAppear);
    EXPECT_FALSE(b->TheRenderer->enabled());
    EXPECT_TRUE(b->IncomingDecal->enabled());
    EXPECT_FALSE(b->CanBeTargeted);
    EXPECT_FALSE(b->CollisionEnabled);
    EXPECT_TRUE(Gun(*b).WeaponPaused);
    // The boss stands on the hero, so full health shows that contact is ignored during the
    // warning.
    EXPECT_FLOAT_EQ(hero->CurrentHealth, 100.0f);

    Frame(0.5f);  // 10 s: it appears, transparent
    EXPECT_EQ(b->curState, State::Appearing);
    EXPECT_TRUE(b->TheRenderer->enabled());
    EXPECT_FLOAT_EQ(SpriteAlpha(*b), 0.0f);
    // Alpha rises by 2 a second: two frames of 0.125 s give 0.5 and four give exactly 1. The state
    // changes only above 1, so a fifth frame is needed.
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_FLOAT_EQ(SpriteAlpha(*b), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(b->IncomingDecalMat()), 0.5f);
    EXPECT_LT(hero->CurrentHealth, 100.0f);  // solid while it fades in
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_EQ(b->curState, State::Appearing);  // exactly 1 is not above 1
    Frame(0.125f);
    EXPECT_EQ(b->curState, State::Tracking);
    EXPECT_FLOAT_EQ(SpriteAlpha(*b), 1.0f);
    EXPECT_TRUE(b->CanBeTargeted);
    EXPECT_FALSE(b->IncomingDecal->enabled());
    EXPECT_FALSE(Gun(*b).WeaponPaused);
}

TEST_F(GenericBossTest, TheWeaponsStepOncePerFrameAndHidingTheBossHidesItsMarkers) {
    Make();
    GenericBoss* b = Appeared<GenericBoss>("Boss", {2.0f, 0.0f});
    // Created once with the boss as owner, initialised at its spawn.
    EXPECT_EQ(Gun(*b).creations, 1);
    EXPECT_EQ(Gun(*b).inits, 1);
    EXPECT_EQ(Gun(*b).Parent, b);
    // Read after the appearance, so that only the one frame below is measured.
    const int before = Gun(*b).steps;
    Frame(0.125f);
    EXPECT_EQ(Gun(*b).steps, before + 1);
    // Both markers are switched on by hand first; otherwise finding them off would prove nothing.
    b->DashAttackArrow->SetEnabled(true);
    b->DropAttackDecal->SetEnabled(true);
    b->EnableVisualsAndCollision(false, true, false);
    EXPECT_FALSE(b->DashAttackArrow->enabled());
    EXPECT_FALSE(b->DropAttackDecal->enabled());
    EXPECT_FALSE(b->IncomingDecal->enabled());
}

struct ChaseCase {
    float distance;
    // A share of the remaining distance per second, not units per second: 4 x 0.5 x 0.25 s moves
    // the boss 0.5.
    float speed;
    float moved;
};

class GenericBossChase : public GenericBossTest, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(GenericBossChase, ClosesAShareOfTheDistancePerSecondAndStopsInsideATenth) {
    const ChaseCase c = GetParam();
    boss->Speed = c.speed;
    Make();
    GenericBoss* b = Appeared<GenericBoss>("Boss", {3.0f, 0.0f});
    // Set after the appearance, so the starting distance is exact whatever happened while the boss
    // appeared.
    b->Pos = {c.distance, 0.0f};
    Frame(0.25f);
    EXPECT_FLOAT_EQ(c.distance - b->Pos.x, c.moved);
    EXPECT_EQ(b->DirVec, Vector2(-1.0f, 0.0f));
    // Compared with the position after the step: from 2 the boss moves to 1.5 and the stored value
    // is 2.25.
    EXPECT_FLOAT_EQ(b->DistFromTargetSqr, b->Pos.x * b->Pos.x);
}

INSTANTIATE_TEST_SUITE_P(Table, GenericBossChase,
                         ::testing::Values(ChaseCase{2.0f, 1.0f, 0.5f},   // 2 x dt
                                           ChaseCase{4.0f, 0.5f, 0.5f},
                                           ChaseCase{0.09f, 1.0f, 0.0f},  // inside 0.1
                                           ChaseCase{2.0f, 0.0f, 0.0f}));

TEST_F(GenericBossTest, TheChaseKeepsTheBossCircleInsideTheMapBoundaries) {
    boss->Speed = 1.0f;
    auto* maps = engine::Object::Create("Maps")->AddComponent<MapManager>();
    auto* map = engine::Object::Create("Map")->AddComponent<MapBase>();
    map->BoundariesActive = true;
    map->TopLeftBoundary = {-1.0f, 1.0f};
    map->BottomRightBoundary = {1.0f, -1.0f};
    maps->CurMap = map;
    Make();
    // The hero stands outside the boundary, so the chase pulls the boss against it. From 0.85 the
    // step would be 2.15 x 0.25 = 0.5375, ending near 1.39, well past the edge at 1.
    PlaceHero({3.0f, 0.0f});
    GenericBoss* b = Appeared<GenericBoss>("Boss", {0.5f, 0.0f});
    b->Pos = {0.85f, 0.0f};
    Frame(0.25f);
    EXPECT_FLOAT_EQ(b->Pos.x, 0.9f);  // the right boundary less the hit radius
    EXPECT_TRUE(b->HasHadForcedPositionChange);
}

TEST_F(GenericBossTest, TheCycleTakesTheBossOverForAnExclusiveAttackAndRunsAConcurrentOneBesideTheChase) {
    Attack("dash", false, 3, {1.0f, 1.0f});
    Attack("summon", true, 20, {0.5f, 0.5f});
    Make();
    GenericBoss* b = Appeared<GenericBoss>("Boss", {4.0f, 0.0f}, 0.25f);
    // Raised by hand to show that starting an attack clears it.
    hero->HitByBossAttack = true;
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    EXPECT_EQ(b->curState, State::Tracking);
    Frame(0.25f);  // 1 s of chasing
    EXPECT_EQ(*log, std::vector<std::string>{"start dash"});
    EXPECT_EQ(b->curState, State::InAttackEvent);
    EXPECT_FALSE(hero->HitByBossAttack);
    const Vector2 held = b->Pos;
    // The frame that starts an exclusive attack does not step it, so a dash of three steps ends on
    // the third frame after its start.
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(b->Pos, held);  // no chase while the attack runs
    Frame(0.25f);
    EXPECT_EQ(b->curState, State::Tracking);
    // The whole delay of the next attack is still left, as the frame that ends the dash takes
    // nothing off it.
    EXPECT_FLOAT_EQ(b->TimeUntilAttack(), 0.5f);

    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(log->back(), "start summon");
    EXPECT_EQ(b->curState, State::Tracking);
    ASSERT_EQ(b->ConcurrentAttacks().size(), 1u);
    const Vector2 chasing = b->Pos;
    Frame(0.25f);
    EXPECT_LT(b->Pos.x, chasing.x);  // the chase goes on beside it
    // The template's second entry is the summon it was given; the running attack must be a
    // different object, owned by the spawned boss.
    EXPECT_NE(b->ConcurrentAttacks()[0], boss->AttackEvents[1].Attack.get());  // the boss's own copy
    EXPECT_EQ(b->ConcurrentAttacks()[0]->Owner(), b);
}

TEST_F(GenericBossTest, AConcurrentAttackStillRunningIsNotStartedAgainOnItsNextTurn) {
    Attack("summon", true, 7, {0.5f, 0.5f});
    Make();
    GenericBoss* b = Appeared<GenericBoss>("Boss", {4.0f, 0.0f}, 0.25f);
    // Turns fall on frames 2, 4 and 6. A concurrent attack is also stepped in the frame that
    // starts it, so its seven steps end on frame 8. The turn due in that frame still finds it
    // running and is skipped, which puts the next start on frame 10.
    for (int i = 0; i < 6; ++i) Frame(0.25f);  // started, then its turn comes twice more
    EXPECT_EQ(*log, std::vector<std::string>{"start summon"});
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(*log, (std::vector<std::string>{"start summon", "end summon"}));
    EXPECT_TRUE(b->ConcurrentAttacks().empty());
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(log->back(), "start summon");
}

TEST_F(GenericBossTest, WithoutAnAttackRunningContactIsOrdinary) {
    // The 5 s delay keeps the dash from starting during the single short frame below.
    Attack("dash", false, 100, {5.0f, 5.0f});
    Make();
    GenericBoss* b = Appeared<GenericBoss>("Boss", {0.0f, 0.0f});
    EXPECT_FALSE(b->CheckForBossImpactDamage(*hero));
    // Read here and not assumed to be 100, since the boss already hurts on contact while it fades
    // in.
    const float before = hero->CurrentHealth;
    Frame(0.125f);
    // Near 100 neighbouring floats lie about 0.0000076 apart, so the difference of two health
    // values needs a tolerance.
    EXPECT_NEAR(before - hero->CurrentHealth, b->DamagePercentPerSecToPlayerOnContact * 0.125f, 1e-5f);
}

}  // namespace
