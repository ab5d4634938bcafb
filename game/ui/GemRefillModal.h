#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/presentation/ModalBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class DKButton;

// What the two refill modals share: a price in gems on a buy button that looks and acts disabled
// while the purchase is blocked, with a note that more gems are needed, and a countdown text.
class GemRefillModal : public engine::Cloneable<GemRefillModal, ModalBase> {
public:
    // Designer parts.
    engine::ObjRef<engine::Text> BuyText;
    engine::ObjRef<engine::Text> CostText;
    engine::ObjRef<engine::Text> TimerText;
    engine::ObjRef<engine::Object> NeedMoreGemsContainer;
    engine::ObjRef<engine::Image> BuyButtonImage;
    engine::ObjRef<DKButton> BuyButton;
    engine::SpritePtr GreyButtonSprite;
    engine::SpritePtr GoldButtonSprite;
    engine::MaterialPtr DropShadowMaterial;
    engine::MaterialPtr DefaultMaterial;

    // The buy button's action.
    virtual void Purchase() {}

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // "{0} {1}": the gem's inline icon, then the price.
    void ShowCost(int32_t gems);
    // Blocked: the need-more-gems note, the grey picture, a button that takes no taps and the
    // plain font; otherwise the gold picture, a live button and the drop-shadow font.
    void ShowPurchasable(bool purchasable);
    void ShowTimer(const std::string& text);
    // True at the first call of each new UTC second: the countdowns refresh no more often.
    bool NewSecond();

private:
    int64_t lastTimerSecond = -1;
};
