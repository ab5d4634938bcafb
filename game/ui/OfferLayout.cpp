/*
 * Fills an offer's view from its server data and keeps its expiry countdown. ShowOffer stores the
 * offer, then applies the palette, texts, background, rewards and price. CountdownStep works on
 * that stored offer, so it does nothing until one has been shown. When the time runs out it sets
 * hasExpired, which ShowPrice combines with IsSoldOut to decide whether the button may be pressed.
 */
#include "game/ui/OfferLayout.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/render/Sprite.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/IAPManager.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/mission/OfferConfig.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/RichTextEscape.h"
#include "game/ui/StoreUIBase.h"

namespace {

void Show(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetKey(const engine::ObjRef<Orvane::Localization::LocalizedText>& label, const std::string& text) {
    if (label) label->SetKey(text);
}
engine::Text* LabelOf(const engine::ObjRef<Orvane::Localization::LocalizedText>& label) {
    return label ? label->GetComponent<engine::Text>() : nullptr;
}
void Colour(const engine::ObjRef<engine::Image>& image, const engine::Color& color) {
    if (image) image->color = color;
}
void SetInteractable(const engine::ObjRef<DKButton>& button, bool interactable) {
    if (button) button->Interactable = interactable;
}
// Clamps where a plain cast would wrap: a cost of 3,000,000,000 becomes 2,147,483,647 instead of a
// negative number that any balance would seem to cover.
int32_t ToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

// A limit of 0 means unlimited purchases, so such an offer is never sold out; with a limit of 3 it
// is sold out from the third purchase on.
bool OfferLayout::IsSoldOut(const protos::ProtoOffer& offer) {
    return offer.purchases_available() > 0 && offer.purchase_count() >= offer.purchases_available();
}

void OfferLayout::ShowOffer(OfferManager::OfferPtr offer, const char* missingSkuLog) {
    // Stored before the check, so a null offer replaces the previous one: the countdown and the
    // reward preview then return early, while the parts on screen keep their content.
    OfferData = std::move(offer);
    if (!OfferData || !OfferData->OfferProto) return;
    const protos::ProtoOffer& proto = *OfferData->OfferProto;
    ApplyPalette();
    // The server's texts are shown as written, never read as tags.
    if (TitleText) TitleText->SetText(EscapeRichText(proto.offer_name()));
    // CountdownStep skips offers by the same test, so the container is hidden for those that get
    // no countdown.
    if (InfoContainer) Show(InfoContainer.Get(), !IsUnlimited(proto));
    if (BackgroundImage && OfferData->offerTexture) {
        const auto& texture = OfferData->offerTexture;
        auto sprite = engine::Sprite::Create(texture->name, engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width),
                                                                         static_cast<float>(texture->height)));
        sprite->texture = texture;
        BackgroundImage->sprite = std::move(sprite);
        // Has to follow the sprite's assignment, because the native size is taken from the sprite.
        BackgroundImage->SetNativeSize();
    }
    ShowRewards(proto);
    if (AvailableText) {
        const bool limited = proto.purchases_available() != 0;
        Show(AvailableText->gameObject(), limited);
        // With a limit of 5 and 2 purchases made, the label reads "3/5 Available".
        if (limited)
            AvailableText->SetKey(engine::Format("{0}/{1} Available", proto.purchases_available() - proto.purchase_count(),
                                                 proto.purchases_available()));
    }
    ShowPrice(proto, missingSkuLog);
}

void OfferLayout::ApplyPalette() {
    if (!App::OfferConfig) return;
    const auto index = static_cast<size_t>(OfferData->ColorPalette);
    // A negative palette value would turn into a huge index in the cast, so this one comparison
    // covers both ends; an index out of range leaves the colours as they are.
    if (index >= App::OfferConfig->Colors.size()) return;
    const StoreOfferColors& colors = App::OfferConfig->Colors[index];
    Colour(Border, colors.BorderColor);
    Colour(OuterTopLeftBorderCorner, colors.BorderCornerColor);
    Colour(OuterBottomBorderCorner, colors.BorderCornerColor);
    Colour(InnerTopLeftCorner, colors.InnerCornerColor);
    Colour(InnerBottomCorner, colors.InnerCornerColor);
    Colour(InfoBackground, colors.InfoBackgroundColor);
    Colour(InfoShadow, colors.InfoShadowColor);
    Colour(BackgroundColorImage, colors.BackgroundColor);
    if (engine::Text* expires = LabelOf(ExpiresInText)) expires->color = colors.InfoTextColor;
    if (TitleText) {
        TitleText->color = colors.TitleTextColor;
        TitleText->fontMaterial = colors.TitleMaterial;
    }
    if (engine::Text* more = LabelOf(MoreRewardsText)) more->fontMaterial = colors.RewardTextMaterial;
    for (const auto& view : RewardViews)
        if (view && view->Quantity) view->Quantity->fontMaterial = colors.RewardTextMaterial;
}

