#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "game/meta/OfferManager.h"
#include "game/ui/MenuBase.h"

class CurrencyStoreSlotUI;
class DKButton;
class GachaSlotUI;
class GearStoreSlotUI;
class ShardStoreSlotUI;
class SpecialOfferSlotUI;
class StoreUIBase;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}
namespace Orvane::Platform {
class Exception;
}
namespace protos {
class ProtoGetStoreResponse;
class ProtoPurchaseOfferResponse;
class ProtoPurchaseSlotResponse;
class ProtoRefreshStoreResponse;
class ProtoReward;
class ProtoSlotData;
}  // namespace protos

// The store screen of the main menu: the server's store sections as rows of slot views by kind,
// the store's special offers, a countdown to the store's reset (which fetches the store again),
// a paid refresh, and the purchase of a slot for a currency or for real money.
class StoreMenu : public engine::Cloneable<StoreMenu, MenuBase> {
public:
    // One store slot as its view, the purchase flow and the item popup see it. The record is the
    // stored store reply's own, so a purchase count raised here shows at the next build.
    struct StoreSlotData {
        int32_t SectionIndex = 0;
        int32_t SlotIndex = 0;
        std::shared_ptr<protos::ProtoSlotData> SlotData;
    };

    // One row: the object shown or hidden, and the parent of its views.
    struct StoreRow {
        engine::ObjRef<engine::Object> Row;
        engine::ObjRef<engine::Transform> Content;
    };

    // Heights of the offers scroll view without and with an offer card.
    static constexpr float NoOffersHeight = 200.0f;
    static constexpr float OffersHeight = 526.0f;

    // Designer references; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> RefreshInText;
    engine::ObjRef<Orvane::Localization::LocalizedText> RefreshCostText;
    engine::ObjRef<DKButton> RefreshButton;
    StoreRow SpecialOffersContainer;
    StoreRow GearContainer;
    StoreRow ShardsContainer;
    StoreRow GachaContainer;
    StoreRow GemsContainer;
    StoreRow GoldContainer;
    StoreRow EnergyContainer;
    engine::ObjRef<engine::RectTransform> OfferScrollViewRect;
    engine::ObjRef<engine::Object> NoMoreOffersNotice;
    engine::ObjRef<engine::RectTransform> StoreContentContainerRect;
    engine::ObjRef<SpecialOfferSlotUI> SpecialOfferTemplate;
    engine::ObjRef<GearStoreSlotUI> GearSlotTemplate;
    engine::ObjRef<ShardStoreSlotUI> ShardSlotTemplate;
    engine::ObjRef<GachaSlotUI> GachaSlotTemplate;
    engine::ObjRef<CurrencyStoreSlotUI> CurrencySlotTemplate;

    // When the store next resets, Unix seconds on the player-local clock; 0 while unknown.
    int64_t StoreResetTimeUnix = 0;
    // The views the screen created, in build order; destroyed when it builds again.
    std::vector<engine::ObjRef<StoreUIBase>> storeItems;
    // Raised after every purchase; each view in `storeItems` sets itself up again.
    engine::Event<> OnPurchaseRefresh;
    // A fetch of the store sent by the countdown is in flight.
    bool bRefreshingStore = false;
    // The UTC second of the last countdown step.
    int64_t lastUpdate = 0;
    double secondsTillRefresh = 0.0;
    // The flag of the last build.
    bool bInternalRefresh = false;

    ~StoreMenu() override;

    // Rebuilds the screen from the stored store reply; `internalRefresh` when the screen itself
    // asked again rather than being opened.
    void Initialize(bool internalRefresh);
    void ReOpen() override;

    // The next player-local midnight, unless a section of the stored store reply names its own
    // reset time: then the first such section's.
    void UpdateStoreResetTime();

    // Fetches the store again, as at its reset time.
    void InternalStoreRefresh();
    void GetStoreResponseCallbackSuccess(const protos::ProtoGetStoreResponse& reply);
    void GetStoreResponseCallbackFailure(const std::shared_ptr<const Orvane::Platform::Exception>& error);

    // The refresh button: asks, then pays for a fresh store.
    void OnRefreshStore();
    void OnConfirmRefreshStoreCallback();
    void OnRefreshStoreSuccessCallback(const protos::ProtoRefreshStoreResponse& reply);

    // The refresh button follows the balance of its cost currency.
    void UpdateRefreshOnCurrencyUpdated();

    // Buys `numOfPurchases` of the slot: for real money, or for its currency cost (or its
    // fallback cost when the balance is short), then reports the purchase to the server.
    void OnPurchaseSlot(const StoreSlotData& slotData, int32_t numOfPurchases, bool isAdPurchase);
    // The local end of a purchase: grants, counts it on the slot and the tasks, refreshes the views.
    void UpdateLocalStoreItemAndGrantStoreRewards(const StoreSlotData& slotData,
                                                  const std::vector<protos::ProtoReward>& rewards,
                                                  int32_t numPurchased, bool ignoreDisplay);

    // Takes a sold-out offer card away; the notice and the row's height follow one frame later.
    void RemoveOfferFromStore(SpecialOfferSlotUI* offer);
    void WaitAfterRemovingOffer();

    // The offer being bought and where it was bought from ("StoreOffer", "MenuOffer"), kept from
    // the tap until the next offer purchase.
    OfferManager::OfferPtr offerToPurchase;
    std::string offerPurchaseLocation;
    // Buys a special offer: for real money at once, for currency after a confirmation; an offer
    // that can no longer be bought opens the error modal.
    void OnPurchaseOfferClicked(const OfferManager::OfferPtr& offer, const std::string& purchaseLocation);
    void SpawnOfferConfirmationModal();
    void TryOfferPurchase();
    // The local end of an offer purchase: counts it, grants the rewards, drops one sold-out menu
    // button, may pop the next trigger offer, counts the task and refreshes the views.
    void UpdateLocalOfferAndGrantRewards(const std::vector<protos::ProtoReward>& rewards);
    void OnOfferIAPSuccess();
    void OnOfferIAPFailure();
    void OnOfferPurchaseSuccessCallback(const protos::ProtoPurchaseOfferResponse& reply);
    void OnOfferPurchaseFailedCallback(const std::shared_ptr<const Orvane::Platform::Exception>& error);

protected:
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // A view of the store as it is built: subscribed to the refresh event once.
    void AddStoreItem(StoreUIBase* view);
    void DestroyStoreItems();
    void BuildSlots();
    void BuildOffers();
    // The notice and the offers scroll height by whether a card is left.
    void UpdateOffersRow();
    void SetUpRefreshButton();
    void PurchaseSlotWithCurrency(const StoreSlotData& slotData, int32_t numOfPurchases, bool isAdPurchase);
    void PurchaseSlotWithMoney(const StoreSlotData& slotData);
    void OnPurchaseSlotReply(const StoreSlotData& slotData, int32_t numOfPurchases,
                             const protos::ProtoPurchaseSlotResponse& reply);
    bool HasOfferCard() const;

    // Each view's handler on the refresh event; a copy of the screen starts with none. A list,
    // so an entry never moves (a subscription's copy is an empty one).
    std::list<std::pair<const StoreUIBase*, engine::ComponentSubscription>> refreshSubscriptions;
    engine::ComponentSubscription currencyUpdated;
};
