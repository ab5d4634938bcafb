#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "game/meta/OfferInfo.h"

// The colours of one store offer palette.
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
};

// Designer data of the offers: the palettes, indexed by `ColorPalette`, and the local record of
// every offer the server may send.
struct OfferConfig {
    std::vector<StoreOfferColors> Colors;
    std::vector<std::shared_ptr<OfferInfo>> AllOffers;
};
