#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/SceneManagerBase.h"
#include "game/presentation/AnimManager.h"
#include "game/presentation/ArenaHUD.h"
#include "game/presentation/FixedSpeedWithTriggerAnim.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/game/combat/NamedTargetScene.h"

// An enemy that only stands where it was put.
class WeaponTarget : public engine::Cloneable<WeaponTarget, EnemyBaseClass> {};

// An enemy round that records its returns to the pool.
class ReturnedRound : public engine::Cloneable<ReturnedRound, OrdnanceBase> {
public:
    void ReturnThisToPool(bool queue) override { returns.push_back(queue); }
    std::vector<bool> returns;
};

// The enemy test scene with what weapons ask of it: the mission object with a round type
// "Bullet" of reach 2 and a scene manager naming the nearest enemy, an animation manager, and a
// pool of standing enemies ("Zombie", health 10, hit circle 0.1). The hero (attack 10, no
// critical hits) stands at the origin facing up.
class WeaponTestScene : public EnemyTestScene {
protected:
    static constexpr float Dt = 0.125f;  // a frame step that adds up exactly

    void SetUp() override {
        EnemyTestScene::SetUp();
        engine::Object* bullet = engine::Object::CreateTemplate("Bullet");
        auto* round = bullet->AddComponent<ProjectileBase>();
        round->InternalIdentifier = "Bullet";
        round->MovementSpeed = 2.0f;
        round->LifespanInSec = 1.0f;
        list.AllOrdnance.push_back(round);
        list.BuildHashNameList();
        game = engine::Object::Create("Mission")->AddComponent<GameManager>();
        game->MasterOrdnanceList = &list;
        scene = engine::Object::Create("Scene")->AddComponent<NamedTargetScene>();
        game->SceneManager = scene;
        anims = engine::Object::Create("Anims")->AddComponent<AnimManager>();
        Type<WeaponTarget>("Zombie", 140);
        Make();
        hero->DirVec = {0.0f, 1.0f};
    }
    void TearDown() override {
        GameManager::SetPaused(false);
        ArenaHUD::ResetForTests();
        ArenaSceneManager::ResetForTests();
        EnemyTestScene::TearDown();
    }

    template <class W>
    W* Weapon(engine::Vector2 at = {}) {
        auto* weapon = engine::Object::Create("Weapon")->AddComponent<W>();
        weapon->transform()->SetPosition({at.x, at.y, 0.0f});
        weapon->ProjectileType = "Bullet";
        weapon->TheRenderer = weapon->gameObject()->template AddComponent<engine::SpriteRenderer>();
        return weapon;
    }
    WeaponTarget* Zombie(engine::Vector2 at, float radius = 0.1f) {
        auto* zombie = At<WeaponTarget>("Zombie", at);
        static_cast<engine::CircleCollider2D*>(zombie->Collider)->SetRadius(radius);
        zombie->CollisionEnabled = true;  // as its first frame step would
        engine::Physics2D::SyncTransforms();
        return zombie;
    }
    // One owner frame of the weapon: its frame step, the animations, its end-of-frame step.
    void Step(WeaponBase& weapon, float dt = Dt) {
        weapon.FrameUpdate(dt);
        anims->UpdateGameAnims(dt);
        weapon.LateFrameUpdate();
        anims->LateFrameUpdate();
    }
    // A frame animation of `frames` frames of 0.125 s, with a trigger on frame 1 when asked.
    static std::shared_ptr<FixedSpeedWithTriggerAnim> Anim(int frames, bool trigger) {
        auto anim = std::make_shared<FixedSpeedWithTriggerAnim>();
        anim->TimePerFrame = Dt;
        for (int i = 0; i < frames; ++i) {
            anim->Frames.push_back(engine::Sprite::Create("frame", engine::Rect(0, 0, 1, 1)));
            anim->TriggerForFrames.push_back({trigger && i == 1, 0});
        }
        return anim;
    }
    // The Arena mode with its HUD and scene manager; the intro runs until `introFinished`.
    void EnterArena(bool introFinished) {
        GameManager::Mode = GameManager::GameMode::Arena;
        arenaHud = engine::Object::Create("ArenaHUD")->AddComponent<ArenaHUD>();
        ArenaHUD::Instance = arenaHud;
        arenaHud->IntroFinished = introFinished;
        arena = engine::Object::Create("Arena")->AddComponent<ArenaSceneManager>();
        ArenaSceneManager::Instance = arena;
    }
    // Arena squads: "Home" and "Mate" against "Away", at the given spots in that order, each
    // facing up with attack 10, health 100 and a hit circle of 0.1 on the member layer.
    std::vector<PlayableChar*> ArenaMembers(const std::vector<engine::Vector2>& spots) {
        GameManager::Mode = GameManager::GameMode::Arena;  // every arena member fights from the start
        FillSquads(*squads, {{"Home", "Mate"}, {"Away"}});
        std::vector<PlayableChar*> members = squads->squads[0]->GetAllUnlockedChars();
        for (PlayableChar* m : squads->squads[1]->GetAllUnlockedChars()) members.push_back(m);
        for (size_t i = 0; i < members.size() && i < spots.size(); ++i) {
            PlayableChar* m = members[i];
            m->gameObject()->layer = Consts::PlayerCollisionLayer;
            m->Collider = m->gameObject()->AddComponent<engine::CircleCollider2D>(0.1f);
            m->PoolCreationInit();
            m->Collider->SetEnabled(true);
            m->CollisionEnabled = true;
            m->TheTransform->SetPosition({spots[i].x, spots[i].y, 0.0f});
            m->Pos = spots[i];
            m->DirVec = {0.0f, 1.0f};
            m->TotalAttack = 10.0f;
            m->CurrentHealth = m->MaxHealth = 100.0f;
        }
        engine::Physics2D::SyncTransforms();
        return members;
    }
    size_t Fired() const { return ordnance->spawned.size(); }

    OrdnanceList list;
    GameManager* game = nullptr;
    NamedTargetScene* scene = nullptr;
    AnimManager* anims = nullptr;
    ArenaHUD* arenaHud = nullptr;
    ArenaSceneManager* arena = nullptr;
};
