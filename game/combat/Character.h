#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/combat/CharTraits.h"
#include "game/combat/ObjBase.h"
#include "game/presentation/VFXData.h"

class AnimBase;
class PassiveAbilitiesManager;
class PassiveAbility;
class ProgressBarInGame;

// Base of squad members and enemies: base and total stats, the thresholds of the
// health-conditional passives, the idle, walk and dead animations, the hit flash and facing by
// the direction of travel. The damage rules live in the two sides' own classes.
class Character : public engine::Cloneable<Character, ObjBase> {
public:
    struct AlwaysOnPassives {
        ::PassiveAbility* PassiveAbility = nullptr;
        int Level = 0;
    };

    static constexpr int NumHitEffectFrames = 7;

    // First, in the last frame line of the base: what every character's frame step reads.
    float CurrentHealth = 0.0f;  // 0 or less: dead
    // Set while firing, knocked back or spawning: walk and idle stop switching.
    bool MovementAnimsPaused = false;

    // Whether this is a squad member (a `PlayableChar`): a tag the member sets, so the damage
    // paths test it without a dynamic_cast on every hit.
    bool IsPlayable() const { return bPlayable; }

protected:
    bool bPlayable = false;
    bool bHasPassiveAbilitiesMgr = false;
    bool bPlayingHitEffect = false;
    int iHitEffectIdx = 0;

public:
    // Designer data the frame step switches between: each optional, replaced by the character's
    // own copy.
    std::shared_ptr<AnimBase> Idle;
    std::shared_ptr<AnimBase> Walk;

    // Designer data.
    float BaseAttack = 0.0f;
    float BaseHealth = 0.0f;
    bool IsEnemy = false;
    bool FaceDirectionOfTravel = true;
    CharTraits::TypeOne TraitOne = CharTraits::TypeOne::None;
    CharTraits::TypeTwo TraitTwo = CharTraits::TypeTwo::None;
    CharTraits::TypeThree TraitThree = CharTraits::TypeThree::None;
    ::PassiveAbilitiesManager* PassiveAbilitiesManager = nullptr;  // optional
    std::vector<AlwaysOnPassives> AlwaysOnPassiveAbilities;
    engine::Vector2 FloatingTextOffsX{-0.075f, 0.075f};
    engine::Vector2 FloatingTextOffsY{0.0f, 0.075f};
    std::shared_ptr<AnimBase> Dead;  // optional; replaced by the character's own copy
    bool PlayKilledVFXAtDeathStart = false;
    VFXData KilledVFX;
    ProgressBarInGame* HealthBar = nullptr;  // optional
    engine::Transform* HealthBarTransform = nullptr;

    float TotalAttack = 0.0f;
    float TotalDefense = 0.0f;  // fraction of incoming damage removed, 0..1
    float CritHitChance = 0.0f;
    float CritHitMultiplier = 0.0f;
    float IncreasedDamageWhenHealthGreaterThanValue = 0.0f;
    float IncreasedDamageWhenHealthLessThanValue = 0.0f;
    float IncreasedCriticalHitChanceWhenHealthGreaterThanValue = 0.0f;
    float IncreasedCriticalHitChanceWhenHealthLessThanValue = 0.0f;
    bool HasHealthBar = false;
    float fSinPos = 0.0f;  // random phase for the subclasses' sine motions

    // Inline, below, as the base's is: the frame starts of members and enemies call it first.
    bool BaseUpdate(float inDt) override;
    void BaseInit(engine::Vector2 startPosition, uint32_t uniqueId) override;
    void PoolCreationInit() override;
    void ReturnToPoolInit() override;
    void SetFacingDirection(bool& visualChanged) override;
    virtual void ProcessWeapons() {}
    virtual void ProcessMovementAnims();

    // The totals the passive abilities modify; each needs a passive abilities manager.
    void SetBonusAttack();
    void SetDefense();
    void SetCritHitData();
    void UpdateIncreasedDamageWhenHealthGreaterThanValue();
    void UpdateIncreasedDamageWhenHealthLessThanThanValue();
    void UpdateIncreasedCriticalHitChanceWhenHealthGreaterThanValue();
    void UpdateIncreasedCriticalHitChanceWhenHealthLessThanValue();
    // `damage` raised by this attacker's active health-conditional damage passives.
    float ApplyHealthConditionalDamage(float damage) const;

    // Starts the seven-frame hit flash; a hit during a flash does not restart it.
    void PlayHitEffect();
    // One flash step, as each frame step makes.
    void UpdateHitEffect();
    bool PlayingHitEffect() const { return bPlayingHitEffect; }

    // The vertical scale factor and the over-exposure of each flash frame.
    static constexpr std::array<float, NumHitEffectFrames> hitScaleData{0.75f, 0.75f, 0.85f, 0.9f, 1.0f, 1.1f, 1.05f};
    static constexpr std::array<float, NumHitEffectFrames> hitOverExposureData{0.5f, 0.5f, 0.5f, 0.35f, 0.275f, 0.15f, 0.0f};

protected:
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Vector3 healthBarPos;         // facing left
    engine::Vector3 healthBarPosFlipped;  // facing right

private:
    // The passive abilities' frame step, out of line: few characters have them, and the inline
    // frame start then needs no sight of the manager.
    void StepPassives();
    void ApplyHitFrame(int frame);
    // The health the thresholds are fractions of.
    float ThresholdHealth() const;
    bool LogsBonuses() const;
    std::string LogHeader(const char* title) const;
};

inline bool Character::BaseUpdate(float inDt) {
    ObjBase::BaseUpdate(inDt);
    if (bHasPassiveAbilitiesMgr) StepPassives();
    if (bPlayingHitEffect) UpdateHitEffect();
    ProcessMovementAnims();
    return false;
}
