/*
 * Exercises ordnance pooling from sizing to return, together with the flight and damage of several
 * ordnance types. A template first goes into the master list, then requests size its pool,
 * CreatePools fills it, and Spawn moves an object from the free side to the in-use list. Frames
 * are stepped by hand with chosen times, so lifetimes, fades and arcs can be counted in frames.
 * The fixtures share the static manager instance and other combat statics, which are cleared
 * before and after each test so that one scene does not leak into the next.
 */
#include "game/combat/OrdnanceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/combat/AcidPoolAOE.h"
#include "game/combat/ExplosionAOE.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/TransUpdate.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using engine::Vector2;

// A round that lives `frames` steps, then queues its own return.
class TickingRound : public engine::Cloneable<TickingRound, ProjectileBase> {
public:
    // The count rises before the end check, so with frames = 2 the first step reports a live round
    // and the second queues the return. spawnOnStep also acts on that finishing step. A live step
    // sets pos and returns false; the finishing one leaves pos alone and returns true.
    bool FrameUpdate(float, bool& pos, bool&, bool&) override {
        ++steps;
        // Spawning from inside a step adds to the in-use list while the manager is passing over
        // it, the situation the frame-pass test needs. The new round uses this round's own
        // NameHash and so comes out of the same pool.
        if (spawnOnStep && OrdnanceManager::Instance)
            OrdnanceManager::Instance->Spawn(Pos, DirVec, NameHash, 0, Owner, ParentWeapon);
        if (steps >= frames) {
            // The true asks for a queued return, so the round is still in the in-use list while
            // the pass that stepped it goes on.
            ReturnThisToPool(true);
            return true;
        }
        pos = true;
        return false;
    }
    // Set these on the template before CreatePools, as the pooled rounds are copies of it. The
    // default is far above the number of frames run here, so a round stays out until a test
    // returns it or lowers the value.
    int frames = 1000;
    // Nothing in this class sets the count back, so a round taken from the pool a second time goes
    // on from its earlier flight.
    int steps = 0;
    bool spawnOnStep = false;
};

// Adds nothing to Character, so tests can have an owner of either side without the behaviour of a
// playable or enemy class.
class ShooterChar : public engine::Cloneable<ShooterChar, Character> {};

