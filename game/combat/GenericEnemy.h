#pragma once

#include "game/combat/EnemyBaseClass.h"
#include "game/combat/PlayableChar.h"

// The common walking enemy. A static tutorial enemy stands still until the tutorial converts it.
class GenericEnemy : public engine::Cloneable<GenericEnemy, EnemyBaseClass> {
public:
    // Designer data.
    bool IsStaticTutorialEnemy = false;

    // The enemy starts going for its target.
    virtual void ConvertToNonTutorial() {
        IsStaticTutorialEnemy = false;
        MovementAnimsPaused = false;
        if (Target) DirVec = (Target->Pos - Pos).normalized();
    }
};
