#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"

class EnemyBaseClass;

// An enemy nest placed in the map, with the guard enemies that watch it.
class SpawnFactory : public engine::Cloneable<SpawnFactory> {
public:
    // The guards spawned round the nest that are still alive.
    std::vector<EnemyBaseClass*> Guards;

    // A guard was hit: every guard reacts together.
    void GuardHit();
    void RemoveFromGuardList(EnemyBaseClass* enemy) { std::erase(Guards, enemy); }
};
