#include "game/combat/EnemyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/GenericEnemy.h"
#include "game/combat/LocalPlayerControl.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/TurretGun.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/TransUpdate.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MissionViewStub.h"

namespace {

using engine::Object;
using engine::Vector2;
using Mode = GameManager::GameMode;

// An enemy that stands (or walks along DirVec at `walkSpeed`) and reports `key` as its distance.
class Standing : public engine::Cloneable<Standing, EnemyBaseClass> {
public:
    bool FrameUpdate(float inDt, bool& pos, bool&, bool&) override {
        BaseUpdate(inDt);
        if (finishNow) {
            EnemyManager::Instance->QueueForReturnToPool(this);
            return true;
        }
        DistFromTargetSqr = key;
        if (walkSpeed > 0.0f) {
            Pos += DirVec * (walkSpeed * inDt);
            pos = true;
        }
        return false;
    }
    float key = EnemyBaseClass::UnmeasuredDistSqr;
    float walkSpeed = 0.0f;
    bool finishNow = false;
};

// A gun that counts the volleys it is asked for, with the frame of each.
class CountingGun : public engine::Cloneable<CountingGun, TurretGun> {
public:
    bool FireIfReady() override {
        shots.push_back(*frame);
        return true;
    }
    const int* frame = nullptr;
    std::vector<int> shots;
};

// A round that counts its impacts.
class Round : public engine::Cloneable<Round, OrdnanceBase> {
public:
    void OnImpact(bool) override { ++impacts; }
    int impacts = 0;
};

// A map whose walls are up and which refuses every off-screen spawn point.
class RefusingMap : public engine::Cloneable<RefusingMap, MapBase> {
public:
    bool CheckSpawnLocation(Vector2 offset, Vector2& out, bool& valid) const override {
        out = offset;
        valid = false;
        ++asked;
        return false;
    }
    mutable int asked = 0;
};

class EnemyManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Restart(Mode::Game);
    }
    // An empty mission scene in that mode, with a camera at the origin seeing 10 units up and down.
    void Restart(Mode mode) {
        TransUpdate::Shutdown();
        ResetStatics();
        engine::Engine::ResetForTests();
        engine::Random::InitState(5);
        GameManager::Mode = mode;
        mission.EnemyTemplates.clear();
        MissionManager::CurMission = &mission;
        manager = nullptr;
        squads = nullptr;
        weapon = nullptr;
        Object::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 10.0f;
    }
    void TearDown() override {
        TransUpdate::Shutdown();
        ResetStatics();
        EngineFixture::TearDown();
    }
    static void ResetStatics() { ResetCombatStatics(); }

    // A template with a hit circle of `radius` on the enemy layer and, when `crowdRadius` > 0, a
    // crowd circle on a child.
    Standing* Type(const std::string& name, int32_t poolSize, float radius = 0.1f, float crowdRadius = 0.0f) {
        Object* o = Object::CreateTemplate(name);
        o->layer = Consts::EnemyCollisionLayer;
        auto* enemy = o->AddComponent<Standing>();
        enemy->InternalIdentifier = name;
        enemy->DisplayName = name + " name";
        enemy->BaseHealth = 10.0f;
        enemy->BaseAttack = 1.0f;
        enemy->TotalAttack = 1.0f;
        enemy->Collider = o->AddComponent<engine::CircleCollider2D>(radius);
        enemy->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        enemy->ParticipateInCrowdControl = crowdRadius > 0.0f;
        if (crowdRadius > 0.0f) {
            Object* crowd = Object::Create("crowd", o->transform());
            crowd->layer = Consts::CrowdControlLayer;
            enemy->CrowdCollider = crowd->AddComponent<engine::CircleCollider2D>(crowdRadius);
        }
        mission.EnemyTemplates.push_back({enemy, poolSize});
        return enemy;
    }
    CountingGun* Arm(Standing* type, float between, int32_t shots, float cooldown) {
        auto* gun = Object::Create(type->InternalIdentifier + " gun", type->transform())->AddComponent<CountingGun>();
        gun->TimeBetweenShots = between;
        gun->EnterCoolDownAfterNumShots = shots;
        gun->CooldownTime = cooldown;
        gun->frame = &frame;
        type->TheWeapon = gun;
        return gun;
    }
    EnemyManager& Make() {
        manager = Object::Create("Enemies")->AddComponent<EnemyManager>();
        manager->Init();
        return *manager;
    }
    Standing* At(const char* type, Vector2 position, float key = EnemyBaseClass::UnmeasuredDistSqr) {
        auto* enemy = static_cast<Standing*>(manager->SpawnEnemyAt(Hash32::Compute(type), position, nullptr, UniqueID::Get()));
        if (enemy) {
            enemy->key = key;
            engine::Physics2D::SyncTransforms();
        }
        return enemy;
    }
    void Frame(float dt = 0.5f) {
        ++frame;
        manager->FrameUpdate(dt);
        TransUpdate::StartUpdates();
        TransUpdate::CompleteJobs();
        engine::Physics2D::SyncTransforms();
        manager->LateFrameUpdate();
    }
    // A local squad of one living member at the origin with a hit circle of `radius`.
    PlayableChar* Member(float radius) {
        squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        FillSquads(*squads, {{"Hero"}});
        PlayableChar* m = squads->LocalSquad->Leader;
        m->Collider = m->gameObject()->AddComponent<engine::CircleCollider2D>(radius);
        m->PoolCreationInit();
        m->Collider->SetEnabled(true);
        m->CollisionEnabled = true;
        m->TotalAttack = 10.0f;
        squads->LocalPlayer = m;
        return m;
    }
    // A player round of `radius` at `position` whose weapon belongs to `owner`.
    Round* Shot(Vector2 position, float percent, PlayableChar* owner, bool piercing = false) {
        if (!OrdnanceManager::Instance) Object::Create("Ordnance")->AddComponent<OrdnanceManager>();
        if (!weapon) {
            weapon = Object::Create("Weapon")->AddComponent<WeaponBase>();
            weapon->Parent = weapon->ParentChar = owner;
        }
        Object* o = Object::Create("Round");
        o->layer = Consts::PlayerProjectileLayer;
        o->transform()->SetPosition(engine::Vector3(position.x, position.y, 0.0f));
        auto* round = o->AddComponent<Round>();
        round->Collider = o->AddComponent<engine::CircleCollider2D>(0.05f);
        round->PoolCreationInit();
        round->Pos = position;
        round->ParentWeapon = weapon;
        round->DamagePercent = percent;
        round->ArmorPiercing = piercing;
        round->ShouldProcessCollisions = round->CollisionEnabled = true;
        OrdnanceManager::Instance->RegisterOrdnance(round);
        return round;
    }

    GameMissionBase mission;
    EnemyManager* manager = nullptr;
    SquadsManager* squads = nullptr;
    WeaponBase* weapon = nullptr;
    int frame = 0;
};