class OrdnanceManagerTest : public EngineFixture {
protected:
    // The statics are cleared before the manager is initialised, because an instance left over
    // from elsewhere would be kept in its place. The mode is set to Game before any ordnance is
    // created or stepped.
    void SetUp() override {
        EngineFixture::SetUp();
        ResetCombatStatics();
        TransUpdate::Shutdown();
        GameManager::Mode = GameManager::GameMode::Game;
        // The game manager gets the address of the fixture's list, not a finished set of types, so
        // templates that a test registers later are found as well.
        Object::Create("Mission")->AddComponent<GameManager>()->MasterOrdnanceList = &list;
        manager = Object::Create("Ordnance")->AddComponent<OrdnanceManager>();
        manager->Init();
    }
    // Runs in the reverse order of SetUp: transform work and statics let go of the scene first,
    // and the engine fixture goes last.
    void TearDown() override {
        TransUpdate::Shutdown();
        ResetCombatStatics();
        EngineFixture::TearDown();
    }
    // Registers a template and returns it, so a test can change more fields before the pools copy
    // it. The name serves twice: as the identifier in the list and, hashed, as the key for
    // requests and spawns. The lifespan also enters the pool size of weapon requests and the
    // range.
    TickingRound* Type(const std::string& name, float life = 1.0f) {
        Object* o = Object::CreateTemplate(name);
        o->layer = Consts::PlayerProjectileLayer;
        auto* round = o->AddComponent<TickingRound>();
        round->InternalIdentifier = name;
        round->LifespanInSec = life;
        round->Collider = o->AddComponent<engine::CircleCollider2D>(0.1f);
        list.AllOrdnance.push_back(round);
        // Rebuilt after every addition, so that the hash lookup also covers the type just pushed.
        list.BuildHashNameList();
        return round;
    }
    // The side matters most here: the removal passes choose rounds by their owner's IsEnemy. It is
    // set together with the collider before PoolCreationInit, so the initialisation works on a
    // complete character.
    Character* Owner(bool enemy) {
        auto* c = Object::Create(enemy ? "Enemy" : "Member")->AddComponent<ShooterChar>();
        c->IsEnemy = enemy;
        c->Collider = c->gameObject()->AddComponent<engine::CircleCollider2D>(0.2f);
        c->PoolCreationInit();
        return c;
    }
    // Only the parent is filled in. The firing figures go straight to RequestOrdnance as
    // arguments, so the weapon serves to name who is firing.
    WeaponBase* Weapon(Character* owner) {
        auto* w = Object::Create("Weapon")->AddComponent<WeaponBase>();
        w->Parent = owner;
        return w;
    }
    // The local squad's leader at the origin, on the player layer.
    PlayableChar* LocalHero(float health) {
        auto* squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        FillSquads(*squads, {{"Hero"}});
        PlayableChar* hero = squads->LocalSquad->Leader;
        hero->gameObject()->layer = Consts::PlayerCollisionLayer;
        hero->Collider = hero->gameObject()->AddComponent<engine::CircleCollider2D>(0.3f);
        hero->PoolCreationInit();
        hero->Collider->SetEnabled(true);
        // Health comes after PoolCreationInit so that the test's number stands whatever the
        // initialisation left there. Current and maximum are equal, so the hero starts at full
        // health.
        hero->CurrentHealth = hero->MaxHealth = health;
        return hero;
    }
    // An area template with a circle of radius 1.
    template <class T>
    T* Area(const std::string& name) {
        // Unlike Type, this sets no layer or lifespan. Damage, affected side and lifespan are set
        // by the test on the returned template, which has to happen before Pool copies it.
        Object* o = Object::CreateTemplate(name);
        auto* area = o->AddComponent<T>();
        area->InternalIdentifier = name;
        area->Collider = o->AddComponent<engine::CircleCollider2D>(1.0f);
        list.AllOrdnance.push_back(area);
        list.BuildHashNameList();
        return area;
    }
    // One object of the type, for an enemy, pooled and placed.
    void Pool(const std::string& name) {
        // The size must be requested before CreatePools. The sync comes last so that physics knows
        // where the hero and the pooled area stand before a spawn looks for overlaps.
        manager->RequestOrdnance(Hash32::Compute(name), name, 1, true);
        manager->CreatePools();
        engine::Physics2D::SyncTransforms();
    }
    // One whole frame in a fixed order: the manager steps its ordnance, the transform jobs start
    // and are waited for, and the late pass runs with no job still in flight. Tests that queue a
    // return call this before counting what is left.
    void Frame(float dt = 1.0f / 60.0f) {
        manager->FrameUpdate(dt);
        TransUpdate::StartUpdates();
        TransUpdate::CompleteJobs();
        manager->LateFrameUpdate();
    }

    // The game manager keeps a pointer to this list, so it has to outlive the scene. It does,
    // since TearDown runs before the fixture's members are destroyed.
    OrdnanceList list;
    OrdnanceManager* manager = nullptr;
};

const Hash32 Shot = Hash32::Compute("Shot");

// The first four fields go to RequestOrdnance and life goes on the template. Expected values must
// differ from case to case, because each one is also part of its type's name.
struct FiringCase {
    int32_t rounds;
    float between;
    int32_t shots;
    float cooldown;
    float life;
    int32_t expected;
};

// The counted time is the lifespan plus half a second. In the second case five shots at 0.1 s and
// a 1 s cooldown make a 1.5 s cycle of 10 rounds; 2.5 / 1.5 * 10 is 16.7, rounded up to 17, and
// one more salvo of 2 and a spare give 20. In the last case the frame time is just under a
// sixtieth, so 1.5 / 0.01666666 lands slightly above 90 and rounds up to 91, plus 1.
TEST_F(OrdnanceManagerTest, AWeaponRequestCoversItsFastestFiring) {
    const std::vector<FiringCase> cases = {
        {1, 0.2f, -1, -1.0f, 1.0f, 9},   // never cools down: ceil(1.5 / 0.2) + 1
        {2, 0.1f, 5, 1.0f, 2.0f, 20},    // rounds outlive a cycle: ceil(2.5 / 1.5 * 10) + 2 + 1
        {3, 0.5f, 1, 2.0f, 1.0f, 4},     // one shot per cycle, gone before the cooldown ends: 3 * ceil(1.5 / 2) + 1
        {1, 0.0f, -1, 0.0f, 1.0f, 92},   // no pause at all is counted as once a frame: ceil(1.5 / 0.01666666) + 1
    };
    for (const FiringCase& c : cases) {
        // A manager of its own for each case starts without earlier requests. It is not
        // initialised, as only its size arithmetic is asked for.
        OrdnanceManager* fresh = Object::Create("Other")->AddComponent<OrdnanceManager>();
        const std::string name = "Shot" + std::to_string(c.expected);
        Type(name, c.life);
        fresh->RequestOrdnance(Hash32::Compute(name), name, c.rounds, c.between, c.shots, c.cooldown,
                               Weapon(Owner(false)));
        EXPECT_EQ(fresh->PoolSize(Hash32::Compute(name)), c.expected) << name;
    }
}

