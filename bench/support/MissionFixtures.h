#pragma once

// Small designer fixtures for whole missions, shared by the mission road tests and the mission
// frame benchmark: the enemy kinds they field, the squad's roster records and round, and the
// runner's gate and crate.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Format.h"
#include "game/combat/Ability.h"
#include "game/combat/DeadRunnerAI.h"
#include "game/combat/DefenseEnemy.h"
#include "game/combat/DefenseSquadAI.h"
#include "game/combat/DestructibleObj.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/ProjectileBase.h"
#include "game/combat/RunnerEnemy.h"
#include "game/combat/RunnerPlayerControl.h"
#include "game/combat/RunnerSquadAI.h"
#include "game/combat/RunnerWeapon.h"
#include "game/combat/WaitingOnObject.h"
#include "game/mission/RunnerGate.h"
#include "game/mission/RunnerGateVisuals.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"

// What happened in a played mission, one line per fact, in frame order.
using RoadLog = std::vector<std::string>;

// Walks straight at its target (the origin without one) until it is `HoldDistance` from it, notes
// where it came in when a log is set, and stays in the field: nothing draws it, so it is never
// seen and never recycles.
class RoadWalker : public engine::Cloneable<RoadWalker, EnemyBaseClass> {
public:
    static inline RoadLog* log = nullptr;
    static constexpr float kSpeed = 1.0f;
    float HoldDistance = 0.0f;

    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override {
        EnemyBaseClass::Init(position, target, uniqueId);
        if (log) log->push_back(engine::Format("spawn {0} at {1:0.###},{2:0.###}", InternalIdentifier, position.x, position.y));
    }
    bool FrameUpdate(float inDt, bool& pos, bool&, bool&) override {
        BaseUpdate(inDt);
        const engine::Vector2 goal = Target ? Target->Pos : engine::Vector2::zero;
        DirVec = (goal - Pos).normalized();
        const float step = std::min(kSpeed * inDt, std::max(0.0f, (goal - Pos).magnitude() - HoldDistance));
        Pos += DirVec * step;
        DistFromTargetSqr = (goal - Pos).sqrMagnitude();
        pos = true;
        return false;
    }
    void EligibleForRespawn() override {}
};

// The walker template "Walker": `attack` dealt at `contactPct` of it per second of contact, a hit
// circle on the enemy layer and a crowd circle on a child.
inline RoadWalker* WalkerTemplate(float health, float attack, float contactPct) {
    engine::Object* tmpl = engine::Object::CreateTemplate("Walker");
    tmpl->layer = Consts::EnemyCollisionLayer;
    auto* walker = tmpl->AddComponent<RoadWalker>();
    walker->InternalIdentifier = "Walker";
    walker->BaseHealth = health;
    walker->BaseAttack = walker->TotalAttack = attack;
    walker->DamagePercentPerSecToPlayerOnContact = contactPct;
    walker->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.08f);
    engine::Object* crowd = engine::Object::Create("crowd", tmpl->transform());
    crowd->layer = Consts::CrowdControlLayer;
    walker->CrowdCollider = crowd->AddComponent<engine::CircleCollider2D>(0.1f);
    return walker;
}

// An owned character's roster record whose mission template is a member with `health` and a hit
// circle on the player layer.
inline std::shared_ptr<CharData> MemberRecord(const std::string& id, float health) {
    engine::Object* tmpl = engine::Object::CreateTemplate(id);
    tmpl->layer = Consts::PlayerCollisionLayer;
    auto* member = tmpl->AddComponent<PlayableChar>();
    member->InternalIdentifier = id;
    member->BaseHealth = health;
    member->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.15f);
    auto base = std::make_shared<CharBaseData>();
    base->InternalIdentifier = id;
    base->InGameChar = member;
    protos::ProtoCharacter server;
    server.set_locked(false);
    return std::make_shared<CharData>(base, server);
}

// ---- Runner and defense missions ----

// A mission of kind M (a runner or a defense mission) that notes its kills and its end signal (the
// finish line crossed, no more waves) in the road's log.
template <class M>
class RoadLoggedMission : public M {
public:
    void EnemyKilled(Hash32 type) override {
        M::EnemyKilled(type);
        ++kills;
        if (RoadWalker::log) RoadWalker::log->push_back(engine::Format("kill {0}", kills));
    }
    void EndMissionSignal() override {
        if (!this->EndMissionSignalled && RoadWalker::log) RoadWalker::log->push_back("end signalled");
        M::EndMissionSignal();
    }
    int32_t kills = 0;
};

// An enemy of kind T (a runner or a defense enemy) that notes where it came in, as the walker does.
template <class T>
class RoadLoggedEnemy : public engine::Cloneable<RoadLoggedEnemy<T>, T> {
public:
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override {
        T::Init(position, target, uniqueId);
        if (RoadWalker::log)
            RoadWalker::log->push_back(engine::Format("spawn {0} at {1:0.###},{2:0.###}", this->InternalIdentifier,
                                                      position.x, position.y));
    }
};

