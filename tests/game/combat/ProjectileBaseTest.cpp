/*
 * Fires projectiles from pools and checks their bounces, facing, scaling, inherited speed, trails,
 * look and impact sound. A test describes a round on a template with Type, calls CreatePools,
 * launches copies with Fire or Spawn and advances them with Frame. Settings meant for the copies
 * go on the template before CreatePools, while later changes are made on the launched round
 * itself. The rounds share the fixture's ordnance list, map and camera, and the static game mode
 * decides part of their look. ResetObj takes rounds out of flight so that the next case starts
 * clean.
 */
#include "game/combat/ProjectileBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/audio/AudioClip.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/VFXManager.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Adds nothing to Character. It gives the tests a shooter whose direction, speed and side they set
// directly.
class TestShooter : public engine::Cloneable<TestShooter, Character> {};

// Rounds of one kind in a Game-mode mission: a walled map from (-5, 5) to (5, -5) and a camera
// at the origin seeing 3 to each side and 2 up and down. Every round has a hit circle of 0.1 and
// its sprite on a child.
class ProjectileTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetCombatStatics();
        TransUpdate::Shutdown();
        GameManager::Mode = GameManager::GameMode::Game;
        game = Object::Create("Mission")->AddComponent<GameManager>();
        // The mission keeps the address of a fixture member, so the types that tests add later are
        // visible through the same list.
        game->MasterOrdnanceList = &list;
        auto* cam = Object::Create("Cam")->AddComponent<GameplayCam>();
        cam->LocalFrustumRight = 3.0f;
        cam->LocalFrustumTop = 2.0f;
        game->GameCam = cam;
        auto* maps = Object::Create("Maps")->AddComponent<MapManager>();
        map = Object::Create("Map")->AddComponent<MapBase>();
        map->BoundariesActive = true;
        map->TopLeftBoundary = Vector2(-5.0f, 5.0f);
        map->BottomRightBoundary = Vector2(5.0f, -5.0f);
        maps->CurMap = map;
        manager = Object::Create("Ordnance")->AddComponent<OrdnanceManager>();
        manager->Init();
    }
    // Undoes SetUp in reverse order, with the engine going down last.
    void TearDown() override {
        TransUpdate::Shutdown();
        ResetCombatStatics();
        EngineFixture::TearDown();
    }
    // Registers a template, not a flying round, and returns it for further settings. It has to run
    // before CreatePools, since it also files the request for pooled copies.
    template <class T>
    T* Type(const std::string& name, float speed) {
        Object* o = Object::CreateTemplate(name);
        auto* round = o->AddComponent<T>();
        round->InternalIdentifier = name;
        round->MovementSpeed = speed;
        // Ten seconds outlast the flights in these tests. The tests that watch a round fade lower
        // this to 0.2.
        round->LifespanInSec = 10.0f;
        round->Collider = o->AddComponent<engine::CircleCollider2D>(0.1f);
        round->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        round->SpriteParentTrans = Object::Create("Sprite", o->transform())->transform();
        list.AllOrdnance.push_back(round);
        // Rounds are looked up by the hash of their name, so the lookup list is rebuilt after each
        // added type.
        list.BuildHashNameList();
        manager->RequestOrdnance(Hash32::Compute(name), name, 2, false);
        return round;
    }
    // Without a weapon the round has no shooter either, because the owner is read from the
    // weapon's Parent. The new round is the last one in use, and the cast is unchecked, so T must
    // be the class given to Type for that name.
    template <class T>
    T* Fire(const std::string& name, Vector2 direction, Vector2 position = {}, WeaponBase* weapon = nullptr) {
        manager->Spawn(position, direction, Hash32::Compute(name), 1, weapon ? weapon->Parent : nullptr, weapon);
        return static_cast<T*>(manager->InUse().back());
    }
    // Runs one frame in a fixed order: the rounds move, their transforms are written, and then the
    // late pass runs. Checks on localScale or localRotation rely on the writing step.
    void Frame(float dt) {
        manager->FrameUpdate(dt);
        TransUpdate::StartUpdates();
        // Waits for the transform jobs, so their results are in place before the late pass and
        // before a test reads them.
        TransUpdate::CompleteJobs();
        manager->LateFrameUpdate();
    }

    OrdnanceList list;
    GameManager* game = nullptr;
    MapBase* map = nullptr;
    OrdnanceManager* manager = nullptr;
};

