/*
 * Connects the buy button to Purchase and draws the price, the button state and the timer text of
 * a gem refill modal. Missing widgets are skipped.
 */
#include "game/ui/GemRefillModal.h"

#include "engine/core/CloneMap.h"
#include "engine/loop/Clock.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/Consts.h"
#include "game/ui/DKButton.h"
#include "protobuf/wallet.pb.h"

void GemRefillModal::Awake() {
    if (!BuyButton) return;
    // The callback holds an object reference instead of a bare this, so a touch that arrives after
    // the modal is gone does nothing.
    BuyButton->OnTouchUpSubscribe([self = engine::ObjRef<GemRefillModal>(this)] {
        if (self) self->Purchase();
    });
}

void GemRefillModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(BuyText);
    map.Remap(CostText);
    map.Remap(TimerText);
    map.Remap(NeedMoreGemsContainer);
    map.Remap(BuyButtonImage);
    map.Remap(BuyButton);
}

void GemRefillModal::ShowCost(int32_t gems) {
    if (CostText) CostText->SetText(engine::Format("{0} {1}", Consts::GetInlineIcon(protos::GEM_CURRENCY), gems));
}

void GemRefillModal::ShowPurchasable(bool purchasable) {
    if (NeedMoreGemsContainer) NeedMoreGemsContainer->SetActive(!purchasable);
    if (BuyButtonImage) BuyButtonImage->sprite = purchasable ? GoldButtonSprite : GreyButtonSprite;
    if (BuyButton) BuyButton->Interactable = purchasable;
    // Both texts on the button take the same font material, matching the gold or grey sprite.
    const engine::MaterialPtr& font = purchasable ? DropShadowMaterial : DefaultMaterial;
    if (BuyText) BuyText->fontMaterial = font;
    if (CostText) CostText->fontMaterial = font;
}

bool GemRefillModal::NewSecond() {
    const int64_t now = engine::Clock::UtcNowSeconds();
    if (now == lastTimerSecond) return false;
    lastTimerSecond = now;
    return true;
}

void GemRefillModal::ShowTimer(const std::string& text) {
    if (TimerText) TimerText->SetText(text);
}