TEST_F(EnemyManagerTest, SlotsAreHandedOutFromZeroAndTheLastFreedIsReusedFirst) {
    Type("Zombie", 3);
    Make();
    EnemyBaseClass* first = At("Zombie", {});
    EnemyBaseClass* second = At("Zombie", {});
    EXPECT_EQ(first->IndexInUsedPool, 0);
    EXPECT_EQ(second->IndexInUsedPool, 1);
    manager->ReturnToPool(first, false);
    manager->ReturnToPool(first, false);  // a second return changes nothing
    EXPECT_EQ(At("Zombie", {})->IndexInUsedPool, 0);
    EXPECT_EQ(At("Zombie", {})->IndexInUsedPool, 2);
    EXPECT_EQ(manager->EnemyCountForType(Hash32::Compute("Zombie")), 3);
    EXPECT_EQ(At("Zombie", {}), nullptr);  // the pool is empty: dropped quietly
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 0);
}

TEST_F(EnemyManagerTest, WithEverySlotInUseASpawnIsRefusedWithTheSlotError) {
    Type("Zombie", EnemyManager::MaxInUsePoolSize);
    Type("Brute", 1);
    Make();
    EnemyBaseClass* last = nullptr;
    for (int i = 0; i < EnemyManager::MaxInUsePoolSize; ++i)
        last = manager->SpawnEnemyAt(Hash32::Compute("Zombie"), {}, nullptr, UniqueID::Get());
    LogCapture log;
    EXPECT_EQ(At("Brute", {}), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Max enemies allive at once exceeded - reduce enemy count."});
    EXPECT_EQ(manager->TotalEnemiesAlive(), EnemyManager::MaxInUsePoolSize);
    // The brute was left in its pool: once a slot is free it is handed out.
    manager->ReturnToPool(last, true);
    EXPECT_NE(At("Brute", {}), nullptr);
    EXPECT_EQ(manager->TotalEnemiesAlive(), EnemyManager::MaxInUsePoolSize);
}

TEST_F(EnemyManagerTest, SampleAndRadiusOfATypeStayKnownWhileEveryEnemyIsOut) {
    Type("Walker", 1, 0.1f, 0.3f);
    Type("Crawler", 1, 0.2f);
    Make();
    At("Walker", {});
    At("Crawler", {});
    ASSERT_NE(manager->GetEnemyFromHash(Hash32::Compute("Walker")), nullptr);
    EXPECT_EQ(manager->GetEnemyFromHash(Hash32::Compute("Walker"))->InternalIdentifier, "Walker");
    EXPECT_FLOAT_EQ(manager->GetRadiusFromHash(Hash32::Compute("Walker")), 0.3f);  // crowd radius
    EXPECT_FLOAT_EQ(manager->GetRadiusFromHash(Hash32::Compute("Crawler")), 0.2f);
    EXPECT_EQ(manager->GetEnemyFromHash(Hash32::Compute("Nobody")), nullptr);
    EXPECT_FLOAT_EQ(manager->GetRadiusFromHash(Hash32::Compute("Nobody")), 0.0f);
    EXPECT_EQ(manager->EnemyCountForType(Hash32::Compute("Nobody")), 0);
}

TEST_F(EnemyManagerTest, ASecondManagerOnlyWarns) {
    Type("Zombie", 1);
    EnemyManager& first = Make();
    LogCapture log;
    auto* second = Object::Create("Enemies 2")->AddComponent<EnemyManager>();
    second->Init();
    first.Init();
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"EnemyManager has already been initialized",
                                                        "EnemyManager has already been initialized"}));
    EXPECT_EQ(EnemyManager::Instance.Get(), &first);
    EXPECT_EQ(second->GetEnemyFromHash(Hash32::Compute("Zombie")), nullptr);
}

