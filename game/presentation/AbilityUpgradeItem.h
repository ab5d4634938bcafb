#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/presentation/PassiveAbilityIcon.h"
#include "game/ui/DKButton.h"

class Ability;
class PassiveAbility;
class WeaponAbility;

// What a weapon card shows: the weapon and the level the pick leads to.
struct UpgradeWeaponData {
    // The weapon must not be at its last level.
    explicit UpgradeWeaponData(const WeaponAbility& weapon);

    const WeaponAbility* Ability = nullptr;
    engine::SpritePtr Sprite;
    std::string Description;
    int32_t Level = 0;
    std::string ItemName;
    int32_t MaxWeaponLevels = 0;
    bool WeaponIsLocked = false;
    bool CharacterIsLocked = false;
};

// What a passive card shows: name and sprite of the current level, description of the level the
// pick leads to (of the first level while locked).
struct UpgradePassiveData {
    explicit UpgradePassiveData(const PassiveAbility& passive);

    const PassiveAbility* Ability = nullptr;
    engine::SpritePtr Sprite;
    std::string ItemName;
    std::string Description;
    int32_t Level = 0;
    int32_t MaxPassiveLevels = 0;
    bool IsLocked = false;
};

// The card of one offered weapon, passive, new squad member, heal or gold.
class AbilityUpgradeItem : public engine::Cloneable<AbilityUpgradeItem> {
public:
    engine::ObjRef<engine::Image> CharacterImage;
    engine::ObjRef<Orvane::Localization::LocalizedText> ItemNameText;
    engine::ObjRef<engine::Image> ItemImage;
    engine::ObjRef<::PassiveAbilityIcon> PassiveAbilityIcon;
    // Same length: a disabled pip marks a level that exists, an enabled pip a level owned.
    std::vector<engine::ObjRef<engine::Object>> DisabledLevelImages;
    std::vector<engine::ObjRef<engine::Object>> EnabledLevelImages;
    engine::ObjRef<engine::Object> NewText;
    engine::ObjRef<Orvane::Localization::LocalizedText> ItemDescriptionText;
    std::vector<engine::ObjRef<engine::Image>> AffectedCharacterImages;  // one per possible member
    std::vector<engine::ObjRef<engine::Image>> NewSurvivorAbilities;     // two weapons, two passives
    engine::ObjRef<Orvane::Localization::LocalizedText> NewCharacterName;
    engine::ObjRef<DKButton> TheButton;
    const Ability* TheAbility = nullptr;  // none on gold and health cards
    int32_t DEBUGindex = 0;

    void Initialize(const UpgradeWeaponData& data);
    void Initialize(const UpgradePassiveData& data);
    void InitializeHealth(float fAmount, bool bSetTitleText);
    void InitializeHealthPercent(float fAmountPct, bool bSetTitleText);
    void InitializeGold(float fAmount, bool bSetTitleText);
    void SetIcon(engine::SpritePtr sprite);
    void SetAffectedCharacters();
    // The card's info button: the information sheet of the card's ability.
    void OpenAbilityModal();
    // The card's touch-down: a touch during the autoplay countdown stops it for this draw.
    void OnTouchDown();
    void DEBUGSetIndex(int32_t index) { DEBUGindex = index; }
    // Picks the card's debug candidate on the open upgrade modal.
    void DEBUGSelectItem();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Pips for `level` owned of `maxLevels`, or none and the new-ability marker.
    void ShowLevels(bool isNew, int32_t level, int32_t maxLevels);
    void SetFallback(const std::string& description, float amount, bool bSetTitleText, const char* title);
};