TEST_F(OrdnanceManagerTest, RequestsAddUpUnderTheirCapsAndAFixedSizeWins) {
    Type("Shot");
    WeaponBase* gun = Weapon(Owner(false));
    // The weapon request comes to 9, as in the first firing case, and the plain request adds its
    // 20 unchanged, giving 29.
    manager->RequestOrdnance(Shot, "Shot", 1, 0.2f, -1, -1.0f, gun);
    manager->RequestOrdnance(Shot, "Shot", 20, false);
    EXPECT_EQ(manager->PoolSize(Shot), 29);

    Type("Spit");
    const Hash32 spit = Hash32::Compute("Spit");
    // One request more than fits: the 51st leaves the size at 50.
    for (int i = 0; i < 51; ++i) manager->RequestOrdnance(spit, "Spit", 1, true);
    EXPECT_EQ(manager->PoolSize(spit), 50);

    Type("Mine")->FixedPoolSize = 20;
    const Hash32 mine = Hash32::Compute("Mine");
    // Three weapon requests of 9 and a plain one of 40 would come to 67, yet the template's fixed
    // size of 20 stands, neither raised nor added to.
    for (int i = 0; i < 3; ++i) manager->RequestOrdnance(mine, "Mine", 1, 0.2f, -1, -1.0f, gun);
    manager->RequestOrdnance(mine, "Mine", 40, true);
    EXPECT_EQ(manager->PoolSize(mine), 20);
}

TEST_F(OrdnanceManagerTest, AnImpactTypeGetsTheProjectilesSizeAndUnknownNamesAreLogged) {
    TickingRound* shot = Type("Shot");
    shot->DeployOrdnanceOnImpact = true;
    shot->ImpactOrdnance = "Blast";
    Type("Blast");
    // Both types must be in the list by now, because the shot's request looks up its impact type
    // by name and gives it the same 9.
    manager->RequestOrdnance(Shot, "Shot", 1, 0.2f, -1, -1.0f, Weapon(Owner(false)));
    EXPECT_EQ(manager->PoolSize(Hash32::Compute("Blast")), 9);

    LogCapture log;
    manager->RequestOrdnance(Hash32::Compute("Nope"), "Nope", 3, false);
    EXPECT_TRUE(log.Contains("Couldn't find ordnance with internalID Nope in master ordnance list."));
    EXPECT_EQ(manager->PoolSize(Hash32::Compute("Nope")), 0);
}

TEST_F(OrdnanceManagerTest, SpawnTakesTheLastReturnedAndAnEmptyPoolLogsEachAttempt) {
    Type("Shot");
    // Two objects exactly, so the third spawn below meets an empty pool.
    manager->RequestOrdnance(Shot, "Shot", 2, false);
    manager->CreatePools();
    Character* member = Owner(false);
    manager->Spawn(Vector2(1, 2), Vector2(1, 0), Shot, 7, member, nullptr);
    manager->Spawn(Vector2(3, 4), Vector2(0, 1), Shot, 8, member, nullptr);
    ASSERT_EQ(manager->InUse().size(), 2u);
    OrdnanceBase* first = manager->InUse()[0];
    EXPECT_EQ(first->Pos, Vector2(1, 2));
    EXPECT_EQ(first->Owner, member);
    // The collider's instance id leads back to the ordnance it belongs to.
    EXPECT_EQ(manager->GetOrdnanceFromColliderID(first->ColliderInstanceID), first);

    LogCapture log;
    // The pool does not grow when it is empty. Each failed attempt logs its own error and leaves
    // the in-use list as it was.
    manager->Spawn(Vector2(), Vector2(), Shot, 9, member, nullptr);
    manager->Spawn(Vector2(), Vector2(), Shot, 9, member, nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>(2, "No ordnance in free pool for type Shot - increase its pool size"));
    EXPECT_EQ(manager->InUse().size(), 2u);

    manager->ReturnToPool(first);
    manager->ReturnToPool(first);  // a second return is no second free slot
    EXPECT_EQ(manager->FreeCount(Shot), 1);
    // The one free slot holds the object just returned, so this spawn has to hand it out again, at
    // the end of the list.
    manager->Spawn(Vector2(), Vector2(), Shot, 10, member, nullptr);
    EXPECT_EQ(manager->InUse().back(), first);
}

