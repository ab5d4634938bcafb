/*
 * Prepares characters for pooling, steps their hit flash, facing and movement animations, and
 * works out the totals that passive abilities modify. The totals and health thresholds are stored
 * results: they change only when their Set or Update method is called, and those methods use the
 * passive abilities manager without testing it. PoolCreationInit must come first, because it sets
 * the flags that later calls rely on instead of testing pointers.
 */
#include "game/combat/Character.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Format.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/ProgressBarInGame.h"
#include "game/presentation/ShaderProps.h"

namespace {

void OwnCopy(std::shared_ptr<AnimBase>& anim) { anim = AnimBase::OwnCopy(anim); }

}  // namespace

void Character::RemapReferences(const engine::CloneMap& map) {
    // A further pointer to one of the character's own parts would need its line here as well.
    ObjBase::RemapReferences(map);
    map.Remap(PassiveAbilitiesManager);
    map.Remap(HealthBar);
    map.Remap(HealthBarTransform);
}

void Character::PoolCreationInit() {
    ObjBase::PoolCreationInit();
    KilledVFX.Init();
    IncreasedDamageWhenHealthGreaterThanValue = 0.0f;
    IncreasedDamageWhenHealthLessThanValue = 0.0f;
    IncreasedCriticalHitChanceWhenHealthGreaterThanValue = 0.0f;
    IncreasedCriticalHitChanceWhenHealthLessThanValue = 0.0f;
    if (PassiveAbilitiesManager) {
        PassiveAbilitiesManager->PoolCreationInit();
        // BaseUpdate tests this flag before StepPassives, which uses the manager unchecked, so it
        // may be set only when there is one.
        bHasPassiveAbilitiesMgr = true;
    }
    // HasHealthBar stands for both pointers being present. SetFacingDirection and ReturnToPoolInit
    // use one or the other on the strength of that flag alone.
    if (HealthBar && HealthBarTransform) {
        healthBarPos = HealthBarTransform->localPosition;
        healthBarPosFlipped = engine::Vector3(-healthBarPos.x, healthBarPos.y, healthBarPos.z);
        HasHealthBar = true;
    }
    // A random point in a full turn, so that characters do not all swing in step.
    fSinPos = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    OwnCopy(Walk);
    OwnCopy(Idle);
    OwnCopy(Dead);
    if (TheTransform) TheTransform->SetRotation(engine::Quaternion::identity);
}

void Character::BaseInit(engine::Vector2 startPosition, uint32_t uniqueId) {
    ObjBase::BaseInit(startPosition, uniqueId);
    if (VisualsContainerTransform) Scale = VisualsContainerTransform->localScale;
    // A character taken back in the middle of a flash would come back squashed.
    if (bPlayingHitEffect && TheRenderer) TheRenderer->transform()->localScale = baseScale;
    bPlayingHitEffect = false;
    // Removes any glow left in the property block by a flash that was cut short.
    MatPropBlock.SetFloat(ShaderProps::OverExposure, 0.0f);
    MatPropBlockUpdated = true;
}

void Character::ReturnToPoolInit() {
    ObjBase::ReturnToPoolInit();
    if (Walk) Walk->Init();
    if (Idle) Idle->Init();
    if (HasHealthBar && HealthBar->BarRenderer && HealthBar->BarRenderer->enabled())
        HealthBar->BarRenderer->SetEnabled(false);
}

void Character::StepPassives() { PassiveAbilitiesManager->FrameUpdate(dt); }

void Character::SetFacingDirection(bool& visualChanged) {
    // Purely vertical travel keeps the last facing, and a dead character no longer turns.
    if (CurrentHealth <= 0.0f || !FaceDirectionOfTravel || DirVec.x == 0.0f) return;
    // Sprites are drawn facing left.
    if (DirVec.x > 0.0f) {
        // The exact comparison works because this method assigns exactly -1 or 1. Returning early
        // means a visual change is reported only on a real turn, not on every frame. The health
        // bar moves to its mirrored place with the turn.
        if (Scale.x == -1.0f) return;
        Scale.x = -1.0f;
        visualChanged = true;
        if (HasHealthBar) HealthBarTransform->localPosition = healthBarPosFlipped;
    } else {
        if (Scale.x == 1.0f) return;
        if (HasHealthBar) HealthBarTransform->localPosition = healthBarPos;
        Scale.x = 1.0f;
        visualChanged = true;
    }
}