void OfferLayout::ShowRewards(const protos::ProtoOffer& offer) {
    const int32_t count = offer.rewards_size();
    const bool more = count > MaxRewardViews;
    for (size_t i = 0; i < RewardViews.size(); ++i) {
        RewardDataView* view = RewardViews[i].Get();
        if (!view) continue;
        const auto index = static_cast<int32_t>(i);
        // When the rewards outnumber the views, the last view gives way to the "more" label. If
        // MaxRewardViews were 4, 6 rewards would fill three views and the label would read "+3",
        // while exactly 4 rewards would fill all four views without a label.
        const bool shown = !(more && index == MaxRewardViews - 1) && index < count;
        Show(view->gameObject(), shown);
        if (shown) view->Initialize(RewardData::ConvertFromProtoReward(offer.rewards(index)), false, -1.0f);
    }
    if (MoreRewardsContainer) Show(MoreRewardsContainer->gameObject(), more);
    if (more) SetKey(MoreRewardsText, engine::Format("+{0}\nmore", count - (MaxRewardViews - 1)));
}

void OfferLayout::ShowPrice(const protos::ProtoOffer& offer, const char* missingSkuLog) {
    const bool open = !IsSoldOut(offer) && !hasExpired;
    // Real money is tested first, so the in-game cost of such an offer is not looked at and its
    // price text comes from the store product. Of the rest, a cost below 1 counts as free, and any
    // other cost must also be covered by the wallet.
    if (offer.real_money()) {
        if (StoreUIBase::IsBlank(offer.offer_sku())) {
            engine::Log::Error(missingSkuLog);
            return;
        }
        SetInteractable(Button, open);
        const auto product = IAPManager::Products.find(offer.offer_sku());
        if (product == IAPManager::Products.end()) {
            engine::Log::Error("IAP doesnt exist in dictionary. SKU: {0}", offer.offer_sku());
            return;
        }
        SetKey(CostText, product->second.Price());
        return;
    }
    if (offer.cost() < 1) {
        SetInteractable(Button, open);
        if (RedBadge) RedBadge->SetRedBadge(open);
        SetKey(CostText, "Free");
        return;
    }
    // The balance is read only during this call, so a later change in the wallet reaches the
    // button through another ShowPrice.
    SetInteractable(Button, open && Wallet::CanSpend(offer.cost_currency_type(), ToInt32(offer.cost())));
    SetKey(CostText, engine::Format("{0}{1}", Consts::GetInlineIcon(offer.cost_currency_type()), offer.cost()));
}

void OfferLayout::CountdownStep(bool force) {
    if (!OfferData || !OfferData->OfferProto || IsUnlimited(*OfferData->OfferProto)) return;
    const int64_t second = engine::Clock::UtcNowSeconds();
    if (!force && second == lastUpdate) return;
    // Noted before the manager is looked up, so an unforced call without a manager tries again
    // only in the next second.
    lastUpdate = second;
    if (!App::Menu.OfferManager) return;
    const double seconds = App::Menu.OfferManager->GetOfferSecondsRemaining(*OfferData);
    if (seconds <= 0.0) {
        hasExpired = true;
        ShowExpired();
        return;
    }
    // The cast drops fractions: 59.9 seconds left count as 59, and the final part of a second
    // counts as 0 before the offer expires.
    SetKey(ExpiresInText, "Expires in: " + StaticUtils::SecondsToTwoHighest(static_cast<int64_t>(seconds)));
}

// Replaces the price along with the countdown, so both labels agree with the disabled button.
void OfferLayout::ShowExpired() {
    SetKey(ExpiresInText, ExpiredText);
    SetKey(CostText, ExpiredText);
    SetInteractable(Button, false);
}

void OfferLayout::OpenAllRewardsContainer() {
    if (!OfferData || !OfferData->OfferProto || !ModalManager::Instance) return;
    // Passes the offer's complete reward list, including the rewards already visible in the views.
    ModalManager::Instance->SpawnRewardPreviewModal(
        StaticUtils::RepeatedRewardsToRewardDataList(OfferData->OfferProto->rewards()), nullptr, AllRewardsTitle);
}

// A handler whose part is absent is dropped, and its action then has no trigger in this layout.
void OfferLayout::BindButtons(std::function<void()> onPurchase, std::function<void()> onMoreRewards) {
    if (Button) Button->OnTouchUpSubscribe(std::move(onPurchase));
    if (MoreRewardsContainer) MoreRewardsContainer->OnTouchUpSubscribe(std::move(onMoreRewards));
}

// Points the references at the clone's own parts. A part field added to the layout needs a line
// here too, or the clone would go on changing the part of the object it was copied from.
void OfferLayout::RemapLayout(const engine::CloneMap& map) {
    for (auto* image : {&Border, &OuterTopLeftBorderCorner, &OuterBottomBorderCorner, &InnerTopLeftCorner,
                        &InnerBottomCorner, &InfoBackground, &InfoShadow, &BackgroundColorImage, &BackgroundImage})
        map.Remap(*image);
    for (auto* label : {&ExpiresInText, &AvailableText, &MoreRewardsText, &CostText}) map.Remap(*label);
    map.Remap(TitleText);
    map.Remap(MoreRewardsContainer);
    for (auto& view : RewardViews) map.Remap(view);
    map.Remap(InfoContainer);
    map.Remap(Button);
    map.Remap(RedBadge);
}