// Where the sprite's up axis points.
Vector2 Up(const Quaternion& rot) {
    // Comparing a direction avoids the ambiguity of quaternions, where q and -q are the same
    // rotation.
    const Vector3 up = rot * Vector3::up;
    return Vector2(up.x, up.y);
}

// The label identifies the table row, since a failure is reported at these lines and not at the
// caller.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The two flags choose which edges the round reacts to, while wallsUp switches the map's own
// bounds. The remaining fields are the state before and after a single check.
struct RicochetCase {
    std::string what;
    bool offBoundaries;
    bool offFrustum;
    bool wallsUp;
    Vector2 pos;
    Vector2 dir;
    bool bounced;
    Vector2 posAfter;
    Vector2 dirAfter;
};

// The hit circle of 0.1 moves each limit inwards: 4.9 for the walls at 5, and 2.9 by 1.9 for the
// view. At 4.95 a round is put back to 4.9 and turned, while a view edge only turns it. Rounds
// already heading away are left alone, as otherwise they would be turned back into the wall.
TEST_F(ProjectileTest, RicochetsTurnBackAtTheMapEdgesAndTheViewEdges) {
    const std::vector<RicochetCase> cases = {
        {"left wall", true, false, true, {-4.95f, 0}, {-1, 0}, true, {-4.9f, 0}, {1, 0}},
        {"right wall", true, false, true, {4.95f, 1}, {0.6f, 0.8f}, true, {4.9f, 1}, {-0.6f, 0.8f}},
        {"floor", true, false, true, {0, -4.95f}, {0, -1}, true, {0, -4.9f}, {0, 1}},
        {"ceiling", true, false, true, {0, 4.95f}, {0, 1}, true, {0, 4.9f}, {0, -1}},
        {"corner", true, false, true, {4.95f, 4.95f}, {0.6f, 0.8f}, true, {4.9f, 4.9f}, {-0.6f, -0.8f}},
        {"moving away from the wall", true, false, true, {-4.95f, 0}, {1, 0}, false, {-4.95f, 0}, {1, 0}},
        {"walls down", true, false, false, {-4.95f, 0}, {-1, 0}, false, {-4.95f, 0}, {-1, 0}},
        {"view edge, not moved", false, true, true, {2.95f, 0}, {1, 0}, true, {2.95f, 0}, {-1, 0}},
        {"view bottom", false, true, true, {0, -1.95f}, {0, -1}, true, {0, -1.95f}, {0, 1}},
        {"inside the view", false, true, true, {2.85f, 1.85f}, {0.6f, 0.8f}, false, {2.85f, 1.85f}, {0.6f, 0.8f}},
        {"not flagged", false, false, true, {-4.95f, 2.95f}, {-1, 0}, false, {-4.95f, 2.95f}, {-1, 0}},
    };
    Type<BasicProjectile>("Bolt", 1.0f);
    manager->CreatePools();
    auto* bolt = Fire<BasicProjectile>("Bolt", {1, 0});
    // One round serves all rows, so each row sets again the flags, walls, position and direction
    // that the check reads.
    for (const RicochetCase& c : cases) {
        bolt->RicochetOffBoundaries = c.offBoundaries;
        bolt->RicochetOffFrustum = c.offFrustum;
        map->BoundariesActive = c.wallsUp;
        bolt->Pos = c.pos;
        bolt->DirVec = c.dir;
        // Called directly instead of through a frame, so the round does not move and the position
        // shows only the correction.
        EXPECT_EQ(bolt->CheckRicochets(), c.bounced) << c.what;
        ExpectNear(bolt->Pos, c.posAfter, c.what);
        ExpectNear(bolt->DirVec, c.dirAfter, c.what);
    }
}

