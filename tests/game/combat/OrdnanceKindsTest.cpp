// The ordnance kinds that trail, hit the defended base or burn, and the area sweeps of the manager,
// over a mission scene with enemies, a local squad and a real ordnance manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/curves/AnimationCurve.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/AcidPoolAOE.h"
#include "game/combat/DefenseEnemyProjectile.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/ExplosionAOE.h"
#include "game/combat/FireAoE.h"
#include "game/combat/ProjectileWithTrail.h"
#include "game/combat/SquadController.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/AnimManager.h"
#include "game/presentation/FixedSpeedAnim.h"
#include "game/presentation/VFXBase.h"
#include "game/presentation/VFXManager.h"
#include "tests/game/combat/EnemyTestScene.h"

namespace {

using engine::Object;
using engine::Vector2;

// Distances and growth below are worked out in these frames: a speed of 6, for example, moves a
// round 0.1 a frame.
constexpr float Frame60 = 1.0f / 60.0f;

// An enemy that only runs the shared frame start.
class StillEnemy : public engine::Cloneable<StillEnemy, EnemyBaseClass> {
public:
    // Leaves the three output flags as they came, so it asks for no transform writes of its own.
    bool FrameUpdate(float inDt, bool&, bool&, bool&) override { return BaseUpdate(inDt); }
};

// A designer animation of two frames ("<prefix>0", "<prefix>1"), a tenth of a second each.
std::shared_ptr<FixedSpeedAnim> TwoFrames(const std::string& prefix) {
    // One pass takes 0.2 seconds. Each call makes a new asset, so a test can set Looping on one
    // without changing another.
    auto asset = std::make_shared<FixedSpeedAnim>();
    asset->TimePerFrame = 0.1f;
    asset->Frames = {engine::Sprite::Create(prefix + "0", {}), engine::Sprite::Create(prefix + "1", {})};
    return asset;
}

class Shooter : public engine::Cloneable<Shooter, Character> {};

// The obstacle sweeps asked of the runner's destructibles; each reports `dealt`.
class ObstacleLog : public engine::Cloneable<ObstacleLog, DestructibleObjManager> {
public:
    // Logs the request and breaks nothing. The fixed return value makes the obstacle share of the
    // credited damage known in advance.
    float CheckAOECollision(float x, float y, float radius, float pct, Character* owner) override {
        calls.push_back({Vector2(x, y), radius, pct, owner});
        return dealt;
    }
    struct Call {
        Vector2 centre;
        float radius = 0.0f;
        float pct = 0.0f;
        Character* owner = nullptr;
    };
    std::vector<Call> calls;
    float dealt = 3.0f;
};

// A test works in this order: Kind adds a template and asks for copies of it, the test sets the
// template's fields, CreatePools makes the copies, Fire spawns one and Step runs frames. Nothing
// can be fired before CreatePools, and a field set on the template after it does not reach the
// copies already made.
class OrdnanceKindsTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        DestructibleObjManager::ResetForTests();
        DefenseSceneManager::ResetForTests();
        VFXManager::ResetForTests();
        // The mission points at the fixture's own list, so Kind can still add types to it after
        // the manager has been created.
        Object::Create("Mission")->AddComponent<GameManager>()->MasterOrdnanceList = &list;
        rounds = Object::Create("Rounds")->AddComponent<OrdnanceManager>();
        OrdnanceManager::Instance = rounds;
        zombie = Type<StillEnemy>("Zombie", 8);
        // High enough that blows of 5 or 15 do not kill, so damage can be read as a difference in
        // health.
        zombie->BaseHealth = 1000.0f;
        Make();
        // The hero stands at the origin, where many of the sweeps are centred, so a sweep that
        // wrongly took in players would show in its health.
        OnPlayerLayer(*hero, Vector2());
    }
    void TearDown() override {
        DestructibleObjManager::ResetForTests();
        DefenseSceneManager::ResetForTests();
        VFXManager::ResetForTests();
        EnemyTestScene::TearDown();
    }
    static void OnPlayerLayer(PlayableChar& member, Vector2 at) {
        member.gameObject()->layer = Consts::PlayerCollisionLayer;
        member.gameObject()->transform()->SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        member.Pos = at;
        member.Collider = member.gameObject()->AddComponent<engine::CircleCollider2D>(0.2f);
        // Needs the collider to be in place already. The collider is then switched on by hand,
        // since the member is not spawned from a pool here.
        member.PoolCreationInit();
        member.Collider->SetEnabled(true);
        member.CurrentHealth = member.MaxHealth = 1000.0f;
        // Overlap queries work on the physics copy of the positions, so the move has to be passed
        // on before a sweep can find the member in its new place.
        engine::Physics2D::SyncTransforms();
    }
    // A template of kind T, with a renderer and a circle of `radius`, pooled `size` times.
    template <class T>
    T* Kind(const std::string& name, float radius = 1.0f, int32_t size = 2) {
        Object* o = Object::CreateTemplate(name);
        o->layer = Consts::PlayerProjectileLayer;
        auto* kind = o->AddComponent<T>();
        kind->InternalIdentifier = name;
        kind->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        kind->Collider = o->AddComponent<engine::CircleCollider2D>(radius);
        list.AllOrdnance.push_back(kind);
        // Rebuilt after each addition so that the request below can find the new type by its hash.
        list.BuildHashNameList();
        rounds->RequestOrdnance(Hash32::Compute(name), name, size, false);
        return kind;
    }
    template <class T>
    T* Fire(const std::string& name, Vector2 at, Vector2 direction, Character* owner, WeaponBase* weapon = nullptr) {
        // Fire takes the last object in use to be the new one, so the spawn must succeed: a copy
        // has to be free. The cast is not checked either, so T must be the class of the named kind
        // or one of its bases, as when a ProjectileWithTrail is fetched as a BasicProjectile.
        rounds->Spawn(at, direction, Hash32::Compute(name), UniqueID::GetNextValue(), owner, weapon);
        return static_cast<T*>(rounds->InUse().back());
    }
    // An enemy standing at `at`, through its first frame (collision is off until then).
    StillEnemy* Standing(Vector2 at) {
        auto* enemy = At<StillEnemy>("Zombie", at);
        enemy->BaseUpdate(Frame60);
        return enemy;
    }
    WeaponBase* WeaponOf(Character* owner) {
        // Only the owner is set. Tests use the weapon to read back the damage credited to it in
        // DamageDone.
        auto* weapon = Object::Create("Weapon")->AddComponent<WeaponBase>();
        weapon->Parent = owner;
        return weapon;
    }
    Character* EnemyShooter(float attack) {
        // Has no collider, so sweeps do not find it. It only lends a round its side and its
        // attack.
        auto* enemy = Object::Create("Shooter")->AddComponent<Shooter>();
        enemy->IsEnemy = true;
        enemy->TotalAttack = attack;
        return enemy;
    }
    // One mission frame of the ordnance with its transform writes.
    void Step(float dt = Frame60) {
        // The order matters: the rounds queue their writes, the jobs apply them, physics takes
        // over the new positions and the late update comes last. Without the sync the next sweep
        // would look for colliders where they stood a frame ago.
        rounds->FrameUpdate(dt);
        TransUpdate::StartUpdates();
        TransUpdate::CompleteJobs();
        engine::Physics2D::SyncTransforms();
        rounds->LateFrameUpdate();
    }
    // Waits until nothing at all is in play, including ordnance left behind by an impact. At the
    // limit it returns maxFrames, so a round that never ends shows up as a wrong time and not as a
    // hang.
    int StepUntilReturned(int maxFrames = 600) {
        int frames = 0;
        while (!rounds->InUse().empty() && frames < maxFrames) {
            Step();
            ++frames;
        }
        return frames;
    }

    OrdnanceList list;
    OrdnanceManager* rounds = nullptr;
    StillEnemy* zombie = nullptr;
};

