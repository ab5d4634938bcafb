/*
 * Checks destructible obstacles from spawn to return: pools per type, one shared set of in-play
 * slots, damage by rounds, area hits and contact, and the drops and callback at the end. Type adds
 * a template to the mission, Make lets the manager build its pools from that list, At spawns and
 * Frame steps, so types have to be added before Make. Managers are reached through statics, which
 * are reset before and after each test because a manager left behind would keep the next one from
 * setting up.
 */
#include "game/combat/DestructibleObjManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/DestructibleObj.h"
#include "game/combat/OrdnanceBase.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/ShaderProps.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MissionViewStub.h"

namespace {

using engine::Object;
using engine::Vector2;
using Control = PlayableChar::ControlTypes;

// A round that counts its impacts.
class CountedRound : public engine::Cloneable<CountedRound, OrdnanceBase> {
public:
    // Counts and does nothing else, so a round stays in play after a hit and a test has to switch
    // off its collisions itself.
    void OnImpact(bool) override { ++impacts; }
    int impacts = 0;
};

// One roll that always drops a coin.
DropData::SingleDrop CoinDrop() {
    DropData::PickupDropData coin;
    coin.PickupType = "Coin";
    DropData::SingleDrop roll;
    roll.Pickups.push_back(coin);
    return roll;
}

// A runner scene: the mission camera at the origin seeing 10 units up and down, a mission manager
// over a runner mission whose destructible types a test adds, a local squad led by "Hero" (attack
// 10, hit circle 0.2) at the origin, a pickup log and a sound manager that knows "Hit" and "Crash".
class DestructibleObjManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetStatics();
        engine::Engine::ResetForTests();
        engine::Random::InitState(3);
        view = std::make_unique<MissionViewStub>(0.0f, 0.0f, 5.0f, 10.0f);
        mission.Name = "Run 1";
        // The manager reads the mission through this pointer, so a test can still change the
        // member up to the call of Make.
        MissionManager::CurMission = &mission;
        Object::Create("Missions")->AddComponent<MissionManager>();
        pickups = Object::Create("Pickups")->AddComponent<DropLog>();
        PickupManager::Instance = pickups;
        Sounds();
        squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        FillSquads(*squads, {{"Hero"}});
        squads->PlayerHitHash = Hash32::Compute("Hit");
        hero = Ready(squads->LocalSquad->Leader, {0.0f, 0.0f});
        GameManager::Mode = GameManager::GameMode::Runner;
    }
    void TearDown() override {
        // Stops the transform jobs that Frame starts before the view, the statics and the engine
        // go.
        TransUpdate::Shutdown();
        view.reset();
        ResetStatics();
        EngineFixture::TearDown();
    }
    static void ResetStatics() {
        ResetCombatStatics();
        DestructibleObjManager::ResetForTests();
        SFXManager::Instance = nullptr;
    }
    void Sounds() {
        Object* holder = Object::Create("Sound");
        // Kept inactive while the list is filled, so the sound manager starts up with both sounds
        // present.
        holder->SetActive(false);
        auto* sound = holder->AddComponent<SFXManager>();
        sound->SourceContainer = Object::Create("Sources");
        for (const char* id : {"Hit", "Crash"}) {
            auto record = std::make_shared<SFXData>();
            record->InternalIdentifier = id;
            record->AudioData = engine::AudioClip::Create(id, 10.0f);
            sound->SFXList.push_back(record);
        }
        holder->SetActive(true);
    }
    static int32_t Played(const char* id) { return SFXManager::Instance->PlayCount(Hash32::Compute(id)); }

    static PlayableChar* Ready(PlayableChar* member, Vector2 at) {
        member->Pos = at;
        // Attack 10 turns a hit of 0.5 into 5 damage; full health of 100 and no defense let
        // contact damage be read straight off the health.
        member->ColliderRadius = 0.2f;
        member->CurrentHealth = 100.0f;
        member->TotalDefense = 0.0f;
        member->TotalAttack = 10.0f;
        member->ControlType = Control::RunnerPlayer;
        return member;
    }

    // A type with a box of `size` on the destructible layer and a renderer; health 10.
    DestructibleObj* Type(const std::string& name, int32_t poolSize, Vector2 size = {1.0f, 0.5f}) {
        Object* o = Object::CreateTemplate(name);
        o->layer = Consts::DestructibleObjLayer;
        auto* obj = o->AddComponent<DestructibleObj>();
        obj->InternalIdentifier = name;
        obj->Collider = o->AddComponent<engine::BoxCollider2D>(size);
        obj->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        // The entry pairs the template with its pool size; Make reads the list, so a type added
        // later has no pool.
        mission.DestructibleObjTemplates.push_back({obj, poolSize});
        return obj;
    }
    DestructibleObjManager& Make() {
        manager = Object::Create("Destructibles")->AddComponent<DestructibleObjManager>();
        manager->Init();
        return *manager;
    }
    DestructibleObj* At(const char* type, Vector2 position, float multiplier = 1.0f) {
        // The result is null when the spawn is refused. Each spawn gets a fresh id, and the sync
        // below lets physics queries find the box at once.
        DestructibleObj* obj = manager->SpawnAt(Hash32::Compute(type), position.x, position.y, multiplier,
                                                UniqueID::GetNextValue());
        engine::Physics2D::SyncTransforms();
        return obj;
    }
    void Frame(float dt = 0.5f) {
        // Order matters: the jobs write the positions, the sync hands them to physics, and the
        // late update then tests hits and contacts against this frame's places.
        manager->FrameUpdate(dt);
        TransUpdate::StartUpdates();
        TransUpdate::CompleteJobs();
        engine::Physics2D::SyncTransforms();
        manager->LateFrameUpdate();
    }
    // A player round at `position` fired by a weapon of the hero.
    CountedRound* Shot(Vector2 position, float percent, bool piercing = false) {
        // The ordnance manager and the weapon are made on the first shot and shared by later ones,
        // so damage credited to the weapon adds up over a test's rounds.
        if (!OrdnanceManager::Instance) Object::Create("Ordnance")->AddComponent<OrdnanceManager>();
        if (!weapon) {
            weapon = Object::Create("Weapon")->AddComponent<WeaponBase>();
            weapon->Parent = weapon->ParentChar = hero;
        }
        Object* o = Object::Create("Round");
        o->layer = Consts::PlayerProjectileLayer;
        o->transform()->SetPosition(engine::Vector3(position.x, position.y, 0.0f));
        auto* round = o->AddComponent<CountedRound>();
        round->Collider = o->AddComponent<engine::CircleCollider2D>(0.05f);
        round->PoolCreationInit();
        round->ParentWeapon = weapon;
        round->DamagePercent = percent;
        round->ArmorPiercing = piercing;
        round->ShouldProcessCollisions = round->CollisionEnabled = true;
        // No weapon fires this round, so it has to be registered by hand, just as its collision
        // flags are set by hand above.
        OrdnanceManager::Instance->RegisterOrdnance(round);
        engine::Physics2D::SyncTransforms();
        return round;
    }

    std::unique_ptr<MissionViewStub> view;
    RunnerMission mission;
    DestructibleObjManager* manager = nullptr;
    SquadsManager* squads = nullptr;
    PlayableChar* hero = nullptr;
    DropLog* pickups = nullptr;
    WeaponBase* weapon = nullptr;
};

