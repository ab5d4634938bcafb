#pragma once

#include "engine/core/Object.h"
#include "game/mission/SceneManagerBase.h"

// A scene manager whose nearest enemy is whatever the test names.
class NamedTargetScene : public engine::Cloneable<NamedTargetScene, SceneManagerBase> {
public:
    Character* GetNearestEnemy(PlayableChar*) override { return nearest; }
    float GetGlobalEnemyDamageMultiplier() override { return 1.0f; }
    Character* nearest = nullptr;
};
