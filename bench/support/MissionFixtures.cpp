/*
 * Assembles a walking enemy and squad members from components and numbers given in code, and
 * steers that enemy straight at its goal. The walker reports its arrival through the shared
 * pointer RoadSpawnLog returns, so a caller points it at a list first and clears it before that
 * list is destroyed.
 */
#include "bench/support/MissionFixtures.h"

#include <algorithm>

#include "bench/support/RoadWalker.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/text/Format.h"
#include "game/combat/PlayableChar.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"

RoadLog*& RoadSpawnLog() {
    static RoadLog* log = nullptr;
    return log;
}

void RoadWalker::Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) {
    EnemyBaseClass::Init(position, target, uniqueId);
    if (RoadLog* log = RoadSpawnLog())
        log->push_back(engine::Format("spawn {0} at {1:0.###},{2:0.###}", InternalIdentifier, position.x, position.y));
}

bool RoadWalker::FrameUpdate(float inDt, bool& pos, bool&, bool&) {
    BaseUpdate(inDt);
    const engine::Vector2 goal = Target ? Target->Pos : engine::Vector2::zero;
    DirVec = (goal - Pos).normalized();
    // The outer min stops the walker at the hold ring: 0.25 from the goal with HoldDistance 0.2
    // and inDt 0.1, it moves 0.05 instead of 0.1. The inner max keeps one already inside the ring
    // from stepping backwards.
    const float step = std::min(kSpeed * inDt, std::max(0.0f, (goal - Pos).magnitude() - HoldDistance));
    Pos += DirVec * step;
    // Measured after the move, so it agrees with the new Pos.
    DistFromTargetSqr = (goal - Pos).sqrMagnitude();
    pos = true;
    return false;
}

RoadWalker* WalkerTemplate(float health, float attack, float contactPct) {
    engine::Object* tmpl = engine::Object::CreateTemplate("Walker");
    tmpl->layer = Consts::EnemyCollisionLayer;
    auto* walker = tmpl->AddComponent<RoadWalker>();
    walker->InternalIdentifier = "Walker";
    walker->BaseHealth = health;
    walker->BaseAttack = walker->TotalAttack = attack;
    walker->DamagePercentPerSecToPlayerOnContact = contactPct;
    walker->Collider = tmpl->AddComponent<engine::CircleCollider2D>(0.08f);
    // A layer belongs to the whole object, so the crowd circle needs a child of its own to sit on
    // a different layer from the hit circle.
    engine::Object* crowd = engine::Object::Create("crowd", tmpl->transform());
    crowd->layer = Consts::CrowdControlLayer;
    walker->CrowdCollider = crowd->AddComponent<engine::CircleCollider2D>(0.1f);
    return walker;
}

std::shared_ptr<CharData> MemberRecord(const std::string& id, float health) {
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