TEST_F(OrdnanceManagerTest, ReturnsInAnyOrderKeepTheOrderOfTheRest) {
    Type("Shot");
    manager->RequestOrdnance(Shot, "Shot", 5, false);
    manager->CreatePools();
    for (uint32_t id = 1; id <= 5; ++id) manager->Spawn(Vector2(), Vector2(1, 0), Shot, id, nullptr, nullptr);
    // A copy, not a reference: it keeps the original five in spawn order while the manager's own
    // list shrinks and grows.
    const std::vector<OrdnanceBase*> live = manager->InUse();
    using List = std::vector<OrdnanceBase*>;

    manager->ReturnToPool(live[1]);
    manager->ReturnToPool(live[3]);
    manager->ReturnToPool(live[1]);  // already back
    // The rest keep their relative order, so a removal must not fill the gap by moving the last
    // entry into it.
    EXPECT_EQ(manager->InUse(), (List{live[0], live[2], live[4]}));
    EXPECT_EQ(manager->FreeCount(Shot), 2);

    manager->Spawn(Vector2(), Vector2(1, 0), Shot, 6, nullptr, nullptr);  // the last returned, at the end
    EXPECT_EQ(manager->InUse(), (List{live[0], live[2], live[4], live[3]}));
    manager->ReturnToPool(live[0]);
    manager->ReturnToPool(live[3]);
    manager->ReturnToPool(live[4]);
    EXPECT_EQ(manager->InUse(), (List{live[2]}));
    // Two were free, the spawn took one, and three returns make it four.
    EXPECT_EQ(manager->FreeCount(Shot), 4);

    // A spawn while a return's gap is still open: once the list closes up, the spawned object's
    // kept slot is still right, so its own return finds it.
    manager->ReturnToPool(live[2]);
    // The object returned last is handed out first, so this is live[2] again, and the list must
    // hold it once and not twice.
    manager->Spawn(Vector2(), Vector2(1, 0), Shot, 7, nullptr, nullptr);
    EXPECT_EQ(manager->InUse(), (List{live[2]}));
    manager->ReturnToPool(live[2]);
    EXPECT_TRUE(manager->InUse().empty());
    EXPECT_EQ(manager->FreeCount(Shot), 5);
}

TEST_F(OrdnanceManagerTest, TheFramePassStepsOnlyWhatWasLiveAndReturnsAfterThePass) {
    TickingRound* t = Type("Shot");
    t->frames = 2;
    t->spawnOnStep = true;
    // Four is exactly enough. The first frame brings the live rounds from one to two; in the
    // second both spawn before the first round's return completes, so four are out at once. After
    // that return three are live and one is free.
    manager->RequestOrdnance(Shot, "Shot", 4, false);
    manager->CreatePools();
    manager->Spawn(Vector2(), Vector2(1, 0), Shot, 1, nullptr, nullptr);
    auto* first = static_cast<TickingRound*>(manager->InUse()[0]);
    Frame();
    ASSERT_EQ(manager->InUse().size(), 2u);
    EXPECT_EQ(static_cast<TickingRound*>(manager->InUse()[1])->steps, 0);  // spawned in the pass, stepped next frame
    Frame();  // both spawn again; the first finishes and goes back after the pass
    EXPECT_EQ(manager->InUse().size(), 3u);
    EXPECT_EQ(std::count(manager->InUse().begin(), manager->InUse().end(), first), 0);
    EXPECT_EQ(manager->FreeCount(Shot), 1);

    // Takes back the three rounds still out, whatever their step count, and with the one already
    // free the pool is full again.
    manager->ResetObj();
    EXPECT_TRUE(manager->InUse().empty());
    EXPECT_EQ(manager->FreeCount(Shot), 4);
}

