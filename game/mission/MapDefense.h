#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/mission/MapBase.h"

namespace engine {
class SpriteRenderer;
}

// The fixed map of the defense mode with the base the squad defends. The squad is held between
// its side limits. The base's health drives a health bar that glides to each new value, five
// looks of the base from intact to ruined, a flash on damage and a sweep on repair; the map
// steps these itself every frame.
class MapDefense : public engine::Cloneable<MapDefense, MapBase> {
public:
    // Designer data.
    engine::Transform* MapBoundsLeft = nullptr;
    engine::Transform* MapBoundsRight = nullptr;
    engine::Transform* MeleeEnemyStopTrans = nullptr;
    engine::Transform* ShooterEnemyStopTransUpper = nullptr;
    engine::Transform* ShooterEnemyStopTransLower = nullptr;
    engine::Transform* BaseCollisionTrans = nullptr;
    engine::Object* FourThreeAspectBorderContainer = nullptr;  // shown only on 4:3 screens
    engine::SpriteRenderer* BaseUpperRenderer = nullptr;
    std::vector<engine::Transform*> CharPositions;
    std::vector<engine::Transform*> CharUnlockPositions;
    std::vector<engine::Transform*> StarPositions;
    std::array<float, 4> BaseStateThresholds{};  // descending health fractions
    std::array<engine::SpritePtr, 5> BaseUpperStateSprites{};  // intact to ruined
    engine::SpriteRenderer* HealthBarRenderer = nullptr;
    engine::AnimationCurve HealthBarFillCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float DamageFlashTime = 0.15f;
    float DelayBetweenFlashes = 0.1f;
    engine::Vector2 DamageIntensityRange{0.3f, 0.5f};
    float RepairTime = 0.4f;
    float RepairIntensity = 0.5f;

    static constexpr float fHealthBarLerpSpeed = 2.857143f;  // per second
    static constexpr float fRepairPosMin = -1.0f;
    static constexpr float fRepairPosMax = 1.4f;

    float dt = 0.0f;
    float fMaxHealth = 0.0f;
    float fCurHealth = 0.0f;
    bool bHealthBarLerping = false;
    float fStartFillAmount = 0.0f;
    float fTargetFillAmount = 0.0f;
    float fCurFillAmount = 0.0f;
    float fLerpPos = 0.0f;
    int32_t iCurStateIdx = 0;
    float fDamageTimeLeft = 0.0f;
    float fDamageIntensity = 0.0f;
    float fDamageIntensityFadePerSec = 0.0f;
    float fRepairTimeLeft = 0.0f;
    float fRepairPosY = 0.0f;
    float fRepairPosMovePerSec = 0.0f;
    bool bSwapSpriteActive = false;
    float fSwapSpriteDelay = 0.0f;

    // Fixed side limits, private copies of the bar's and the base's materials, the 4:3 border.
    void Init() override;
    void SetBaseHealth(float max);
    // True when the base is destroyed; a hit that leaves it standing flashes it unless a flash
    // or a repair sweep is already running.
    bool BaseTakeDamage(float damage);
    // Heals by a share of the maximum, up to the maximum.
    void BaseGiveHealthForAllChars(float fraction);
    float GetBaseHealthPercent() const;
    bool IsBaseDestroyed() const { return fCurHealth <= 0.0f; }
    // Starts the bar's glide to `targetHealth`.
    void UpdateBaseVisuals(float targetHealth);

    // The private copies made at Init (null before, or without a designer material).
    const engine::MaterialPtr& HealthBarMaterial() const { return healthBarMat; }
    const engine::MaterialPtr& BaseMaterial() const { return baseMat; }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StepHealthBar();
    void StepRepair();
    void StepDamageFlash();
    void StepSpriteSwap();
    int32_t StateIndexFor(float fill) const;
    void ShowState(int32_t index);
    void SetBarFloat(int id, float value);
    void SetBaseFloat(int id, float value);

    engine::MaterialPtr healthBarMat;
    engine::MaterialPtr baseMat;
};
