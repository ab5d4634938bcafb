#pragma once

#include <memory>

#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"

// Makes `hub` the passive hub of `leader`'s squad, as the squad set-up does, and adds `passive`
// to the squad's passives on offer (owned by the leader unless it has an owner).
inline void AddToPassiveHub(PassiveAbilitiesManager& hub, PlayableChar& leader, const std::shared_ptr<PassiveAbility>& passive) {
    hub.bIsMainChar = true;
    hub.Owner = hub.MainChar = &leader;
    leader.PassiveAbilitiesManager = &hub;
    if (leader.Squad && !leader.Squad->Leader) leader.Squad->Leader = &leader;
    if (!passive->Owner) passive->Owner = &leader;
    hub.Passives.push_back(passive);
    hub.allPlayerPassives.push_back(passive.get());
    hub.availablePassives.push_back(passive.get());
}