TEST_F(DestructibleObjManagerTest, HealthIsScaledByTheMissionAndTheSpawnAndAZeroMultiplierSpawnsNothing) {
    mission.GlobalEnemyHealthMultiplier = 2.0f;
    Type("Crate", 2);
    Make();
    DestructibleObj* crate = At("Crate", {1.0f, 3.0f}, 1.5f);
    ASSERT_NE(crate, nullptr);
    // 10 base health x 2 from the mission x 1.5 from the spawn.
    EXPECT_FLOAT_EQ(crate->CurrentHealth(), 30.0f);
    EXPECT_EQ(crate->Pos, Vector2(1.0f, 3.0f));
    EXPECT_EQ(crate->IndexInUsedPool, 0);
    EXPECT_TRUE(crate->CollisionEnabled);
    EXPECT_FALSE(crate->IsDead);

    LogCapture log;
    EXPECT_EQ(At("Crate", {}, 0.0f), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Health Multiplier for destructible object cannot be zero."});
    EXPECT_EQ(manager->FreeCount(Hash32::Compute("Crate")), 1);  // the refused spawn took nothing
}

TEST_F(DestructibleObjManagerTest, The129thObstacleInPlayIsRefusedWithTheSlotError) {
    // As many crates as there are slots, so the crate pool cannot run dry first; the barrel then
    // meets a full slot table with its own pool still holding one.
    Type("Crate", DestructibleObjManager::MaxInUsePoolSize);
    Type("Barrel", 1);
    Make();
    DestructibleObj* last = nullptr;
    for (int i = 0; i < DestructibleObjManager::MaxInUsePoolSize; ++i) last = At("Crate", {});
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->IndexInUsedPool, DestructibleObjManager::MaxInUsePoolSize - 1);
    LogCapture log;
    EXPECT_EQ(At("Barrel", {}), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Max destructible objects alive at once exceeded - reduce count."});
    EXPECT_EQ(manager->FreeCount(Hash32::Compute("Barrel")), 1);
    // A freed slot is handed out again; a second return of one object frees nothing more.
    manager->ReturnToPool(last, false);
    // If this second return freed another slot, the last spawn of the test would succeed: the
    // crate pool holds a free object by then, so only the lack of a slot can refuse it.
    manager->ReturnToPool(last, false);
    DestructibleObj* barrel = At("Barrel", {});
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->IndexInUsedPool, DestructibleObjManager::MaxInUsePoolSize - 1);
    EXPECT_EQ(At("Crate", {}), nullptr);  // no slot left
}

