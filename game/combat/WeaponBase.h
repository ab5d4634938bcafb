#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}
class Character;
class PlayableChar;

// One level of a weapon held by a character.
class WeaponBase : public engine::Cloneable<WeaponBase> {
public:
    // How the level is shown on the ability cards and the information sheet.
    engine::SpritePtr WeaponSprite;
    std::string WeaponDescription;  // text key
    // A round fired along the owner's run (dot above the threshold) starts with the owner's speed.
    bool InheritParentVelocity = true;
    float ShouldInheritParentVelIfWithinDot = 0.9f;
    engine::SpriteRenderer* TheRenderer = nullptr;  // optional

    // Each frame while this level is the active one and its owner steps its weapons.
    virtual void FrameUpdate(float dt) { (void)dt; }
    virtual void LateFrameUpdate() {}

    // Damage dealt by this weapon level in the mission.
    float DamageDone = 0.0f;
    Character* Parent = nullptr;       // the owner
    PlayableChar* ParentChar = nullptr;  // the owner when it is a squad member
    // While paused the weapon does not act.
    bool WeaponPaused = false;
    bool OwnerIsAlive = true;

    // Once, when the owner is created.
    virtual void PoolCreationInit(Character* owner) { Parent = owner; }
    // At the start of a mission.
    virtual void Init() { DamageDone = 0.0f; }
    virtual void SetWeaponPause(bool paused) { WeaponPaused = paused; }
    virtual void OwnerChangedState(bool ownerAlive) { OwnerIsAlive = ownerAlive; }
    // Measures the reach of the weapon's rounds again after the owner's passives change; a weapon
    // without rounds has none.
    virtual void UpdateProjectileRange() {}
    // Switches the weapon's scene object.
    void SetActive(bool active) {
        if (gameObject()) gameObject()->SetActive(active);
    }
    bool IsActive() const { return gameObject() && gameObject()->activeSelf(); }

    // An enemy weapon asked to fire now; true if it fired.
    virtual bool FireIfReady() { return false; }
};