// ---- The manager's sweeps ----

TEST_F(OrdnanceKindsTest, AnOwnersSweepSkipsTheOwnerAndPushesOnlySurvivorsNotAlreadyPushed) {
    FillSquads(*squads, {{"Hero", "Mate"}});
    // The squad has just been refilled, so hero must be pointed at its new leader and placed
    // again.
    hero = squads->LocalSquad->Leader;
    hero->TotalAttack = 10.0f;
    PlayableChar* mate = squads->LocalSquad->squad[1];
    OnPlayerLayer(*hero, Vector2());
    OnPlayerLayer(*mate, Vector2(0.0f, 0.5f));
    mate->EnableDisable(true);  // taking part
    squads->LocalSquad->unlockedChars.push_back(mate);

    auto* struck = Standing(Vector2(0.5f, 0.0f));
    auto* pushed = Standing(Vector2(-0.5f, 0.0f));
    // Already moving up at 7, so a sweep that replaced the push would show in both direction and
    // speed.
    pushed->Knockback(Vector2(0.0f, 1.0f), 7.0f);
    auto* flying = Standing(Vector2(0.0f, -0.5f));
    // Within the radius, only 0.5 from the centre, but off the ground, which alone keeps the sweep
    // from hurting it.
    flying->Height = 1.0f;
    auto* far = Standing(Vector2(3.0f, 0.0f));
    const float full = struck->CurrentHealth;

    std::vector<engine::Collider2D*> buffer(16);
    // Half of the owner's attack of 10 is 5 for each one hit. The last argument is the speed of
    // the push, read back below as 2.
    const float dealt = OrdnanceManager::CheckForDamageFromAOE(Vector2(), 1.0f, buffer, 0.5f, hero, true, true, 2.0f);
    EXPECT_FLOAT_EQ(dealt, 10.0f);  // two enemies of 5; the mate's hurt is not counted
    EXPECT_FLOAT_EQ(full - struck->CurrentHealth, 5.0f);
    EXPECT_TRUE(struck->bInKnockback);
    // The push leads away from the centre: (0, 0) to (0.5, 0), scaled to length one, is (1, 0).
    EXPECT_EQ(struck->knockbackDir, Vector2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(struck->fKnockbackSpeed, 2.0f);
    EXPECT_EQ(pushed->knockbackDir, Vector2(0.0f, 1.0f));  // keeps the push it had
    EXPECT_FLOAT_EQ(pushed->fKnockbackSpeed, 7.0f);
    EXPECT_EQ(flying->CurrentHealth, full);
    EXPECT_EQ(far->CurrentHealth, full);
    EXPECT_EQ(hero->CurrentHealth, 1000.0f);  // its own blast
    EXPECT_FLOAT_EQ(mate->CurrentHealth, 995.0f);

    // A blow that kills pushes nothing.
    auto* frail = Standing(Vector2(3.0f, 0.5f));
    // One point of health against a blow of 5, so it dies in the sweep that would otherwise have
    // pushed it.
    frail->CurrentHealth = 1.0f;
    OrdnanceManager::CheckForDamageFromAOE(Vector2(3.0f, 0.5f), 0.3f, buffer, 0.5f, hero, true, false, 2.0f);
    EXPECT_FALSE(frail->bInKnockback);
}

TEST_F(OrdnanceKindsTest, AnOwnerlessSweepHurtsLivingEnemiesWithTheKeptAttackAndPushesNone) {
    auto* struck = Standing(Vector2(0.0f, 0.5f));
    auto* dead = Standing(Vector2(0.5f, 0.0f));
    dead->IsDead = true;
    const float full = struck->CurrentHealth;
    std::vector<engine::Collider2D*> buffer(16);
    // This form takes an attack value in place of an owner, and half of 30 is 15. With no owner
    // there is nobody to credit or to leave out.
    OrdnanceManager::CheckForDamageFromAOE(Vector2(), 1.0f, buffer, 0.5f, 30.0f, true, false);
    EXPECT_FLOAT_EQ(full - struck->CurrentHealth, 15.0f);
    EXPECT_EQ(dead->CurrentHealth, full);
    EXPECT_FALSE(struck->bInKnockback);
    EXPECT_EQ(hero->CurrentHealth, 1000.0f);  // players do not count here

    // Only the first colliders the buffer holds are examined.
    std::vector<engine::Collider2D*> one(1);
    auto* second = Standing(Vector2(0.0f, -0.5f));
    OrdnanceManager::CheckForDamageFromAOE(Vector2(), 1.0f, one, 0.5f, 30.0f, true, false);
    // The one slot holds only one of the two, which loses 15 on top of the 15 from the first
    // sweep. Adding both losses gives 30 whichever of them the query returned.
    EXPECT_FLOAT_EQ(full - struck->CurrentHealth + full - second->CurrentHealth, 30.0f);
}

TEST_F(OrdnanceKindsTest, AnArenaBlastHurtsOnlyTheOtherSquad) {
    GameManager::Mode = GameManager::GameMode::Arena;
    FillSquads(*squads, {{"Home", "HomeMate"}, {"Away", "AwayFar"}});
    PlayableChar* home = squads->squads[0]->squad[0];
    PlayableChar* homeMate = squads->squads[0]->squad[1];
    PlayableChar* away = squads->squads[1]->squad[0];
    PlayableChar* awayFar = squads->squads[1]->squad[1];
    OnPlayerLayer(*home, Vector2());
    OnPlayerLayer(*homeMate, Vector2(1.0f, 0.0f));
    OnPlayerLayer(*away, Vector2(-0.5f, 0.0f));
    OnPlayerLayer(*awayFar, Vector2(4.0f, 0.0f));
    for (PlayableChar* attacker : {home, away}) {
        attacker->TotalAttack = 10.0f;
        std::vector<engine::Collider2D*> buffer(16);
        // The result is 0 although a member is hurt, because harm done to players is not counted
        // as damage dealt. The health checks below are what prove the hits.
        EXPECT_EQ(OrdnanceManager::CheckForDamageFromAOE(attacker->Pos, 1.0f, buffer, 0.5f, attacker), 0.0f);
    }
    EXPECT_FLOAT_EQ(away->CurrentHealth, 995.0f);  // the home blast
    EXPECT_FLOAT_EQ(home->CurrentHealth, 995.0f);  // the away blast (0.5 from its centre)
    EXPECT_FLOAT_EQ(homeMate->CurrentHealth, 1000.0f);  // inside the home blast only
    EXPECT_FLOAT_EQ(awayFar->CurrentHealth, 1000.0f);
}

TEST_F(OrdnanceKindsTest, ARunnerBlastOnEnemiesAlsoBreaksObstaclesAndCreditsIt) {
    auto* obstacles = Object::Create("Obstacles")->AddComponent<ObstacleLog>();
    DestructibleObjManager::Instance = obstacles;
    hero->TotalAttack = 10.0f;
    struct Case {
        const char* name;
        GameManager::GameMode mode;
        bool affectsEnemies;
        size_t sweeps;
        float credited;  // 5 from the enemy, 3 from the obstacles
    };
    // The second and third rows each change one thing from the first, the enemy flag or the mode,
    // so each condition for the obstacle sweep is tried by itself.
    const std::vector<Case> cases = {{"RunnerBlast", GameManager::GameMode::Runner, true, 1, 8.0f},
                                     {"RunnerFlash", GameManager::GameMode::Runner, false, 0, 0.0f},
                                     {"GameBlast", GameManager::GameMode::Game, true, 0, 5.0f}};
    for (const Case& c : cases) {
        auto* blast = Kind<ExplosionAOE>(c.name, 1.0f, 1);
        blast->DamagePercent = 0.5f;
        blast->AffectsEnemies = c.affectsEnemies;
    }
    rounds->CreatePools();
    // One enemy serves all the cases, 0.5 from the blasts at (2, 0), and has the health to outlast
    // them.
    Standing(Vector2(2.5f, 0.0f));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::Mode = c.mode;
        // The log and the squad total carry over from case to case and have to be cleared. The
        // weapon is made anew each time, so its count starts from zero.
        obstacles->calls.clear();
        squads->LocalSquad->TotalDamageDone = 0.0f;
        WeaponBase* gun = WeaponOf(hero);
        // The blast does its sweep within the spawn, so the checks follow without a Step.
        Fire<ExplosionAOE>(c.name, Vector2(2.0f, 0.0f), Vector2(), hero, gun);
        ASSERT_EQ(obstacles->calls.size(), c.sweeps);
        if (c.sweeps > 0) {
            EXPECT_EQ(obstacles->calls[0].centre, Vector2(2.0f, 0.0f));
            EXPECT_FLOAT_EQ(obstacles->calls[0].radius, 1.0f);
            EXPECT_FLOAT_EQ(obstacles->calls[0].pct, 0.5f);
            EXPECT_EQ(obstacles->calls[0].owner, hero);
        }
        EXPECT_FLOAT_EQ(gun->DamageDone, c.credited);
        EXPECT_FLOAT_EQ(squads->LocalSquad->TotalDamageDone, c.credited);
    }
}