TEST_F(DestructibleObjManagerTest, AFullTypePoolIsNamedAndItsWidthStaysKnown) {
    Type("Crate", 5, {1.0f, 0.5f});
    Type("Wall", 1, {3.0f, 0.5f});
    Make();
    for (int i = 0; i < 5; ++i) ASSERT_NE(At("Crate", {}), nullptr);
    LogCapture log;
    EXPECT_EQ(At("Crate", {}), nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"No destructible objects in free pool for type Crate - increase its pool size"});
    // Every crate is in play, and the spawn events still need its width.
    EXPECT_FLOAT_EQ(manager->GetWidthFromHash(Hash32::Compute("Crate")), 0.5f);
    // The value is half the box: a width of 1.0 gives 0.5 and 3.0 gives 1.5. An unknown type gives
    // 0.
    EXPECT_FLOAT_EQ(manager->GetWidthFromHash(Hash32::Compute("Wall")), 1.5f);
    EXPECT_FLOAT_EQ(manager->GetWidthFromHash(Hash32::Compute("Nothing")), 0.0f);
}

TEST_F(DestructibleObjManagerTest, OutsideARunnerMissionItLogsBuildsNoPoolsAndKeepsRunning) {
    GameMissionBase survival;
    survival.Name = "Survive 3";
    MissionManager::CurMission = &survival;
    // Added to the runner mission, which is not the current one now, so no pool comes of it.
    Type("Crate", 2);
    LogCapture log;
    Make();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Mission Survive 3 is not a runner mission!"});
    // The instance is set despite the error, so callers find a manager that refuses spawns and
    // answers area checks with 0.
    EXPECT_EQ(DestructibleObjManager::Instance.Get(), manager);
    EXPECT_EQ(At("Crate", {}), nullptr);
    Frame();
    EXPECT_EQ(manager->CheckAOECollision(0.0f, 0.0f, 10.0f, 1.0f, hero), 0.0f);

    // A second set-up, of this manager or another, only warns.
    log.Clear();
    manager->Init();
    // The second manager leaves the first in place as the instance; one warning comes from the
    // repeated call above and one from this line.
    Object::Create("Other")->AddComponent<DestructibleObjManager>()->Init();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>(2, "DestructibleObjManager has already been initialized!"));
    EXPECT_EQ(DestructibleObjManager::Instance.Get(), manager);
}

