#include "game/presentation/JackpotSegment.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/GameManager.h"
#include "game/presentation/AbilityComboView.h"
#include "game/presentation/AbilityUpgradeItem.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/JackpotModal.h"

namespace {

// Raised above the modal's own canvas while the landed icon wobbles.
constexpr int kRaisedSortingOrder = 1750;

const char* TypeName(JackpotSegment::Type type) {
    switch (type) {
        case JackpotSegment::Type::Gold: return "Gold";
        case JackpotSegment::Type::PassiveAbility: return "PassiveAbility";
        case JackpotSegment::Type::WeaponAbility: return "WeaponAbility";
        case JackpotSegment::Type::Health: return "Health";
        case JackpotSegment::Type::None: break;
    }
    return "None";
}

}  // namespace

void JackpotSegment::BaseInit() {
    bActivated = false;
    fFill = 0.0f;
    fCurvePos = 0.0f;
    bAnimating = false;
    fCurveTimestep = CurveTime > 0.0f ? 1.0f / CurveTime : 1e9f;
}

void JackpotSegment::SetIcon(const engine::SpritePtr& sprite) {
    if (Icon) Icon->sprite = sprite;
}

void JackpotSegment::Init(int32_t iInGoldAmt, const engine::SpritePtr& sprite) {
    BaseInit();
    type = Type::Gold;
    iGoldAmt = iInGoldAmt;
    SetIcon(sprite);
}

void JackpotSegment::Init(float fInHealthPct, const engine::SpritePtr& sprite) {
    BaseInit();
    type = Type::Health;
    fHealthPct = fInHealthPct;
    SetIcon(sprite);
}

void JackpotSegment::Init(WeaponAbility& weapon) {
    BaseInit();
    type = Type::WeaponAbility;
    weaponAbility = &weapon;
    const WeaponBase* base = weapon.GetUpgradeBase();
    SetIcon(base ? base->WeaponSprite : weapon.GetBaseSprite());
}

void JackpotSegment::Init(PassiveAbility& passive) {
    BaseInit();
    type = Type::PassiveAbility;
    passiveAbility = &passive;
    const auto level = static_cast<size_t>(std::max(0, passive.Level));
    SetIcon(level < passive.Data.size() ? passive.Data[level].Sprite : passive.GetBaseSprite());
}

void JackpotSegment::SetSortingOverride(bool on) {
    if (!IconCanvas) return;
    IconCanvas->overrideSorting = on;
    if (on) IconCanvas->sortingOrder = kRaisedSortingOrder;
}

void JackpotSegment::Activate() {
    bActivated = true;
    SetSortingOverride(true);
}

void JackpotSegment::SkipActivated() {
    fFill = 1.0f;
    bActivated = true;
    fCurvePos = 1.0f;
    bAnimating = false;
    SetSortingOverride(false);
    scaleVec = {1.0f, 1.0f, 1.0f};
    quat = engine::Quaternion::identity;
    ApplyIconTransform();
}

void JackpotSegment::ApplyIconTransform() {
    if (!IconContainerTrans) return;
    IconContainerTrans->localScale = scaleVec;
    IconContainerTrans->localRotation = quat;
}

void JackpotSegment::FrameUpdate(float fInDt, float& fOutFill) {
    dt = fInDt;
    if (!bActivated) return;
    if (fFill < 1.0f) {
        const float before = fFill;
        fFill = std::min(1.0f, fFill + FillSpeed * dt);
        fOutFill = fFill;
        if (before < TriggerCurveAnimPos && fFill >= TriggerCurveAnimPos && fFill < 1.0f) bAnimating = true;
    }
    if (bAnimating && fCurvePos < 1.0f) {
        fCurvePos = std::min(1.0f, fCurvePos + fCurveTimestep * dt);
        if (fCurvePos >= 1.0f) {
            bAnimating = false;
            SetSortingOverride(false);
        }
        const float scale = 1.0f + ScaleCurve.Evaluate(fCurvePos) * ScaleMultiplier;
        scaleVec = {scale, scale, 1.0f};
        quat = engine::Quaternion::AngleAxis(RotationCurve.Evaluate(fCurvePos) * AngleMultiplier, engine::Vector3::forward);
        ApplyIconTransform();
    }
}

void JackpotSegment::PopulateReward(AbilityComboView& card, float fInitialDelay, Hash32 inSFX) {
    const bool defense = GameManager::Mode == GameManager::GameMode::Defense;
    switch (type) {
        case Type::Gold: {
            card.Init(iGoldAmt);
            HUDBase* hud = defense ? static_cast<HUDBase*>(DefenseHUD::Instance.Get())
                                   : static_cast<HUDBase*>(GameHUD::Instance.Get());
            if (hud) hud->IncreaseCoinCount(iGoldAmt);
            break;
        }
        case Type::PassiveAbility:
            if (passiveAbility) {
                card.Init(UpgradePassiveData(*passiveAbility));
                // A taken passive hands itself to its squad leader's manager.
                passiveAbility->Upgrade();
            }
            break;
        case Type::WeaponAbility:
            if (weaponAbility) {
                card.Init(UpgradeWeaponData(*weaponAbility));
                weaponAbility->Upgrade();
            }
            break;
        case Type::Health:
            card.Init(fHealthPct);
            if (defense) {
                // The base is healed when the modal closes.
                if (JackpotModal::Instance) JackpotModal::Instance->BaseHealthAwards.push_back(fHealthPct);
            } else if (SquadsManager::Instance && SquadsManager::Instance->LocalSquad) {
                SquadsManager::Instance->LocalSquad->GivePercentageHealthPackToAllCharacters(fHealthPct);
            }
            break;
        case Type::None: break;
    }
    card.InitPresentation(fInitialDelay, inSFX);
}

std::string JackpotSegment::ToString() const {
    std::string value;
    switch (type) {
        case Type::Gold: value = std::to_string(iGoldAmt); break;
        case Type::Health: value = engine::Format("{0}%", fHealthPct); break;
        case Type::WeaponAbility: value = weaponAbility ? weaponAbility->GetBaseName() : std::string(); break;
        case Type::PassiveAbility: value = passiveAbility ? passiveAbility->GetBaseName() : std::string(); break;
        case Type::None: break;
    }
    return std::string(TypeName(type)) + ": " + value;
}

void JackpotSegment::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Icon);
    map.Remap(IconContainerTrans);
    map.Remap(IconCanvas);
}