TEST_F(OrdnanceKindsTest, ABossFightTakesOutOnlyTheFlaggedOrdnanceAfterThePass) {
    // Five seconds is far longer than the one frame run here, so no bolt leaves because its time
    // is up.
    Kind<ProjectileWithTrail>("Bolt", 0.1f, 3)->LifespanInSec = 5.0f;
    rounds->CreatePools();
    Character* enemy = EnemyShooter(1.0f);
    for (int i = 0; i < 3; ++i) Fire<BasicProjectile>("Bolt", Vector2(), Vector2(1.0f, 0.0f), i == 0 ? enemy : hero);
    // One enemy round and one of the hero's are flagged, and another of the hero's is not, so it
    // is the flag and not the side that decides.
    rounds->InUse()[0]->RemoveForBoss = true;
    rounds->InUse()[2]->RemoveForBoss = true;
    // Kept by address, because the indexes shift once the others have left.
    const OrdnanceBase* kept = rounds->InUse()[1];

    rounds->CheckForOrdnanceRemoval();
    EXPECT_EQ(rounds->InUse().size(), 3u);  // queued, not yet back
    Step();
    ASSERT_EQ(rounds->InUse().size(), 1u);
    EXPECT_EQ(rounds->InUse()[0], kept);
    EXPECT_EQ(rounds->FreeCount(Hash32::Compute("Bolt")), 2);
}