TEST_F(DestructibleObjManagerTest, AHitFlashesForSevenFramesAndAnotherHitRestartsIt) {
    Type("Crate", 1);
    Make();
    // 100 health, so the small hits of this test cannot destroy the crate.
    DestructibleObj* crate = At("Crate", {0.0f, 3.0f}, 10.0f);
    // Reads what the renderer was given, not the crate's own block, so a value that is not handed
    // over would show.
    auto flash = [&] { return crate->TheRenderer->propertyBlock().GetFloat(ShaderProps::OverExposure); };
    EXPECT_EQ(flash(), 0.0f);
    crate->TakeDamage(0.1f, hero);
    std::vector<float> shown;
    for (int i = 0; i < DestructibleObj::NumHitFlashFrames; ++i) {
        Frame();
        shown.push_back(flash());
    }
    EXPECT_EQ(shown, std::vector<float>(DestructibleObj::HitFlashValues.begin(), DestructibleObj::HitFlashValues.end()));
    EXPECT_FALSE(crate->HitFlashing());
    // A marker value: a flash still running would overwrite it in the next frame.
    crate->MatPropBlock.SetFloat(ShaderProps::OverExposure, 0.9f);
    Frame();
    EXPECT_EQ(crate->MatPropBlock.GetFloat(ShaderProps::OverExposure), 0.9f);  // nothing more written

    crate->TakeDamage(0.1f, hero);
    Frame();
    Frame();
    Frame();
    Frame();
    // The fourth value of the flash; after the new hit comes the first, 0.5, and not the fifth.
    EXPECT_EQ(flash(), 0.35f);
    crate->TakeDamage(0.1f, hero);
    Frame();
    EXPECT_EQ(flash(), 0.5f);
    EXPECT_TRUE(crate->HitFlashing());
}

TEST_F(DestructibleObjManagerTest, DestroyedItDropsItsPickupsThenRunsItsCallbackOnceAndGoesBack) {
    DestructibleObj* type = Type("Crate", 1);
    type->SFXOnDestroy = "Crash";
    type->Drops.Drops.push_back(CoinDrop());
    Make();
    // Straight below the crate, which makes the direction away from the attacker exactly (0, 1).
    hero->Pos = Vector2(0.0f, -1.0f);
    DestructibleObj* crate = At("Crate", {0.0f, 3.0f});
    int called = 0;
    crate->SetCallback([&] { ++called; });

    EXPECT_FLOAT_EQ(crate->TakeDamage(0.5f, hero), 5.0f);  // half of 10 health: still standing
    EXPECT_FALSE(crate->IsDead);
    EXPECT_TRUE(pickups->dropped.empty());

    // The returned damage is the full 6 although 5 health was left. Sound and drops come inside
    // this call; the callback and the return to the pool wait for the next frame.
    EXPECT_FLOAT_EQ(crate->TakeDamage(0.6f, hero), 6.0f);
    EXPECT_TRUE(crate->IsDead);
    EXPECT_EQ(Played("Crash"), 1);
    ASSERT_EQ(pickups->dropped, std::vector<Hash32>{Hash32::Compute("Coin")});
    EXPECT_EQ(pickups->at[0], Vector2(0.0f, 3.0f));
    EXPECT_EQ(pickups->directions[0], Vector2(0.0f, 1.0f));  // away from the attacker
    EXPECT_EQ(pickups->droppedFor[0], hero);
    EXPECT_EQ(called, 0);

    Frame();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(crate->IndexInUsedPool, -1);
    EXPECT_FALSE(manager->Slot(0).bActive);
    EXPECT_EQ(manager->FreeCount(Hash32::Compute("Crate")), 1);
    EXPECT_FALSE(crate->TheRenderer->enabled());
    // Reused, it starts whole and without the old callback.
    crate = At("Crate", {0.0f, 3.0f});
    // The pool of one hands back the same object, so leftovers of its first life would show here.
    EXPECT_FALSE(crate->IsDead);
    EXPECT_FALSE(crate->OnDestroyedCallback);
    Frame();
    EXPECT_EQ(called, 1);
}

