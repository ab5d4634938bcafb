#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The coin counter of the runner and defense HUDs; the coins also go to the session's value that
// the reward screen credits as gold.
class GoldContainer : public engine::Cloneable<GoldContainer> {
public:
    engine::Text* Coins = nullptr;

    void IncreaseCoinCount(int32_t coins) { iCoinCount += coins; }
    void ResetCoinCount(int32_t coins);
    // The owning HUD's end-of-frame step: redraws a changed count.
    void LateFrameUpdate();

    int32_t CoinCount() const { return iCoinCount; }

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(Coins); }

private:
    int32_t iPreviousCoinCount = 0;
    int32_t iCoinCount = 0;
};