// ---- The kinds ----

TEST_F(OrdnanceKindsTest, ATrailStartsAfreshAtEachSpawnAndStopsWhenTheRoundLeaves) {
    ProjectileWithTrail* type = Kind<ProjectileWithTrail>("Tracer", 0.1f, 1);
    type->LifespanInSec = 5.0f;
    type->MovementSpeed = 6.0f;
    // As a child of the template the ribbon is copied with it, and each copy's TrailVFX must then
    // point at its own ribbon. If the copies shared the template's, one round would switch off the
    // trail of another.
    Object* ribbon = Object::Create("Ribbon", type->gameObject()->transform());
    type->TrailVFX = ribbon->AddComponent<engine::TrailRenderer>();
    // At speed 6 the round moves 0.1 a frame, well over this distance, so the ribbon gains points
    // as it flies.
    type->TrailVFX->minVertexDistance = 0.01f;
    rounds->CreatePools();
    EXPECT_TRUE(type->TrailVFX->enabled());  // the template's own trail is left alone

    auto* tracer = Fire<ProjectileWithTrail>("Tracer", Vector2(), Vector2(1.0f, 0.0f), hero);
    ASSERT_NE(tracer->TrailVFX, type->TrailVFX);
    for (int i = 0; i < 10; ++i) {
        Step();
        // Step only moves the round; the engine's own tick lets the trail renderer lay down its
        // points.
        engine::Engine::Tick(Frame60);
    }
    EXPECT_TRUE(tracer->TrailVFX->enabled());
    EXPECT_TRUE(tracer->TrailVFX->emitting);
    EXPECT_GT(tracer->TrailVFX->positionCount(), 0);

    rounds->RemoveAllPlayerProjectiles();
    Step();
    EXPECT_FALSE(tracer->TrailVFX->emitting);

    // With a pool of one, the same copy has to come back. A ribbon that was not cleared would
    // stretch from near (1, 0), where ten frames had taken it, to the new start.
    ASSERT_EQ(Fire<ProjectileWithTrail>("Tracer", Vector2(5.0f, 5.0f), Vector2(0.0f, 1.0f), hero), tracer);
    EXPECT_EQ(tracer->TrailVFX->positionCount(), 0);  // no ribbon from where it last ended
    EXPECT_TRUE(tracer->TrailVFX->emitting);
}