// The template `name` of a logged enemy of kind T: `health`, `attack` dealt at `contactPct` of it
// per second of contact, walking at `speed`, with a renderer, a hit circle on the enemy layer and a
// crowd circle on a child.
template <class T>
RoadLoggedEnemy<T>* LoggedEnemyTemplate(const std::string& name, float health, float attack, float contactPct,
                                        float speed) {
    engine::Object* tmpl = engine::Object::CreateTemplate(name);
    tmpl->layer = Consts::EnemyCollisionLayer;
    auto* enemy = tmpl->AddComponent<RoadLoggedEnemy<T>>();
    enemy->InternalIdentifier = name;
    enemy->BaseHealth = health;
    enemy->BaseAttack = enemy->TotalAttack = attack;
    enemy->DamagePercentPerSecToPlayerOnContact = contactPct;
    enemy->Speed = speed;
    enemy->TheRenderer = tmpl->AddComponent<engine::SpriteRenderer>();
    enemy->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.08f);
    engine::Object* crowd = engine::Object::Create("crowd", tmpl->transform());
    crowd->layer = Consts::CrowdControlLayer;
    enemy->CrowdCollider = crowd->AddComponent<engine::CircleCollider2D>(0.1f);
    return enemy;
}

// The squad's round "Bolt": a fast straight round dealing `damagePct` of its firer's attack.
inline BasicProjectile* RoadBoltTemplate(float damagePct) {
    engine::Object* tmpl = engine::Object::CreateTemplate("Bolt");
    tmpl->layer = Consts::PlayerProjectileLayer;
    auto* bolt = tmpl->AddComponent<BasicProjectile>();
    bolt->InternalIdentifier = "Bolt";
    bolt->DamagePercent = damagePct;
    bolt->LifespanInSec = 2.0f;
    bolt->MovementSpeed = 6.0f;
    bolt->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.05f);
    return bolt;
}

// The roster record of a runner and defense member: the member of `MemberRecord` with `attack`,
// the controls of both modes and one gun of those modes firing a "Bolt" every `interval` seconds
// (unlocked from the start).
inline std::shared_ptr<CharData> ModeMemberRecord(const std::string& id, float health, float attack, float interval) {
    auto record = MemberRecord(id, health);
    record->AttackPowerBonus = attack;
    PlayableChar* member = record->BaseData->InGameChar.Get();
    engine::Object* tmpl = member->gameObject();
    member->RunnerControl = tmpl->AddComponent<RunnerPlayerControl>();
    member->RunnerSquad = tmpl->AddComponent<RunnerSquadAI>();
    member->DeadRunner = tmpl->AddComponent<DeadRunnerAI>();
    member->WaitingOnObject = tmpl->AddComponent<::WaitingOnObject>();
    member->DefenseSquad = tmpl->AddComponent<DefenseSquadAI>();
    auto* gun = engine::Object::Create("Gun", tmpl->transform())->AddComponent<RunnerWeapon>();
    gun->ProjectileType = "Bolt";
    gun->TimeBetweenShots = interval;
    auto weapon = std::make_shared<WeaponAbility>();
    weapon->WeaponName = "Gun";
    weapon->IsLockedByDefault = false;
    weapon->UpgradeTree.push_back(gun);
    member->RunnerWeapons.push_back(weapon);
    return record;
}

// The runner gate template "Gate": two halves without pictures.
inline RunnerGate* RoadGateTemplate() {
    engine::Object* tmpl = engine::Object::CreateTemplate("Gate");
    auto* gate = tmpl->AddComponent<RunnerGate>();
    gate->LeftVisuals = engine::Object::Create("Left", tmpl->transform())->AddComponent<RunnerGateVisuals>();
    gate->RightVisuals = engine::Object::Create("Right", tmpl->transform())->AddComponent<RunnerGateVisuals>();
    return gate;
}

// The destructible "Crate": a box 2 units wide on the destructible layer with `health`, holding a
// trapped character on its top.
inline DestructibleObj* RoadCrateTemplate(float health) {
    engine::Object* tmpl = engine::Object::CreateTemplate("Crate");
    tmpl->layer = Consts::DestructibleObjLayer;
    auto* crate = tmpl->AddComponent<DestructibleObj>();
    crate->InternalIdentifier = "Crate";
    crate->Health = health;
    crate->Collider = tmpl->AddComponent<engine::BoxCollider2D>(engine::Vector2(2.0f, 0.5f));
    crate->TheRenderer = tmpl->AddComponent<engine::SpriteRenderer>();
    engine::Transform* top = engine::Object::Create("Attach point", tmpl->transform())->transform();
    top->localPosition = {0.0f, 0.25f, 0.0f};
    crate->AttachPoint = top;
    return crate;
}
