#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/ui/MenuBase.h"

class Ability;
class AnimBase;
class BorderFrameCharacterMenu;
class CharData;
class DKButtonLocs;
class FadeGraphic;
class MoveRectTransform;
class RedBadgeComponent;
class UIProgressBar;
namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The screen of one roster character: figure, level, stars, shard progress, stats, traits, the six
// gear slots and the first runner weapon. It decides what is shown and which actions are offered;
// every change of the character is made by the character record itself. The arrows step through
// the roster in the collection screen's order.
class CharacterMenu : public engine::Cloneable<CharacterMenu, MenuBase> {
public:
    static constexpr const char* AttackString = "Attack";
    static constexpr const char* HPString = "Health";
    static constexpr const char* upgradeTierKey = "Upgrade Tier";
    static constexpr const char* equipGearKey = "Equip Gear";
    static constexpr const char* findKey = "Find";
    static constexpr const char* levelUpKey = "Level Up";
    static constexpr const char* promoteKey = "Promote";

    // A look of a button.
    struct ButtonInfo {
        engine::SpritePtr ButtonSprite;
        engine::MaterialPtr FontMaterial;
        engine::Color FontColor = engine::Color::white;
    };

    // A button with its label, picture and dot.
    struct ButtonComponents {
        engine::ObjRef<DKButtonLocs> Button;
        engine::ObjRef<engine::Text> Text;
        engine::ObjRef<engine::Image> Image;
        engine::ObjRef<RedBadgeComponent> RedBadge;

        // The picture and label take the look; the button's localized label takes the key.
        void SetButton(const ButtonInfo& info, const std::string& key);
        void SetInteractable(bool interactable);
        void SetRedBadge(bool lit);
        void SetShown(bool shown);
    };

    struct AbilityPanel {
        engine::ObjRef<Orvane::Localization::LocalizedText> Title;
        engine::ObjRef<engine::Image> Image;
        engine::ObjRef<engine::Object> PassiveIcon;
        std::shared_ptr<const ::Ability> Ability;  // shown by the ability info modal
    };

    // Designer references; each may be absent.
    engine::ObjRef<engine::RectTransform> CharRect;
    engine::ObjRef<engine::Transform> ShadowTransform;
    engine::ObjRef<engine::Image> MainImage;
    engine::ObjRef<engine::Object> LockedIcon;
    std::vector<engine::ObjRef<engine::Image>> Stars;  // star 0 first
    engine::ObjRef<engine::Image> ShardIcon;
    engine::ObjRef<UIProgressBar> ProgressBar;
    engine::ObjRef<engine::Text> AttackValue;
    engine::ObjRef<engine::Text> PowerValue;
    engine::ObjRef<engine::Text> HealthValue;
    engine::ObjRef<engine::Object> StatsContainer;
    engine::ObjRef<engine::Object> LeftBubble;
    engine::ObjRef<engine::Object> RightBubble;
    engine::ObjRef<Orvane::Localization::LocalizedText> AttackUpgradeText;
    engine::ObjRef<Orvane::Localization::LocalizedText> HealthUpgradeText;
    engine::ObjRef<MoveRectTransform> AttackUpgradeMover;
    engine::ObjRef<MoveRectTransform> HealthUpgradeMover;
    engine::ObjRef<FadeGraphic> AttackUpgradeFadeGraphic;
    engine::ObjRef<FadeGraphic> HealthUpgradeFadeGraphic;
    engine::ObjRef<engine::Transform> AttackUpgradeSpot;
    engine::ObjRef<engine::Transform> HealthUpgradeSpot;
    std::array<engine::ObjRef<BorderFrameCharacterMenu>, 6> GearIcons;  // slot 0 first
    std::vector<AbilityPanel> AbilityPanels;  // only the first is filled
    engine::ObjRef<engine::Object> GatedTextContainer;
    engine::ObjRef<engine::Object> CurrencyContainer;
    engine::ObjRef<engine::Text> GoldCostText;
    engine::ObjRef<engine::Text> MatCostText;
    engine::ObjRef<engine::Image> MatImage;
    engine::ObjRef<Orvane::Localization::LocalizedText> CharacterLevelText;
    engine::ObjRef<engine::Object> TopLevelCurrencyContainer;
    ButtonComponents PromoteFindButton;
    ButtonComponents LevelUpButton;
    ButtonComponents UpgradeTierEquipButton;
    engine::ObjRef<engine::RectTransform> BottomButtonContainer;  // kept inside the safe area
    engine::ObjRef<engine::Object> LeftArrow;
    engine::ObjRef<engine::Object> RightArrow;
    std::vector<engine::ObjRef<engine::Image>> TraitIconImages;
    ButtonInfo EnabledGoldButtonInfo;
    ButtonInfo EnabledPurpleButtonInfo;
    ButtonInfo DisabledButtonInfo;

    // Designer tuning.
    engine::Vector3 CharacterBaseScale{-1.0f, 1.0f, 1.0f};
    engine::Color LockedCharacterColor{0.5f, 0.5f, 0.5f, 1.0f};
    float ScaleMultiplier = 0.25f;
    float SinGap = 0.75f;
    float SinSpeed = 8.0f;
    float DelayCycles = 3.0f;

    // Set by the menu manager before the screen opens.
    std::shared_ptr<CharData> charData;  // none: nothing to show
    bool FromSquadSelect = false;

    void Open() override;
    void ReOpen() override;
    void Close() override;

    // Rebuilds the whole screen; the arrows' steps are internal refreshes.
    void InitMenu(bool internalRefresh);

    void LeftArrowTapped();
    void RightArrowTapped();
    void PromoteOrFind();
    void CharacterLevelUp();
    void EquipAllGearOrUpgradeTier();
    void OnUpgradeTierTapped();
    // The gear upgrade modal for the slot; a locked character ignores the tap.
    void OnGearTapped(int32_t iSlotNum);
    void OpenGearSlot() { OnGearTapped(2); }
    // The increase pop-ups over the stats.
    void ShowPowerIncreaseStats(int32_t attackDiff, int32_t healthDiff);
    void OpenAbilityInfoModal(int32_t pos);
    void FindShards();
    void OpenShardFinder();
    void OpenGoldFinder();
    void OpenTraitCurrencyFinder();
    void OpenTraitInfoContainer();

    // The character's place in the collection's order.
    int32_t CharIndex() const { return iCharIndex; }
    bool GearToCraft() const { return bGearToCraft; }
    // The rectangles of the trait icons shown now.
    const std::vector<engine::ObjRef<engine::RectTransform>>& TraitIcons() const { return traitIconsTrans; }
    float SinPos() const { return fSinPos; }

protected:
    // Does not follow the home badge: its dot is refreshed when the screen opens.
    void Awake() override;
    // The trait pulse and the idle animation.
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ResetIncreaseTexts();
    void SelectCharacter(bool internalRefresh);
    void ShowFigure();
    void ShowLockState(bool locked);
    void ShowTraits();
    void ShowGear();
    void ShowTierEquipButton();
    void ShowStats();
    void ShowLevelUp();
    void ShowCosts();
    void ShowAbility();
    void StepArrow(int32_t step);

    bool bGearToCraft = false;
    float dt = 0.0f;
    int32_t iCharIndex = 0;
    std::vector<engine::ObjRef<engine::RectTransform>> traitIconsTrans;
    float fSinPos = 0.0f;
    engine::Vector3 scaleVec{1.0f, 1.0f, 1.0f};
    engine::Vector2 charStartingPos;
    std::shared_ptr<AnimBase> idleAnim;  // the shown character's own copy
};