TEST_F(OrdnanceKindsTest, AnEnemyRoundCrossingTheBaseLineHurtsTheBaseOnceAndEnds) {
    GameManager::Mode = GameManager::GameMode::Defense;
    auto* map = Object::Create("Map")->AddComponent<MapDefense>();
    DefenseSceneManager::Instance = Object::Create("Defense")->AddComponent<DefenseSceneManager>();
    DefenseSceneManager::TheMap = map;
    DefenseSceneManager::ProjCollisionY = -1.0f;
    map->fMaxHealth = map->fCurHealth = 100.0f;

    auto* spit = Kind<DefenseEnemyProjectile>("Spit", 0.1f, 2);
    spit->DamagePercent = 0.25f;
    spit->MovementSpeed = 6.0f;  // 0.1 a frame
    spit->LifespanInSec = 5.0f;
    spit->DeployOrdnanceOnImpact = true;
    // The impact looks this kind up by name, so it has to be requested and pooled as well before
    // the round is fired.
    spit->ImpactOrdnance = "Splash";
    Kind<AcidPoolAOE>("Splash", 0.1f, 1)->AffectsEnemies = false;
    rounds->CreatePools();

    Character* enemy = EnemyShooter(20.0f);
    enemy->CurrentHealth = 10.0f;
    enemy->PassiveAbilitiesManager = Object::Create("Passives")->AddComponent<PassiveAbilitiesManager>();
    enemy->PassiveAbilitiesManager->IncreasedDamageWhenHealthGreaterThanData.IsActive = true;
    enemy->PassiveAbilitiesManager->IncreasedDamageWhenHealthGreaterThanData.Value = 1.5f;
    // Health 10 is above this limit of 5, so the passive applies: 20 times 0.25 times 1.5 is 7.5,
    // which leaves the base at 92.5.
    enemy->IncreasedDamageWhenHealthGreaterThanValue = 5.0f;

    // Falls 0.1 a frame from -0.75: -0.85, -0.95, then -1.05, so it crosses the line at -1 in the
    // third step.
    Fire<DefenseEnemyProjectile>("Spit", Vector2(0.0f, -0.75f), Vector2(0.0f, -1.0f), enemy);
    Step();
    Step();
    EXPECT_EQ(map->fCurHealth, 100.0f);  // at -0.95: not across yet
    Step();
    EXPECT_FLOAT_EQ(map->fCurHealth, 100.0f - 20.0f * 0.25f * 1.5f);
    ASSERT_EQ(rounds->InUse().size(), 1u);  // the round left its splash behind
    EXPECT_EQ(rounds->InUse()[0]->NameHash, Hash32::Compute("Splash"));
    // One more frame shows that the hit is not repeated and that the splash left at the line does
    // not hurt the base.
    Step();
    EXPECT_FLOAT_EQ(map->fCurHealth, 92.5f);
}