// At speed 10 the frame of 0.1 seconds carries the round 1 unit down, from -4.8 to -5.8. It is put
// back to -4.9 and sent upwards, and the sprite has to turn within that same frame.
TEST_F(ProjectileTest, AFlightAlongItsDirectionTurnsWithTheBounce) {
    auto* type = Type<BasicProjectile>("Bolt", 10.0f);
    type->RotateInDirectionOfTravel = true;
    type->RicochetOffBoundaries = true;
    manager->CreatePools();
    auto* bolt = Fire<BasicProjectile>("Bolt", {0, -1}, {0, -4.8f});
    ExpectNear(Up(bolt->Rot), {0, -1}, "at launch");
    Frame(0.1f);
    ExpectNear(bolt->DirVec, {0, 1}, "after the bounce");
    ExpectNear(Up(bolt->Rot), {0, 1}, "after the bounce");
    EXPECT_NEAR(bolt->Pos.y, -4.9f, 1e-5f);
    // The sprite's written rotation follows.
    ExpectNear(Up(bolt->SpriteParentTrans->localRotation), {0, 1}, "written");
}

// Both the spin and the facing depend on the horizontal side: a round flying left turns by +30
// degrees in a second and keeps its scale, while one flying right turns by -30 and is mirrored.
TEST_F(ProjectileTest, SpinningAndFacingFollowTheFiringSide) {
    auto* spinner = Type<BasicProjectile>("Spinner", 1.0f);
    spinner->Rotates = true;
    auto* facer = Type<BasicProjectile>("Facer", 1.0f);
    facer->FaceOnlyLeftOrRight = true;
    manager->CreatePools();
    struct Side {
        Vector2 dir;
        // 330 is the same rotation as -30, and the check measures the angle between rotations, so
        // either form would match.
        float spinAfterOneSecond;  // degrees about the view axis
        float facingScaleX;
    };
    for (const Side side : {Side{{1, 0}, 330.0f, -1.0f}, Side{{-1, 0}, 30.0f, 1.0f}}) {
        auto* spin = Fire<BasicProjectile>("Spinner", side.dir);
        auto* face = Fire<BasicProjectile>("Facer", side.dir);
        for (int i = 0; i < 4; ++i) Frame(0.25f);
        EXPECT_NEAR(Quaternion::Angle(spin->Rot, Quaternion::Euler(0, 0, side.spinAfterOneSecond)), 0.0f, 0.05f);
        EXPECT_EQ(face->Scale.x, side.facingScaleX);
        EXPECT_EQ(face->SpriteParentTrans->localScale.x, side.facingScaleX);
        // The flags start false and FrameUpdate raises those that need writing, so visual staying
        // false shows that the facing was not sent again.
        bool pos = false, visual = false, shadow = false;
        face->FrameUpdate(0.01f, pos, visual, shadow);
        EXPECT_FALSE(visual);  // unchanged facing writes nothing
        // Takes both rounds out of flight before the other side is fired.
        manager->ResetObj();
    }
}

