#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/presentation/ModalBase.h"

class BorderFrame;
class CharData;
class CharacterMenu;
class DKButton;
class GameMatUI;
struct GearPiece;
struct GearTierUpgrade;
class ScaleObject;
namespace Orvane::Localization {
class LocalizedText;
}
namespace engine {
class Image;
class Text;
}  // namespace engine

// One gear slot of the character screen: the piece, what it adds at the current gear tier, the
// materials it takes and the upgrade button, or the crafted state. Upgrading crafts the piece
// through the character record.
class GearUpgradeModal : public engine::Cloneable<GearUpgradeModal, ModalBase> {
public:
    static constexpr float RequirementFontSize = 100.0f;
    static constexpr float UpgradeFontSize = 145.0f;

    // The open gear modal; absent once it has closed.
    static inline engine::ObjRef<GearUpgradeModal> Instance;

    // Designer data.
    engine::ObjRef<Orvane::Localization::LocalizedText> TitleText;
    engine::ObjRef<BorderFrame> GearBorderFrame;
    std::array<engine::ObjRef<GameMatUI>, 3> GameMats;
    engine::ObjRef<DKButton> UpgradeButton;
    engine::ObjRef<engine::Image> UpgradeButtonImage;
    engine::ObjRef<Orvane::Localization::LocalizedText> UpgradeButtonText;
    engine::ObjRef<engine::Text> UpgradeButtonTextTMP;  // the button label's font and size
    engine::ObjRef<engine::Object> AlreadyCraftedContainer;
    engine::ObjRef<engine::Object> UpgradeRedBadge;
    engine::ObjRef<ScaleObject> UpgradeButtonScale;
    engine::ObjRef<engine::Text> PowerIncreaseText;
    engine::SpritePtr PurpleButton;
    engine::SpritePtr GreyButton;
    engine::MaterialPtr ButtonMaterial;
    engine::MaterialPtr ButtonMaterialWithDropShadow;

    // Called by the spawn: shows the slot of the menu's character.
    void Initialize(CharacterMenu* menu, int32_t slot);
    // Bound to the upgrade button; acts on the open gear modal.
    void OnUpgradeTapped();
    void OnClose() override;

    // The world position of the open modal's upgrade label; zero when none is open.
    static engine::Vector3 GetCraftPos();

    static void ResetForTests() { Instance.Reset(); }

    bool MinCharLevelMet() const { return minCharLevelMet; }
    float Increase() const { return fIncrease; }
    int32_t GearSlot() const { return iGearSlot; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowFrame(const GearTierUpgrade* row, bool crafted);
    // Initialises the material widgets; true when every shown one is held in full.
    bool ShowMaterials(const GearPiece& piece, const GearTierUpgrade* row);
    void ShowButton(bool canUpgrade, const GearTierUpgrade* row);
    void Upgrade();

    engine::ObjRef<CharacterMenu> characterMenu;
    std::shared_ptr<CharData> charData;
    int32_t iGearSlot = 0;
    bool minCharLevelMet = false;
    float fIncrease = 0.0f;
};