TEST_F(OrdnanceKindsTest, AFireGrowsInWhileBurningThenFadesAndSinksHarmlessly) {
    hero->TotalAttack = 10.0f;
    auto* type = Kind<FireAoE>("Fire");
    type->DamagePercent = 0.5f;
    type->LifespanInSec = 1.0f;
    type->AppearCurveX = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    rounds->CreatePools();
    auto* victim = Standing(Vector2(0.5f, 0.0f));
    const float full = victim->CurrentHealth;
    WeaponBase* torch = WeaponOf(hero);

    auto* fire = Fire<FireAoE>("Fire", Vector2(), Vector2(), hero, torch);
    EXPECT_TRUE(fire->TheRenderer->enabled());
    // The curve starts at 0, so the fire is already visible but has no width until its first step.
    EXPECT_EQ(fire->Scale.x, 0.0f);
    Step();
    EXPECT_TRUE(fire->Appearing());
    EXPECT_NEAR(fire->Scale.x, 5.0f * Frame60, 1e-5f);         // along its curve over 0.2 s
    EXPECT_NEAR(fire->Scale.y, 0.2f + 2.0f * Frame60, 1e-5f);  // from 0.2 up over 0.5 s
    EXPECT_LT(victim->CurrentHealth, full);                    // it burns while it grows

    // Starts at one for the step already taken above. The limit of 120 frames, two seconds, ends
    // the loop should the fire never finish growing.
    int frames = 1;
    for (; fire->Appearing() && frames < 120; ++frames) Step();
    ASSERT_FALSE(fire->Appearing());
    // Height rises by 2 a second from 0.2, so it needs 0.8 / 2 = 0.4 seconds to reach 1. Width is
    // done after 0.2, which makes height the one that ends the growth.
    EXPECT_NEAR(frames * Frame60, 0.4f, 1.5f * Frame60);
    EXPECT_FLOAT_EQ(fire->Scale.x, 1.0f);
    EXPECT_FLOAT_EQ(fire->Scale.y, 1.0f);
    for (int f = 0; f < 120 && !fire->FadingOut(); ++f) Step();
    ASSERT_TRUE(fire->FadingOut());
    // Taken as the fade begins, so the last check can show that the fading fire added nothing.
    const float burnt = full - victim->CurrentHealth;
    EXPECT_NEAR(burnt, 0.5f * 1.0f * 10.0f, 0.1f);  // DamagePercent per second over its life
    EXPECT_NEAR(torch->DamageDone, burnt, 0.01f);

    Step();
    EXPECT_NEAR(fire->Scale.y, 1.0f - 3.0f * Frame60, 1e-5f);  // it sinks as it fades
    // The added one is the fading step just taken. Sinking at 3 a second would need a third of a
    // second, so the fade of 0.25 ends first and the fire leaves before its height reaches zero.
    const int fadeFrames = 1 + StepUntilReturned();
    EXPECT_NEAR(fadeFrames * Frame60, 0.25f, 1.5f * Frame60);
    EXPECT_FLOAT_EQ(full - victim->CurrentHealth, burnt);
}

