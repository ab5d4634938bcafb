#pragma once

#include "engine/core/Object.h"
#include "game/presentation/MainMenuModalBase.h"

// Announces a character whose shards have reached the unlock goal.
class CharacterUnlockModal : public engine::Cloneable<CharacterUnlockModal, MainMenuModalBase> {
public:
    // Called by the spawn right after the modal is created, before it is queued.
    void Initialize() {}
};
