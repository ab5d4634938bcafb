#include "game/mission/SpawnFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/GenericEnemy.h"
#include "game/mission/SpawnFactoryManager.h"
#include "game/presentation/AnimManager.h"
#include "game/presentation/FixedSpeedWithTriggerAnim.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MissionViewStub.h"

namespace {

using engine::Vector2;
using State = SpawnFactory::State;
using SpawnType = SpawnFactory::SpawnType;

constexpr float kFrame = 0.25f;

// Three frames of a quarter second, the middle one with a trigger.
std::shared_ptr<AnimBase> TriggerAnim() {
    auto anim = std::make_shared<FixedSpeedWithTriggerAnim>();
    anim->TimePerFrame = kFrame;
    for (const char* name : {"a", "b", "c"}) anim->Frames.push_back(engine::Sprite::Create(name, {}));
    anim->TriggerForFrames = {{}, {true, 0}, {}};
    return anim;
}

// The enemy scene (squad leader "Hero" at the origin, the engine camera seeing the origin) with a
// factory manager, an animation manager and the mission view standing at (20, 0) with half
// extents 3 by 5. Pools: "Zombie", "Runner", and "Guard" (a guard patrolling its post).
class SpawnFactoryTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        SpawnFactoryManager::ResetForTests();
        BarrierManager::MapBoundsActive = false;
        view = std::make_unique<MissionViewStub>(20.0f, 0.0f, 3.0f, 5.0f);
        Type<GenericEnemy>("Zombie", 64);
        Type<GenericEnemy>("Runner", 16);
        GenericEnemy* guard = Type<GenericEnemy>("Guard", 8);
        guard->TriggeredByProximity = true;
        guard->ProximityDistanceSqr = 1.0f;
        guard->Speed = 1.0f;
        Make();
        anims = engine::Object::Create("Anims")->AddComponent<AnimManager>();
        factories = engine::Object::Create("Factories")->AddComponent<SpawnFactoryManager>();
    }
    void TearDown() override {
        SpawnFactoryManager::ResetForTests();
        BarrierManager::MapBoundsActive = false;
        view.reset();
        EnemyTestScene::TearDown();
    }

    // A nest at `at` with an activation circle of `radius` on a child and no sprite image,
    // spawning "Zombie" unless `setUp` says otherwise; created (and registered) after `setUp`.
    SpawnFactory* Nest(Vector2 at, float radius, const std::function<void(SpawnFactory&)>& setUp = {}) {
        engine::Object* o = engine::Object::Create("Nest");
        o->SetActive(false);
        o->transform()->SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        auto* nest = o->AddComponent<SpawnFactory>();
        nest->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        area = engine::Object::Create("Area", o->transform())->AddComponent<engine::CircleCollider2D>(radius);
        nest->ActivationArea = area;
        nest->Enemies.push_back({"Zombie", {}, 1.0f, -1});
        if (setUp) setUp(*nest);
        o->SetActive(true);
        return nest;
    }

    // One Game-mode frame of the nests: the game animations first, as the scene root does.
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            anims->UpdateGameAnims(dt);
            anims->LateFrameUpdate();
            factories->FrameUpdate(dt);
        }
    }
    // The states a nest passes through over `frames` frames, a repeat listed once.
    std::vector<State> Trace(const SpawnFactory& nest, int frames) {
        std::vector<State> states{nest.curState};
        for (int i = 0; i < frames; ++i) {
            Step();
            if (nest.curState != states.back()) states.push_back(nest.curState);
        }
        return states;
    }
    int32_t Alive(const char* type) const { return manager->EnemyCountForType(Hash32::Compute(type)); }
    std::vector<EnemyBaseClass*> InUse() const {
        std::vector<EnemyBaseClass*> out;
        for (int32_t i = 0; i < EnemyManager::MaxInUsePoolSize; ++i)
            if (manager->Slot(i).bActive) out.push_back(manager->Slot(i).enemy);
        return out;
    }

    std::unique_ptr<MissionViewStub> view;
    AnimManager* anims = nullptr;
    SpawnFactoryManager* factories = nullptr;
    engine::CircleCollider2D* area = nullptr;
};

// ---- Waking

struct WakeCase {
    float leaderRadius;
    Vector2 leaderAt;
    bool wakes;
};

class SpawnFactoryWake : public SpawnFactoryTest, public ::testing::WithParamInterface<WakeCase> {};

