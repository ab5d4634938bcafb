#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws one sprite at its object's transform, tinted, optionally mirrored about its pivot.
class SpriteRenderer final : public Cloneable<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s) : sprite(std::move(s)) {}

    SpritePtr sprite;  // null draws nothing
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;

    // The sprite's rectangle through the transform (rotation and scale included); without a
    // sprite a zero-size box at the object's position.
    Bounds bounds() const override;
};

}  // namespace engine
