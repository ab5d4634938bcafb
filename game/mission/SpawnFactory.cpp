#include "game/mission/SpawnFactory.h"

#include "game/combat/EnemyBaseClass.h"

void SpawnFactory::GuardHit() {
    for (size_t i = 0; i < Guards.size(); ++i)
        if (Guards[i]) Guards[i]->SpawnerAttacked();
}
