#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

// The frame colours of an item (designer asset): menu frames, gear tiers, materials and their
// in-mission pickups.
struct BorderColor {
    engine::Color LightEdgeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color DarkEdgeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color InnerShadowColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::SpritePtr GradientSprite;
    bool ShowGoldBorder = false;
    int32_t GoldBorderNumber = 0;
    std::shared_ptr<engine::Material> LevelTextMaterial;
    engine::SpritePtr InGameSprite;
};
