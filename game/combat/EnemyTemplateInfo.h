#pragma once

#include <cstdint>

class EnemyBaseClass;

// One enemy type a mission may spawn: the template the enemy manager copies and how many copies.
struct EnemyTemplateInfo {
    EnemyBaseClass* Template = nullptr;
    int32_t PoolSize = 25;
};