// The area circle has radius 1 and is offset by (0, 1) from the nest at (5, 0). The leader's own
// radius is taken off the squared radius, not off the radius.
TEST_P(SpawnFactoryWake, TheLeaderWakesTheNestInsideItsCircleLessItsOwnSquaredRadius) {
    const WakeCase c = GetParam();
    hero->ColliderRadius = c.leaderRadius;
    hero->Pos = c.leaderAt;
    SpawnFactory* nest = Nest({5.0f, 0.0f}, 1.0f, [](SpawnFactory& f) { f.ActivationArea->SetOffset({0.0f, 1.0f}); });
    EXPECT_FALSE(area->gameObject()->activeSelf());  // it only marks the area
    factories->ResetObj();
    Step();
    EXPECT_EQ(nest->curState, c.wakes ? State::Active : State::Inactive);
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnFactoryWake, ::testing::Values(
    WakeCase{0.0f, {5.0f, 2.0f}, true},      // on the rim
    WakeCase{0.0f, {5.0f, 2.01f}, false},
    WakeCase{0.0f, {5.0f, 0.0f}, true},      // the offset counts: (5, 0) is on the lower rim
    WakeCase{0.6f, {5.0f, 1.79f}, true},     // 0.79 from the centre: within 0.8, as 0.64 = 1 - 0.36
    WakeCase{0.6f, {5.0f, 1.9f}, false},     // overlapping the circle, but not deep enough
    WakeCase{0.6f, {5.0f, 0.0f}, false}));

TEST_F(SpawnFactoryTest, ANestWithAnImageSleepsWhileTheCameraDoesNotSeeIt) {
    // Both nests are far outside the engine camera's view; only the one with an image waits.
    hero->Pos = {100.0f, 0.0f};
    SpawnFactory* plain = Nest({100.0f, 0.0f}, 2.0f);
    SpawnFactory* drawn = Nest({100.0f, 0.0f}, 2.0f, [](SpawnFactory& f) {
        f.TheRenderer->sprite = engine::Sprite::Create("nest", engine::Rect(0.0f, 0.0f, 50.0f, 50.0f));
    });
    factories->ResetObj();
    Step();
    EXPECT_EQ(plain->curState, State::Active);
    EXPECT_EQ(drawn->curState, State::Inactive);
    // Seen, it wakes (the leader is still in its circle).
    drawn->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(drawn->curState, State::Active);
}

// ---- The cycle

TEST_F(SpawnFactoryTest, OpenAndCloseAnimationsFrameEachBatch) {
    SpawnFactory* nest = Nest({1.0f, 0.0f}, 2.0f, [](SpawnFactory& f) {
        f.Open = TriggerAnim();
        f.Close = TriggerAnim();
        f.NumEnemiesToSpawnEachTime = {2, 2};
    });
    factories->ResetObj();
    // Frame by frame: wake; open; the open trigger and the first enemy; the second; the open
    // animation ends and the close one starts; its trigger.
    EXPECT_EQ(Trace(*nest, 6), (std::vector<State>{State::Inactive, State::Active, State::Opening, State::Spawning,
                                                   State::WaitingForOpenAnimToFinish, State::Closing, State::Active}));
    EXPECT_EQ(Alive("Zombie"), 2);
    // The delay between spawns (1 s) started with the batch's last enemy.
    Step(2);
    EXPECT_EQ(nest->curState, State::Active);
    Step();
    EXPECT_EQ(nest->curState, State::Opening);
}

TEST_F(SpawnFactoryTest, WithoutAnimationsTheNestGoesStraightBetweenActiveAndSpawning) {
    SpawnFactory* nest = Nest({1.0f, 0.0f}, 2.0f, [](SpawnFactory& f) { f.DelayBetweenSpawns = 0.5f; });
    factories->ResetObj();
    EXPECT_EQ(Trace(*nest, 6), (std::vector<State>{State::Inactive, State::Active, State::Spawning, State::Active,
                                                   State::Spawning, State::Active}));
    EXPECT_EQ(Alive("Zombie"), 2);  // the default batch is one enemy
}