TEST_F(DestructibleObjManagerTest, BelowTheViewItLeavesWithoutDropsOrCallback) {
    // The view's bottom edge is at -10; a box 0.5 high leaves once it is below -10.5.
    struct Case {
        float y;
        bool leaves;
    };
    for (const Case c : {Case{-10.4f, false}, Case{-10.6f, true}}) {
        SCOPED_TRACE(c.y);
        // Both cases run in one fixture: without clearing, the type would be listed twice, and
        // without the reset the second manager would only warn and build nothing.
        mission.DestructibleObjTemplates.clear();
        DestructibleObjManager::ResetForTests();
        Type("Crate", 1)->Drops.Drops.push_back(CoinDrop());
        Make();
        DestructibleObj* crate = At("Crate", {0.0f, c.y});
        int called = 0;
        crate->SetCallback([&] { ++called; });
        Frame();
        EXPECT_EQ(manager->Slot(0).bActive, !c.leaves);
        EXPECT_EQ(called, 0);
        EXPECT_TRUE(pickups->dropped.empty());
    }
}

TEST_F(DestructibleObjManagerTest, ARoundStopsAtTheObstacleItHitsAndAPiercingOneBurnsThroughPerSecond) {
    Type("Crate", 2);
    Make();
    DestructibleObj* crate = At("Crate", {0.0f, 3.0f}, 10.0f);  // 100 health
    CountedRound* bolt = Shot({0.0f, 3.0f}, 0.5f);
    // The piercing round's percentage is a rate: over a frame of 0.25 s the same beam would cost
    // 5, not 10. It has no impact, so it stays in play.
    CountedRound* beam = Shot({0.2f, 3.0f}, 2.0f, true);
    Frame(0.5f);
    EXPECT_EQ(bolt->impacts, 1);
    EXPECT_EQ(beam->impacts, 0);
    // 50 % of attack 10, and 200 % per second for half a second.
    EXPECT_FLOAT_EQ(crate->CurrentHealth(), 100.0f - 5.0f - 10.0f);
    EXPECT_FLOAT_EQ(weapon->DamageDone, 15.0f);
    EXPECT_FLOAT_EQ(squads->LocalSquad->TotalDamageDone, 15.0f);

    // A round that destroys the obstacle is spent; the next overlapping one is not asked.
    bolt->ShouldProcessCollisions = false;
    beam->ShouldProcessCollisions = false;
    DestructibleObj* weak = At("Crate", {3.0f, 3.0f});  // 10 health
    // 20 damage against 10 health, so either round is enough. Which of the two is tested first is
    // left open, hence the sum of impacts.
    CountedRound* first = Shot({3.0f, 3.0f}, 2.0f);
    CountedRound* second = Shot({3.1f, 3.0f}, 2.0f);
    Frame(0.5f);
    EXPECT_TRUE(weak->IsDead);
    EXPECT_EQ(first->impacts + second->impacts, 1);
}

