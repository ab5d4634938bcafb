#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"
#include "game/mission/Hash32.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class Character;
class PlayableChar;

// One level of a weapon held by a character: it decides when and where its owner attacks. The
// owner steps the active level each frame; the kinds derive from it.
class WeaponBase : public engine::Cloneable<WeaponBase> {
public:
    // Designer data.
    std::string ProjectileType;  // the ordnance fired
    // Read by the rounds at spawn.
    bool InheritParentVelocity = true;
    float ShouldInheritParentVelIfWithinDot = 0.9f;
    std::string WeaponDescription;  // text key
    std::string FireSFXInternalIdentifier;  // optional
    engine::Transform* MuzzleTransform = nullptr;  // where rounds leave; the weapon's own transform when unset
    engine::SpriteRenderer* TheRenderer = nullptr;  // optional
    // How the level is shown on the ability cards and the information sheet.
    engine::SpritePtr WeaponSprite;

    // Damage dealt by this weapon level in the mission.
    float DamageDone = 0.0f;
    Character* Parent = nullptr;         // the owner
    PlayableChar* ParentChar = nullptr;  // the owner when it is a squad member
    // While paused the weapon does not act (the shield excepted).
    bool WeaponPaused = false;
    bool OwnerIsAlive = true;

    // Once per level, when its owner is created.
    virtual void PoolCreationInit(Character* owner);
    // At mission start.
    virtual void Init() { DamageDone = 0.0f; }
    // Each frame while this level is the active one and its owner steps its weapons.
    virtual void FrameUpdate(float inDt) { dt = inDt; }
    virtual void LateFrameUpdate() {}
    // An enemy weapon asked to fire now; true if it fired.
    virtual bool FireIfReady() { return false; }
    // Switches the weapon's scene object.
    virtual void SetActive(bool active);
    virtual void SetWeaponPause(bool paused) { WeaponPaused = paused; }
    // The owner died (false) or came back (true).
    virtual void OwnerChangedState(bool ownerAlive) { OwnerIsAlive = ownerAlive; }
    // Recomputes the reach of the rounds after the passives changed.
    virtual void UpdateProjectileRange() {}

    bool IsActive() const { return gameObject() && gameObject()->activeSelf(); }
    // True when the weapon must not act this frame: paused, or a squad owner that is dead.
    bool BaseUpdate() const { return WeaponPaused || OwnerIsDeadMember(); }
    void PlaySFX() const;

    // In the Arena mode nothing is fired before the intro has finished or after the battle ended.
    static bool ArenaGateClosed();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

    bool OwnerIsDeadMember() const;
    // Where rounds leave and sweeps start.
    engine::Vector2 MuzzlePos() const;
    // The owner's passive factors, read each time a delay or radius is computed (1 without passives).
    float IntervalPercentage() const;
    float CooldownPercentage() const;
    float NonProjectileRangeMultiplier() const;
    float ArmorPierceMultiplier() const;
    // Adds damage dealt to this level's total and to the local squad's (or the owner's squad's).
    void CreditDamage(float dealt, bool ownersSquad);
    // Sets the renderer's team colouring in the Arena mode: 0 for the local squad, 1 otherwise.
    void SetArenaTeam(engine::SpriteRenderer* renderer, engine::MaterialPropertyBlock& block) const;
    // `v` turned by the rotation about the view axis.
    static engine::Vector2 Turn(const engine::Quaternion& q, engine::Vector2 v) {
        const engine::Vector3 r = q * engine::Vector3(v.x, v.y, 0.0f);
        return {r.x, r.y};
    }
    // The angle of a direction, 0 to 360 degrees: 0 is straight up, counter-clockwise positive.
    static float AngleOf(engine::Vector2 direction);
    // The unit vector from one point to another; zero when they are at most 1e-5 apart.
    static engine::Vector2 UnitFrom(engine::Vector2 from, engine::Vector2 to);
    // The radius of a collider taken as a circle.
    static float RadiusOf(const engine::Collider2D& collider);
    // The common part of PoolCreationInit.
    void SetupOwner(Character* owner);

    float dt = 0.0f;
    bool bIsPlayerChar = false;
    bool bIsBoss = false;
    Hash32 projectileNameHash;
    bool bHasFireSFX = false;
    Hash32 fireSFXHash;
    engine::MaterialPropertyBlock matProps;
};