TEST_F(SpawnFactoryTest, ABatchOfTwoToFourSpawnsTwoOrThreeOnePerFrame) {
    SpawnFactory* nest = Nest({1.0f, 0.0f}, 2.0f, [](SpawnFactory& f) {
        f.NumEnemiesToSpawnEachTime = {2, 4};
        f.DelayBetweenSpawns = kFrame;
    });
    factories->ResetObj();
    std::set<int32_t> sizes;
    int32_t before = 0;
    for (int frame = 0; frame < 80; ++frame) {
        const State was = nest->curState;
        const int32_t alive = Alive("Zombie");
        Step();
        EXPECT_LE(Alive("Zombie") - alive, 1);
        if (was == State::Spawning && nest->curState == State::Active) {
            sizes.insert(Alive("Zombie") - before);
            before = Alive("Zombie");
        }
    }
    EXPECT_EQ(sizes, (std::set<int32_t>{2, 3}));
}

TEST_F(SpawnFactoryTest, ANestNotTiedToTheRangeStaysAwakeForItsTimeThenShutsDownForGood) {
    SpawnFactory* nest = Nest({1.0f, 0.0f}, 2.0f, [](SpawnFactory& f) {
        f.OnlyActiveWhenPlayerInRange = false;
        f.TimeToRemainActiveOnceTriggered = 2.5f;
        f.DelayBetweenSpawns = 1.0f;
    });
    factories->ResetObj();
    Step(1, 0.5f);
    ASSERT_EQ(nest->curState, State::Active);
    hero->Pos = {50.0f, 0.0f};  // leaving the range does not matter any more
    // Batches start at 1 s, 2 s and, in the very frame the active time runs out, at 3 s.
    std::vector<State> states;
    for (int i = 0; i < 9; ++i) {
        Step(1, 0.5f);
        states.push_back(nest->curState);
    }
    EXPECT_EQ(states, (std::vector<State>{State::Spawning, State::Active, State::Active, State::Spawning, State::Active,
                                          State::Active, State::Spawning, State::Active, State::FullyDeactivated}));
    EXPECT_EQ(Alive("Zombie"), 3);
    hero->Pos = {1.0f, 0.0f};
    Step(8, 0.5f);
    EXPECT_EQ(nest->curState, State::FullyDeactivated);
    EXPECT_EQ(Alive("Zombie"), 3);
}

TEST_F(SpawnFactoryTest, ANestTiedToTheRangeSleepsOnceTheLeaderLeavesBetweenBatches) {
    SpawnFactory* nest = Nest({1.0f, 0.0f}, 2.0f);
    factories->ResetObj();
    Step(3);  // wakes and spawns its batch
    ASSERT_EQ(nest->curState, State::Active);
    hero->Pos = {50.0f, 0.0f};
    Step();
    EXPECT_EQ(nest->curState, State::Inactive);
    // A reset keeps the state; back in range it wakes with a fresh first delay.
    factories->ResetObj();
    EXPECT_EQ(nest->curState, State::Inactive);
    hero->Pos = {1.0f, 0.0f};
    Step(2);
    EXPECT_EQ(nest->curState, State::Spawning);
}

TEST_F(SpawnFactoryTest, WhileTheBossWallsAreUpTheCountdownAndTheRangeTestStand) {
    SpawnFactory* nest = Nest({1.0f, 0.0f}, 2.0f);
    factories->ResetObj();
    Step();
    ASSERT_EQ(nest->curState, State::Active);
    BarrierManager::MapBoundsActive = true;
    Step(8);
    hero->Pos = {50.0f, 0.0f};
    Step(2);
    EXPECT_EQ(nest->curState, State::Active);
    EXPECT_FLOAT_EQ(nest->fDelayUntilNextSpawn, 0.001f);
    EXPECT_EQ(Alive("Zombie"), 0);
    BarrierManager::MapBoundsActive = false;
    Step(2);
    EXPECT_EQ(Alive("Zombie"), 1);
}

// ---- What a batch spawns

struct LimitCase {
    int32_t maxAlive;
    int32_t alreadyAlive;
    int32_t alive;  // after a batch of three
};

class SpawnFactoryLimit : public SpawnFactoryTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SpawnFactoryLimit, EveryPickSpendsOneOfTheBatchWhetherOrNotAnEnemyCameBack) {
    const LimitCase c = GetParam();
    for (int32_t i = 0; i < c.alreadyAlive; ++i) At<GenericEnemy>("Runner", {0.0f, 0.0f});
    SpawnFactory* nest = Nest({1.0f, 0.0f}, 2.0f, [&c](SpawnFactory& f) {
        f.Enemies = {{"Runner", {}, 1.0f, c.maxAlive}};
        f.NumEnemiesToSpawnEachTime = {3, 3};
    });
    factories->ResetObj();
    Step(2);
    ASSERT_EQ(nest->curState, State::Spawning);
    Step(3);
    EXPECT_EQ(nest->curState, State::Active);
    EXPECT_EQ(Alive("Runner"), c.alive);
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnFactoryLimit, ::testing::Values(
    LimitCase{-1, 0, 3},
    LimitCase{0, 0, 3},      // below 1: no limit
    LimitCase{2, 0, 2},
    LimitCase{2, 2, 2},      // at the limit: the batch spends itself spawning nothing
    LimitCase{-1, 14, 16})); // the pool of 16 runs dry after two