void Character::ProcessMovementAnims() {
    if (CurrentHealth <= 0.0f || MovementAnimsPaused) return;
    const std::shared_ptr<AnimBase>& wanted = CurSpeed > 0.0f ? Walk : Idle;
    // An animation already playing is left alone; without this test it would be started again each
    // frame. If the wanted one is absent, the current one stays.
    if (wanted && CurrentAnim() != wanted.get()) PlayAnim(wanted.get(), false, {});
}

void Character::PlayHitEffect() {
    if (bPlayingHitEffect) return;
    iHitEffectIdx = 0;
    // Frame 0 is shown at once, and UpdateHitEffect advances the index before applying, so the
    // first step shows frame 1.
    ApplyHitFrame(0);
    bPlayingHitEffect = true;
}

void Character::UpdateHitEffect() {
    ++iHitEffectIdx;
    // Six steps show frames 1 to 6. The seventh finds the index at 7, restores the normal scale
    // and glow, and ends the flash.
    if (iHitEffectIdx < NumHitEffectFrames) {
        ApplyHitFrame(iHitEffectIdx);
        return;
    }
    MatPropBlock.SetFloat(ShaderProps::OverExposure, 0.0f);
    MatPropBlockUpdated = true;
    if (TheRenderer) TheRenderer->transform()->localScale = baseScale;
    bPlayingHitEffect = false;
}

void Character::ApplyHitFrame(int frame) {
    const auto i = static_cast<size_t>(frame);
    MatPropBlock.SetFloat(ShaderProps::OverExposure, hitOverExposureData[i]);
    // Written to the renderer directly: the flash is not part of the queued transform writes.
    if (TheRenderer)
        TheRenderer->transform()->localScale = engine::Vector3(baseScale.x, baseScale.y * hitScaleData[i], baseScale.z);
    MatPropBlockUpdated = true;
}

bool Character::LogsBonuses() const {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    if (!squads) return false;
    return IsEnemy ? squads->LogEnemiesAttackAndDefenseBonuses : squads->LogPlayersAttackAndDefenseBonuses;
}

std::string Character::LogHeader(const char* title) const {
    return std::string(title) + "\nCHAR NAME: " + InternalIdentifier + "\n" +
           engine::Format("Traits: {0} {1} {2}\n", CharTraits::FlagsText(1, static_cast<int32_t>(TraitOne)),
                          CharTraits::FlagsText(2, static_cast<int32_t>(TraitTwo)),
                          CharTraits::FlagsText(3, static_cast<int32_t>(TraitThree)));
}

// The two bonuses multiply each other: a base of 100 with a bonus of 0.2 and an active after-kill
// value of 0.5 gives 100 * 1.2 * 1.5 = 180. The total is always worked out from BaseAttack, so
// repeated calls do not pile up.
void Character::SetBonusAttack() {
    const float bonus = PassiveAbilitiesManager->GetIncreasedDamagePercent(*this);
    const CurrentPassiveData& afterKill = PassiveAbilitiesManager->ChanceToIncreaseDamageAfterKillData;
    const float afterKillBonus = afterKill.IsActive ? afterKill.Value : 0.0f;
    TotalAttack = BaseAttack * (1.0f + bonus) * (1.0f + afterKillBonus);
    if (!LogsBonuses()) return;
    engine::Log::Info("{0}", LogHeader("===================== ATTACK BONUS =====================") +
                                 engine::Format("Base Attack: {0}\n", BaseAttack) +
                                 engine::Format("Bonus Attack: {0}%\n", bonus * 100.0f) +
                                 engine::Format("Total Attack: {0}\n", TotalAttack) + std::string(57, '='));
}

