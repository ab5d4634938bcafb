#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "game/combat/WeaponBase.h"

namespace engine {
class Collider2D;
}
class AnimBase;

// A weapon that swings through an arc in front of its owner. An attack is a series of swings,
// each animation hitting at its trigger frame whatever lies in the arc between its starting and
// its maximum distance; then the weapon cools down.
class MeleeWeapon : public engine::Cloneable<MeleeWeapon, WeaponBase> {
public:
    enum class State : int32_t { Cooldown = 0, Attacking = 1, WaitingForAttackToFinish = 2, DelayBetweenAttacks = 3 };
    static constexpr int32_t MaxHits = 128;

    // Designer data.
    float CooldownBetweenAttacks = 1.0f;
    float DamagePercentOfOwner = 0.1f;
    bool AutoAimAtEnemy = false;
    float KnockbackAmount = 0.0f;
    // One animation per swing of an attack, each replaced by the weapon's own copy.
    std::vector<std::shared_ptr<AnimBase>> AnimForEachSwing;
    std::vector<float> DelayAfterEachSwing;  // seconds, one per swing
    float CollisionArcRadius = 25.0f;        // the arc's full angle, degrees
    float CollisionArcStartingDistance = 0.0f;
    float CollisionArcMaxDistance = 1.0f;

    void PoolCreationInit(Character* owner) override;
    void Init() override;
    void FrameUpdate(float inDt) override;
    void OwnerChangedState(bool ownerAlive) override;
    // The animation manager may outlive the weapon: a swing left playing would call its trigger
    // on a weapon that is gone.
    void OnDestroy() override;

    State CurState() const { return curState; }
    int32_t CurSwipe() const { return iCurSwipe; }
    float CooldownDelay() const { return fCooldownDelay; }
    // The hit test of the current swing (the animations' trigger frame).
    void CheckArcCollision();

protected:
    void StartSwing();
    void SwingFinished();
    // Whether a collider of radius r, its centre at `offset` from the arc's origin, lies in the arc.
    bool InArc(engine::Vector2 offset, float r, engine::Vector2 left, engine::Vector2 right) const;

    State curState = State::Cooldown;
    float fCooldownDelay = 0.0f;
    int32_t iCurSwipe = 0;
    engine::Quaternion halfArcQuatLeft;
    engine::Quaternion halfArcQuatRight;
    float fArcStartSqr = 0.0f;
    std::array<engine::Collider2D*, MaxHits> hits{};
    engine::Vector2 vecToTarget{0.0f, 1.0f};
    engine::Transform* TheTransform = nullptr;
};