struct PlacementCase {
    SpawnType type;
    const char* name;
};

class SpawnFactoryPlacement : public SpawnFactoryTest, public ::testing::WithParamInterface<PlacementCase> {};

// The mission view is centred on (20, 0) with half extents 3 by 5; the nest stands at (1, 1).
TEST_P(SpawnFactoryPlacement, EachSpawnTypePlacesItsEnemiesByItsOwnRule) {
    const SpawnType type = GetParam().type;
    Nest({1.0f, 1.0f}, 3.0f, [type](SpawnFactory& f) {
        f.Type = type;
        f.NumEnemiesToSpawnEachTime = {8, 8};
        f.Enemies.push_back({"Runner", {}, 0.0f, -1});  // never picked
    });
    factories->ResetObj();
    Step(10);
    const std::vector<EnemyBaseClass*> spawned = InUse();
    ASSERT_EQ(spawned.size(), 8u);
    std::set<std::pair<float, float>> points;
    for (EnemyBaseClass* enemy : spawned) {
        auto* zombie = static_cast<GenericEnemy*>(enemy);
        EXPECT_EQ(zombie->NameHash, Hash32::Compute("Zombie"));
        EXPECT_EQ(zombie->Target, hero);
        points.insert({zombie->Pos.x, zombie->Pos.y});
        const float dx = (zombie->Pos.x - 20.0f) / 3.0f;
        const float dy = zombie->Pos.y / 5.0f;
        const float viewRadiusSqr = dx * dx + dy * dy;  // 1: the view's inscribed ellipse
        const bool launched = zombie->curState == GenericEnemy::State::LaunchedFromSpawner;
        switch (type) {
            case SpawnType::Launched:
                EXPECT_TRUE(launched);
                EXPECT_EQ(zombie->Pos, Vector2(1.0f, 1.0f));
                EXPECT_GE(zombie->BaseSpeed, 1.0f);
                EXPECT_LE(zombie->BaseSpeed, 2.5f);
                EXPECT_GE(zombie->UpwardInertia, 2.0f);
                EXPECT_LE(zombie->UpwardInertia, 3.5f);
                break;
            case SpawnType::ScreenEdges:
                EXPECT_FALSE(launched);
                EXPECT_GE(viewRadiusSqr, 1.1f * 1.1f - 1e-4f);
                break;
            case SpawnType::InView:
                EXPECT_FALSE(launched);
                EXPECT_LE(viewRadiusSqr, 0.81f + 1e-4f);
                break;
        }
    }
    if (type != SpawnType::Launched) {
        EXPECT_GT(points.size(), 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, SpawnFactoryPlacement,
                         ::testing::Values(PlacementCase{SpawnType::Launched, "Launched"},
                                           PlacementCase{SpawnType::ScreenEdges, "ScreenEdges"},
                                           PlacementCase{SpawnType::InView, "InView"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Guards

TEST_F(SpawnFactoryTest, GuardsSpawnAtEachResetAndRageTogetherForThreeToFourSecondsWhenOneIsHit) {
    hero->Pos = {-15.0f, 0.0f};
    SpawnFactory* nest = Nest({2.0f, 0.0f}, 20.0f, [](SpawnFactory& f) {
        f.Enemies.clear();  // guards only
        f.HasGuards = true;
        f.GuardEnemy = "Guard";
    });
    factories->ResetObj();
    const size_t count = nest->Guards.size();
    EXPECT_TRUE(count == 4u || count == 5u) << count;
    EXPECT_EQ(Alive("Guard"), static_cast<int32_t>(count));
    for (EnemyBaseClass* guard : nest->Guards) {
        EXPECT_EQ(guard->Pos, Vector2(2.0f, 0.0f));
        EXPECT_EQ(guard->PatrolDistFromStartPos, Vector2(0.25f, 0.5f));
        EXPECT_EQ(guard->ParentSpawner(), nest);
        EXPECT_EQ(static_cast<GenericEnemy*>(guard)->curState, GenericEnemy::State::WaitingToBeTriggered);
    }

    // A guard-only nest is never stepped, though the leader stands in its circle.
    Step(4);
    EXPECT_EQ(nest->curState, State::Inactive);

    nest->Guards.front()->TakeDamage(0.1f, hero, Vector2::zero, false);
    for (EnemyBaseClass* enemy : nest->Guards) {
        auto* guard = static_cast<GenericEnemy*>(enemy);
        EXPECT_EQ(guard->curState, GenericEnemy::State::TrackingTarget);
        EXPECT_GE(guard->fRageTimeLeft, 3.0f);
        EXPECT_LE(guard->fRageTimeLeft, 4.0f);
    }
    for (int i = 0; i < 11; ++i) Frame(kFrame);  // 2.75 s
    for (EnemyBaseClass* guard : nest->Guards)
        EXPECT_EQ(static_cast<GenericEnemy*>(guard)->curState, GenericEnemy::State::TrackingTarget);
    for (int i = 0; i < 6; ++i) Frame(kFrame);  // 4.25 s
    for (EnemyBaseClass* guard : nest->Guards)
        EXPECT_EQ(static_cast<GenericEnemy*>(guard)->curState, GenericEnemy::State::WaitingToBeTriggered);

    // The next reset takes the old guards back first; the list holds only the new ones.
    manager->ResetObj();
    factories->ResetObj();
    EXPECT_EQ(static_cast<int32_t>(nest->Guards.size()), Alive("Guard"));
    for (EnemyBaseClass* guard : nest->Guards) EXPECT_EQ(guard->ParentSpawner(), nest);
}

TEST_F(SpawnFactoryTest, AGuardHandedOutAgainAsAnotherEnemyNoLongerHearsItsOldNest) {
    SpawnFactory* nest = Nest({2.0f, 0.0f}, 1.0f, [](SpawnFactory& f) {
        f.HasGuards = true;
        f.NumGuards = {2, 2};
        f.GuardEnemy = "Guard";
    });
    factories->ResetObj();
    ASSERT_EQ(nest->Guards.size(), 2u);
    // Taken back without dying (it stays on the list) and spawned again by someone else.
    EnemyBaseClass* gone = nest->Guards[1];
    manager->ReturnToPool(gone, false);
    auto* again = At<GenericEnemy>("Guard", {5.0f, 0.0f});
    ASSERT_EQ(again, gone);
    nest->GuardHit();
    EXPECT_FLOAT_EQ(again->fRageTimeLeft, 0.0f);
    EXPECT_GT(static_cast<GenericEnemy*>(nest->Guards[0])->fRageTimeLeft, 0.0f);
}

// ---- The manager

TEST_F(SpawnFactoryTest, TheManagerKeepsTheFirstInstanceAndListsEveryEnemyNameOnce) {
    LogCapture log;
    engine::Object::Create("Factories 2")->AddComponent<SpawnFactoryManager>();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"SpawnFactoryManager already initialized!"});
    EXPECT_EQ(SpawnFactoryManager::Instance.Get(), factories);

    Nest({1.0f, 0.0f}, 1.0f, [](SpawnFactory& f) {
        f.Enemies.push_back({"Runner", {}, 1.0f, -1});
        f.HasGuards = true;
        f.GuardEnemy = "Guard";
    });
    Nest({1.0f, 0.0f}, 1.0f, [](SpawnFactory& f) {
        f.Enemies = {{"Runner", {}, 1.0f, -1}, {"Brute", {}, 1.0f, -1}};
        f.GuardEnemy = "Unused";  // without guards it is not listed
    });
    std::vector<std::string> names{"Brute"};
    factories->GetAllEnemyNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Brute", "Zombie", "Runner", "Guard"}));
}

TEST_F(SpawnFactoryTest, ANestDestroyedBeforeTheManagerIsSkipped) {
    SpawnFactory* kept = Nest({1.0f, 0.0f}, 2.0f);
    SpawnFactory* gone = Nest({1.0f, 0.0f}, 2.0f);
    factories->ResetObj();
    engine::DestroyImmediate(gone->gameObject());
    Step(3);
    EXPECT_EQ(Alive("Zombie"), 1);
    EXPECT_EQ(kept->curState, State::Active);
    factories->ResetObj();
    std::vector<std::string> names;
    factories->GetAllEnemyNames(names);
    EXPECT_EQ(names, std::vector<std::string>{"Zombie"});
}

}  // namespace