TEST_F(EnemyManagerTest, ABossIsListedWithAFullBarAndCountsAsDefeatedWhenItLeaves) {
    Standing* boss = Type("Boss", 2);
    boss->IsBoss = true;
    boss->BaseHealth = 400.0f;
    mission.GlobalEnemyHealthMultiplier = 1.5f;
    Object::Create("Mission")->AddComponent<MissionManager>();
    Make();
    EnemyBaseClass* first = At("Boss", {});
    ASSERT_TRUE(manager->AreBossesActive());
    EXPECT_EQ(manager->GetClosestBoss(), first);
    EXPECT_EQ(manager->bossHUD->Name, "Boss name");
    EXPECT_FLOAT_EQ(manager->bossHUD->CurrentHealth, 600.0f);
    EXPECT_FLOAT_EQ(manager->bossHUD->MaxHealth, 600.0f);
    EXPECT_EQ(manager->bossHUD->UniqueID, first->UniqueID);
    EnemyBaseClass* second = At("Boss", {});
    const std::vector<EnemyBaseClass*>* bosses = nullptr;
    ASSERT_TRUE(manager->AreBossesActive(bosses));
    EXPECT_EQ(*bosses, (std::vector<EnemyBaseClass*>{first, second}));

    manager->ReturnToPool(first, false);
    manager->ReturnToPool(second, true);
    EXPECT_FALSE(manager->AreBossesActive());
    EXPECT_EQ(manager->GetBossesDefeatedInLevel(), 2);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 1);
}

TEST_F(EnemyManagerTest, AResetWithTenAliveCountsTenDefeatedAndKeepsTheCounters) {
    Type("Zombie", 12);
    Standing* crate = Type("Crate", 1);
    crate->IsCrate = true;
    Make();
    for (int i = 0; i < 9; ++i) At("Zombie", {});
    At("Crate", {});
    manager->RemoveAllEnemies(false);  // crates stay
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 9);
    EXPECT_EQ(manager->TotalEnemiesAlive(), 1);
    for (int i = 0; i < 9; ++i) At("Zombie", {});
    manager->ResetObj();
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 19);
    EXPECT_EQ(manager->TotalEnemiesAlive(), 0);
}

TEST_F(EnemyManagerTest, AnEnemyFinishedDuringItsStepGoesBackAfterThePassAsKilled) {
    Type("Zombie", 2);
    Make();
    Standing* finished = At("Zombie", {});
    EnemyBaseClass* killed = At("Zombie", {});
    finished->finishNow = true;
    Frame();
    EXPECT_EQ(finished->IndexInUsedPool, -1);
    EXPECT_EQ(manager->TotalEnemiesAlive(), 1);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 1);

    manager->EnemyKilled(killed, nullptr);
    EXPECT_EQ(manager->TotalEnemiesAlive(), 0);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 2);
}

