#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture cut from a texture: its name, its rectangle in pixels and its pivot (0..1 across the
// rectangle), and the texture it is cut from (null when none was set). Its size in the world is
// the rectangle over pixelsPerUnit.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::string name, Rect pixelRect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->rect = pixelRect;
        s->pivot = pivot;
        s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
        return s;
    }

    std::string name;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};  // normalised
    float pixelsPerUnit = 100.0f;
    TexturePtr texture;

    // Size in world units at scale 1.
    Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

// Null stands for an empty (blank) frame.
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
