#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/meta/OfferManager.h"

class DKButton;
class RedBadgeComponent;
class RewardDataView;
namespace engine {
class CloneMap;
class Image;
class Text;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}

// One special offer as the store's offer card and the offer modal both show it: the frame in the
// offer's palette, its title and picture, up to four rewards (three and a "+n more" box past
// four), the purchases left, the countdown to its end, and the price with the buy button.
class OfferLayout {
public:
    static constexpr const char* ExpiredText = "EXPIRED";
    // More rewards than this fill the last view's place with the more-rewards box.
    static constexpr int32_t MaxRewardViews = 4;
    static constexpr const char* AllRewardsTitle = "Rewards\n<size=50%>include the following<size=100%>";

    // Designer parts; each may be absent. Frame pictures:
    engine::ObjRef<engine::Image> Border;
    engine::ObjRef<engine::Image> OuterTopLeftBorderCorner;
    engine::ObjRef<engine::Image> OuterBottomBorderCorner;
    engine::ObjRef<engine::Image> InnerTopLeftCorner;
    engine::ObjRef<engine::Image> InnerBottomCorner;
    engine::ObjRef<engine::Image> InfoBackground;
    engine::ObjRef<engine::Image> InfoShadow;
    engine::ObjRef<engine::Image> BackgroundColorImage;
    // Texts: the title is the server's, shown as it is written.
    engine::ObjRef<Orvane::Localization::LocalizedText> ExpiresInText;
    engine::ObjRef<engine::Text> TitleText;
    engine::ObjRef<Orvane::Localization::LocalizedText> AvailableText;
    engine::ObjRef<Orvane::Localization::LocalizedText> MoreRewardsText;
    engine::ObjRef<engine::Image> BackgroundImage;  // the offer's picture
    engine::ObjRef<DKButton> MoreRewardsContainer;  // the more-rewards box; a tap lists every reward
    std::vector<engine::ObjRef<RewardDataView>> RewardViews;
    engine::ObjRef<engine::Object> InfoContainer;  // the expiry area
    engine::ObjRef<Orvane::Localization::LocalizedText> CostText;
    engine::ObjRef<DKButton> Button;
    engine::ObjRef<RedBadgeComponent> RedBadge;

    OfferManager::OfferPtr OfferData;
    int64_t lastUpdate = 0;  // the UTC second of the last countdown step
    bool hasExpired = false;

    virtual ~OfferLayout() = default;

    // Lists every reward of the offer in the reward preview.
    void OpenAllRewardsContainer();

    // Sold out: limited purchases, all of them made.
    static bool IsSoldOut(const protos::ProtoOffer& offer);
    static bool IsUnlimited(const protos::ProtoOffer& offer) { return offer.duration_type() == protos::Unlimited; }

protected:
    // Shows the offer: palette, title, expiry area, picture, rewards, purchases left, price and
    // button. `missingSkuLog` is this view's error for a real-money offer without a SKU.
    void ShowOffer(OfferManager::OfferPtr offer, const char* missingSkuLog);
    // Once per new UTC second (or at once when `force`): the time left, or the expired look.
    void CountdownStep(bool force);
    // Both texts read "EXPIRED" and the button is off.
    void ShowExpired();
    // Binds the buy button and the more-rewards box.
    void BindButtons(std::function<void()> onPurchase, std::function<void()> onMoreRewards);
    void RemapLayout(const engine::CloneMap& map);

private:
    void ApplyPalette();
    void ShowRewards(const protos::ProtoOffer& offer);
    void ShowPrice(const protos::ProtoOffer& offer, const char* missingSkuLog);
};
