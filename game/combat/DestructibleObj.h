#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ObjRef.h"
#include "game/combat/DropData.h"
#include "game/combat/ObjBase.h"
#include "game/mission/Hash32.h"
#include "game/presentation/VFXData.h"

class Character;
class GameplayCam;
class HitCounter;

// A runner obstacle that blocks the way until it is shot apart: its health is scaled by the
// mission and the spawn, a counter shows the hits it still takes, it flashes when hit, drops
// pickups when destroyed and leaves play once it has scrolled below the view. Its manager steps
// it and resolves its collisions.
class DestructibleObj : public engine::Cloneable<DestructibleObj, ObjBase> {
public:
    // Frames of over-exposure after a hit.
    static constexpr int32_t NumHitFlashFrames = 7;
    static constexpr std::array<float, NumHitFlashFrames> HitFlashValues{0.5f, 0.5f, 0.5f, 0.35f, 0.275f, 0.15f, 0.0f};

    // Designer data.
    float Health = 10.0f;  // before the mission's and the spawn's multipliers
    float DamagePerSecToPlayer = 10.0f;
    bool PlayVFXOnDestroy = false;
    VFXData DestroyedVFX;
    std::string SFXOnDestroy;  // empty: none
    engine::Transform* AttachPoint = nullptr;  // where a trapped character is held
    float AttachHeight = 0.0f;
    DropData Drops;
    ::HitCounter* HitCounter = nullptr;  // optional

    int32_t IndexInUsedPool = -1;
    bool IsDead = false;
    // Runs once when the object is destroyed; dropped when it goes back to its pool.
    std::function<void()> OnDestroyedCallback;

    void PoolCreationInit() override;
    void ReturnToPoolInit() override;
    // The collider follows `CollisionEnabled` unless collisions are ignored.
    void EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) override;
    // True once it has been destroyed or has left the bottom of the view, queued for return.
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;

    void Init(float x, float y, uint32_t uniqueId, float healthMultiplier);
    // `damagePercent` of the attacker's attack; returns the damage dealt. The manager's checks
    // skip an object that is already dead.
    float TakeDamage(float damagePercent, Character* attacker);
    void SetCallback(std::function<void()> action) { OnDestroyedCallback = std::move(action); }

    float CurrentHealth() const { return curHealth; }
    bool HitFlashing() const { return bHitFlash; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Destroyed(Character* attacker);

    engine::ObjRef<GameplayCam> cam;
    float curHealth = 0.0f;
    bool bHitFlash = false;
    int32_t hitFlashIdx = 0;
    Hash32 sfxHash;
    bool bHasSFX = false;
    bool bHasHitCounter = false;
};
