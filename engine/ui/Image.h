#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite on a canvas. A filled image shows `fillAmount` (0..1) of its sprite.
class Image final : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    SpritePtr sprite;
    // Set by sprite-swap transitions; shown instead of `sprite` while set.
    SpritePtr overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fill; }
    void SetFillAmount(float value);
    SpritePtr activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // The shown sprite's name; empty without a sprite.
    std::string spriteName() const;
    // Sizes the element to its sprite's pixels.
    void SetNativeSize();

private:
    float fill = 1.0f;
};

}  // namespace engine
