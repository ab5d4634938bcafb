/*
 * Builds a bare squad member for tests: one object gets a PlayableChar and then a component of
 * each controller kind, and the member's pointers are set to them. Member and controllers share
 * that object, so a test can go from any of them to the others. No pool or init call is made here,
 * so a test that needs one has to make it on the returned member.
 */
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/combat/ArenaAI.h"
#include "game/combat/DeadAI.h"
#include "game/combat/DeadArenaAI.h"
#include "game/combat/DeadRunnerAI.h"
#include "game/combat/DefenseSquadAI.h"
#include "game/combat/DroppingInControl.h"
#include "game/combat/LocalPlayerControl.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/RunnerPlayerControl.h"
#include "game/combat/RunnerSquadAI.h"
#include "game/combat/SquadAI.h"
#include "game/combat/WaitingOnObject.h"

// A new squad member carrying one controller of each kind, not yet set up.
inline PlayableChar* MemberWithControls(const std::string& id) {
    engine::Object* o = engine::Object::Create(id);
    auto* m = o->AddComponent<PlayableChar>();
    m->InternalIdentifier = id;
    m->LocalPlayer = o->AddComponent<LocalPlayerControl>();
    m->SquadAI = o->AddComponent<SquadAI>();
    m->DeadAI = o->AddComponent<DeadAI>();
    m->DroppingIn = o->AddComponent<DroppingInControl>();
    m->ArenaAI = o->AddComponent<ArenaAI>();
    m->DeadArenaAI = o->AddComponent<DeadArenaAI>();
    m->RunnerControl = o->AddComponent<RunnerPlayerControl>();
    m->RunnerSquad = o->AddComponent<RunnerSquadAI>();
    m->WaitingOnObject = o->AddComponent<WaitingOnObject>();
    m->DeadRunner = o->AddComponent<DeadRunnerAI>();
    m->DefenseSquad = o->AddComponent<DefenseSquadAI>();
    return m;
}
