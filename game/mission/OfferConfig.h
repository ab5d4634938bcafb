#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "game/meta/OfferInfo.h"

// The colours and text materials of one store offer palette.
struct StoreOfferColors {
    engine::Color BorderColor;
    engine::Color BorderCornerColor;
    engine::Color InnerCornerColor;
    engine::Color TitleTextColor;
    engine::Color InfoTextColor;
    engine::Color InfoBackgroundColor;
    engine::Color InfoShadowColor;
    engine::Color BackgroundColor;
    engine::Color DescriptionTextColor;
    std::shared_ptr<engine::Material> TitleMaterial;
    std::shared_ptr<engine::Material> RewardTextMaterial;
    std::shared_ptr<engine::Material> DescriptionTextMaterial;
};

// One palette as a designer asset of its own.
struct OfferColors {
    StoreOfferColors Colors;
};

// Designer data of the offers: the palettes, indexed by `ColorPalette`, and the local record of
// every offer the server may send.
struct OfferConfig {
    std::vector<StoreOfferColors> Colors;
    std::vector<std::shared_ptr<OfferInfo>> AllOffers;
};
