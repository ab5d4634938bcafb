#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct BorderColor;

// The bordered frame of an item's icon: edge colours and gradient from the item's border colour,
// the icon in colour or in black and white, and an optional gold border with its number.
class BorderFrame : public engine::Cloneable<BorderFrame> {
public:
    float BrightnessWhenBW = 0.5f;
    engine::ObjRef<engine::Image> IconImage;
    engine::ObjRef<engine::Image> LightEdge;
    engine::ObjRef<engine::Image> DarkEdge;
    engine::ObjRef<engine::Image> InnerShadow;
    engine::ObjRef<engine::Transform> InnerShadowTransform;
    engine::ObjRef<engine::Image> Gradient;
    engine::ObjRef<engine::Object> GoldBorder;
    engine::ObjRef<engine::Text> GoldBorderText;
    engine::Color LockedBorderColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Vector2 GoldScale{0.875f, 0.875f};

    void Initialize(const BorderColor& borderColor, engine::SpritePtr iconSprite, bool bInColor);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::MaterialPtr material;
};
