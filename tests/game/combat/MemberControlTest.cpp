/*
 * Puts squad members under one controller after another and checks frame by frame where they move,
 * which way they face and which controller takes over next. The fixture builds a mission, a target
 * scene and one squad, and reaches them through static instances that are reset before and after a
 * test. A test picks the game mode, adds members with Add(), sets stick, touches, enemies or
 * walls, and then advances a single member with Step() or the whole squad with its FrameUpdate().
 * Expected positions are worked out from a walking speed of 1.3, or the mode's own speed, times
 * the step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/ArenaAI.h"
#include "game/combat/DeadAI.h"
#include "game/combat/DeadArenaAI.h"
#include "game/combat/DeadRunnerAI.h"
#include "game/combat/DefenseSquadAI.h"
#include "game/combat/DroppingInControl.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/LocalPlayerControl.h"
#include "game/combat/PickupBase.h"
#include "game/combat/RunnerPlayerControl.h"
#include "game/combat/RunnerSquadAI.h"
#include "game/combat/SquadAI.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WaitingOnObject.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/SceneManagerBase.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ArenaHUD.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/TouchController.h"
#include "game/presentation/VirtualController.h"
#include "tests/game/combat/MemberWithControls.h"
#include "tests/game/combat/NamedTargetScene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;
using engine::Vector2;
using Control = PlayableChar::ControlTypes;
using Mode = GameManager::GameMode;
using State = LocalPlayerControl::AutoPlayState;

// Adds no behaviour to EnemyBaseClass; Cloneable gives it the copying that a template needs to
// fill a pool.
class StandingEnemy : public engine::Cloneable<StandingEnemy, EnemyBaseClass> {};

// Counts the end signals instead of acting on them, so a test can see how often the runner asks
// for the end of the mission.
class CountingRunnerMission : public RunnerMission {
public:
    void EndMissionSignal() override { ++signals; }
    int signals = 0;
};

// Receives the three results of PlayableChar::FrameUpdate. They start false, so a true one was set
// by that very step.
struct Flags {
    bool pos = false, visuals = false, shadow = false;
};

// Holds the scene that the controllers look up through statics. Members that a test does not step
// stay where they are, which lets it place a leader by hand and watch only the follower.
class MemberControlTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The managers are found through static instances, so anything left by an earlier test
        // would be picked up by this one.
        ResetStatics();
        // A fixed seed makes the random directions and distances of the dodge the same on every
        // run.
        engine::Random::InitState(7);
        GameManager::Mode = Mode::Game;
        gm = Object::Create("Mission")->AddComponent<GameManager>();
        scene = gm->gameObject()->AddComponent<NamedTargetScene>();
        gm->SceneManager = scene;
        squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        SquadsManager::Instance = squads;
        squads->squads = {std::make_shared<SquadController>()};
        squad = squads->squads.front().get();
        squads->LocalSquad = squad;
    }
    void TearDown() override {
        TransUpdate::Shutdown();
        ResetStatics();
        EngineFixture::TearDown();
    }
    static void ResetStatics() {
        GameManager::ResetForTests();
        SquadsManager::ResetForTests();
        MapManager::ResetForTests();
        MissionManager::ResetForTests();
        VirtualController::ResetForTests();
        EnemyManager::Instance = nullptr;
        // CurMission points at a mission owned by the fixture or by a test body, so it must not
        // outlive the test.
        MissionManager::CurMission = nullptr;
    }

    // A member of `into` carrying one controller of each kind, taking part at `at`; the first
    // one added leads.
    PlayableChar* Add(const std::string& id, Control control, Vector2 at, SquadController* into = nullptr) {
        SquadController& s = into ? *into : *squad;
        PlayableChar* m = MemberWithControls(id);
        m->ReviveRenderer =
            Object::Create(id + " ring", m->gameObject()->transform())->AddComponent<engine::SpriteRenderer>();
        m->ReviveRenderer->sharedMaterial = std::make_shared<engine::Material>("Ring");
        // Leadership is decided by the squad having no leader yet. A test that builds its squad
        // again must therefore set Leader to nullptr and clear unlockedChars first, or the new "L"
        // joins as a follower.
        m->IsLeader = s.Leader == nullptr;
        if (!s.Leader) s.Leader = m;
        s.AddChar(at, *m, control, UniqueID::GetNextValue(), nullptr);
        s.unlockedChars.push_back(m);
        return m;
    }
    // Advances this member alone by dt seconds. The rest of the squad, leader included, does not
    // move.
    static Flags Step(PlayableChar* m, float dt) {
        Flags f;
        m->FrameUpdate(dt, f.pos, f.visuals, f.shadow);
        return f;
    }
    // A collider on `layer` at `at`; the physics world sees it at once.
    static engine::CircleCollider2D* Blocker(int32_t layer, Vector2 at, float radius) {
        Object* o = Object::Create("Blocker");
        o->layer = layer;
        o->transform()->SetPosition({at.x, at.y, 0.0f});
        auto* circle = o->AddComponent<engine::CircleCollider2D>(radius);
        engine::Physics2D::SyncTransforms();
        return circle;
    }
    // Gives the current map active boundaries. Y points up, so topLeft has the smaller x and the
    // larger y, as in {-2, 2} and {2, -2}.
    void Walls(Vector2 topLeft, Vector2 bottomRight) {
        auto* maps = Object::Create("Maps")->AddComponent<MapManager>();
        MapManager::Instance = maps;
        auto* map = Object::Create("Map")->AddComponent<MapBase>();
        maps->CurMap = map;
        map->BoundariesActive = true;
        map->TopLeftBoundary = topLeft;
        map->BottomRightBoundary = bottomRight;
    }
    // An enemy manager with one pooled type; bosses when `boss`.
    void Enemies(bool boss) {
        Object* o = Object::CreateTemplate(boss ? "Boss" : "Zombie");
        o->layer = Consts::EnemyCollisionLayer;
        auto* type = o->AddComponent<StandingEnemy>();
        type->InternalIdentifier = boss ? "Boss" : "Zombie";
        type->IsBoss = boss;
        type->BaseHealth = 1000.0f;
        type->Collider = o->AddComponent<engine::CircleCollider2D>(0.1f);
        type->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        mission.EnemyTemplates = {{type, 4}};
        // The mission and its templates are in place before Init() runs on the manager.
        MissionManager::CurMission = &mission;
        EnemyManager::Instance = Object::Create("Enemies")->AddComponent<EnemyManager>();
        EnemyManager::Instance->Init();
    }
    // Looks the type up by the hash of its name, so Enemies() must have been called before with
    // the same `boss` value.
    EnemyBaseClass* Spawn(bool boss, Vector2 at) {
        EnemyBaseClass* e = EnemyManager::Instance->SpawnEnemyAt(Hash32::Compute(boss ? "Boss" : "Zombie"), at,
                                                                 nullptr, UniqueID::Get());
        // Collision is switched on and the physics world synced by hand, so that queries made in
        // the very next step can find the enemy.
        e->CollisionEnabled = true;
        engine::Physics2D::SyncTransforms();
        return e;
    }

    // Lives as long as the fixture because CurMission keeps a plain pointer to it.
    GameMissionBase mission;
    GameManager* gm = nullptr;
    NamedTargetScene* scene = nullptr;
    SquadsManager* squads = nullptr;
    SquadController* squad = nullptr;
};

TEST_F(MemberControlTest, TheStickMovesTheLeaderAtItsThrottleFromTheNextFrameAndReleasingItKeepsTheFacing) {
    PlayableChar* leader = Add("L", Control::LocalPlayer, {});
    auto* stick = Object::Create("Stick")->AddComponent<VirtualController>();
    VirtualController::Instance = stick;
    stick->StickVector = {1.0f, 0.0f};
    stick->Throttle = 0.5f;

    const Flags first = Step(leader, 0.1f);
    EXPECT_TRUE(first.pos);
    EXPECT_TRUE(first.visuals);  // turned to face right
    EXPECT_FLOAT_EQ(leader->Pos.x, 0.0f);  // the speed of this frame is last frame's
    // Half throttle of the walking speed: 1.3 × 0.5 = 0.65. The next step of 0.1 s then covers
    // 0.065.
    EXPECT_FLOAT_EQ(leader->BaseSpeed, 0.65f);
    EXPECT_TRUE(Step(leader, 0.1f).pos);
    EXPECT_FLOAT_EQ(leader->Pos.x, 0.065f);

    stick->StickVector = Vector2::zero;
    stick->Throttle = 0.0f;
    // Letting go stops the leader at once: the 0.65 left from the frame before is not walked out.
    EXPECT_FALSE(Step(leader, 0.1f).pos);
    EXPECT_FLOAT_EQ(leader->Pos.x, 0.065f);
    EXPECT_EQ(leader->DirVec, Vector2(1.0f, 0.0f));
    EXPECT_EQ(leader->BaseSpeed, 0.0f);
}

TEST_F(MemberControlTest, AutoplayTakesAnUnblockedPickupElseStandsOffInFrontOfTheNearestEnemy) {
    PlayableChar* leader = Add("L", Control::LocalPlayer, {});
    LocalPlayerControl& control = *leader->LocalPlayer;
    squads->AutoPlayMode = true;
    auto* pickup = Object::Create("Pickup")->AddComponent<PickupBase>();
    pickup->Pos = {2.0f, 0.0f};
    squad->ClosestPickup = pickup;
    auto* enemy = Object::Create("Enemy")->AddComponent<Character>();
    enemy->Pos = {0.0f, 3.0f};
    enemy->ColliderRadius = 0.1f;
    scene->nearest = enemy;

    EXPECT_TRUE(Step(leader, 0.1f).pos);
    EXPECT_EQ(control.targetPos, pickup->Pos);
    // Autoplay walks in the same frame it picks its target, unlike the stick: 1.3 × 0.1 = 0.13.
    EXPECT_FLOAT_EQ(leader->Pos.x, 0.13f);
    EXPECT_FLOAT_EQ(control.fCanChangeTargetIn, 0.25f);

    // An enemy on the way hides the pickup: autoplay goes for the enemy's stand-off point.
    Blocker(Consts::EnemyCollisionLayer, {1.0f, 0.0f}, 0.2f);
    // Asks for a new target directly, as the choice just made would otherwise hold for 0.25 s.
    control.FindNewAutoPlayTarget();
    leader->Pos = {};
    Step(leader, 0.1f);
    EXPECT_FLOAT_EQ(control.targetPos.x, 0.0f);
    EXPECT_FLOAT_EQ(control.targetPos.y, 3.0f - 0.85f);
    EXPECT_FLOAT_EQ(leader->Pos.y, 0.13f);
    // It stands at its first position within the threshold (a squared distance of 0.1).
    squad->ClosestPickup = nullptr;
    // The target is y = 2.15 and √0.1 is about 0.316, so it may stop from 1.834 on. Steps of 0.13
    // reach 1.82, which is still too far, and then 1.95, where it rests. Thirty steps are more
    // than enough for that.
    for (int i = 0; i < 30; ++i) Step(leader, 0.1f);
    EXPECT_EQ(leader->BaseSpeed, 0.0f);
    EXPECT_GE(leader->Pos.y, 2.15f - std::sqrt(0.1f));
    EXPECT_LT(leader->Pos.y, 2.15f - std::sqrt(0.1f) + 0.13f);
}

TEST_F(MemberControlTest, AutoplayInAnAreaEffectWithNothingToGoForKeepsRunningItsWay) {
    PlayableChar* leader = Add("L", Control::LocalPlayer, {});
    squads->AutoPlayMode = true;
    leader->DirVec = {0.0f, -1.0f};
    EXPECT_FALSE(Step(leader, 0.1f).pos);  // no target: it stands
    // The circle lies around the leader's own position, so it stands inside the effect. With
    // neither pickup nor enemy to go for it keeps to its DirVec, straight down, at full walking
    // speed.
    Blocker(Consts::AoELayer, {}, 0.5f);
    EXPECT_TRUE(Step(leader, 0.1f).pos);
    EXPECT_FLOAT_EQ(leader->Pos.y, -0.13f);
    EXPECT_FLOAT_EQ(leader->BaseSpeed, 1.3f);
}

TEST_F(MemberControlTest, ADodgeWhoseEveryRayIsBlockedRunsAnywayOnTheTenthTry) {
    PlayableChar* leader = Add("L", Control::LocalPlayer, {});
    LocalPlayerControl& control = *leader->LocalPlayer;
    squads->AutoPlayMode = true;
    Blocker(Consts::EnemyCollisionLayer, {}, 5.0f);  // every ray starts inside it
    // This call starts the dodge; the steps after it look for a direction to run.
    leader->EnemyProjectilesFired();
    // Runs one try fewer than the limit. On these frames the search fails and the member stands
    // still; the step after the loop is the last try and takes a direction although it is blocked.
    for (int frame = 1; frame < LocalPlayerControl::LookForDirectionMaxTimes; ++frame) {
        EXPECT_FALSE(Step(leader, 0.1f).pos);
        EXPECT_EQ(control.autoPlayState, State::LookForDirectionToRun) << frame;
    }
    Step(leader, 0.1f);
    ASSERT_EQ(control.autoPlayState, State::MoveToPoint);
    EXPECT_EQ(control.iNumTimesRemainingToFindDir, 0);
    EXPECT_NEAR(leader->DirVec.magnitude(), 1.0f, 1e-5f);
    // Read before any running: the step that found the direction only set the distance, as the
    // final position shows.
    const float distance = control.fMoveDistRemaining;
    EXPECT_GE(distance, 0.5f);
    EXPECT_LE(distance, 1.0f);

    // The run covers its distance at the walking speed, then autoplay is back to normal.
    int frames = 0;
    while (control.autoPlayState == State::MoveToPoint && frames < 100) {
        EXPECT_TRUE(Step(leader, 0.1f).pos);
        ++frames;
    }
    // The last step is not cut short, so the run can overshoot. A distance of 0.5 takes 0.5 / 0.13
    // = 3.8, so 4 frames, and ends 0.52 from the start.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(distance / 0.13f)));
    EXPECT_NEAR(leader->Pos.magnitude(), 0.13f * static_cast<float>(frames), 1e-4f);
}

TEST_F(MemberControlTest, AutoplayCirclesAnActiveBossAndLeavesACornerForTheMapCentre) {
    Walls({-2.0f, 2.0f}, {2.0f, -2.0f});
    PlayableChar* leader = Add("L", Control::LocalPlayer, {0.0f, -1.5f});
    LocalPlayerControl& control = *leader->LocalPlayer;
    squads->AutoPlayMode = true;
    Enemies(true);
    Spawn(true, {})->AutoPlaySafeAreaRadius = 1.0f;  // autoplay circles its safe area

    // The first step walks to no target yet and picks the point of the circle 10 degrees on.
    Step(leader, 0.1f);
    const float a = 10.0f * 3.14159265f / 180.0f;
    // vecFromBoss has the opposite sign to the target's offset from the boss. The leader starts
    // straight below the boss, and 10 degrees counter-clockwise on the circle of radius 1 is about
    // (0.174, -0.985), while the vector is (-0.174, 0.985).
    EXPECT_NEAR(control.vecFromBoss.x, -std::sin(a), 1e-5f);
    EXPECT_NEAR(control.vecFromBoss.y, std::cos(a), 1e-5f);
    EXPECT_NEAR(control.targetPos.x, std::sin(a), 1e-5f);
    EXPECT_NEAR(control.targetPos.y, -std::cos(a), 1e-5f);
    EXPECT_FLOAT_EQ(leader->BaseSpeed, 1.3f);

    // In a corner it turns back and heads for the centre until within 0.05 of it.
    leader->Pos = {1.9f, 1.9f};
    Step(leader, 0.1f);
    EXPECT_TRUE(control.bGettingOutOfCorner);
    EXPECT_FLOAT_EQ(control.fRotateAroundBossDir, -1.0f);
    int frames = 0;
    // The centre is about 2.69 away, some 21 steps of 0.13. The limit of 100 only keeps a failure
    // from looping forever.
    while (control.bGettingOutOfCorner && frames < 100) {
        Step(leader, 0.1f);
        ++frames;
    }
    EXPECT_FALSE(control.bGettingOutOfCorner);
    // The frame that clears the flag may still walk one step, hence the extra 0.13.
    EXPECT_LT(leader->Pos.magnitude(), 0.05f + 0.13f);
}

TEST_F(MemberControlTest, AFollowerFarBehindWalksAtItsSpeedAndOneNearItsSlotTakesTheWholeLerpStep) {
    // v = 1.3 × 0.25; with dt 0.1 the lerp takes half the way and the cap is a step of v × √dt.
    struct Case {
        float start, expected;
    };
    // From -1 the lerp step is 0.5, above the cap of 0.325 × √0.1 = 0.103, so the follower walks v
    // × dt = 0.0325 instead. From -0.15 the lerp step is 0.075, below the cap, and is taken whole,
    // although it is longer than 0.0325.
    for (Case c : {Case{-1.0f, -1.0f + 0.325f * 0.1f}, Case{-0.15f, -0.075f}}) {
        SCOPED_TRACE(c.start);
        // Without a leader and with an empty list the squad takes the next "L" as its leader;
        // otherwise the follower of the second case would still follow the first one.
        squad->Leader = nullptr;
        squad->unlockedChars.clear();
        Add("L", Control::LocalPlayer, {});
        PlayableChar* follower = Add("F", Control::SquadAI, {c.start, 0.0f});
        // A zero offset puts the slot on the leader itself, at the origin.
        follower->SetOffset({});
        EXPECT_TRUE(Step(follower, 0.1f).pos);
        EXPECT_NEAR(follower->Pos.x, c.expected, 1e-6f);
        EXPECT_TRUE(follower->SquadAI->HeadForTargetPos);
    }
}

TEST_F(MemberControlTest, AFollowerRestsInItsSlotUntilTheLeaderHasMovedAway) {
    PlayableChar* leader = Add("L", Control::LocalPlayer, {});
    PlayableChar* follower = Add("F", Control::SquadAI, {0.2f, 0.0f});
    follower->SetOffset({0.2f, 0.0f});
    Step(follower, 0.1f);
    EXPECT_FALSE(follower->SquadAI->HeadForTargetPos);
    EXPECT_EQ(follower->BaseSpeed, 0.0f);
    follower->SetOffset({-0.2f, 0.0f});  // a new slot alone starts no move
    // The gap is 0.4 - 0.2 = 0.2, below √0.1 = 0.316. Moving the leader to x = 1 makes it 0.8, and
    // only then does the follower set off.
    leader->Pos = {0.4f, 0.0f};          // still within √0.1 of the follower
    Step(follower, 0.1f);
    EXPECT_FALSE(follower->SquadAI->HeadForTargetPos);
    leader->Pos = {1.0f, 0.0f};
    Step(follower, 0.1f);
    EXPECT_TRUE(follower->SquadAI->HeadForTargetPos);
    Step(follower, 0.1f);
    // The bound has room for one walking step of 0.0325. The step that set HeadForTargetPos
    // therefore did not walk yet; the one after it did.
    EXPECT_LT(follower->Pos.x, 0.2f + 0.0325f + 1e-6f);
    EXPECT_GT(follower->Pos.x, 0.2f);
}

TEST_F(MemberControlTest, ALandingDropInHurtsAndPushesTheEnemiesOnTheGroundAroundIt) {
    Enemies(false);
    // One enemy for each outcome: close enough to be hit, too far away, and close but off the
    // ground.
    EnemyBaseClass* close = Spawn(false, {0.5f, 0.0f});
    EnemyBaseClass* distant = Spawn(false, {1.5f, 0.0f});
    EnemyBaseClass* lifted = Spawn(false, {0.0f, 0.5f});
    lifted->Height = 0.5f;
    Add("L", Control::LocalPlayer, {});
    PlayableChar* member = Add("F", Control::None, {3.0f, 3.0f});
    member->TotalAttack = 2.0f;
    member->DroppingIn->DropInKnockback = 4.0f;
    member->SetControlType(Control::DroppingIn);
    EXPECT_EQ(member->Pos, Vector2::zero);  // it falls onto the leader
    EXPECT_FLOAT_EQ(member->Scale.x, 10.0f);

    Step(member, 0.25f);  // half way down
    // The scale falls from 10 to 1 over 0.5 s, so half way it is 10 - 4.5 = 5.5, while the alpha
    // has risen to 0.5.
    EXPECT_FLOAT_EQ(member->Scale.x, 5.5f);
    EXPECT_FLOAT_EQ(member->MatPropBlock.GetFloat(ShaderProps::Alpha), 0.5f);
    Step(member, 0.25f);
    EXPECT_FLOAT_EQ(member->Scale.x, 1.0f);
    EXPECT_FLOAT_EQ(close->CurrentHealth, 1000.0f);  // it lands on the next step
    const Flags landed = Step(member, 0.25f);
    EXPECT_TRUE(landed.pos && landed.visuals);

    EXPECT_EQ(member->ControlType, Control::SquadAI);
    // The damage is the attack of 2 times the default landing factor of 1000. Health is not held
    // at zero: it ends at -1000.
    EXPECT_FLOAT_EQ(close->CurrentHealth, 1000.0f - 2.0f * 1000.0f);
    EXPECT_FALSE(close->bInKnockback);  // killed: not pushed
    close = Spawn(false, {0.5f, 0.0f});  // the killed one went back to its pool
    EXPECT_FLOAT_EQ(distant->CurrentHealth, 1000.0f);
    EXPECT_FLOAT_EQ(lifted->CurrentHealth, 1000.0f);

    // A tougher enemy survives the landing and is pushed straight away from the member.
    member->DroppingIn->LandingDamagePercent = 0.1f;
    member->SetControlType(Control::DroppingIn);
    Step(member, 0.25f);  // a second drop is over at once: the drop time is used up
    EXPECT_FLOAT_EQ(member->Scale.x, 1.0f);
    Step(member, 0.25f);
    EXPECT_FLOAT_EQ(close->CurrentHealth, 1000.0f - 0.2f);
    EXPECT_TRUE(close->bInKnockback);
    EXPECT_EQ(close->knockbackDir, Vector2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(close->fKnockbackSpeed, 4.0f);
    EXPECT_FALSE(distant->bInKnockback);
}

TEST_F(MemberControlTest, TheRunnerLeaderFollowsHoldDragsOneToOneAndSpeedsUpThreefoldAtTheFinish) {
    GameManager::Mode = Mode::Runner;
    PlayableChar* leader = Add("L", Control::RunnerPlayer, {});
    // Raises the static touch event that the runner's controller listens to, in place of a finger
    // on the screen.
    const auto touch = [](float x, TouchController::TouchState state) {
        TouchController::TouchListener2D.Raise({x, 0.0f}, state);
    };
    touch(10.0f, TouchController::TouchState::Down);
    touch(10.0f, TouchController::TouchState::Up);
    Step(leader, 0.5f);
    EXPECT_FLOAT_EQ(leader->Pos.x, 0.0f);  // down and up without a hold
    // The runner advances by itself at 0.4 a second, with or without a touch.
    EXPECT_FLOAT_EQ(leader->Pos.y, 0.2f);
    touch(10.0f, TouchController::TouchState::Down);
    touch(10.25f, TouchController::TouchState::Hold);
    Step(leader, 0.5f);
    EXPECT_FLOAT_EQ(leader->Pos.x, 0.25f);
    Step(leader, 0.5f);
    EXPECT_FLOAT_EQ(leader->Pos.x, 0.25f);  // the movement is used once

    CountingRunnerMission run;
    // The speed-up and the end signals are checked with the mission already waiting for its end.
    run.WaitingForMissionEnd = true;
    MissionManager::CurMission = &run;
    auto* maps = Object::Create("Maps")->AddComponent<MapManager>();
    MapManager::Instance = maps;
    auto* map = Object::Create("Map")->AddComponent<MapRunner>();
    map->PlayerTriggerTrans = Object::Create("Finish")->transform();
    // After three steps of 0.2 the leader is at y = 0.6. Even without speeding up, two more steps
    // would reach the line, so most of the ten steps below lie beyond it.
    map->PlayerTriggerTrans->SetPosition({0.0f, 1.0f, 0.0f});
    maps->CurMap = map;
    for (int i = 0; i < 10; ++i) Step(leader, 0.5f);
    EXPECT_FLOAT_EQ(leader->RunnerControl->fSpeedMod, RunnerPlayerControl::MaxSpeedMod);
    EXPECT_GT(run.signals, 1);  // every frame past the line
}

TEST_F(MemberControlTest, ARunnerFollowerClimbsAtTwoAndSinksAtOneUnitPerSecondUntilLevelWithTheLeader) {
    GameManager::Mode = Mode::Runner;
    struct Case {
        float start, after;
    };
    // One step of 0.1 s lifts a follower below the leader by 0.2 and lowers one above it by 0.1.
    for (Case c : {Case{-1.0f, -1.0f + 0.2f}, Case{1.0f, 1.0f - 0.1f}}) {
        SCOPED_TRACE(c.start);
        squad->Leader = nullptr;
        squad->unlockedChars.clear();
        PlayableChar* leader = Add("L", Control::RunnerPlayer, {});
        // Set by hand because the leader is not stepped here; the follower has to take this speed
        // over.
        leader->BaseSpeed = 0.4f;
        PlayableChar* follower = Add("F", Control::RunnerSquad, {0.0f, c.start});
        Step(follower, 0.1f);
        EXPECT_FLOAT_EQ(follower->Pos.y, c.after);
        // Collision stays off while the follower is still closing the gap and comes on once it is
        // level.
        EXPECT_FALSE(follower->CollisionEnabled);
        EXPECT_FLOAT_EQ(follower->BaseSpeed, 0.4f);
        // Skips the rest of the way: 0.04 from the leader's y is near enough to count as level.
        follower->Pos.y = 0.04f;
        Step(follower, 0.1f);
        EXPECT_TRUE(follower->RunnerSquad->bLeaderCaughtY);
        EXPECT_TRUE(follower->CollisionEnabled);
    }
}

TEST_F(MemberControlTest, TheLeaderRevivesAGhostByStayingNearItForTwoSecondsAndTheRingDrainsAtHalfSpeed) {
    PlayableChar* leader = Add("L", Control::LocalPlayer, {});
    PlayableChar* ghost = Add("F", Control::SquadAI, {0.39f, 0.0f});
    ghost->InternalTakeDamage(500.0f);
    ASSERT_EQ(ghost->controller, ghost->DeadAI);
    const auto seconds = [&](float s) {
        // The count is rounded because a float quotient such as 0.9 / 0.1 may fall just below 9,
        // and cutting it off would lose a step.
        for (int i = 0; i < static_cast<int>(std::lround(s / 0.1f)); ++i) Step(ghost, 0.1f);
    };
    seconds(1.5f);
    EXPECT_NEAR(ghost->DeadAI->fReviveTimer, 1.5f, 1e-4f);
    EXPECT_TRUE(ghost->ReviveRenderer->enabled());
    // Each ring needs a material of its own, or the progress of one ghost would show on the
    // others. The progress is the timer over two seconds: 1.5 / 2 = 0.75.
    EXPECT_NE(ghost->ReviveRenderer->sharedMaterial, leader->ReviveRenderer->sharedMaterial);
    EXPECT_NEAR(ghost->ReviveRenderer->sharedMaterial->GetFloat(ShaderProps::Progress), 0.75f, 1e-4f);
    // Out of reach the timer runs back at half speed: one second takes 0.5 off and leaves 1.0.
    // Back at the origin, 0.9 s bring it to 1.9, just short of a revival, and 0.2 s more take it
    // past 2.
    leader->Pos = {-1.0f, 0.0f};
    seconds(1.0f);
    EXPECT_NEAR(ghost->DeadAI->fReviveTimer, 1.0f, 1e-4f);
    leader->Pos = {};
    seconds(0.9f);
    EXPECT_TRUE(ghost->IsDead());
    seconds(0.2f);
    EXPECT_FALSE(ghost->IsDead());
    EXPECT_FLOAT_EQ(ghost->CurrentHealth, 50.0f);
    EXPECT_EQ(ghost->controller, ghost->SquadAI);

    // With the leader dead no ghost makes progress and a shown ring drains to nothing.
    ghost->InternalTakeDamage(500.0f);
    // The timer starts from zero again after a revival, so it stands at 0.5. With the leader dead,
    // 0.9 s drain 0.45 and leave 0.05; the next 0.2 s would go below zero, but it stops at 0 and
    // the ring is hidden.
    seconds(0.5f);
    leader->CurrentHealth = 0.0f;
    seconds(0.9f);
    EXPECT_NEAR(ghost->DeadAI->fReviveTimer, 0.05f, 1e-4f);
    seconds(0.2f);
    EXPECT_FALSE(ghost->ReviveRenderer->enabled());
    EXPECT_EQ(ghost->DeadAI->fReviveTimer, 0.0f);
}

TEST_F(MemberControlTest, AnArenaGhostRisesSwaysFadesAndLeavesItsSquadAfterTenSeconds) {
    GameManager::Mode = Mode::Arena;
    Add("L", Control::ArenaAI, {});
    PlayableChar* member = Add("F", Control::ArenaAI, {1.0f, 0.0f});
    member->GhostAnim = std::make_shared<AnimBase>();
    member->GhostAnim->Looping = true;
    member->GhostAnim->Frames = {nullptr};
    member->Dead = std::make_shared<AnimBase>();
    member->Dead->Frames = {nullptr};
    member->InternalTakeDamage(500.0f);
    ASSERT_EQ(member->controller, member->DeadArenaAI);
    EXPECT_TRUE(member->Dead->IsPlaying);
    Step(member, 0.1f);
    EXPECT_FALSE(member->GhostAnim->IsPlaying);  // waits for the death to play
    // The test steps no animations, so the end of the death is set by hand; the ghost animation
    // starts on the next step.
    member->Dead->IsPlaying = false;
    Step(member, 0.1f);
    ASSERT_TRUE(member->GhostAnim->IsPlaying);

    float lowest = 1.0f, highest = 1.0f;
    int frames = 0;
    // The whole squad is stepped here, since the ghost has to leave the squad's list at the end.
    // The limit of 200 is twice the expected 100 frames.
    while (member->IsActive() && frames < 200) {
        squad->FrameUpdate(0.1f);
        lowest = std::min(lowest, member->Pos.x);
        highest = std::max(highest, member->Pos.x);
        ++frames;
    }
    EXPECT_NEAR(frames, 100, 1);
    // It rises 0.15 a second, about 1.5 in all. Only the frames of the loop count: the step that
    // started the ghost animation did not lift it yet. The sway is 0.05 to either side of x = 1.
    EXPECT_NEAR(member->Height, 0.15f * 0.1f * static_cast<float>(frames), 1e-3f);
    EXPECT_NEAR(lowest, 0.95f, 2e-3f);
    EXPECT_NEAR(highest, 1.05f, 2e-3f);
    EXPECT_EQ(squad->GetNumUnlocked(), 1);
}

TEST_F(MemberControlTest, DeadRunnersWhoseDeathHasPlayedAllLeaveTheSquadInOneFrame) {
    GameManager::Mode = Mode::Runner;
    PlayableChar* leader = Add("L", Control::RunnerPlayer, {});
    std::vector<PlayableChar*> dead;
    for (const char* id : {"A", "B"}) {
        PlayableChar* m = Add(id, Control::RunnerSquad, {});
        m->GhostAnim = std::make_shared<AnimBase>();
        // Unlike the arena test, this one sets no Dead animation to wait for, so both can leave on
        // the first frame.
        m->InternalTakeDamage(500.0f);
        dead.push_back(m);
    }
    PlayableChar* living = Add("C", Control::RunnerSquad, {0.0f, -1.0f});
    squad->FrameUpdate(0.1f);
    // The two dead stand next to each other in the list. Removing one while walking the list must
    // neither skip the other nor step the living member twice or not at all.
    EXPECT_EQ(squad->unlockedChars, (std::vector<PlayableChar*>{leader, living}));
    EXPECT_EQ(squad->deadChars, dead);
    EXPECT_FLOAT_EQ(living->Pos.y, -1.0f + 0.2f);  // stepped once
}

TEST_F(MemberControlTest, ADefenseMemberRunsToItsPostAndTheNextStepDrawsTheTurnItsWeaponsAskFor) {
    GameManager::Mode = Mode::Defense;
    PlayableChar* member = Add("D", Control::DefenseSquad, {});
    member->DefenseSquad->SetTargetSquadPos({1.5f, 0.0f});
    Step(member, 0.375f);
    EXPECT_FLOAT_EQ(member->Pos.x, 0.75f);  // half of its 0.75 s run
    // By now 0.875 s have passed, longer than the run of 0.75 s, yet the member stops exactly at
    // its post and does not run past it.
    EXPECT_TRUE(Step(member, 0.5f).pos);
    EXPECT_FLOAT_EQ(member->Pos.x, 1.5f);
    EXPECT_FALSE(member->DefenseSquad->bRunningToPos);
    EXPECT_FALSE(Step(member, 0.1f).pos);

    member->SetDefenseModeFacingDirection(0.3f);
    // Only the sign of the direction counts: 0.3 becomes a full 1. The turn is drawn by the next
    // step, where facing right means a mirrored scale of -1.
    EXPECT_EQ(member->DirVec.x, 1.0f);
    EXPECT_TRUE(Step(member, 0.1f).visuals);
    EXPECT_EQ(member->Scale.x, -1.0f);
    member->SetDefenseModeFacingDirection(0.0f);  // no turn
    EXPECT_FALSE(Step(member, 0.1f).visuals);
}

TEST_F(MemberControlTest, ArenaMembersStandFacingEachOtherDuringTheIntroThenChaseANewTargetWhenTheirsDies) {
    GameManager::Mode = Mode::Arena;
    auto away = std::make_shared<SquadController>();
    away->ID = 99;
    squads->squads.push_back(away);
    squad->ID = 1;
    PlayableChar* home = Add("H", Control::ArenaAI, {});
    PlayableChar* first = Add("A1", Control::ArenaAI, {2.0f, 0.0f}, away.get());
    PlayableChar* second = Add("A2", Control::ArenaAI, {0.0f, 3.0f}, away.get());
    // The fixture's ResetStatics() does not cover the HUD, so this test resets it itself, here and
    // at its end.
    ArenaHUD::ResetForTests();
    auto* hud = Object::Create("HUD")->AddComponent<ArenaHUD>();
    ArenaHUD::Instance = hud;
    hud->IntroFinished = false;
    // Both start facing up, so the turns to +1 and -1 below must come from the intro step.
    home->DirVec = {0.0f, 1.0f};
    first->DirVec = {0.0f, 1.0f};
    EXPECT_TRUE(Step(home, 0.1f).pos);
    Step(first, 0.1f);
    EXPECT_EQ(home->DirVec.x, 1.0f);
    EXPECT_EQ(first->DirVec.x, -1.0f);
    EXPECT_EQ(home->Pos, Vector2::zero);

    hud->IntroFinished = true;
    Step(home, 0.1f);
    // Of the two opponents, the one 2 away is chosen over the one 3 away, and it is marked as
    // targeted.
    EXPECT_EQ(home->ArenaAI->ArenaTarget.Get(), first);
    EXPECT_TRUE(first->BeingTargeted);
    EXPECT_GT(home->Pos.x, 0.0f);
    // Health is set directly, so no death handling runs; the next step must notice by itself that
    // its target is dead and pick the other one.
    first->CurrentHealth = 0.0f;
    Step(home, 0.1f);
    EXPECT_EQ(home->ArenaAI->ArenaTarget.Get(), second);
    ArenaHUD::ResetForTests();
}

}  // namespace