TEST_F(ProjectileTest, AScaledInRoundGrowsAlongItsCurveMirroredWhenFlyingRight) {
    auto* type = Type<BasicProjectile>("Blob", 1.0f);
    type->ShouldScaleIn = true;
    type->ScaleInTime = 0.5f;
    // The scale the template's sprite has here is the size that the growth ends at.
    type->SpriteParentTrans->localScale = Vector3(2.0f, 3.0f, 1.0f);
    manager->CreatePools();
    auto* left = Fire<BasicProjectile>("Blob", {-1, 0});
    auto* right = Fire<BasicProjectile>("Blob", {1, 0});
    // The scale is already zero at launch, before any frame has run, so the round does not appear
    // at full size first.
    EXPECT_EQ(left->Scale, Vector3::zero);
    Frame(0.2f);
    EXPECT_NEAR(left->Scale.x, 0.8f, 1e-5f);
    EXPECT_NEAR(left->Scale.y, 1.2f, 1e-5f);
    EXPECT_NEAR(right->Scale.x, -0.8f, 1e-5f);
    Frame(0.2f);
    // The total is now 0.6 seconds, past the scale-in time, and the size must stop at the full
    // value without overshooting.
    Frame(0.2f);
    EXPECT_EQ(left->Scale, Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(right->Scale, Vector3(-2.0f, 3.0f, 1.0f));
}

// The shooter's speed is added when the shot points closely enough along its run: 2 + 3 = 5. The
// measure is the dot product of both directions, which must exceed 0.9, so 0.95 inherits and
// exactly 0.9 does not.
TEST_F(ProjectileTest, ARoundFiredAlongTheShootersRunInheritsItsSpeed) {
    struct Case {
        std::string what;
        bool inherit;
        float runSpeed;
        Vector2 fired;
        float expected;
    };
    const std::vector<Case> cases = {
        {"along the run", true, 3.0f, {1, 0}, 5.0f},
        {"just inside the threshold", true, 3.0f, Vector2(0.95f, 0.3122499f), 5.0f},
        {"across the run", true, 3.0f, {0, 1}, 2.0f},
        {"at the threshold", true, 3.0f, Vector2(0.9f, 0.4358899f), 2.0f},
        {"standing still", true, 0.0f, {1, 0}, 2.0f},
        {"weapon does not inherit", false, 3.0f, {1, 0}, 2.0f},
    };
    Type<BasicProjectile>("Bolt", 2.0f);
    manager->CreatePools();
    auto* shooter = Object::Create("Shooter")->AddComponent<TestShooter>();
    // Running along x makes the dot product equal to the x part of the fired direction, so the
    // table's x values can be compared with the threshold directly.
    shooter->DirVec = Vector2(1, 0);
    auto* gun = Object::Create("Gun")->AddComponent<WeaponBase>();
    // Fire passes this parent on as the round's owner, which links the shot to the shooter's run.
    gun->Parent = shooter;
    for (const Case& c : cases) {
        shooter->CurSpeed = c.runSpeed;
        gun->InheritParentVelocity = c.inherit;
        auto* bolt = Fire<BasicProjectile>("Bolt", c.fired, {}, gun);
        EXPECT_FLOAT_EQ(bolt->BaseSpeed, c.expected) << c.what;
        manager->ResetObj();
    }
    // Without a weapon nothing is inherited.
    shooter->CurSpeed = 3.0f;
    EXPECT_FLOAT_EQ(Fire<BasicProjectile>("Bolt", {1, 0})->BaseSpeed, 2.0f);
}

// The tilt goes from 30 to 90 degrees at 2 turns' worth per second: after 0.25 seconds it is
// halfway, at 60, and after 0.5 it is done. Flying right uses the negated angles.
TEST_F(ProjectileTest, AGrenadeAtAFixedAngleTurnsTowardsItsFinalAngleOnItsSide) {
    auto* type = Type<Grenade>("Lob", 1.0f);
    type->UpwardSpeed = 20.0f;  // stays up for the whole test
    type->LaunchAtFixedAngle = true;
    type->FixedLaunchAngle = 30.0f;
    type->FixedLaunchFinalAngle = 90.0f;
    type->AngleChangeSpeed = 2.0f;  // the turn takes half a second
    type->FaceOnlyLeftOrRight = true;
    // The launch and final angles are equal, so there is nothing to turn. This type also leaves
    // FaceOnlyLeftOrRight unset, and fired to the right it holds +45, not the mirrored -45.
    auto* level = Type<Grenade>("Level", 1.0f);
    level->UpwardSpeed = 20.0f;
    level->LaunchAtFixedAngle = true;
    level->FixedLaunchAngle = 45.0f;
    level->FixedLaunchFinalAngle = 45.0f;
    manager->CreatePools();
    struct Side {
        Vector2 dir;
        float sign;  // flying right mirrors the angles
    };
    for (const Side side : {Side{{1, 0}, -1.0f}, Side{{-1, 0}, 1.0f}}) {
        auto* lob = Fire<Grenade>("Lob", side.dir);
        // Gives the difference in degrees between the round's tilt and the expected one mirrored
        // for this side, so 0 means a match.
        auto AngleTo = [&](float degrees) {
            return Quaternion::Angle(lob->Rot, Quaternion::Euler(0, 0, side.sign * degrees));
        };
        EXPECT_NEAR(AngleTo(30.0f), 0.0f, 0.05f);
        Frame(0.125f);
        Frame(0.125f);
        EXPECT_NEAR(AngleTo(60.0f), 0.0f, 0.05f);
        Frame(0.25f);
        // This brings the flight to 0.75 seconds, beyond the end of the turn, so the angle has to
        // stay at 90.
        Frame(0.25f);
        EXPECT_NEAR(AngleTo(90.0f), 0.0f, 0.05f);
        // A grenade that had come down would have left the list, and its last angle would say
        // nothing about the turn.
        ASSERT_EQ(manager->InUse().size(), 1u);
        manager->ResetObj();
    }
    // Without a different final angle it keeps the launch tilt, on either side.
    auto* flat = Fire<Grenade>("Level", {1, 0});
    Frame(0.25f);
    EXPECT_NEAR(Quaternion::Angle(flat->Rot, Quaternion::Euler(0, 0, 45.0f)), 0.0f, 0.05f);
}

TEST_F(ProjectileTest, ATrailIsHeldWhileInFlightAndReleasedHoweverTheRoundLeaves) {
    auto* vfx = Object::Create("VFX")->AddComponent<VFXManager>();
    auto* type = Type<BasicProjectile>("Tracer", 1.0f);
    type->HasTrail = true;
    type->LifespanInSec = 0.2f;
    manager->CreatePools();
    auto* tracer = Fire<BasicProjectile>("Tracer", {1, 0});
    ASSERT_NE(tracer->Trail(), nullptr);
    EXPECT_EQ(vfx->inUseTrailDataPool.size(), 1u);
    // Thirty frames are half a second, well over the lifespan of 0.2. The limit ends the loop even
    // if the round does not leave, and the check below then fails instead of hanging.
    for (int i = 0; i < 30 && !manager->InUse().empty(); ++i) Frame(1.0f / 60.0f);  // fades out
    EXPECT_TRUE(manager->InUse().empty());
    EXPECT_TRUE(vfx->inUseTrailDataPool.empty());

    // The manager's own removal passes take it back without asking the round.
    Character* enemy = Object::Create("Enemy")->AddComponent<TestShooter>();
    enemy->IsEnemy = true;
    // Spawned directly because the round needs an enemy as its owner, and Fire sets an owner only
    // through a weapon.
    manager->Spawn({}, {1, 0}, Hash32::Compute("Tracer"), 2, enemy, nullptr);
    tracer = static_cast<BasicProjectile*>(manager->InUse().back());
    EXPECT_EQ(vfx->inUseTrailDataPool.size(), 1u);
    manager->RemoveAllEnemyProjectiles();
    EXPECT_TRUE(vfx->inUseTrailDataPool.empty());
    // The round must drop its own pointer too, or it would still refer to a trail that the effects
    // manager has taken back.
    EXPECT_EQ(tracer->Trail(), nullptr);
}

TEST_F(ProjectileTest, TheEmissionLayerKeepsItsColourFollowsTheSpriteAndFades) {
    auto* type = Type<BasicProjectile>("Glow", 1.0f);
    type->LifespanInSec = 0.2f;
    // Placed under the template's transform so that each pooled copy brings a layer of its own.
    Object* layer = Object::Create("Emission", type->transform());
    type->EmissionRenderer = layer->AddComponent<engine::SpriteRenderer>();
    type->EmissionRenderer->color = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    manager->CreatePools();
    engine::SpriteRenderer* emission = Fire<BasicProjectile>("Glow", {1, 0})->EmissionRenderer;
    ASSERT_NE(emission, nullptr);
    EXPECT_NE(emission, type->EmissionRenderer);  // each copy drives its own layer
    EXPECT_TRUE(emission->enabled());
    // The colour set on the template's renderer has to arrive in the copy's property block, with
    // alpha starting at 1.
    EXPECT_EQ(emission->propertyBlock().GetColor(ShaderProps::Color), engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(emission->propertyBlock().GetFloat(ShaderProps::Alpha), 1.0f);
    Frame(0.1f);  // fading: the layer's alpha goes down with the sprite's
    // Half of the 0.2 second lifespan has passed, so the value should lie strictly between gone
    // and full.
    const float alpha = emission->propertyBlock().GetFloat(ShaderProps::Alpha);
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    manager->ResetObj();
    // The layer is switched off with its round, so a round waiting in the pool does not go on
    // glowing.
    EXPECT_FALSE(emission->enabled());
}

// Defense changes the sorting order of rounds fired by the squads, from 7 to 110, and leaves an
// enemy's at 7. Arena marks the second squad's rounds as AwayTeam through the shader property and
// keeps the first squad's at 0.
TEST_F(ProjectileTest, TheModeSetsTheLookOfWhoFiredIt) {
    auto* type = Type<BasicProjectile>("Bolt", 1.0f);
    type->TheRenderer->sortingOrder = 7;
    manager->CreatePools();
    auto* squads = Object::Create("Squads")->AddComponent<SquadsManager>();
    FillSquads(*squads, {{"Hero"}, {"Rival"}});
    Character* hero = squads->squads[0]->Leader;
    Character* rival = squads->squads[1]->Leader;
    Character* enemy = Object::Create("Enemy")->AddComponent<TestShooter>();
    enemy->IsEnemy = true;
    auto* defense = Object::Create("Defense")->AddComponent<DefenseSceneManager>();
    defense->ProjectileSort = 110;
    // Fires one round, runs a short frame and takes it back. The pointer stays usable because the
    // round returns to the pool, where its look can still be read.
    auto FiredBy = [&](Character* owner) {
        manager->Spawn({}, {1, 0}, Hash32::Compute("Bolt"), 1, owner, nullptr);
        auto* round = manager->InUse().back();
        Frame(0.01f);
        manager->ResetObj();
        return round;
    };

    GameManager::Mode = GameManager::GameMode::Defense;
    EXPECT_EQ(FiredBy(enemy)->TheRenderer->sortingOrder, 7);
    EXPECT_EQ(FiredBy(hero)->TheRenderer->sortingOrder, 110);

    GameManager::Mode = GameManager::GameMode::Arena;
    // The rival first: the home round, taken from the pool after it, must be set back to 0.
    OrdnanceBase* away = FiredBy(rival);
    EXPECT_EQ(away->TheRenderer->propertyBlock().GetFloat(ShaderProps::AwayTeam), 1.0f);
    OrdnanceBase* home = FiredBy(hero);
    // Both shots must use the same object. With a different copy, the 0 below could be a value
    // that was never set and would not prove that the earlier 1 was overwritten.
    ASSERT_EQ(home, away);
    EXPECT_EQ(home->TheRenderer->propertyBlock().GetFloat(ShaderProps::AwayTeam), 0.0f);
}

TEST_F(ProjectileTest, AnImpactPlaysItsSoundOnce) {
    Object* holder = Object::Create("Sound");
    // The holder stays inactive until the list is filled, so the sound manager comes up with the
    // record already in place.
    holder->SetActive(false);
    auto* sound = holder->AddComponent<SFXManager>();
    sound->SourceContainer = Object::Create("Sources");
    auto record = std::make_shared<SFXData>();
    record->InternalIdentifier = "Thud";
    record->AudioData = engine::AudioClip::Create("Thud", 10.0f);
    sound->SFXList.push_back(record);
    holder->SetActive(true);
    Type<BasicProjectile>("Bolt", 1.0f)->ImpactSFX = "Thud";
    Type<BasicProjectile>("Quiet", 1.0f);
    manager->CreatePools();
    // Quiet is given no impact sound, so its impact must leave the count for Thud at 0.
    Fire<BasicProjectile>("Quiet", {1, 0})->OnImpact(false);
    EXPECT_EQ(sound->PlayCount(Hash32::Compute("Thud")), 0);
    Fire<BasicProjectile>("Bolt", {1, 0})->OnImpact(false);
    EXPECT_EQ(sound->PlayCount(Hash32::Compute("Thud")), 1);
    // An impact also takes the round out of flight, and this covers both rounds fired above.
    EXPECT_TRUE(manager->InUse().empty());
}

}  // namespace