// Firing frames of two armed types, each on its own countdown, in 0.5 s frames.
TEST_F(EnemyManagerTest, ArmedTypesFireInVolleysOnTheirOwnCountdowns) {
    Arm(Type("Gunner", 2), 1.0f, 3, 3.0f);
    Arm(Type("Sniper", 1), 0.5f, -1, 1.0f);
    Make();
    At("Gunner", {});
    At("Gunner", {});
    EnemyBaseClass* sniper = nullptr;
    for (int i = 0; i < 24; ++i) {
        if (frame == 4) sniper = At("Sniper", {});
        Frame();
    }
    ASSERT_NE(sniper, nullptr);
    // Each pooled copy holds its own copy of the gun.
    std::vector<std::vector<int>> gunnerShots;
    std::vector<int> sniperShots;
    for (int32_t i = 0; i < EnemyManager::MaxInUsePoolSize; ++i) {
        const EnemyManager::Data& slot = manager->Slot(i);
        if (!slot.bActive) continue;
        auto* gun = static_cast<CountingGun*>(slot.enemy->TheWeapon);
        if (slot.enemy == sniper) sniperShots = gun->shots;
        else gunnerShots.push_back(gun->shots);
    }
    // Cooldown 3 s, then a volley every 1 s, due one frame before it is fired; after the third
    // the cooldown, then at once.
    const std::vector<int> volleys{9, 11, 13, 20, 22, 24};
    ASSERT_EQ(gunnerShots.size(), 2u);
    EXPECT_EQ(gunnerShots[0], volleys);
    EXPECT_EQ(gunnerShots[1], volleys);
    // Spawned before frame 5: 1 s of cooldown, then every 0.5 s without ever cooling down again.
    EXPECT_EQ(sniperShots, (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
}

TEST_F(EnemyManagerTest, TheLocalSquadHearsOfItsKillsAndOfVolleysUnderAutoplay) {
    PlayableChar* member = Member(0.1f);
    auto* control = member->gameObject()->AddComponent<LocalPlayerControl>();
    member->LocalPlayer = control;
    Arm(Type("Gunner", 3), 0.5f, -1, 0.5f);
    Make();
    Standing* gunner = At("Gunner", {5.0f, 0.0f});
    for (int i = 0; i < 4; ++i) Frame();
    ASSERT_FALSE(static_cast<CountingGun*>(gunner->TheWeapon)->shots.empty());
    EXPECT_EQ(control->autoPlayState, LocalPlayerControl::AutoPlayState::Normal);  // autoplay is off
    squads->AutoPlayMode = true;
    Frame();
    EXPECT_EQ(control->autoPlayState, LocalPlayerControl::AutoPlayState::LookForDirectionToRun);
    EXPECT_EQ(control->iNumTimesRemainingToFindDir, LocalPlayerControl::LookForDirectionMaxTimes);

    // Only a member's kill counts for it; one by another enemy or by nobody counts for no one.
    manager->EnemyKilled(gunner, member);
    manager->EnemyKilled(At("Gunner", {5.0f, 0.0f}), At("Gunner", {6.0f, 0.0f}));
    EXPECT_EQ(member->NumEnemyKills, 1);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 2);
}

TEST_F(EnemyManagerTest, SharedFiringOnlyOutsideTheRunnerAndDefenseModesAndOnlyForTurretGuns) {
    struct Case {
        Mode mode;
        bool countdown;
    };
    for (const Case c : {Case{Mode::Game, true}, Case{Mode::Runner, false}, Case{Mode::Defense, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Restart(c.mode);
        Arm(Type("Gunner", 1), 1.0f, 3, 3.0f);
        Make();
        At("Gunner", {});
        EXPECT_EQ(manager->FireControlFor(Hash32::Compute("Gunner")) != nullptr, c.countdown);
    }

    Restart(Mode::Game);
    Standing* thrower = Type("Thrower", 2);
    thrower->TheWeapon = Object::Create("Sling", thrower->transform())->AddComponent<WeaponBase>();
    Make();
    LogCapture log;
    At("Thrower", {});
    At("Thrower", {});
    const std::string error = "Weapon type Sling not currently supported for enemy type Thrower";
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{error, error}));
    EXPECT_EQ(manager->FireControlFor(Hash32::Compute("Thrower")), nullptr);
}

TEST_F(EnemyManagerTest, ClearedCountdownsStartAgainInCooldownAtTheNextSpawn) {
    Arm(Type("Gunner", 2), 1.0f, 3, 3.0f);
    Make();
    At("Gunner", {});
    for (int i = 0; i < 8; ++i) Frame();
    manager->ClearShooterCountdowns();
    EXPECT_EQ(manager->FireControlFor(Hash32::Compute("Gunner")), nullptr);
    At("Gunner", {});
    const EnemyManager::FireControl* control = manager->FireControlFor(Hash32::Compute("Gunner"));
    ASSERT_NE(control, nullptr);
    EXPECT_FLOAT_EQ(control->fWeaponCooldown, 3.0f);
    EXPECT_EQ(control->iNumShotsBeforeCooldown, 3);
}

TEST(SortEnemiesJob, AtMostFivePassesOfStrictSwapsStoppingEarly) {
    struct Case {
        std::vector<float> keys;
        std::vector<int32_t> after;
    };
    const std::vector<Case> cases{
        // 7 steps from the front: after five passes it has come five places.
        {{1, 2, 3, 4, 5, 6, 7, 0}, {0, 1, 7, 2, 3, 4, 5, 6}},
        // Each pass takes the largest to the back; the rest waits for the next frames.
        {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {5, 6, 7, 8, 9, 4, 3, 2, 1, 0}},
        // Equal keys keep their order.
        {{5, 1, 5, 1}, {1, 3, 0, 2}},
        // Disorder between sorted ends: the ends stay put and the middle gets five passes.
        {{0, 1, 9, 8, 7, 6, 5, 4, 3, 2, 30}, {0, 1, 7, 8, 9, 6, 5, 4, 3, 2, 10}},
    };
    for (const Case& c : cases) {
        std::vector<float> keys(EnemyManager::MaxInUsePoolSize, EnemyManager::SortEnemiesJob::Inactive);
        std::copy(c.keys.begin(), c.keys.end(), keys.begin());
        std::vector<int32_t> order(EnemyManager::MaxInUsePoolSize);
        for (int32_t i = 0; i < EnemyManager::MaxInUsePoolSize; ++i) order[size_t(i)] = i;
        EnemyManager::SortEnemiesJob job;
        job.DistFromTarget = keys.data();
        job.iSortedIndices = order.data();
        job.Execute();
        EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + long(c.after.size())), c.after);
    }
}

