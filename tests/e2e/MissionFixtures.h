#pragma once

// Small designer fixtures for whole missions, shared by the mission road tests and the mission
// frame benchmark: the one enemy kind they field and the roster records of the squad.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/text/Format.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/PlayableChar.h"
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
