#pragma once

#include <cstdint>

#include "game/combat/ControlBase.h"

class Character;

// The local leader under the stick or under autoplay. Autoplay walks to the nearest pickup it can
// reach unblocked, else to a stand-off point in front of the nearest enemy; it circles an active
// boss at the boss's safe radius, and dodges enemy volleys by running a short way in a free
// random direction.
class LocalPlayerControl : public engine::Cloneable<LocalPlayerControl, ControlBase> {
public:
    enum class AutoPlayState : int32_t { Normal = 0, LookForDirectionToRun = 1, MoveToPoint = 2 };
    static constexpr int32_t LookForDirectionMaxTimes = 10;

    void FrameUpdate(float inDt, bool& posUpdated, bool& visualsUpdated, bool& shadowUpdated) override;

    bool UpdateAutoPlay();
    // The virtual stick: walks along the stick at its throttle.
    bool UpdatePlayerMovement();
    bool UpdateAutoMovementForBoss();
    bool UpdateStandardAutoMovement();
    // One try at a free direction to dodge along; true once found or once the tries are used up.
    bool FindDirectionToRun();
    // One step of the dodge run; true when its distance is covered.
    bool MoveToFixedPoint();

    // The next autoplay step picks a new enemy target.
    void FindNewAutoPlayTarget() { fCanChangeTargetIn = -1.0f; }
    // Enemy projectiles were fired: autoplay looks for a free direction to run.
    void EnemyProjectilesFired() {
        autoPlayState = AutoPlayState::LookForDirectionToRun;
        iNumTimesRemainingToFindDir = LookForDirectionMaxTimes;
    }

    // Designer data: the walking speed, also the base of the follower and arena speeds.
    float MaxSpeedPerSec = 1.3f;

    AutoPlayState autoPlayState = AutoPlayState::Normal;
    engine::Vector2 targetPos;
    // Seconds until autoplay may pick a new enemy target; -1 forces a new choice.
    float fCanChangeTargetIn = 0.0f;
    // Unit direction towards the closest pickup.
    engine::Vector2 rayVec;
    int32_t iNumTimesRemainingToFindDir = 0;
    Character* targetEnemy = nullptr;
    engine::Vector2 vecFromBoss;
    // +1 circles a boss counter-clockwise, -1 clockwise.
    float fRotateAroundBossDir = 1.0f;
    float fTimeUntilChangeRotDir = 0.0f;
    // Running to the map's centre to leave a corner.
    bool bGettingOutOfCorner = false;
    // Distance left of a dodge run.
    float fMoveDistRemaining = 0.0f;
};