TEST_F(EnemyManagerTest, NearestQueriesFollowTheSortThatConvergesOverFrames) {
    Type("Zombie", 1000);
    Make();
    std::vector<Standing*> enemies;
    for (int i = 0; i < 1000; ++i) {
        enemies.push_back(static_cast<Standing*>(
            manager->SpawnEnemyAt(Hash32::Compute("Zombie"), {}, nullptr, UniqueID::Get())));
        enemies.back()->key = float(i);
    }
    Frame();
    EXPECT_EQ(manager->GetNearestEnemy(), enemies[0]);
    // The distances reverse: the true nearest is now at the back of the order.
    for (int i = 0; i < 1000; ++i) enemies[size_t(i)]->key = float(1000 - i);
    int frames = 0;
    while (manager->GetNearestEnemy() != enemies.back() && frames < 400) {
        Frame();
        ++frames;
    }
    // The nearest moves five places a frame towards the front: 999 places take 200 frames.
    EXPECT_EQ(frames, 200);
    const std::vector<EnemyBaseClass*>& nearest = manager->GetNearestEnemies();
    ASSERT_EQ(nearest.size(), 5u);
    EXPECT_EQ(nearest[0], enemies[999]);
    enemies[999]->CanBeTargeted = false;
    EXPECT_EQ(manager->GetNearestEnemies()[0], enemies[999]);  // cached for the frame
    Frame();
    EXPECT_NE(manager->GetNearestEnemy(), enemies[999]);
}

// The frame pass takes the sort keys as it goes; a slot taken or given back after that, or an
// end-of-frame pass with no frame pass before it, has the sort read them as they stand.
TEST_F(EnemyManagerTest, TheSortReadsTheKeysAfreshAfterASlotChangeOrWithoutAFramePass) {
    Type("Zombie", 4);
    Make();
    Standing* far = At("Zombie", {}, 3.0f);
    Standing* middle = At("Zombie", {}, 2.0f);
    Standing* near = At("Zombie", {}, 1.0f);
    Frame();
    ASSERT_EQ(manager->GetNearestEnemy(), near);

    manager->FrameUpdate(0.5f);
    manager->ReturnToPool(near, true);
    // In the nearest's slot, unmeasured: the sort must not keep the key the frame pass took.
    Standing* spawned = At("Zombie", {});
    ASSERT_EQ(spawned->IndexInUsedPool, 2);
    manager->LateFrameUpdate();
    EXPECT_EQ(manager->GetNearestEnemy(), middle);

    far->DistFromTargetSqr = 0.0f;
    manager->LateFrameUpdate();
    EXPECT_EQ(manager->GetNearestEnemy(), far);
}

TEST_F(EnemyManagerTest, ContactHurtsTheMemberAndPushesOnlyAnEnemyOfTheCrowdOutOfIt) {
    // An enemy that left the crowd (a boss in its drop attack) is hurt and hurts, but stays put.
    for (const bool inCrowd : {true, false}) {
        SCOPED_TRACE(inCrowd);
        Restart(Mode::Game);
        PlayableChar* member = Member(0.2f);
        Type("Zombie", 2, 0.1f, 0.1f);
        Make();
        Standing* enemy = At("Zombie", {0.25f, 0.0f});
        enemy->ParticipateInCrowdControl = inCrowd;
        const float health = member->CurrentHealth;
        const float enemyHealth = enemy->CurrentHealth;
        Frame(0.5f);
        // 5 % per second of attack 1 for half a second.
        EXPECT_FLOAT_EQ(member->CurrentHealth, health - 0.025f);
        // The member hits back with 10 % per second of its attack 10.
        EXPECT_FLOAT_EQ(enemy->CurrentHealth, enemyHealth - 0.5f);
        EXPECT_NEAR(enemy->Pos.x, inCrowd ? 0.3f : 0.25f, 1e-5f);
        EXPECT_EQ(enemy->HasHadForcedPositionChange, inCrowd);
    }
}

TEST_F(EnemyManagerTest, NoCollisionPassForEnemiesAboveTheGroundOrForAMemberDroppingIn) {
    struct Case {
        float height;
        PlayableChar::ControlTypes control;
        bool hurt;
    };
    for (const Case c : {Case{0.0f, PlayableChar::ControlTypes::LocalPlayer, true},
                         Case{0.1f, PlayableChar::ControlTypes::LocalPlayer, true},
                         Case{0.2f, PlayableChar::ControlTypes::LocalPlayer, false},
                         Case{0.0f, PlayableChar::ControlTypes::DroppingIn, false}}) {
        SCOPED_TRACE(c.height);
        Restart(Mode::Game);
        PlayableChar* member = Member(0.2f);
        member->ControlType = c.control;
        const float health = member->CurrentHealth;
        Type("Zombie", 1);
        Make();
        Standing* enemy = At("Zombie", {0.2f, 0.0f});
        Round* round = Shot({0.2f, 0.0f}, 0.5f, member);
        manager->FrameUpdate(0.5f);
        enemy->Height = c.height;
        manager->LateFrameUpdate();
        EXPECT_EQ(member->CurrentHealth < health, c.hurt);
        EXPECT_EQ(round->impacts, c.height <= EnemyManager::MaxHeightForCollision ? 1 : 0);
    }
}