TEST_F(OrdnanceKindsTest, AFireFadingLongerThanItSinksStaysUpright) {
    auto* type = Kind<FireAoE>("Fire");
    type->LifespanInSec = 0.1f;
    // Now the fade outlasts the sinking. Height reaches 0 after a third of a second and has to
    // stay there, since a negative scale would turn the sprite upside down.
    type->FadeOutTime = 1.0f;
    type->AppearTimeY = 0.0f;  // at full height at once
    rounds->CreatePools();
    auto* fire = Fire<FireAoE>("Fire", Vector2(), Vector2(), EnemyShooter(1.0f));
    EXPECT_EQ(fire->Owner, nullptr);  // an enemy's fire keeps the attack, not its owner
    // Fifty frames are about 0.83 seconds: time enough to burn out and sink fully, but short of
    // the one-second fade, so the fire is still in play when it is read.
    StepUntilReturned(50);
    EXPECT_TRUE(fire->FadingOut());
    EXPECT_EQ(fire->Scale.y, 0.0f);
}

TEST_F(OrdnanceKindsTest, AnAcidPoolPlaysItsEffectAndAnimationAndStopsThemWheneverItLeaves) {
    auto* anims = Object::Create("Anims")->AddComponent<AnimManager>();
    Object* effectObj = Object::CreateTemplate("Splat");
    auto* effect = effectObj->AddComponent<VFXBase>();
    effect->Name = "Splat";
    effect->TheRenderer = effectObj->AddComponent<engine::SpriteRenderer>();
    effect->Animation = TwoFrames("s");
    Object* holder = Object::Create("Effects");
    // Held inactive until the templates are filled in, so the manager finds them when it wakes.
    holder->SetActive(false);
    auto* effects = holder->AddComponent<VFXManager>();
    effects->VFXTemplates = {{effect, 2}};
    holder->SetActive(true);

    auto* acid = Kind<AcidPoolAOE>("Acid", 0.5f, 1);
    acid->ExplosionVFX.Name = "Splat";
    auto asset = TwoFrames("a");
    // A looping animation does not end by itself, so one left running would stay in the animation
    // count.
    asset->Looping = true;
    acid->PoolAnim = asset;
    rounds->CreatePools();

    auto* pool = Fire<AcidPoolAOE>("Acid", Vector2(1.0f, 2.0f), Vector2(), EnemyShooter(1.0f));
    ASSERT_EQ(effects->inUsePool.size(), 1u);
    EXPECT_EQ(effects->inUsePool[0]->gameObject()->transform()->position(), engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(anims->GameAnimCount(), 2u);  // the effect's and the pool's
    EXPECT_TRUE(pool->PoolAnim->IsPlaying);
    EXPECT_EQ(pool->TheRenderer->sprite->name, "a0");
    EXPECT_FALSE(asset->IsPlaying);  // the template's animation is not the pool's

    rounds->ResetObj();  // out of play before its fade: its looping animation must stop too
    EXPECT_FALSE(pool->PoolAnim->IsPlaying);
    for (int i = 0; i < 3; ++i) {  // the effect's own animation runs out
        anims->UpdateGameAnims(0.1f);
        anims->LateFrameUpdate();
    }
    // Zero needs both: the effect ran through its 0.2 seconds, and the pool's looping animation
    // was stopped by the reset.
    EXPECT_EQ(anims->GameAnimCount(), 0u);

    ASSERT_EQ(Fire<AcidPoolAOE>("Acid", Vector2(), Vector2(), EnemyShooter(1.0f)), pool);
    EXPECT_TRUE(pool->PoolAnim->IsPlaying);
    // The count is back at two, so the reused pool started both its effect and its animation
    // again.
    EXPECT_EQ(anims->GameAnimCount(), 2u);
}

}  // namespace
