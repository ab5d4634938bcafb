#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "game/combat/EnemyBaseClass.h"

namespace engine { class SpriteRenderer; }

// A supply crate the squad breaks open for its drops. An ordinary crate sits where it spawned and
// goes back to its pool once its target has moved away. The tutorial crate parachutes down from
// the top of the view onto its spawn point, cannot be hit while falling, then fades its parachute,
// bounces a pointer over itself and, left alone long enough, has the HUD's speech bubble nag.
class CrateEnemy : public engine::Cloneable<CrateEnemy, EnemyBaseClass> {
public:
    // Seconds after landing before the pointer shows.
    static constexpr float ArrowDelayAfterLanding = 1.0f;
    static constexpr float ParachuteFadePerSec = 8.0f;
    static constexpr float ArrowFadeInPerSec = 2.0f;
    static constexpr int32_t LandedSortingOrder = 100;

    CrateEnemy() { IsCrate = true; }

    // Designer data.
    // Compared with the squared distance to the target, so 10 removes a crate about 3.16 units away.
    float RecycleAtDistance = 10.0f;
    bool IsTutorialCrate = false;
    engine::SpriteRenderer* ParachuteRenderer = nullptr;
    float FallSpeedPerSec = 1.0f;
    float ShowNagAfterTime = 2.0f;  // seconds on the ground before the speech bubble shows
    engine::SpriteRenderer* ArrowSprite = nullptr;
    float ArrowBounceSpeed = 10.0f;
    float ArrowBounceHeight = 0.1f;

    // Run-time state of the tutorial crate.
    engine::Vector2 landingPos;
    bool bLanded = false;
    bool bFadeParachute = false;
    float fParachuteAlpha = 1.0f;
    engine::MaterialPtr parachuteMatInst;
    engine::MaterialPtr arrowMatInst;
    float fTimeOnGround = 0.0f;
    bool bNagActivated = false;
    float fCosPos = 0.0f;  // bounce phase
    float fDelayBeforeShowingArrow = 0.0f;
    float fArrowAlpha = 0.0f;
    engine::Vector3 arrowPos;  // local
    float fArrowBaseY = 0.0f;

    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    void LateFrameUpdate() override;
    void PoolCreationInit() override;
    void EnableVisualsAndCollision(bool active, bool setRendererImmediately, bool ignoreCollision) override;
    // Whatever target is passed, a crate waits for the member the player controls.
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override;
    using EnemyBaseClass::TakeDamage;
    float TakeDamage(float pct, Character* attacker, engine::Vector2 direction, bool mayCrit) override;
    void EligibleForRespawn() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Fall();
    void Land();
    void StepLanded();
    void StepArrow();
    void SetParachuteAlpha(float alpha);
    void SetArrowAlpha(float alpha);
    void PlaceArrow();

    int32_t iFallingSortingOrder = 0;  // the designer's, restored for each fall
    engine::Vector3 arrowRestPos;      // the pointer's designer place, restored for each fall
};
