#pragma once

#include <cstdint>

class DestructibleObj;

// One destructible type a runner mission may spawn: the template the destructible manager copies
// and how many copies.
struct DestructibleObjTemplateInfo {
    DestructibleObj* Template = nullptr;
    int32_t PoolSize = 5;
};