TEST_F(OrdnanceManagerTest, RemovalPassesPickTheirOwners) {
    Type("Shot");
    manager->RequestOrdnance(Shot, "Shot", 8, false);
    manager->CreatePools();
    Character* member = Owner(false);
    Character* other = Owner(false);
    Character* enemy = Owner(true);
    // One round for each kind of owner, spawned in this order, which the index below relies on.
    // The cast gives the null entry the same type as the others, as the braced list needs.
    for (Character* owner : {member, other, enemy, static_cast<Character*>(nullptr)})
        manager->Spawn(Vector2(), Vector2(), Shot, 0, owner, nullptr);
    manager->InUse()[1]->RemoveForBoss = true;

    // This removal has completed by the end of the next frame, hence the Frame before counting.
    manager->RemoveProjectilesOwnedBy(*member);
    Frame();
    EXPECT_EQ(manager->InUse().size(), 3u);  // the owner-less one stays

    manager->InUse()[0]->ReturnThisToPool(true);  // queued, then completed by the forced enemy pass
    // The count is checked without a Frame in between: this pass completes the returns itself,
    // including the one queued on the line before.
    manager->RemoveAllEnemyProjectiles();
    ASSERT_EQ(manager->InUse().size(), 1u);
    EXPECT_EQ(manager->InUse()[0]->Owner, nullptr);

    manager->Spawn(Vector2(), Vector2(), Shot, 0, other, nullptr);
    // A round without an owner belongs to neither side, so it outlasts the player pass just as it
    // did the enemy pass.
    manager->RemoveAllPlayerProjectiles();
    Frame();
    ASSERT_EQ(manager->InUse().size(), 1u);
    EXPECT_EQ(manager->InUse()[0]->Owner, nullptr);
}

