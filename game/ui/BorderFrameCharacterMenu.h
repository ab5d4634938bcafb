#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/ui/BorderFrame.h"

class CharData;
class DKButton;
class FadeGraphic;
class ScaleObject;

// One gear slot of the character screen: the crafted piece in its tier's border, or the
// craftable mark that pulses while the piece can be crafted now, or the finder badge while its
// materials are short.
class BorderFrameCharacterMenu : public engine::Cloneable<BorderFrameCharacterMenu, BorderFrame> {
public:
    BorderFrameCharacterMenu() {
        BrightnessWhenBW = 0.5f;
        GoldScale = {0.875f, 0.875f};
    }

    // Designer references; each may be absent.
    engine::ObjRef<engine::Object> FinderBadge;
    engine::ObjRef<DKButton> Button;
    engine::ObjRef<ScaleObject> IconScale;
    engine::ObjRef<FadeGraphic> IconFadeGraphic;
    engine::SpritePtr CanCraftIcon;             // materials held and the level reached
    engine::SpritePtr CanCraftNoSlotLevelIcon;  // materials held, the level not yet

    // Set by the last Initialize: the slot can be crafted now.
    bool CanCraft = false;

    // Shows the slot of the character; answers `CanCraft`.
    bool Initialize(const CharData& charData, int32_t iGearSlotIndex);
    void SetButtonInteractable(bool interactable);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowIcon(bool shown);
};