TEST_F(EnemyManagerTest, AllOverlappingRoundsHitInQueryOrderAndOnlyTheFirstDealsTheKillingDamage) {
    PlayableChar* member = Member(0.05f);
    Type("Zombie", 1);
    Make();
    EnemyBaseClass* enemy = At("Zombie", {2.0f, 0.0f});
    Round* first = Shot({2.0f, 0.0f}, 1.5f, member);    // 15 of 10 health
    Round* second = Shot({2.05f, 0.0f}, 0.5f, member);  // after the kill: 0
    second->KnockbackAmount = 2.0f;
    second->DirVec = Vector2(1.0f, 0.0f);
    Round* piercing = Shot({1.95f, 0.0f}, 1.0f, member, true);
    Frame(0.5f);
    EXPECT_EQ(first->impacts, 1);
    EXPECT_EQ(second->impacts, 1);  // still spent
    EXPECT_EQ(piercing->impacts, 0);
    EXPECT_FLOAT_EQ(weapon->DamageDone, 15.0f);
    EXPECT_FLOAT_EQ(squads->LocalSquad->TotalDamageDone, 15.0f);
    EXPECT_LT(enemy->CurrentHealth, 0.0f);
    // Pushed away from the round that carried knockback.
    EXPECT_TRUE(enemy->bInKnockback);
    EXPECT_FLOAT_EQ(enemy->fKnockbackSpeed, 2.0f);
    EXPECT_NEAR(enemy->knockbackDir.x, -1.0f, 1e-5f);

    // Alone, a piercing round deals its share per second of overlap every frame.
    EXPECT_EQ(enemy->IndexInUsedPool, -1);  // the kill sent it back
    enemy = At("Zombie", {2.0f, 0.0f});
    enemy->CurrentHealth = 100.0f;
    enemy->CollisionEnabled = true;  // as its first frame step would
    first->ShouldProcessCollisions = second->ShouldProcessCollisions = false;
    manager->LateFrameUpdate();
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, 100.0f - 10.0f * 1.0f * 0.5f);
    EXPECT_EQ(piercing->impacts, 0);
}

TEST_F(EnemyManagerTest, ABombFrameHitsTheVisibleNonCratesAndRunsNoOtherPass) {
    PlayableChar* member = Member(0.2f);
    member->DamagePercentPerSecToEnemyOnImpact = 0.0f;  // only the bomb hurts the enemies
    Type("Zombie", 2);
    Standing* crateType = Type("Crate", 1);
    crateType->IsCrate = true;
    Make();
    EnemyBaseClass* near = At("Zombie", {0.2f, 0.0f});
    EnemyBaseClass* far = At("Zombie", {50.0f, 0.0f});  // out of view
    EnemyBaseClass* crate = At("Crate", {-0.2f, 0.0f});
    Frame();  // shows the renderers; the member's contact has hurt the two beside it
    const float health = member->CurrentHealth;
    const float nearHealth = near->CurrentHealth;
    const float crateHealth = crate->CurrentHealth;
    manager->HitAllVisible(member, 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(near->CurrentHealth, nearHealth - 5.0f);
    EXPECT_FLOAT_EQ(far->CurrentHealth, 10.0f);
    EXPECT_FLOAT_EQ(crate->CurrentHealth, crateHealth);
    EXPECT_FLOAT_EQ(member->CurrentHealth, health);  // no contact pass in the bomb frame
    Frame();
    EXPECT_LT(member->CurrentHealth, health);
}

TEST_F(EnemyManagerTest, VisibilityQueriesAndRemovalsSkipCratesOrWhatIsOutOfView) {
    MissionViewStub view(0.0f, 0.0f, 5.0f, 5.0f);
    PlayableChar* member = Member(0.01f);
    Type("Zombie", 3);
    Standing* crateType = Type("Crate", 1);
    crateType->IsCrate = true;
    Make();
    EnemyBaseClass* inView = At("Zombie", {1.0f, 3.0f}, 1.0f);
    EnemyBaseClass* beyondEdge = At("Zombie", {4.6f, 0.0f}, 1.5f);  // seen, but past 0.9 of the half width
    EnemyBaseClass* hidden = At("Zombie", {40.0f, 0.0f}, 2.0f);
    At("Crate", {-1.0f, 0.0f}, 3.0f);
    Frame();  // shows the renderers and sorts by the keys
    for (int i = 0; i < 8; ++i) EXPECT_EQ(manager->GetRandomVisibleEnemy(), inView);
    inView->CanBeTargeted = false;
    EXPECT_EQ(manager->GetRandomVisibleEnemy(), nullptr);

    manager->SetNewTargetForAll(member);
    EXPECT_EQ(hidden->Target, member);
    manager->RemoveAllNonVisibleEnemies();
    EXPECT_EQ(hidden->IndexInUsedPool, -1);
    EXPECT_NE(beyondEdge->IndexInUsedPool, -1);
    EXPECT_EQ(manager->TotalEnemiesAlive(), 3);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 1);
}

TEST_F(EnemyManagerTest, ABossStartsInsideTheWallsKeptItsRadiusFromThem) {
    Type("Boss", 1, 1.0f);
    Make();
    BarrierManager::MapTL = Vector2(-4.0f, 3.0f);
    BarrierManager::MapBR = Vector2(4.0f, -3.0f);
    for (int i = 0; i < 20; ++i) {
        const Vector2 p = manager->GetRandomBossStartPos(Hash32::Compute("Boss"));
        EXPECT_GE(p.x, -3.0f);
        EXPECT_LE(p.x, 3.0f);
        EXPECT_GE(p.y, -2.0f);
        EXPECT_LE(p.y, 2.0f);
    }
    EXPECT_EQ(manager->GetRandomBossStartPos(Hash32::Compute("Nobody")), Vector2(0.0f, 0.0f));
    BarrierManager::MapTL = BarrierManager::MapBR = Vector2();
}