void Character::SetDefense() {
    // Clamped because this is the fraction of damage removed: passives adding up to 1.2 count as
    // 1, and a negative sum counts as 0.
    TotalDefense = engine::Mathf::Clamp01(PassiveAbilitiesManager->GetReducedDamagePercent(*this));
    if (!LogsBonuses()) return;
    engine::Log::Info("{0}", LogHeader("===================== DEFENSE BONUS =====================") +
                                 engine::Format("Bonus Defense: {0}%\n", TotalDefense * 100.0f) + std::string(58, '='));
}

void Character::SetCritHitData() {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const float baseChance = squads ? squads->CriticalHitChance : SquadsManager::DefaultCriticalHitChance;
    const float baseMultiplier = squads ? squads->CriticalHitBaseMultiplier : SquadsManager::DefaultCriticalHitBaseMultiplier;
    // Chance and multiplier are both raised by addition, not by a factor: a base chance of 0.05
    // with 0.1 from passives gives 0.15.
    CritHitChance = baseChance + PassiveAbilitiesManager->GetIncreasedCriticalHitChancePercent(*this);
    CritHitMultiplier = baseMultiplier + PassiveAbilitiesManager->GetIncreasedCriticalHitMultiplier(*this);
    if (!LogsBonuses()) return;
    engine::Log::Info("{0}", LogHeader("===================== CRITICAL HIT BONUS =====================") +
                                 engine::Format("Bonus Critical Hit Chance: {0}%\n", CritHitChance * 100.0f) +
                                 engine::Format("Bonus Critical Hit Multiplier: {0}\n", CritHitMultiplier) +
                                 std::string(58, '='));
}

float Character::ThresholdHealth() const {
    if (IsEnemy) return BaseHealth;
    // The tag set by squad members is what makes this static_cast valid; a character without it
    // falls back to BaseHealth.
    const auto* member = IsPlayable() ? static_cast<const PlayableChar*>(this) : nullptr;
    return member ? member->MaxHealth : BaseHealth;
}

// Both comparisons are strict, so health exactly at a threshold gets no bonus from it. If both
// conditions hold, the factors multiply. Value is the whole factor here, so 1.5 turns 100 into
// 150, unlike the after-kill value in SetBonusAttack, which is added to 1.
float Character::ApplyHealthConditionalDamage(float damage) const {
    if (!PassiveAbilitiesManager) return damage;
    const CurrentPassiveData& above = PassiveAbilitiesManager->IncreasedDamageWhenHealthGreaterThanData;
    if (above.IsActive && CurrentHealth > IncreasedDamageWhenHealthGreaterThanValue) damage *= above.Value;
    const CurrentPassiveData& below = PassiveAbilitiesManager->IncreasedDamageWhenHealthLessThanData;
    if (below.IsActive && CurrentHealth < IncreasedDamageWhenHealthLessThanValue) damage *= below.Value;
    return damage;
}

// Turns a fraction of health into an absolute amount: 200 health at 0.5 gives 100. The result does
// not follow later changes, so it has to be worked out again when the maximum health or the
// passive's HealthPercent changes. The three methods below work the same way.
void Character::UpdateIncreasedDamageWhenHealthGreaterThanValue() {
    IncreasedDamageWhenHealthGreaterThanValue =
        ThresholdHealth() * PassiveAbilitiesManager->IncreasedDamageWhenHealthGreaterThanData.HealthPercent;
}

void Character::UpdateIncreasedDamageWhenHealthLessThanThanValue() {
    IncreasedDamageWhenHealthLessThanValue =
        ThresholdHealth() * PassiveAbilitiesManager->IncreasedDamageWhenHealthLessThanData.HealthPercent;
}

// This threshold and the next concern critical hit chance; ApplyHealthConditionalDamage does not
// read them.
void Character::UpdateIncreasedCriticalHitChanceWhenHealthGreaterThanValue() {
    IncreasedCriticalHitChanceWhenHealthGreaterThanValue =
        ThresholdHealth() * PassiveAbilitiesManager->IncreasedCriticalHitChanceWhenHealthGreaterThanData.HealthPercent;
}

void Character::UpdateIncreasedCriticalHitChanceWhenHealthLessThanValue() {
    IncreasedCriticalHitChanceWhenHealthLessThanValue =
        ThresholdHealth() * PassiveAbilitiesManager->IncreasedCriticalHitChanceWhenHealthLessThanData.HealthPercent;
}
