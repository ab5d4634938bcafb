#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/mission/Hash32.h"
#include "game/presentation/AbilityUpgradeItem.h"

// Holds one result card of the jackpot and flies it in from below.
class AbilityComboView : public engine::Cloneable<AbilityComboView> {
public:
    float IntroTime = 0.5f;
    engine::AnimationCurve MoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve AlphaCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float StartOffsY = -300.0f;  // below the resting position, in layout units
    engine::ObjRef<engine::RectTransform> TheTransform;
    engine::ObjRef<engine::CanvasGroup> Group;
    engine::ObjRef<AbilityUpgradeItem> WeaponUpgrade;
    engine::ObjRef<AbilityUpgradeItem> PassiveUpgrade;
    engine::ObjRef<AbilityUpgradeItem> NewCharUpgrade;
    engine::ObjRef<AbilityUpgradeItem> GoldHealthUpgrade;
    engine::SpritePtr HealthIcon;

    float dt = 0.0f;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    float fDelay = 0.0f;
    bool bAnimating = false;
    engine::Vector3 scaleVec{1.0f, 1.0f, 1.0f};
    float fBaseScale = 1.0f;
    float fAlpha = 0.0f;
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    engine::Vector3 pos;
    Hash32 sfx;

    void Init(int32_t iInGold);
    void Init(float fInHealthPct);
    void Init(const UpgradeWeaponData& inData);
    void Init(const UpgradePassiveData& inData);
    void HideAll();
    void InitPresentation(float fInitialDelay, Hash32 inSFX);
    // True once the fly-in is over (at once when none runs).
    bool FrameUpdate(float fInDt);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Shows the card and returns it, or none.
    static AbilityUpgradeItem* ShowCard(const engine::ObjRef<AbilityUpgradeItem>& card);
    void SetAlpha(float alpha);
};
