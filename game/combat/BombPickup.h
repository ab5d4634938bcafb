#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/combat/PickupBase.h"
#include "game/mission/Hash32.h"
#include "game/presentation/VFXData.h"

class AnimBase;

// The screen-clearing bomb: touching it starts a countdown in which it swells, glows and shakes;
// then it explodes through two full-screen animations around a white flash that hits every
// visible enemy and removes the enemies' rounds. In the tutorial the blast also moves the lesson
// on. It is never carried to the member and gives no award.
class BombPickup : public engine::Cloneable<BombPickup, PickupBase> {
public:
    enum class State : int32_t {
        Inert = 0, CountingDown = 1, FirstHalfExplosion = 2, ScreenFlash = 3, SecondHalfExplosion = 4
    };

    BombPickup() { ShowsInRewardScreen = false; }

    // Designer data.
    float EndScale = 1.5f;
    float EndOverExposure = 0.75f;
    engine::Vector2 VibrationRange{-0.01f, 0.01f};
    float CountdownTime = 2.0f;
    float DamagePercentOfOwner = 25.0f;  // 1 is 100 % of the triggering member's attack
    std::shared_ptr<AnimBase> ExplodeAnimFirstHalf;  // full screen; each bomb plays its own copy
    std::shared_ptr<AnimBase> ExplodeAnimSecondHalf;
    float HoldWhiteScreenFor = 0.02f;
    std::string ExplosionSFX;
    VFXData ExplodeVFX;

    State curDetState = State::Inert;
    float fCountdown = 0.0f;
    engine::ObjRef<PlayableChar> Owner;  // the member that set it off
    float fScaleStep = 0.0f;
    float fOverExpStep = 0.0f;
    float fScale = 1.0f;
    float fOverExp = 0.0f;
    engine::Vector2 basePos;
    bool bHasExplosionSFX = false;
    Hash32 explosionSFXHash;

    void PoolCreationInit() override;
    // Lies still where it spawns, inert.
    void Init(engine::Vector2 position, uint32_t uniqueId, float upwardSpeed, engine::Vector2 direction,
              float groundSpeed, PlayableChar* character) override;
    // Starts the countdown when inert.
    void CollectedByPlayer(PlayableChar* character) override;
    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    // A full-screen half of the explosion has ended.
    void OnAnimComplete();
    // A bomb taken back mid-blast is inert again, so a late end of its animation does nothing.
    void ReturnToPoolInit() override;

private:
    void StepCountdown(bool& posUpdated, bool& visualUpdated);
    void PlayExplosionSFX() const;
    void PlayFullScreen(AnimBase* animation);
    // The tutorial's lesson after the blast.
    void AdvanceTutorial() const;
};
