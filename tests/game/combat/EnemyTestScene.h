/*
 * Runs a small mission by hand so that enemy tests can spawn enemies and step them frame by frame.
 * SetUp wires the mission singletons to recorders and a one-member squad; a test then adds
 * templates with Type, builds the manager with Make, spawns with At and advances with Frame, in
 * that order. Requests for popups, rounds and pickups land in the recorders' vectors, which the
 * test reads afterwards. The singletons are shared by the whole process, so they are reset both
 * before and after a test.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/InGameInfoManager.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/EngineFixture.h"

// Clears the mission singletons the enemy tests set up.
inline void ResetCombatStatics() {
    GameManager::ResetForTests();
    MissionManager::ResetForTests();
    SquadsManager::ResetForTests();
    MapManager::ResetForTests();
    PickupManager::ResetForTests();
    InGameInfoManager::ResetForTests();
    // Only the pointers are dropped here; the managers are components on engine objects and are
    // not deleted.
    EnemyManager::Instance = nullptr;
    OrdnanceManager::Instance = nullptr;
}

// The damage numbers asked for, with whether each was critical.
class NumberLog : public engine::Cloneable<NumberLog, InGameInfoManager> {
public:
    // Keeps the amount and the flag in call order and ignores the vectors. The base version is not
    // called.
    void ShowDamagePopup(engine::Vector2, float damage, engine::Vector2, engine::Vector2, bool critical) override {
        damages.emplace_back(damage, critical);
    }
    void ShowHealthPopup(engine::Vector2, float health, engine::Vector2, engine::Vector2) override {
        // Heals go to their own list, so the order between a heal and a damage number is not
        // recorded.
        heals.push_back(health);
    }
    std::vector<std::pair<float, bool>> damages;
    std::vector<float> heals;
};

// The rounds asked for and put into play.
class RoundLog : public engine::Cloneable<RoundLog, OrdnanceManager> {
public:
    struct Spawned {
        engine::Vector2 position;
        engine::Vector2 direction;
        Hash32 type;
        Character* owner = nullptr;
    };
    void RequestOrdnance(Hash32 type, const std::string&, int32_t size, bool ownerIsEnemy) override {
        // The unnamed string is dropped. Requests and spawns are kept in separate lists, so their
        // order relative to each other is lost.
        requests.push_back({type, size, ownerIsEnemy});
    }
    void Spawn(engine::Vector2 position, engine::Vector2 direction, Hash32 type, uint32_t, Character* owner,
               WeaponBase*) override {
        // Makes a record and no round object, so nothing flies or hits as a result of this call.
        // The owner is a plain pointer and must still be alive when a test reads through it.
        spawned.push_back({position, direction, type, owner});
    }
    struct Request {
        Hash32 type;
        int32_t size = 0;
        bool enemy = false;
    };
    std::vector<Request> requests;
    std::vector<Spawned> spawned;
};

// The pickups dropped, by type.
class DropLog : public engine::Cloneable<DropLog, PickupManager> {
public:
    void Spawn(float x, float y, const Hash32& type, bool thrown, float hitDirX, float hitDirY, protos::ProtoCharacterId,
               GameMaterial::MatType, float, PlayableChar* character) override {
        // The five vectors run in parallel: index i in each describes the same drop, so every call
        // must push to all of them.
        dropped.push_back(type);
        droppedFor.push_back(character);
        at.emplace_back(x, y);
        directions.emplace_back(hitDirX, hitDirY);
        throws.push_back(thrown);
    }
    std::vector<Hash32> dropped;
    std::vector<PlayableChar*> droppedFor;
    std::vector<engine::Vector2> at;
    std::vector<engine::Vector2> directions;
    std::vector<bool> throws;
};

// A Game-mode mission scene with an enemy manager over the templates a test adds, a camera at the
// origin seeing 10 units up and down, recording managers for numbers, rounds and pickups, and a
// local squad of one member ("Hero") at the origin.
class EnemyTestScene : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must come before the Instance assignments below, because it nulls some of the same
        // pointers.
        ResetStatics();
        engine::Engine::ResetForTests();
        // A fixed seed gives a test the same random draws on each run.
        engine::Random::InitState(11);
        engine::Time::time = 0.0f;
        GameManager::Mode = GameManager::GameMode::Game;
        MissionManager::CurMission = &mission;
        engine::Object::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 10.0f;
        info = engine::Object::Create("Info")->AddComponent<NumberLog>();
        InGameInfoManager::Instance = info;
        ordnance = engine::Object::Create("Ordnance")->AddComponent<RoundLog>();
        OrdnanceManager::Instance = ordnance;
        pickups = engine::Object::Create("Pickups")->AddComponent<DropLog>();
        PickupManager::Instance = pickups;
        squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
        FillSquads(*squads, {{"Hero"}});
        // The leader exists only once FillSquads has run, so the hero is read after it.
        hero = squads->LocalSquad->Leader;
        hero->ControlType = PlayableChar::ControlTypes::LocalPlayer;
        hero->TotalAttack = 10.0f;
        hero->CritHitMultiplier = 2.0f;
        hero->PassiveAbilitiesManager = engine::Object::Create("Hero passives")->AddComponent<PassiveAbilitiesManager>();
        squads->LocalPlayer = hero;
    }
    void TearDown() override {
        TransUpdate::Shutdown();
        ResetStatics();
        engine::Time::time = 0.0f;
        EngineFixture::TearDown();
    }
    static void ResetStatics() { ResetCombatStatics(); }

    // A template of kind T with health 10, a hit circle of 0.1 on the enemy layer, a renderer and,
    // when `crowdRadius` > 0, a crowd circle on a child.
    template <class T>
    T* Type(const std::string& name, int32_t poolSize, float crowdRadius = 0.0f) {
        // Returns the template, not a live enemy. Tests change its fields between this call and
        // Make.
        engine::Object* o = engine::Object::CreateTemplate(name);
        o->layer = Consts::EnemyCollisionLayer;
        auto* enemy = o->AddComponent<T>();
        // At finds a type by the hash of its name, so a test must pass At the same string it
        // passed here.
        enemy->InternalIdentifier = name;
        enemy->BaseHealth = 10.0f;
        enemy->BaseAttack = 1.0f;
        enemy->TotalAttack = 1.0f;
        enemy->Collider = o->AddComponent<engine::CircleCollider2D>(0.1f);
        enemy->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        // With a radius of 0 the flag is false and CrowdCollider keeps the default of T.
        enemy->ParticipateInCrowdControl = crowdRadius > 0.0f;
        if (crowdRadius > 0.0f) {
            // A layer belongs to an object, and this one already has the enemy layer for its hit
            // circle, so the crowd circle needs a child of its own.
            engine::Object* crowd = engine::Object::Create("crowd", o->transform());
            crowd->layer = Consts::CrowdControlLayer;
            enemy->CrowdCollider = crowd->AddComponent<engine::CircleCollider2D>(crowdRadius);
        }
        mission.EnemyTemplates.push_back({enemy, poolSize});
        return enemy;
    }
    void Make() {
        // At and Frame both go through manager, which is null until this runs.
        manager = engine::Object::Create("Enemies")->AddComponent<EnemyManager>();
        manager->Init();
    }
    template <class T>
    T* At(const std::string& type, engine::Vector2 position) {
        // The hero is handed over with the spawn and each enemy gets a new id. The cast below is
        // unchecked, so T must be the type the template was made with.
        auto* enemy = manager->SpawnEnemyAt(Hash32::Compute(type), position, hero, UniqueID::Get());
        engine::Physics2D::SyncTransforms();
        return static_cast<T*>(enemy);
    }
    // One mission frame of the enemies with their transform writes; the engine clock advances.
    void Frame(float dt) {
        // The clock moves first, so code reading the time during the update sees the new frame.
        // Transform writes are then completed at once and the colliders synced, so LateFrameUpdate
        // and the test both see the positions of this frame.
        engine::Time::time += dt;
        manager->FrameUpdate(dt);
        TransUpdate::StartUpdates();
        TransUpdate::CompleteJobs();
        engine::Physics2D::SyncTransforms();
        manager->LateFrameUpdate();
    }

    // CurMission holds the address of this member, which is valid only while the fixture lives.
    GameMissionBase mission;
    EnemyManager* manager = nullptr;
    SquadsManager* squads = nullptr;
    PlayableChar* hero = nullptr;
    NumberLog* info = nullptr;
    RoundLog* ordnance = nullptr;
    DropLog* pickups = nullptr;
};
