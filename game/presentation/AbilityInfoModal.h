/*
 * Declares the ability sheet: the scene references it fills, the sprites that tell weapons from
 * passives, and the two height caps. One call to Initialize fills the sheet for an ability and
 * picks its normal or expanded form.
 */
#pragma once

#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/presentation/AbilityInfo.h"
#include "game/presentation/ModalBase.h"
#include "game/presentation/PassiveAbilityIcon.h"
#include "game/ui/ContentSizeFitterWithMax.h"
#include "game/ui/DKButton.h"

class Ability;

// A read-only sheet with the descriptions of every level of one weapon or passive ability.
class AbilityInfoModal : public engine::Cloneable<AbilityInfoModal, ModalBase> {
public:
    float LevelUpEnabledHeight = 0.0f;   // content height cap of the expanded form
    float LevelUpDisabledHeight = 0.0f;  // content height cap of the normal form
    // Root of the layout that is rebuilt once the content is in place; without it no rebuild takes
    // place here.
    engine::ObjRef<engine::RectTransform> ContainerRectTransform;
    engine::ObjRef<engine::Image> BackgroundImage;
    engine::ObjRef<engine::Image> WeaponImage;
    // The leading colons are needed because the member has the same name as its type.
    engine::ObjRef<::PassiveAbilityIcon> PassiveAbilityIcon;
    // Shows WeaponIcon or PassiveIcon, depending on the kind of ability.
    engine::ObjRef<engine::Image> PassiveDamageImage;
    engine::ObjRef<Orvane::Localization::LocalizedText> TitleText;
    engine::ObjRef<Orvane::Localization::LocalizedText> LevelText;
    // The number of rows sets how many levels are shown; further levels are left out.
    std::vector<engine::ObjRef<::AbilityInfo>> AbilityInfo;  // one row per level
    engine::ObjRef<::ContentSizeFitterWithMax> ContentSizeFitterWithMax;
    engine::ObjRef<engine::Object> TopBorder;
    engine::ObjRef<engine::Object> BottomBorder;
    engine::ObjRef<engine::ScrollRect> ScrollRect;
    engine::ObjRef<engine::Object> InfoContainer;
    // Visible only in the expanded form.
    engine::ObjRef<engine::Object> LevelUpContainer;
    std::vector<engine::ObjRef<engine::Object>> LevelUpStars;
    engine::ObjRef<Orvane::Localization::LocalizedText> LevelUpInfoText;
    engine::ObjRef<engine::Text> LevelUpGoldCostText;
    engine::ObjRef<engine::Text> LevelUpMatCostText;
    engine::ObjRef<DKButton> LevelUpButton;
    engine::SpritePtr PassiveBackground;
    engine::SpritePtr WeaponBackground;
    engine::SpritePtr PassiveIcon;
    engine::SpritePtr WeaponIcon;
    bool bOnce = false;
    // Holds the form chosen by the last Initialize.
    bool bExpanded = false;

    // The ability is only read during the call; no reference to it is kept.
    void Initialize(const Ability& ability, bool inExpanded);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