TEST_F(EnemyManagerTest, TutorialZombiesTurnRegularAndHeadForTheirTarget) {
    PlayableChar* member = Member(0.01f);
    Object* o = Object::CreateTemplate("Tutorial");
    auto* tmpl = o->AddComponent<GenericEnemy>();
    tmpl->InternalIdentifier = "Tutorial";
    tmpl->IsStaticTutorialEnemy = true;
    mission.EnemyTemplates.push_back({tmpl, 1});
    Make();
    auto* enemy = static_cast<GenericEnemy*>(
        manager->SpawnEnemyAt(Hash32::Compute("Tutorial"), {0.0f, 2.0f}, member, UniqueID::Get()));
    ASSERT_NE(enemy, nullptr);
    manager->ConvertTutorialZombiesToRegular();
    EXPECT_FALSE(enemy->IsStaticTutorialEnemy);
    EXPECT_NEAR(enemy->DirVec.y, -1.0f, 1e-5f);
}

// The crowd pass beside a horde of idle enemies far off, so that it sweeps its overlaps as a full
// mission's pass does, and without one.
class EnemyManagerCrowdTest : public EnemyManagerTest, public ::testing::WithParamInterface<int32_t> {
protected:
    // Before the test's own types; the horde comes in once the pools are made.
    void HordeType() {
        if (GetParam() > 0) Type("Idle", GetParam(), 0.05f, 0.1f);
    }
    void Horde() {
        for (int32_t i = 0; i < GetParam(); ++i) {
            const Vector2 at(100.0f + 0.5f * static_cast<float>(i % 40), 0.5f * static_cast<float>(i / 40));
            ASSERT_NE(manager->SpawnEnemyAt(Hash32::Compute("Idle"), at, nullptr, UniqueID::Get()), nullptr);
        }
        engine::Physics2D::SyncTransforms();
    }
};

INSTANTIATE_TEST_SUITE_P(Hordes, EnemyManagerCrowdTest, ::testing::Values(0, 800),
                         [](const auto& info) { return "Idle" + std::to_string(info.param); });

TEST_P(EnemyManagerCrowdTest, ACrowdNeighbourAheadIsSlidRoundAndTwoAheadStopTheEnemy) {
    HordeType();
    Type("Zombie", 3, 0.05f, 0.1f);
    Make();
    Horde();
    Standing* walker = At("Zombie", {0.0f, 0.0f});
    walker->DirVec = Vector2(1.0f, 0.0f);
    At("Zombie", {0.15f, 0.05f});
    Frame(0.0f);
    // Moved along the line of centres until the two circles of 0.1 touch.
    EXPECT_NEAR((walker->Pos - Vector2(0.15f, 0.05f)).magnitude(), 0.2f, 1e-5f);
    EXPECT_FALSE(walker->StoppedByCrowd);

    walker->Pos = {};
    At("Zombie", {0.15f, -0.05f});
    Frame(0.0f);
    EXPECT_TRUE(walker->StoppedByCrowd);
    EXPECT_FLOAT_EQ(walker->Pos.x, 0.0f);
}

// Each walker meets one standing neighbour ahead: one of the other pool, or a crowd circle of no
// pool, made before the pools or after them. Every one is met at its own centre.
TEST_P(EnemyManagerCrowdTest, CrowdNeighboursOfEveryPoolAndOfNoneAreMetAtTheirOwnCentres) {
    const auto post = [](Vector2 at) {
        Object* o = Object::Create("post");
        o->layer = Consts::CrowdControlLayer;
        o->transform()->SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        o->AddComponent<engine::CircleCollider2D>(0.1f);
    };
    HordeType();
    post({0.15f, -2.95f});
    Type("Zombie", 3, 0.05f, 0.1f);
    Type("Ghoul", 3, 0.05f, 0.1f);
    Make();
    Horde();
    post({0.15f, 3.05f});
    const std::vector<std::pair<const char*, Vector2>> walkers{
        {"Zombie", {0.0f, 0.0f}}, {"Ghoul", {0.0f, 1.0f}}, {"Zombie", {0.0f, 3.0f}}, {"Ghoul", {0.0f, -3.0f}}};
    const std::vector<std::pair<const char*, Vector2>> standing{{"Ghoul", {0.15f, 0.05f}}, {"Zombie", {0.15f, 1.05f}}};
    std::vector<Standing*> moved;
    for (const auto& [type, at] : walkers) {
        moved.push_back(At(type, at));
        moved.back()->DirVec = Vector2(1.0f, 0.0f);
    }
    for (const auto& [type, at] : standing) At(type, at);
    Frame(0.0f);
    const std::vector<Vector2> ahead{{0.15f, 0.05f}, {0.15f, 1.05f}, {0.15f, 3.05f}, {0.15f, -2.95f}};
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR((moved[i]->Pos - ahead[i]).magnitude(), 0.2f, 1e-5f) << i;
        EXPECT_TRUE(moved[i]->HasHadForcedPositionChange) << i;
    }
}

