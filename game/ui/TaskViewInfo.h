#pragma once

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

// One look of a task row: in progress, claimable or claimed.
struct TaskViewInfo {
    engine::Color BackgroundColor = engine::Color::white;
    engine::Color HeaderColor = engine::Color::white;
    engine::Color HeaderTextColor = engine::Color::white;
    engine::Color ContentColor = engine::Color::white;
    engine::Color ButtonTextColor = engine::Color::white;
    engine::MaterialPtr ButtonTextMaterial;
    engine::SpritePtr ButtonSprite;
    engine::SpritePtr RewardBackgroundSprite;
};
