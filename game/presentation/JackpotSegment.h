#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/mission/Hash32.h"

class AbilityComboView;
class PassiveAbility;
class WeaponAbility;

// One of the jackpot wheel's segments: what it grants, its fill once landed on and its icon's
// wobble.
class JackpotSegment : public engine::Cloneable<JackpotSegment> {
public:
    enum class Type : int32_t { None = 0, Gold = 1, PassiveAbility = 2, WeaponAbility = 3, Health = 4 };

    // Tuning.
    float FillSpeed = 2.0f;  // per second
    float TriggerCurveAnimPos = 0.75f;  // the fill at which the icon animation starts
    float CurveTime = 0.5f;
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    float ScaleMultiplier = 1.0f;
    engine::AnimationCurve RotationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    float AngleMultiplier = 15.0f;  // degrees

    engine::ObjRef<engine::Image> Icon;
    engine::ObjRef<engine::Transform> IconContainerTrans;
    engine::ObjRef<engine::Canvas> IconCanvas;

    float dt = 0.0f;
    Type type = Type::None;
    bool bActivated = false;
    float fFill = 0.0f;
    bool bAnimating = false;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    int32_t iGoldAmt = 0;
    float fHealthPct = 0.0f;  // a fraction
    WeaponAbility* weaponAbility = nullptr;
    PassiveAbility* passiveAbility = nullptr;
    engine::Vector3 scaleVec{1.0f, 1.0f, 1.0f};
    engine::Quaternion quat = engine::Quaternion::identity;

    void Init(int32_t iInGoldAmt, const engine::SpritePtr& sprite);
    void Init(float fInHealthPct, const engine::SpritePtr& sprite);
    void Init(WeaponAbility& weapon);
    void Init(PassiveAbility& passive);
    void BaseInit();
    void Reset() { BaseInit(); }
    // Landed on: the fill starts and the icon is drawn above the modal.
    void Activate();
    // Shown as landed at once, without the fill or the wobble.
    void SkipActivated();
    // Steps the fill and the icon animation; `fOutFill` keeps its value until activated.
    void FrameUpdate(float fInDt, float& fOutFill);
    // Grants the segment's reward, shows it on `card` and starts the card's fly-in.
    void PopulateReward(AbilityComboView& card, float fInitialDelay, Hash32 inSFX);
    // "Gold: 50", "Health: 0.25%", "WeaponAbility: <base name>", ...
    std::string ToString() const;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetIcon(const engine::SpritePtr& sprite);
    void SetSortingOverride(bool on);
    void ApplyIconTransform();
};
