#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/combat/Ability.h"
#include "game/mission/Hash32.h"
#include "game/presentation/ModalBase.h"

class AbilityUpgradeItem;

// The ability draft offered at each level-up: a few cards drawn at random from what the local
// squad can still gain; every pick is applied at once and the cards are redrawn until the picks
// are used up. With nothing left to offer it offers gold or health. Under autoplay it picks by
// itself after a countdown, by the designer's preference lists. `Instance` is set while it is open.
class AbilityUpgradeModal : public engine::Cloneable<AbilityUpgradeModal, ModalBase> {
public:
    // One card position; at most one of its cards is shown at a time. The fallback cards may be
    // absent.
    struct UpgradeItemSlot {
        engine::ObjRef<engine::Object> SlotObject;
        engine::ObjRef<AbilityUpgradeItem> WeaponAbility;
        engine::ObjRef<AbilityUpgradeItem> PassiveAbility;
        engine::ObjRef<AbilityUpgradeItem> NewCharacterAbility;
        engine::ObjRef<AbilityUpgradeItem> GoldAbilityUpgradeItem;
        engine::ObjRef<AbilityUpgradeItem> HealthUpgradeItem;
    };

    static inline engine::ObjRef<AbilityUpgradeModal> Instance;

    // Designer data.
    bool UsePercentageForHealth = true;
    float HealthPercent = 0.25f;  // of each member's base health; of the base's in the defence mode
    int32_t HealthAwardAmount = 0;
    int32_t GoldAwardAmount = 0;
    float DelayBeforeAutoPlaySelects = 1.0f;
    std::vector<std::string> PrimaryWeaponAutoChoices;
    std::vector<std::string> SecondaryWeaponAutoChoices;
    std::vector<PassiveAbilityType> PrimaryPassiveAutoChoices;
    // Below this fraction of the local player's maximum health autoplay looks for these first.
    float PercentageOfMaxHealthToTrigger = 0.25f;
    std::vector<PassiveAbilityType> HealthCriticalPassiveAutoChoices;
    engine::ObjRef<engine::Object> AutoPlayTextContainer;
    engine::ObjRef<Orvane::Localization::LocalizedText> AutoPlayCountdown;
    std::vector<engine::ObjRef<engine::Image>> WeaponAbilityIcons;
    std::vector<engine::ObjRef<engine::Image>> PassiveAbilityIcons;
    engine::ObjRef<Orvane::Localization::LocalizedText> SelectText;
    engine::ObjRef<Orvane::Localization::LocalizedText> AbilitiesText;
    std::vector<UpgradeItemSlot> UpgradeItemSlots;  // display order; the fallback uses slots 0 to 2
    engine::ObjRef<engine::Object> NormalContainer;
    engine::ObjRef<engine::Object> DebugContainer;
    engine::ObjRef<engine::Transform> DebugCardContainer;
    engine::ObjRef<AbilityUpgradeItem> WeaponTemplate;
    engine::ObjRef<AbilityUpgradeItem> PassiveTemplate;
    engine::ObjRef<AbilityUpgradeItem> NewCharacterTemplate;
    engine::ObjRef<AbilityUpgradeItem> GoldHealthTemplate;

    // State of the open modal.
    float dt = 0.0f;
    std::vector<Ability*> abilities;  // the shuffled candidates; slot i shows candidate i
    int32_t iNumberToSelect = 0;
    // A pick was taken for the current draw; further picks are ignored until the next draw.
    bool bSelectionMade = false;
    bool bIsHealthOrGold = false;
    float fTimeBeforeAutoSelect = 0.0f;
    int32_t iChosenButtonIdx = 0;
    std::vector<Hash32> primaryWeaponChoiceHashes;
    std::vector<Hash32> secondaryWeaponChoiceHashes;
    std::vector<int32_t> weaponIndices;   // slots showing a weapon or new-member card
    std::vector<int32_t> passiveIndices;  // slots showing a passive card
    int32_t iLastAutoPlayCount = 0;
    bool bButtonsDisabled = false;
    // The player touched a card during the autoplay countdown.
    bool bAutoPlayOverridden = false;

    // Draws the cards for the first or next of `iInNumToSelect` picks.
    void Initialize(int32_t iInNumToSelect);
    // More levels were gained while the modal is open.
    void UpdateModal(int32_t iNumberToAdd);
    // Takes the pick of card slot `inIndex`; a second pick of one draw is ignored.
    void SelectItem(int32_t inIndex);
    // Stops the autoplay countdown for this draw.
    void OverrideAutoPlay() { bAutoPlayOverridden = true; }
    // Sets `iChosenButtonIdx` by the autoplay rule.
    void PickAutoPlayChoice();
    void OnFakePressComplete() { SelectItem(iChosenButtonIdx); }
    // Closes at once, without the closing animation.
    void OnClose() override;
    // Fills the debug list with every candidate, unshuffled, passives included.
    void DEBUGCheatAbilitySelectInitialize();
    // The frame step, with this frame's time step.
    void FrameStep(float frameDt);

protected:
    void Awake() override { Instance = this; }
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetHeaderTexts();
    void FillIcons();
    // The candidates of the local squad in source order; passives outside the defence mode only
    // unless `alwaysPassives`.
    std::vector<Ability*> GatherCandidates(bool alwaysPassives) const;
    void ShowCandidates();
    void ShowFallback();
    void FillHealthCard(AbilityUpgradeItem& card, bool setTitle) const;
    void StartAutoPlay();
    void StepAutoPlay();
    // The shown card of a slot: weapon, passive, new-member, health, then gold card; or none.
    AbilityUpgradeItem* ShownCard(const UpgradeItemSlot& slot) const;
    // For each type in order, the first passive slot holding a passive of that type.
    std::vector<int32_t> PassiveSlotsOf(const std::vector<PassiveAbilityType>& types) const;
    std::vector<int32_t> WeaponSlotsOf(const std::vector<Hash32>& hashes) const;
    void ApplyFallback(int32_t inIndex);
    void SendAbilitiesEvent(const Ability& chosen) const;
};
