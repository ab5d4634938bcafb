#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/BossAttackEventBase.h"
#include "game/combat/GenericBoss.h"
#include "game/combat/WeaponBase.h"
#include "game/presentation/ShaderProps.h"
#include "tests/game/combat/EnemyTestScene.h"

// A boss weapon that counts its creations, spawns and frame steps.
class CountingWeapon : public engine::Cloneable<CountingWeapon, WeaponBase> {
public:
    void PoolCreationInit(Character* owner) override {
        WeaponBase::PoolCreationInit(owner);
        ++creations;
    }
    void Init() override {
        WeaponBase::Init();
        ++inits;
    }
    void FrameUpdate(float) override { ++steps; }
    int creations = 0;
    int inits = 0;
    int steps = 0;
};

// The enemy scene inside boss walls from (-5, 5) to (5, -5), with the hero on the player layer
// (hit circle 0.2, health 100) so that contact and area damage reach it.
class BossTestScene : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        BarrierManager::MapBoundsActive = true;
        BarrierManager::MapTL = {-5.0f, 5.0f};
        BarrierManager::MapBR = {5.0f, -5.0f};
        hero->gameObject()->layer = Consts::PlayerCollisionLayer;
        hero->Collider = hero->gameObject()->AddComponent<engine::CircleCollider2D>(0.2f);
        hero->PoolCreationInit();
        hero->Collider->SetEnabled(true);
        hero->CollisionEnabled = true;
        hero->CurrentHealth = hero->MaxHealth = 100.0f;
    }
    void TearDown() override {
        BarrierManager::MapBoundsActive = false;
        BarrierManager::MapTL = BarrierManager::MapBR = {};
        EnemyTestScene::TearDown();
    }

    // A boss template of kind T (attack 1, health 100, no warning) with its three markers, a drop
    // area of radius 0.5 and one counting weapon, each on a child object.
    template <class T>
    T* BossType(const std::string& name, int32_t poolSize = 1) {
        T* boss = Type<T>(name, poolSize);
        boss->IsBoss = true;
        boss->BaseHealth = 100.0f;
        boss->IncomingWarningDelay = 0.0f;
        engine::Transform* root = boss->transform();
        boss->IncomingDecal = Marker("Incoming", root);
        boss->DropAttackDecal = Marker("DropMarker", root);
        boss->DashAttackArrow = Marker("Arrow", root);
        boss->DashAttackArrowTransform = boss->DashAttackArrow->transform();
        engine::Object* area = engine::Object::Create("DropArea", root);
        area->layer = Consts::DisabledCollisionLayer;
        boss->DropAttackAOE = area->AddComponent<engine::CircleCollider2D>(0.5f);
        boss->DropAttackAOE->SetEnabled(false);
        boss->BossWeapons.push_back(engine::Object::Create("Gun", root)->AddComponent<CountingWeapon>());
        return boss;
    }
    static engine::SpriteRenderer* Marker(const std::string& name, engine::Transform* parent) {
        auto* renderer = engine::Object::Create(name, parent)->AddComponent<engine::SpriteRenderer>();
        renderer->sharedMaterial = std::make_shared<engine::Material>("Sprites/Marker", name);
        return renderer;
    }
    // A boss of the type spawned at `position` and stepped until it chases.
    template <class T>
    T* Appeared(const std::string& type, engine::Vector2 position, float dt = 0.125f) {
        T* boss = At<T>(type, position);
        for (int i = 0; i < 100 && boss->curState != GenericBoss::State::Tracking; ++i) Frame(dt);
        return boss;
    }
    // The hero and its hit circle at `position`.
    void PlaceHero(engine::Vector2 position) {
        hero->Pos = position;
        hero->transform()->SetPosition(engine::Vector3(position.x, position.y, 0.0f));
        engine::Physics2D::SyncTransforms();
    }
    static float Alpha(const engine::MaterialPtr& mat) { return mat->GetFloat(ShaderProps::Alpha); }
    static float SpriteAlpha(const GenericBoss& boss) {
        return boss.TheRenderer->propertyBlock().GetFloat(ShaderProps::Alpha);
    }
    static CountingWeapon& Gun(const GenericBoss& boss) { return *static_cast<CountingWeapon*>(boss.BossWeapons[0]); }
};
