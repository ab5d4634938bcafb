/*
 * Runs the base that a defense mission protects: its health, health bar, damage flash, repair
 * sweep and the sprite for its state. BaseTakeDamage and BaseGiveHealthForAllChars change the
 * health at once and start a bar lerp; Update then moves the shown fill towards it and changes the
 * look when the fill crosses a threshold. Init has to come first, since it makes the private
 * materials and the sweep speed, and SetBaseHealth gives the maximum that the fractions are taken
 * from.
 */
#include "game/mission/MapDefense.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/ShaderProps.h"

namespace {

// Side limits only: the squad may go as far up and down as it likes.
constexpr float kOpenLimit = 10000.0f;
constexpr float kFourThreeAspect = 0.75f;
constexpr float kShakeOnNewLook = 0.5f;
// The height the repair sweep travels, from fRepairPosMin to fRepairPosMax.
constexpr float kRepairSweep = MapDefense::fRepairPosMax - MapDefense::fRepairPosMin;

// Renderers can share one material, so without a copy a value set for this base would show on
// others using it. A null result is allowed: SetBarFloat and SetBaseFloat then do nothing.
engine::MaterialPtr PrivateCopy(engine::SpriteRenderer* renderer) {
    if (!renderer || !renderer->sharedMaterial) return nullptr;
    renderer->sharedMaterial = engine::Material::Copy(*renderer->sharedMaterial);
    return renderer->sharedMaterial;
}

}  // namespace

void MapDefense::Init() {
    // Has to run before the rest, because it finds `cam`, which is read below, and sets
    // BoundariesActive to false.
    MapBase::Init();
    TopLeftBoundary = {MapBoundsLeft ? MapBoundsLeft->position().x : 0.0f, kOpenLimit};
    BottomRightBoundary = {MapBoundsRight ? MapBoundsRight->position().x : 0.0f, -kOpenLimit};
    BoundariesActive = true;
    healthBarMat = PrivateCopy(HealthBarRenderer);
    baseMat = PrivateCopy(BaseUpperRenderer);
    fRepairPosMovePerSec = kRepairSweep / RepairTime;
    if (FourThreeAspectBorderContainer) {
        // The comparison is exact, so a view slightly off 0.75 gets no border; without a camera
        // the border is hidden as well.
        const bool fourThree = cam && cam->TheCamera && cam->TheCamera->aspect() == kFourThreeAspect;
        FourThreeAspectBorderContainer->SetActive(fourThree);
    }
}

void MapDefense::SetBaseHealth(float max) {
    SetBarFloat(ShaderProps::Fill, 1.0f);
    fMaxHealth = fCurHealth = max;
    fCurFillAmount = 1.0f;
    iCurStateIdx = 0;
    if (BaseUpperRenderer) BaseUpperRenderer->sprite = BaseUpperStateSprites[0];
}

void MapDefense::UpdateBaseVisuals(float targetHealth) {
    fLerpPos = 0.0f;
    // Starting from the fill now shown lets a hit in the middle of a lerp carry on from there.
    fStartFillAmount = fCurFillAmount;
    // Health 30 of 120 gives 0.25, and health below zero gives 0.
    fTargetFillAmount = fMaxHealth > 0.0f ? engine::Mathf::Max(0.0f, targetHealth / fMaxHealth) : 0.0f;
    bHealthBarLerping = true;
}

bool MapDefense::BaseTakeDamage(float damage) {
    fCurHealth -= damage;
    UpdateBaseVisuals(fCurHealth);
    if (fCurHealth <= 0.0f) return true;
    // A flash starts only when neither a repair nor an earlier flash is running. The timer also
    // includes DelayBetweenFlashes, so rapid hits cannot restart it during that pause.
    if (fRepairTimeLeft <= 0.0f && fDamageTimeLeft <= 0.0f) {
        fDamageIntensity = engine::Random::Range(DamageIntensityRange.x, DamageIntensityRange.y);
        // An intensity of 0.5 over a DamageFlashTime of 0.25 seconds fades by 2 per second.
        fDamageIntensityFadePerSec = fDamageIntensity / DamageFlashTime;
        SetBaseFloat(ShaderProps::DamageIntensity, fDamageIntensity);
        fDamageTimeLeft = DamageFlashTime + DelayBetweenFlashes;
    }
    return false;
}

// The fraction is of the maximum, not of the current health: with a maximum of 100, 0.25 lifts 40
// to 65, and 90 only to 100.
void MapDefense::BaseGiveHealthForAllChars(float fraction) {
    fCurHealth = engine::Mathf::Min(fMaxHealth, fCurHealth + fMaxHealth * fraction);
    UpdateBaseVisuals(fCurHealth);
}

float MapDefense::GetBaseHealthPercent() const { return fMaxHealth > 0.0f ? fCurHealth / fMaxHealth : 0.0f; }

void MapDefense::Update() {
    dt = engine::Time::deltaTime;
    // The bar goes first, since it can start a repair and a sprite swap, which the steps below
    // then advance in the same frame.
    if (bHealthBarLerping) StepHealthBar();
    if (fRepairTimeLeft > 0.0f)
        StepRepair();
    else if (fDamageTimeLeft > 0.0f)
        StepDamageFlash();
    if (bSwapSpriteActive) StepSpriteSwap();
}