TEST_F(DestructibleObjManagerTest, AreaDamageSumsOverTheBoxesItReachesAndSkipsLiftedOrDeadOnes) {
    Type("Crate", 4);  // boxes 1 x 0.5
    Make();
    DestructibleObj* near = At("Crate", {0.0f, 3.0f}, 10.0f);
    // Reach is measured to the nearest point of the box, not to its centre: 1.9 - 0.5 = 1.4 lies
    // within 1.5, while 2.1 - 0.5 = 1.6 does not.
    DestructibleObj* edge = At("Crate", {1.9f, 3.0f}, 10.0f);    // box from 1.4: 1.4 from the centre
    DestructibleObj* far = At("Crate", {2.1f, 3.0f}, 10.0f);     // box from 1.6
    DestructibleObj* lifted = At("Crate", {0.0f, 3.2f}, 10.0f);
    lifted->Height = 0.2f;
    // The result is the damage summed over the crates, 0.5 x 10 for each of the two reached.
    EXPECT_FLOAT_EQ(manager->CheckAOECollision(0.0f, 3.0f, 1.5f, 0.5f, hero), 10.0f);
    EXPECT_FLOAT_EQ(near->CurrentHealth(), 95.0f);
    EXPECT_FLOAT_EQ(edge->CurrentHealth(), 95.0f);
    EXPECT_FLOAT_EQ(far->CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(lifted->CurrentHealth(), 100.0f);

    // Nor do projectiles hit a lifted obstacle.
    CountedRound* bolt = Shot({0.0f, 3.2f}, 0.5f);
    // The near crate spans y 2.75 to 3.25 and so also lies under the bolt; it must be lifted too,
    // or it would take the hit.
    near->Height = 0.2f;
    Frame();
    EXPECT_EQ(bolt->impacts, 0);

    // Put down again first, so the second area hit skips it for being dead and not for being
    // lifted.
    near->Height = 0.0f;
    near->TakeDamage(100.0f, hero);
    EXPECT_FLOAT_EQ(manager->CheckAOECollision(0.0f, 3.0f, 1.5f, 0.5f, hero), 5.0f);  // the edge one only
}

TEST_F(DestructibleObjManagerTest, ContactHurtsMembersPerSecondAndSoundsTheHitOnce) {
    Type("Crate", 3);
    Make();
    At("Crate", {0.65f, 0.0f});   // box edge 0.15 from the hero, inside its radius 0.2
    At("Crate", {-0.1f, -0.4f});  // box top 0.15 below the hero
    At("Crate", {-0.75f, 0.0f});  // box edge 0.25 away
    struct Case {
        const char* name;
        Control control;
        float hurt;
        int sounds;
    };
    // Two boxes at 10 per second for half a second; one dropping in is spared but still sounds
    // the hit; one still trapped on an obstacle is not touched.
    for (const Case c : {Case{"running", Control::RunnerPlayer, 10.0f, 1},
                         Case{"dropping in", Control::DroppingIn, 0.0f, 1},
                         Case{"trapped", Control::WaitingOnObject, 0.0f, 0}}) {
        SCOPED_TRACE(c.name);
        // Clears the count, so a sound from the previous case is not taken for one of this case.
        SFXManager::Instance->StopAll();
        hero->CurrentHealth = 100.0f;
        hero->ControlType = c.control;
        Frame(0.5f);
        EXPECT_FLOAT_EQ(hero->CurrentHealth, 100.0f - c.hurt);
        EXPECT_EQ(Played("Hit"), c.sounds);
    }
}

TEST_F(DestructibleObjManagerTest, OnlyObstaclesInTheLeadersBandTouchTheSquad) {
    FillSquads(*squads, {{"Hero", "Buddy"}});
    // The squads were filled anew, so the leader has to be fetched again and given its figures.
    hero = Ready(squads->LocalSquad->Leader, {0.0f, 0.0f});
    PlayableChar* buddy = Ready(squads->LocalSquad->squad[1], {0.0f, 2.0f});
    squads->LocalSquad->unlockedChars = {hero, buddy};
    Type("Crate", 2);
    Make();
    // Its lower edge at 2.05 is 0.05 from the buddy, so distance alone would count as contact;
    // that the buddy keeps 100 health shows that the leader's band decides first.
    At("Crate", {0.0f, 2.3f});   // touches the buddy only, outside the hero's band
    At("Crate", {0.0f, 0.35f});  // inside the band, and touches the hero
    Frame(0.5f);
    EXPECT_FLOAT_EQ(hero->CurrentHealth, 95.0f);
    EXPECT_FLOAT_EQ(buddy->CurrentHealth, 100.0f);
}

TEST_F(DestructibleObjManagerTest, AResetReturnsEveryObstacleAndPausedLateFramesDoNothing) {
    Type("Crate", 3);
    Make();
    DestructibleObj* a = At("Crate", {0.0f, 3.0f});
    At("Crate", {1.0f, 3.0f});
    // Its lower edge is 0.05 from the hero, so without the pause this frame of 0.5 s would cost 5
    // health.
    At("Crate", {0.0f, 0.3f});  // touching the hero
    GameManager::SetPaused(true);
    Frame();
    EXPECT_FLOAT_EQ(hero->CurrentHealth, 100.0f);
    GameManager::SetPaused(false);
    EXPECT_EQ(manager->GetFromColliderID(a->ColliderInstanceID), a);
    EXPECT_EQ(manager->GetFromColliderID(-12345), nullptr);
    // Brings back all three without a frame in between, and the pool can be spawned from straight
    // away.
    manager->ResetObj();
    EXPECT_EQ(manager->FreeCount(Hash32::Compute("Crate")), 3);
    for (int i = 0; i < DestructibleObjManager::MaxInUsePoolSize; ++i) EXPECT_FALSE(manager->Slot(i).bActive);
    EXPECT_NE(At("Crate", {}), nullptr);
}

}  // namespace
