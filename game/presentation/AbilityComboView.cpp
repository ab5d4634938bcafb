/*
 * Shows one of four result cards and animates its position, height and opacity. An Init overload
 * picks and fills the card, InitPresentation then sets the starting state, and FrameUpdate
 * advances it until it returns true. The animation works on TheTransform, or on the view's own
 * transform when that is not set.
 */
#include "game/presentation/AbilityComboView.h"

#include <algorithm>

#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/presentation/DisplayHelpers.h"
#include "game/presentation/SFXManager.h"

AbilityUpgradeItem* AbilityComboView::ShowCard(const engine::ObjRef<AbilityUpgradeItem>& card) {
    DisplayHelpers::ShowObjectOf(card, true);
    return card.Get();
}

void AbilityComboView::HideAll() {
    for (const auto* card : {&WeaponUpgrade, &PassiveUpgrade, &NewCharUpgrade, &GoldHealthUpgrade}) {
        DisplayHelpers::ShowObjectOf(*card, false);
    }
}

void AbilityComboView::Init(int32_t iInGold) {
    HideAll();
    if (auto* card = ShowCard(GoldHealthUpgrade)) card->InitializeGold(static_cast<float>(iInGold), true);
}

void AbilityComboView::Init(float fInHealthPct) {
    HideAll();
    if (auto* card = ShowCard(GoldHealthUpgrade)) {
        card->InitializeHealthPercent(fInHealthPct, true);
        card->SetIcon(HealthIcon);
    }
}

void AbilityComboView::Init(const UpgradeWeaponData& inData) {
    HideAll();
    // A weapon whose owner is missing or not yet active is presented as a new character, on a
    // different card.
    const bool ownerActive = inData.Ability && inData.Ability->parentChar && inData.Ability->parentChar->IsActive();
    if (auto* card = ShowCard(ownerActive ? WeaponUpgrade : NewCharUpgrade)) card->Initialize(inData);
}

void AbilityComboView::Init(const UpgradePassiveData& inData) {
    HideAll();
    if (auto* card = ShowCard(PassiveUpgrade)) card->Initialize(inData);
}

void AbilityComboView::SetAlpha(float alpha) {
    fAlpha = alpha;
    if (Group) Group->alpha = alpha;
}

// Takes the current local position as the resting place and the current x scale as full size, so
// the transform must be at rest when this is called.
void AbilityComboView::InitPresentation(float fInitialDelay, Hash32 inSFX) {
    engine::Transform* t = TheTransform ? TheTransform->transform() : transform();
    endPos = t->localPosition;
    startPos = endPos + engine::Vector3{0.0f, StartOffsY, 0.0f};
    fCurvePos = 0.0f;
    // Curve progress per second: an IntroTime of 0.5 gives 2. Zero or less gives a step so large
    // that practically any positive frame time finishes at once.
    fCurveTimestep = IntroTime > 0.0f ? 1.0f / IntroTime : 1e9f;
    fDelay = fInitialDelay;
    SetAlpha(0.0f);
    fBaseScale = t->localScale.x;
    scaleVec = {fBaseScale, 0.0f, t->localScale.z};
    sfx = inSFX;
    bAnimating = true;
}

bool AbilityComboView::FrameUpdate(float fInDt) {
    if (!bAnimating) return true;
    dt = fInDt;
    // The frame that uses up the delay draws nothing new and its excess is dropped: with a delay
    // of 0.1 and frames of 0.06, movement starts on the third call.
    if (fDelay > 0.0f) {
        fDelay -= dt;
        return false;
    }
    bool done = false;
    fCurvePos += fCurveTimestep * dt;
    if (fCurvePos >= 1.0f) {
        // Pinning to 1 makes the curves below end on their exact last value. The sound marks the
        // landing, not the start.
        fCurvePos = 1.0f;
        bAnimating = false;
        if (SFXManager::Instance) SFXManager::Instance->Play(sfx);
        done = true;
    }
    SetAlpha(AlphaCurve.Evaluate(fCurvePos));
    engine::Transform* t = TheTransform ? TheTransform->transform() : transform();
    // The clamp keeps an overshooting curve from carrying the card past its resting place; opacity
    // and scale are not limited this way.
    const float move = std::clamp(MoveCurve.Evaluate(fCurvePos), 0.0f, 1.0f);
    pos = startPos + (endPos - startPos) * move;
    t->localPosition = pos;
    scaleVec = {t->localScale.x, ScaleCurve.Evaluate(fCurvePos) * fBaseScale, t->localScale.z};
    t->localScale = scaleVec;
    return done;
}

void AbilityComboView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TheTransform);
    map.Remap(Group);
    map.Remap(WeaponUpgrade);
    map.Remap(PassiveUpgrade);
    map.Remap(NewCharUpgrade);
    map.Remap(GoldHealthUpgrade);
}