// A neighbour's crowd offset takes the scale of the transform two above its circle; moved under
// a scaled container, the neighbour is met where its circle now sits.
TEST_P(EnemyManagerCrowdTest, ANeighbourMovedUnderAScaledContainerIsMetAtItsNewCentre) {
    HordeType();
    Type("Zombie", 1, 0.05f, 0.1f);
    Type("Post", 1, 0.05f, 0.1f)->CrowdCollider->SetOffset({0.05f, 0.0f});
    Make();
    Horde();
    Standing* walker = At("Zombie", {0.1f, 0.02f});
    Standing* post = At("Post", {0.15f, 0.0f});
    const auto expectPushedRound = [&](float scale) {
        const engine::Vector3 p = post->CrowdCollider->transform()->position();
        const Vector2 centre = Vector2(p.x, p.y) + Vector2(0.05f * scale, 0.0f * scale);
        const Vector2 away = Vector2(0.1f, 0.02f) - centre;
        EXPECT_EQ(walker->Pos, centre + away * (0.2f / away.magnitude())) << scale;
    };
    walker->DirVec = Vector2(1.0f, 0.0f);
    Frame(0.0f);
    expectPushedRound(1.0f);

    Object* container = Object::Create("Scaled");
    container->transform()->localScale = {2.0f, 2.0f, 1.0f};
    post->gameObject()->SetParent(container);
    walker->Pos = {0.1f, 0.02f};
    Frame(0.0f);
    expectPushedRound(2.0f);
}

// The crowd pass reads each neighbour's circle once, but a neighbour hit in the pass is read
// again: the hit's flash squashes its visuals, which here carry its crowd circle.
TEST_P(EnemyManagerCrowdTest, ANeighbourHitDuringTheCrowdPassIsReadAfresh) {
    HordeType();
    PlayableChar* member = Member(0.05f);
    Object* o = Object::CreateTemplate("Squashed");
    o->layer = Consts::EnemyCollisionLayer;
    auto* type = o->AddComponent<Standing>();
    type->InternalIdentifier = "Squashed";
    type->BaseHealth = 100.0f;
    type->Collider = o->AddComponent<engine::CircleCollider2D>(0.05f);
    type->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
    Object* crowd = Object::Create("crowd", o->transform());
    crowd->layer = Consts::CrowdControlLayer;
    crowd->transform()->localPosition = {0.0f, 0.1f, 0.0f};
    type->CrowdCollider = crowd->AddComponent<engine::CircleCollider2D>(0.1f);
    mission.EnemyTemplates.push_back({type, 3});
    Make();
    Horde();
    // Stepped in this order: the first reads the hit one's circle before the hit, the last after.
    Standing* before = At("Squashed", {4.85f, 0.0f}, 1.0f);
    Standing* hit = At("Squashed", {5.0f, 0.0f}, 2.0f);
    Standing* after = At("Squashed", {5.15f, 0.1f}, 3.0f);
    after->DirVec = Vector2(-1.0f, 0.0f);
    Shot({5.0f, 0.0f}, 0.1f, member);
    Frame(0.0f);
    ASSERT_FLOAT_EQ(hit->transform()->localScale.y, 0.75f);
    EXPECT_EQ(before->Pos, Vector2(4.85f, 0.0f));
    // Slid out along the line to the squashed circle as it stands after the hit.
    const engine::Vector3 squashed = hit->CrowdCollider->transform()->position();
    const Vector2 centre(squashed.x, squashed.y);
    const Vector2 away = Vector2(5.15f, 0.1f) - centre;
    EXPECT_EQ(after->Pos, centre + away * (0.2f / away.magnitude()));
}

TEST_F(EnemyManagerTest, AnOffScreenSpawnTheMapAlwaysRefusesIsGivenUpAndTheEnemyKept) {
    Member(0.1f);
    Type("Zombie", 1);
    auto* maps = Object::Create("Maps")->AddComponent<MapManager>();
    auto* map = Object::Create("Map")->AddComponent<RefusingMap>();
    map->BoundariesActive = true;
    maps->CurMap = map;
    Make();
    LogCapture log;
    EXPECT_FALSE(manager->SpawnEnemy(Hash32::Compute("Zombie"), UniqueID::Get()));
    EXPECT_EQ(map->asked, EnemyManager::MaxSpawnAttempts);
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"No spawn point for enemy Zombie after 64 attempts; the spawn is dropped"});
    EXPECT_EQ(manager->TotalEnemiesAlive(), 0);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 0);
    EnemyBaseClass* enemy = At("Zombie", {});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->IndexInUsedPool, 0);
}

TEST_F(EnemyManagerTest, OffScreenSpawnsWalkRoundTheViewEdge) {
    Member(0.1f);
    Type("Zombie", 4);
    Make();
    float previous = manager->fLastAngleSpawn;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(manager->SpawnEnemy(Hash32::Compute("Zombie"), UniqueID::Get()));
        float step = manager->fLastAngleSpawn - previous;
        if (step < 0.0f) step += 2.0f * engine::Mathf::PI;
        EXPECT_GE(step, 0.25f);
        EXPECT_LE(step, 1.5f);
        previous = manager->fLastAngleSpawn;
    }
    EXPECT_EQ(manager->TotalEnemiesAlive(), 4);
}

}  // namespace