TEST_F(OrdnanceManagerTest, RangeIsSpeedTimesLifeAndUnknownTypesAreZero) {
    TickingRound* t = Type("Shot", 2.0f);
    t->MovementSpeed = 5.0f;
    manager->RequestOrdnance(Shot, "Shot", 1, false);
    // A speed of 5 for 2 seconds gives 10, with no character passed whose bonuses could change it.
    EXPECT_FLOAT_EQ(manager->GetRange(Shot, nullptr), 10.0f);
    LogCapture log;
    // An unknown hash gives zero and a single warning, so a caller gets a usable number and not a
    // failure.
    EXPECT_EQ(manager->GetRange(Hash32::Compute("Nope"), nullptr), 0.0f);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(OrdnanceManagerTest, ASecondManagerKeepsTheFirst) {
    LogCapture log;
    Object::Create("Second")->AddComponent<OrdnanceManager>()->Init();
    EXPECT_TRUE(log.Contains("OrdnanceManager has already been initialized!"));
    // Code that goes through Instance, as TickingRound does, therefore keeps using the first
    // manager's pools.
    EXPECT_EQ(OrdnanceManager::Instance.Get(), manager);
}

// Straight flight, through the manager's frame pass.
class BasicProjectileTest : public OrdnanceManagerTest {
protected:
    // The request for two is made before the caller can set impact fields on the returned
    // template. An impact type thus needs a request of its own, which it gets by being made with
    // Straight too. CreatePools is left to the test.
    BasicProjectile* Straight(const std::string& name, float life, float speed) {
        Object* o = Object::CreateTemplate(name);
        auto* round = o->AddComponent<BasicProjectile>();
        round->InternalIdentifier = name;
        round->LifespanInSec = life;
        round->MovementSpeed = speed;
        round->Collider = o->AddComponent<engine::CircleCollider2D>(0.1f);
        list.AllOrdnance.push_back(round);
        list.BuildHashNameList();
        manager->RequestOrdnance(Hash32::Compute(name), name, 2, false);
        return round;
    }
    // Needs a free round in the pool. When a spawn fails the list is unchanged, and back() would
    // give an older object or, on an empty list, be undefined.
    BasicProjectile* Fire(const std::string& name) {
        manager->Spawn(Vector2(), Vector2(1, 0), Hash32::Compute(name), 1, nullptr, nullptr);
        return static_cast<BasicProjectile*>(manager->InUse().back());
    }
};

TEST_F(BasicProjectileTest, ItMovesCappedPerFrameFadesForItsLastMomentsAndReturns) {
    Straight("Bolt", 1.0f, 10.0f);
    manager->CreatePools();
    BasicProjectile* bolt = Fire("Bolt");
    Frame(1.0f / 60.0f);
    EXPECT_NEAR(bolt->Pos.x, 10.0f / 60.0f, 1e-5f);
    int frames = 1;
    while (!bolt->FadingOut()) {
        Frame(1.0f / 60.0f);
        ++frames;
    }
    // With a life of 1 s the fade starts at 0.85 s and so lasts 0.15 s. The margin of one and a
    // half frames allows for whole steps and rounding.
    EXPECT_NEAR(frames / 60.0f, 0.85f, 1.5f / 60.0f);
    // The frame limit turns a round that does not come back into a failed check and not an endless
    // loop.
    while (!manager->InUse().empty() && frames < 200) {
        Frame(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 1.0f, 1.5f / 60.0f);

    // The second flight may reuse a pooled round, so the position checked below also needs the
    // spawn to start it at the origin again.
    bolt = Fire("Bolt");
    Frame(0.1f);  // at 10 frames a second it covers 0.25, not 1
    EXPECT_NEAR(bolt->Pos.x, 0.25f, 1e-5f);
}

TEST_F(BasicProjectileTest, AShortLifeFadesFromTheFirstFrameAndAnImpactLeavesItsOrdnance) {
    // A life of 0.1 s is shorter than the 0.15 s fade, so the round is fading after its first
    // step.
    BasicProjectile* type = Straight("Bolt", 0.1f, 1.0f);
    type->DeployOrdnanceOnImpact = true;
    type->ImpactOrdnance = "Blast";
    type->OrdnanceOffset = Vector2(0, 1);
    Straight("Blast", 1.0f, 0.0f);
    manager->CreatePools();
    BasicProjectile* bolt = Fire("Bolt");
    Frame();
    EXPECT_TRUE(bolt->FadingOut());
    EXPECT_LT(bolt->Alpha(), 1.0f);

    // The list is checked without a Frame, so the impact has already returned the bolt and spawned
    // the blast. The bolt's position can still be read afterwards, because a returned object stays
    // in the pool and is not destroyed.
    bolt->OnImpact(false);
    ASSERT_EQ(manager->InUse().size(), 1u);
    EXPECT_EQ(manager->InUse()[0]->NameHash, Hash32::Compute("Blast"));
    EXPECT_EQ(manager->InUse()[0]->Pos, bolt->Pos + Vector2(0, 1));
}

TEST_F(BasicProjectileTest, AnEmptyImpactTypeIsLoggedAtPoolCreation) {
    BasicProjectile* type = Straight("Bolt", 1.0f, 1.0f);
    type->DeployOrdnanceOnImpact = true;
    LogCapture log;
    // The missing type is reported here, but the pools are still built, so the bolt below flies
    // and its impact simply leaves nothing behind.
    manager->CreatePools();
    EXPECT_TRUE(log.Contains("Projectile Bolt is flagged to deploy ordnance on impact, but the ordnance type is empty."));
    BasicProjectile* bolt = Fire("Bolt");
    bolt->OnImpact(false);
    EXPECT_TRUE(manager->InUse().empty());
}

TEST_F(OrdnanceManagerTest, AnEnemyBlastHurtsOnceAndLeavesWithoutAnEffect) {
    PlayableChar* hero = LocalHero(100.0f);

    auto* blast = Area<ExplosionAOE>("Blast");
    blast->DamagePercent = 0.5f;
    blast->AffectsPlayers = true;
    Pool("Blast");

    Character* enemy = Owner(true);
    enemy->TotalAttack = 20.0f;
    // The blast's centre is 0.5 from the hero and its radius is 1, so the two circles overlap.
    manager->Spawn(Vector2(0.5f, 0), Vector2(), Hash32::Compute("Blast"), 1, enemy, nullptr);
    // Read before any frame has run: the damage is dealt by the spawn itself. The frames below
    // must not add to it.
    const float afterBlast = hero->CurrentHealth;
    EXPECT_LT(afterBlast, 100.0f);
    Frame();  // no effect object played, so no finished callback: the blast goes back at once
    Frame();
    EXPECT_TRUE(manager->InUse().empty());
    EXPECT_EQ(hero->CurrentHealth, afterBlast);
}

TEST_F(OrdnanceManagerTest, AGrenadeLandsAfterItsArcAndAStillOneNeverLands) {
    for (const float speed : {2.0f, 0.0f}) {
        OrdnanceManager* fresh = Object::Create("Other")->AddComponent<OrdnanceManager>();
        // Set by hand, since the fixture's manager already holds the place and Init would keep it.
        // Whatever goes through Instance now reaches the manager under test.
        OrdnanceManager::Instance = fresh;
        const std::string name = speed > 0.0f ? "Lob" : "Dud";
        Object* o = Object::CreateTemplate(name);
        auto* type = o->AddComponent<Grenade>();
        type->InternalIdentifier = name;
        type->MovementSpeed = speed;
        list.AllOrdnance.push_back(type);
        list.BuildHashNameList();
        fresh->RequestOrdnance(Hash32::Compute(name), name, 1, false);
        fresh->CreatePools();
        fresh->Spawn(Vector2(), Vector2(1, 0), Hash32::Compute(name), 1, nullptr, nullptr);
        const OrdnanceBase* lob = fresh->InUse()[0];
        float top = 0.0f;
        int frames = 0;
        // 120 frames are 2 seconds, eight times the expected arc. The moving grenade ends the loop
        // by landing, the still one by reaching this limit.
        while (!fresh->InUse().empty() && frames < 120) {
            // The list is read right after this call, with no transform jobs or late pass. The
            // height can still be read once the grenade has landed, as the object stays in the
            // pool.
            fresh->FrameUpdate(1.0f / 60.0f);
            top = std::max(top, lob->Height);
            ++frames;
        }
        if (speed > 0.0f) {
            EXPECT_NEAR(frames / 60.0f, 0.25f, 2.5f / 60.0f);  // stepped arc: a frame or two late
            EXPECT_NEAR(top, 0.0625f, 0.01f);
        } else {
            EXPECT_EQ(frames, 120);
            EXPECT_EQ(lob->Height, 0.0f);
        }
    }
}

TEST_F(OrdnanceManagerTest, AnAcidPoolDealsItsFullShareOverItsLifeThenFadesHarmlessly) {
    PlayableChar* hero = LocalHero(1000.0f);

    // A DamagePercent of 0.5 over a life of 2 s comes to 1.0 of the attack, which is the figure
    // used for the comparison hit at the end.
    auto* acid = Area<AcidPoolAOE>("Acid");
    acid->DamagePercent = 0.5f;
    acid->LifespanInSec = 2.0f;
    acid->AffectsPlayers = true;
    Pool("Acid");

    Character* enemy = Owner(true);
    enemy->TotalAttack = 20.0f;
    manager->Spawn(Vector2(), Vector2(), Hash32::Compute("Acid"), 1, enemy, nullptr);
    EXPECT_EQ(manager->InUse()[0]->Owner, nullptr);  // the pool keeps the attack, not its owner
    const auto* pool = static_cast<const AcidPoolAOE*>(manager->InUse()[0]);
    while (!pool->FadingOut()) Frame();
    const float lost = 1000.0f - hero->CurrentHealth;
    EXPECT_GT(lost, 0.0f);
    int fadeFrames = 0;
    // The fade is expected to last half a second, about 30 frames. The limit of 100 ends the loop
    // if the pool does not return.
    while (!manager->InUse().empty() && fadeFrames < 100) {
        Frame();
        ++fadeFrames;
    }
    EXPECT_EQ(1000.0f - hero->CurrentHealth, lost);
    EXPECT_NEAR(fadeFrames / 60.0f, 0.5f, 1.5f / 60.0f);

    // Back to the starting health, so the single hit is measured under the same conditions as the
    // pool. Comparing two losses lets the damage rules act on both alike, and one percent allows
    // for the rounding of many small ticks.
    hero->CurrentHealth = 1000.0f;
    hero->TakeDamage(1.0f, 20.0f);  // the owner's full attack in one hit
    EXPECT_NEAR(lost, 1000.0f - hero->CurrentHealth, 0.01f * lost);
}

}  // namespace