void MapDefense::StepHealthBar() {
    fLerpPos += dt * fHealthBarLerpSpeed;
    if (fLerpPos >= 1.0f) {
        fLerpPos = 1.0f;
        bHealthBarLerping = false;
    }
    // The clamp keeps a curve that overshoots from carrying the fill past its start or target.
    fCurFillAmount = fStartFillAmount + (fTargetFillAmount - fStartFillAmount) *
                                            engine::Mathf::Clamp01(HealthBarFillCurve.Evaluate(fLerpPos));
    SetBarFloat(ShaderProps::FillAmount, fCurFillAmount);
    // The look follows the shown fill, not fCurHealth, so it changes when the bar gets there and
    // not at the moment of the hit.
    const int32_t index = StateIndexFor(fCurFillAmount);
    if (index == iCurStateIdx) return;
    const bool damaged = fTargetFillAmount < fStartFillAmount;
    const bool healed = fTargetFillAmount > fStartFillAmount;
    if (damaged && cam) cam->ShakeScreen(kShakeOnNewLook);
    iCurStateIdx = index;
    if (healed) {
        // Ends a running flash, so its intensity does not stay on the material under the repair
        // effect.
        fDamageTimeLeft = 0.0f;
        SetBaseFloat(ShaderProps::DamageIntensity, 0.0f);
        fRepairPosY = fRepairPosMin;
        fRepairTimeLeft = RepairTime;
        SetBaseFloat(ShaderProps::RepairIntensity, RepairIntensity);
        SetBaseFloat(ShaderProps::RepairHeight, fRepairPosMin);
        bSwapSpriteActive = true;
        // Half of RepairTime is when the sweep is half way up, so the new sprite appears behind
        // it.
        fSwapSpriteDelay = RepairTime * 0.5f;
    } else {
        ShowState(index);
        // Drops a swap still waiting from an earlier repair, as the current look is already on
        // screen.
        bSwapSpriteActive = false;
    }
}

void MapDefense::StepRepair() {
    fRepairTimeLeft -= dt;
    if (fRepairTimeLeft <= 0.0f) {
        SetBaseFloat(ShaderProps::RepairIntensity, 0.0f);
        return;
    }
    fRepairPosY += dt * fRepairPosMovePerSec;
    SetBaseFloat(ShaderProps::RepairHeight, fRepairPosY);
}

void MapDefense::StepDamageFlash() {
    fDamageTimeLeft -= dt;
    if (fDamageTimeLeft <= 0.0f) {
        SetBaseFloat(ShaderProps::DamageIntensity, 0.0f);
        return;
    }
    // Reaches 0 after DamageFlashTime and is held there for the rest of the timer.
    fDamageIntensity = engine::Mathf::Max(0.0f, fDamageIntensity - dt * fDamageIntensityFadePerSec);
    SetBaseFloat(ShaderProps::DamageIntensity, fDamageIntensity);
}

void MapDefense::StepSpriteSwap() {
    fSwapSpriteDelay -= dt;
    if (fSwapSpriteDelay > 0.0f) return;
    bSwapSpriteActive = false;
    // Uses the index as it is now, so if it has moved on since the repair began, the latest look
    // is shown.
    ShowState(iCurStateIdx);
}

// Tests the last threshold first, which needs values falling from first to last. With 0.8, 0.6,
// 0.4, 0.2, a fill of 0.3 is not below 0.2 but is below 0.4, giving 3. Results run from 0 to 4, so
// there has to be a sprite for each of the five.
int32_t MapDefense::StateIndexFor(float fill) const {
    for (int32_t i = 3; i >= 0; --i)
        if (fill < BaseStateThresholds[static_cast<size_t>(i)]) return i + 1;
    return 0;
}

void MapDefense::ShowState(int32_t index) {
    if (BaseUpperRenderer) BaseUpperRenderer->sprite = BaseUpperStateSprites[static_cast<size_t>(index)];
}

void MapDefense::SetBarFloat(int id, float value) {
    if (healthBarMat) healthBarMat->SetFloat(id, value);
}

void MapDefense::SetBaseFloat(int id, float value) {
    if (baseMat) baseMat->SetFloat(id, value);
}

void MapDefense::RemapReferences(const engine::CloneMap& map) {
    MapBase::RemapReferences(map);
    // A new Transform pointer in this class needs an entry here, or the copy keeps the template's
    // pointer.
    for (engine::Transform** t : {&MapBoundsLeft, &MapBoundsRight, &MeleeEnemyStopTrans, &ShooterEnemyStopTransUpper,
                                  &ShooterEnemyStopTransLower, &BaseCollisionTrans})
        map.Remap(*t);
    for (auto* list : {&CharPositions, &CharUnlockPositions, &StarPositions})
        for (engine::Transform*& t : *list) map.Remap(t);
    map.Remap(FourThreeAspectBorderContainer);
    map.Remap(BaseUpperRenderer);
    map.Remap(HealthBarRenderer);
}
