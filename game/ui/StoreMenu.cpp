/*
 * Fills the store screen from the reply held in App::StoreResponse and carries out its purchases.
 * Initialize rebuilds the screen: it hides the rows, destroys the old views and creates new ones
 * for slots and offers. Purchases split by cost type: money goes through the IAP manager and
 * grants on its success callback, while currency is spent locally before the server answers.
 * Update counts down to the reset time and then fetches a new store, whose reply leads back to
 * Initialize. Asynchronous callbacks that use the menu hold an ObjRef to it and test that first,
 * since the menu may be gone by then.
 */
#include "game/ui/StoreMenu.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/text/Format.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/IAPManager.h"
#include "game/meta/OfferInfo.h"
#include "game/meta/OfferManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/mission/RewardData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CurrencyStoreSlotUI.h"
#include "game/ui/DKButton.h"
#include "game/ui/GachaMenu.h"
#include "game/ui/GachaSlotUI.h"
#include "game/ui/GearStoreSlotUI.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ShardStoreSlotUI.h"
#include "game/ui/StoreOfferCard.h"
#include "game/ui/WaitFramesHelper.h"
#include "protobuf/store.pb.h"
#include "protobuf/wallet.pb.h"
#include "protocol/MessageFamily.h"

namespace {

constexpr const char* kStoreModule = "store";
constexpr const char* kPurchaseLocation = "store";

// Quantities of the store are 64-bit; the wallet's operations take 32 bits.
int32_t ToInt32(int64_t value) {
    // Values outside the range stop at its ends instead of wrapping: 3,000,000,000 becomes
    // 2,147,483,647, where a plain cast would give a negative amount.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void ShowRow(const StoreMenu::StoreRow& row, bool shown) {
    if (row.Row) row.Row->SetActive(shown);
}

// Copies the template into the row's content and shows the row, so a row hidden by Initialize
// reappears with its first view. Without a template the result is null and the row stays as it
// was; callers skip a null view.
template <class View>
View* CreateView(const engine::ObjRef<View>& source, const StoreMenu::StoreRow& row) {
    if (!source) return nullptr;
    View* view = engine::Instantiate(*source, row.Content.Get());
    if (view) view->gameObject()->SetActive(true);
    ShowRow(row, true);
    return view;
}

// The name of a reward kind for the log: the game's name of the kind, else its number.
std::string RewardKindName(int32_t rewardType) {
    // The range is checked before the cast, so a kind outside the enum is logged by its number
    // instead of being looked up by name.
    if (rewardType >= 0 && rewardType <= static_cast<int32_t>(RewardData::RewardTypes::None))
        return RewardData::KindName(static_cast<RewardData::RewardTypes>(rewardType));
    return std::to_string(rewardType);
}

std::string IndentedJson(const google::protobuf::Message& message) { return protos::ToIndentedJsonText(message); }

// Shared end of the failed purchase paths. A currency purchase has by then already been spent, and
// for item slots granted, on this device, so local state may no longer match the server's.
void ResetAfterFailedPurchase() { App::ResetGame(true); }

}  // namespace

StoreMenu::~StoreMenu() = default;

// Rebuilds instead of reusing the old views, because OnDisable drops their refresh subscriptions
// and Initialize makes them anew.
void StoreMenu::ReOpen() {
    MenuBase::ReOpen();
    Initialize(true);
}

// Needs a successful reply in App::StoreResponse. Without one it returns before touching any row
// or view, so what was on screen stays.
void StoreMenu::Initialize(bool internalRefresh) {
    bInternalRefresh = internalRefresh;
    if (!App::StoreResponse || !App::StoreResponse->success()) {
        engine::Log::Warning("Store failed to load successfully");
        return;
    }
    SetUpRefreshButton();
    // Every row starts hidden, and CreateView shows again just those that receive a view, so a
    // kind with nothing for sale leaves no empty row.
    for (const StoreRow* row : {&SpecialOffersContainer, &GearContainer, &ShardsContainer, &GachaContainer, &GemsContainer,
                                &GoldContainer, &EnergyContainer})
        ShowRow(*row, false);
    DestroyStoreItems();
    BuildSlots();
    BuildOffers();
    // This row is shown even without a card; UpdateOffersRow then switches on the notice and picks
    // the height. It counts the cards in storeItems, so it has to run after BuildOffers.
    ShowRow(SpecialOffersContainer, true);
    UpdateOffersRow();
    UpdateStoreResetTime();
    // Initialize runs many times over the menu's life, and this check keeps it to one
    // subscription. OnDisable unsubscribes, which lets the next Initialize subscribe again.
    if (!currencyUpdated.Active()) {
        engine::ObjRef<StoreMenu> self(this);
        currencyUpdated = CurrencyManager::onCurrencyUpdated.Subscribe([self] {
            if (self) self->UpdateRefreshOnCurrencyUpdated();
        });
    }
    // Update does nothing while this flag is set. Clearing it after the rebuild restarts the
    // countdown against the new reset time.
    if (internalRefresh) bRefreshingStore = false;
}

// The button is hidden and disabled unless the store both allows a refresh and names its cost.
// Otherwise the price comes from the store data and the button's state from the player's balance.
void StoreMenu::SetUpRefreshButton() {
    const auto& store = App::StoreResponse->storedata();
    if (!store.can_user_refresh() || !store.has_next_refresh_cost()) {
        if (RefreshButton) {
            RefreshButton->Interactable = false;
            RefreshButton->gameObject()->SetActive(false);
        }
        return;
    }
    const auto& cost = store.next_refresh_cost();
    const auto currency = static_cast<protos::ProtoCurrencyType>(cost.reward_sub_type());
    const std::string icon = Consts::GetInlineIcon(currency);
    if (RefreshButton) {
        RefreshButton->gameObject()->SetActive(true);
        // A currency without an inline icon disables the button and, below, leaves the price
        // empty. A balance equal to the cost is enough: 50 held against a cost of 50 enables the
        // button.
        RefreshButton->Interactable = !StoreUIBase::IsBlank(icon) && Wallet::Currency(currency) >= cost.quantity();
    }
    if (RefreshCostText)
        RefreshCostText->SetKey(StoreUIBase::IsBlank(icon) ? std::string() : engine::Format("{0}{1}", cost.quantity(), icon));
}

// Destroys the views' whole game objects, newest first, skipping references that are already
// empty. The refresh event and its subscriptions are emptied too, so AddStoreItem starts from a
// clean list for the next set of views.
void StoreMenu::DestroyStoreItems() {
    for (auto it = storeItems.rbegin(); it != storeItems.rend(); ++it) {
        if (*it) engine::Destroy((*it)->gameObject());
    }
    OnPurchaseRefresh.Clear();
    refreshSubscriptions.clear();
    storeItems.clear();
}

// Registers a view for destruction by DestroyStoreItems and for a redraw after each purchase. The
// raw pointer in the entry only identifies the view, keeping it to one subscription; the callback
// goes through an ObjRef, so a destroyed view is not called.
void StoreMenu::AddStoreItem(StoreUIBase* view) {
    if (!view) return;
    const bool subscribed = std::any_of(refreshSubscriptions.begin(), refreshSubscriptions.end(),
                                        [view](const auto& entry) { return entry.first == view; });
    if (!subscribed) {
        engine::ObjRef<StoreUIBase> ref(view);
        auto& entry = refreshSubscriptions.emplace_back(view, engine::ComponentSubscription());
        entry.second = OnPurchaseRefresh.Subscribe([ref] {
            if (ref) ref->OnRefresh();
        });
    }
    storeItems.emplace_back(view);
}

void StoreMenu::BuildSlots() {
    // The slot records stay owned by the stored reply; the views share them.
    const std::shared_ptr<protos::ProtoGetStoreResponse> store = App::StoreResponse;
    auto& sections = *store->mutable_storedata()->mutable_sections();
    for (int32_t s = 0; s < sections.size(); ++s) {
        auto& slots = *sections[s].mutable_slots();
        for (int32_t i = 0; i < slots.size(); ++i) {
            protos::ProtoSlotData& slot = slots[i];
            // This pointer refers to one slot but shares ownership of the whole reply. The slot
            // therefore stays valid in a view or a pending purchase after App::StoreResponse is
            // replaced. The two indices are what the purchase request later sends to name the
            // slot.
            const StoreSlotData data{s, i, std::shared_ptr<protos::ProtoSlotData>(store, &slot)};
            SlotUI* view = nullptr;
            // Any type other than ItemSlot gets the gacha view and needs no reward. An item slot
            // is placed by its reward, so one without a reward is skipped.
            if (slot.slot_type() != protos::ItemSlot) {
                view = CreateView(GachaSlotTemplate, GachaContainer);
            } else if (!slot.has_reward()) {
                continue;
            } else {
                const auto& reward = slot.reward();
                // The sub type is read as a currency before the kind is known; the value is used
                // only in the Currency case.
                const auto currency = static_cast<protos::ProtoCurrencyType>(reward.reward_sub_type());
                switch (static_cast<RewardData::RewardTypes>(reward.reward_type())) {
                    case RewardData::RewardTypes::Material: view = CreateView(GearSlotTemplate, GearContainer); break;
                    case RewardData::RewardTypes::Character: view = CreateView(ShardSlotTemplate, ShardsContainer); break;
                    case RewardData::RewardTypes::Currency:
                        // Energy, gold and gems have rows of their own, while the currencies from
                        // AMPHIBIAN_CURRENCY to REPTILE_CURRENCY share the gear row with
                        // materials. That range test relies on the enum's order: a value added
                        // between the two lands in the gear row as well.
                        if (currency == protos::ENERGY_CURRENCY)
                            view = CreateView(CurrencySlotTemplate, EnergyContainer);
                        else if (currency == protos::GOLD_CURRENCY)
                            view = CreateView(CurrencySlotTemplate, GoldContainer);
                        else if (currency == protos::GEM_CURRENCY)
                            view = CreateView(CurrencySlotTemplate, GemsContainer);
                        else if (currency >= protos::AMPHIBIAN_CURRENCY && currency <= protos::REPTILE_CURRENCY)
                            view = CreateView(GearSlotTemplate, GearContainer);
                        else {
                            engine::Log::Error("Store item for {0} is not setup", protos::EnumConstantName(currency));
                            // Inside the switch, continue acts on the slot loop, so the slot is
                            // dropped without reaching the view setup below.
                            continue;
                        }
                        break;
                    default:
                        engine::Log::Error("Store item for {0} is not setup", RewardKindName(reward.reward_type()));
                        continue;
                }
            }
            if (!view) continue;
            view->Initialize(data);
            AddStoreItem(view);
        }
    }
}

void StoreMenu::BuildOffers() {
    if (!App::Menu.OfferManager) return;
    for (const auto& offer : App::Menu.OfferManager->GetStoreOffers()) {
        // An offer with no purchases left gets no card, so a sold-out offer disappears at the next
        // rebuild.
        if (!offer || !offer->OfferInfo || offer->OfferInfo->PurchasesAvailable <= 0) continue;
        SpecialOfferSlotUI* card = CreateView(SpecialOfferTemplate, SpecialOffersContainer);
        if (!card) continue;
        card->Initialize(offer);
        AddStoreItem(card);
    }
}

// Slot views and offer cards share storeItems, so the cards are told apart by their type. Empty
// references don't count.
bool StoreMenu::HasOfferCard() const {
    return std::any_of(storeItems.begin(), storeItems.end(),
                       [](const auto& item) { return item && dynamic_cast<const SpecialOfferSlotUI*>(item.Get()); });
}

void StoreMenu::UpdateOffersRow() {
    const bool cards = HasOfferCard();
    if (NoMoreOffersNotice) NoMoreOffersNotice->SetActive(!cards);
    if (OfferScrollViewRect) {
        engine::Vector2 size = OfferScrollViewRect->sizeDelta();
        size.y = cards ? OffersHeight : NoOffersHeight;
        OfferScrollViewRect->SetSizeDelta(size);
    }
}

// Starts from the next local midnight and keeps it when there is no store or no section has a
// reset time. Otherwise the first nonzero time in section order wins, not the earliest: times of
// 0, 500 and 300 give 500.
void StoreMenu::UpdateStoreResetTime() {
    StoreResetTimeUnix = StaticUtils::GetPlayersLocalTime() + StaticUtils::SecondsTillLocalMidnight();
    if (!App::StoreResponse) return;
    for (const auto& section : App::StoreResponse->storedata().sections()) {
        if (section.reset_time() == 0) continue;
        StoreResetTimeUnix = section.reset_time();
        return;
    }
}

void StoreMenu::Update() {
    const int64_t second = engine::Clock::UtcNowSeconds();
    // Runs at most once per second of the clock, however many frames fall within it, and not at
    // all while a fetched store is awaited.
    if (second == lastUpdate || bRefreshingStore) return;
    // Both times are on the player's local clock. With a reset at 1000 and a local time of 940 the
    // label shows 60 seconds; at 1000 the difference is 0 and the fetch starts.
    secondsTillRefresh = static_cast<double>(StoreResetTimeUnix - StaticUtils::GetPlayersLocalTime());
    int64_t shown = static_cast<int64_t>(secondsTillRefresh);
    if (secondsTillRefresh <= 0) {
        // Set before the request goes out, so the following frames don't send another while this
        // one is pending. Initialize(true) clears it once the new store is built.
        bRefreshingStore = true;
        InternalStoreRefresh();
        shown = 0;
    }
    if (RefreshInText) RefreshInText->SetKey(StaticUtils::SecondsToTwoHighest(shown));
    lastUpdate = second;
}

void StoreMenu::InternalStoreRefresh() {
    protos::ProtoGetStoreRequest request;
    request.set_location(protos::Main);
    engine::ObjRef<StoreMenu> self(this);
    ServerWrapper::ServerCall<protos::ProtoGetStoreResponse>(
        kStoreModule, "getStore", request,
        [self](const protos::ProtoGetStoreResponse& reply) {
            if (self) self->GetStoreResponseCallbackSuccess(reply);
        },
        [self](const ServerWrapper::Error& error) {
            if (self) self->GetStoreResponseCallbackFailure(error);
        });
}

void StoreMenu::GetStoreResponseCallbackSuccess(const protos::ProtoGetStoreResponse& reply) {
    // The stored reply is replaced first, because both calls below read App::StoreResponse. Slots
    // of the previous reply live on as long as a view or a purchase callback holds them.
    App::StoreResponse = std::make_shared<protos::ProtoGetStoreResponse>(reply);
    engine::Log::Info("GetStore Response: {0}", IndentedJson(reply));
    UpdateStoreResetTime();
    Initialize(true);
}

void StoreMenu::GetStoreResponseCallbackFailure(const ServerWrapper::Error& error) {
    engine::Log::Error("GetStore Error: {0}", error ? error->Message() : std::string());
}

// Only asks for confirmation. Nothing is sent until the player confirms, and nothing is spent
// until the server reports success.
void StoreMenu::OnRefreshStore() {
    if (!App::StoreResponse || !ModalManager::Instance) return;
    const auto& cost = App::StoreResponse->storedata().next_refresh_cost();
    const std::string confirm = engine::Format(
        "Buy\n{0}{1}", Consts::GetInlineIcon(static_cast<protos::ProtoCurrencyType>(cost.reward_sub_type())),
        cost.quantity());
    engine::ObjRef<StoreMenu> self(this);
    ModalManager::Instance->SpawnGenericConfirmModal(
        "Refresh Store?", "Are you sure you want to refresh the store?", confirm, "Cancel",
        [self] {
            if (self) self->OnConfirmRefreshStoreCallback();
        },
        nullptr, false);
}

void StoreMenu::OnConfirmRefreshStoreCallback() {
    // The modal goes up before the call; the success callback and the error handler each take it
    // down.
    if (ModalManager::Instance) ModalManager::Instance->SpawnStorePurchasingModal();
    protos::ProtoRefreshStoreRequest request;
    request.set_location(protos::Main);
    engine::ObjRef<StoreMenu> self(this);
    ServerWrapper::ServerCall<protos::ProtoRefreshStoreResponse>(
        kStoreModule, "refreshStore", request,
        [self](const protos::ProtoRefreshStoreResponse& reply) {
            if (self) self->OnRefreshStoreSuccessCallback(reply);
        },
        [](const ServerWrapper::Error& error) {
            if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
            engine::Log::Error("RefreshStore Error: {0}", error ? error->Message() : std::string());
        });
}

void StoreMenu::OnRefreshStoreSuccessCallback(const protos::ProtoRefreshStoreResponse& reply) {
    if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
    engine::Log::Info("RefreshStore Response: {0}", IndentedJson(reply));
    // The call can go through and still be refused. A refusal leaves both the wallet and the
    // current store as they were.
    if (!reply.success()) {
        engine::Log::Error("Failed to refresh store");
        return;
    }
    // The price is read from the old store before it is replaced, because the new store data
    // carries the cost of the next refresh.
    if (App::StoreResponse) {
        const auto& cost = App::StoreResponse->storedata().next_refresh_cost();
        Wallet::Spend(static_cast<protos::ProtoCurrencyType>(cost.reward_sub_type()), ToInt32(cost.quantity()), true,
                      "Store Refresh");
    }
    // A fresh record, so slot views of the old store keep the slots they were built with.
    auto store = App::StoreResponse ? std::make_shared<protos::ProtoGetStoreResponse>(*App::StoreResponse)
                                    : std::make_shared<protos::ProtoGetStoreResponse>();
    *store->mutable_storedata() = reply.storedata();
    // Only the store data differs from the previous reply. The other fields are carried over by
    // the copy, among them the success flag that Initialize checks.
    App::StoreResponse = std::move(store);
    // Passing false leaves bRefreshingStore alone, so a timed fetch still pending keeps its guard
    // until its own reply arrives.
    Initialize(false);
}

// Follows balance changes between rebuilds. Only the button's state is updated, since the price
// text depends on the store and not on the balance.
void StoreMenu::UpdateRefreshOnCurrencyUpdated() {
    if (!App::StoreResponse || !RefreshButton) return;
    const auto& store = App::StoreResponse->storedata();
    if (!store.can_user_refresh() || !store.has_next_refresh_cost()) return;
    const auto& cost = store.next_refresh_cost();
    RefreshButton->gameObject()->SetActive(true);
    RefreshButton->Interactable =
        Wallet::Currency(static_cast<protos::ProtoCurrencyType>(cost.reward_sub_type())) >= cost.quantity();
}

// Picks the payment path by the slot's cost type; any other type does nothing. The purchase count
// and the ad flag matter only to the currency path, as a money purchase is always for one.
void StoreMenu::OnPurchaseSlot(const StoreSlotData& slotData, int32_t numOfPurchases, bool isAdPurchase) {
    if (!slotData.SlotData) return;
    switch (slotData.SlotData->cost_type()) {
        case protos::IAP: PurchaseSlotWithMoney(slotData); return;
        case protos::RewardData: PurchaseSlotWithCurrency(slotData, numOfPurchases, isAdPurchase); return;
        default: return;
    }
}

void StoreMenu::PurchaseSlotWithMoney(const StoreSlotData& slotData) {
    if (ModalManager::Instance) ModalManager::Instance->SpawnStorePurchasingModal();
    // The rewards are copied from the slot before the purchase starts and granted only in the
    // success callback. The callback also holds slotData by value, which keeps the slot alive if
    // the store is refreshed meanwhile.
    std::vector<protos::ProtoReward> rewards{slotData.SlotData->reward()};
    // Without an IAP manager the purchase ends just like one the manager reports as failed.
    if (!App::Menu.IAPManager) {
        if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
        engine::Log::Error("PurchaseSlot Error");
        ResetAfterFailedPurchase();
        return;
    }
    engine::ObjRef<StoreMenu> self(this);
    App::Menu.IAPManager->TryPurchase(
        kPurchaseLocation, slotData.SlotData->sku(), rewards,
        [self, slotData, rewards] {
            // The modal is closed before the menu is tested, so it goes away even when the menu no
            // longer exists.
            if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
            if (self) self->UpdateLocalStoreItemAndGrantStoreRewards(slotData, rewards, 1, false);
        },
        [] {
            if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
            engine::Log::Error("PurchaseSlot Error");
            ResetAfterFailedPurchase();
        });
}

// Pays first, grants item slots next and then tells the server, so the player sees the result
// without waiting. A refusal or an error afterwards ends in ResetAfterFailedPurchase. A slot
// without a cost skips the payment but is still sent.
void StoreMenu::PurchaseSlotWithCurrency(const StoreSlotData& slotData, int32_t numOfPurchases, bool isAdPurchase) {
    const protos::ProtoSlotData& slot = *slotData.SlotData;
    bool useFallbackCost = false;
    if (slot.has_cost()) {
        auto currency = static_cast<protos::ProtoCurrencyType>(slot.cost().reward_sub_type());
        // The unit price is clamped first, so the product fits in 64 bits, and the total is
        // clamped again. Three purchases at 1,000,000,000 make 3,000,000,000, which becomes
        // 2,147,483,647.
        int32_t amount = ToInt32(int64_t{numOfPurchases} * ToInt32(slot.cost().quantity()));
        // A short balance pays with the fallback cost; a slot without one keeps its cost, and the
        // server decides.
        if (Wallet::Currency(currency) < amount && slot.has_fallback_cost()) {
            // The whole total must be covered, not just one purchase. Two at 50 cost 100, so a
            // balance of 80 switches to the fallback; at 10 each that pays 20 of the fallback
            // currency. The flag goes into the request, so the server knows which cost was used.
            useFallbackCost = true;
            currency = static_cast<protos::ProtoCurrencyType>(slot.fallback_cost().reward_sub_type());
            amount = ToInt32(int64_t{numOfPurchases} * ToInt32(slot.fallback_cost().quantity()));
        }
        Wallet::Spend(currency, amount, false, "Purchase from store");
    }
    // What a gacha slot yields is known only from the reply, so its rewards wait for
    // OnPurchaseSlotReply. An item slot names its reward itself and is granted here, before the
    // server answers.
    if (slot.slot_type() == protos::GachaSlot) {
        if (ModalManager::Instance) ModalManager::Instance->SpawnStorePurchasingModal();
    } else {
        UpdateLocalStoreItemAndGrantStoreRewards(slotData, {slot.reward()}, numOfPurchases, false);
    }

    protos::ProtoPurchaseSlotRequest request;
    request.set_location(protos::Main);
    // The server finds the slot by its position in the store. The indices come from the slot
    // record made by BuildSlots, so the order of sections and slots must stay as received.
    request.set_section_index(slotData.SectionIndex);
    request.set_slot_index(slotData.SlotIndex);
    request.set_use_fallback_cost(useFallbackCost);
    request.set_is_ad_purchase(isAdPurchase);
    request.set_num_purchases(numOfPurchases);
    engine::ObjRef<StoreMenu> self(this);
    ServerWrapper::ServerCall<protos::ProtoPurchaseSlotResponse>(
        kStoreModule, "purchaseSlot", request,
        [self, slotData, numOfPurchases](const protos::ProtoPurchaseSlotResponse& reply) {
            if (self) self->OnPurchaseSlotReply(slotData, numOfPurchases, reply);
        },
        [](const ServerWrapper::Error& error) {
            if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
            engine::Log::Error("PurchaseSlot Error: {0}", error ? error->Message() : std::string());
            ResetAfterFailedPurchase();
        },
        false);
    if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
}

// A successful item purchase needs nothing more here than the log line, as it was granted before
// the request was sent. Granting it again would give the reward twice.
void StoreMenu::OnPurchaseSlotReply(const StoreSlotData& slotData, int32_t numOfPurchases,
                                    const protos::ProtoPurchaseSlotResponse& reply) {
    if (!reply.success()) {
        if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
        engine::Log::Error("Purchase failed");
        ResetAfterFailedPurchase();
    } else if (slotData.SlotData->slot_type() == protos::GachaSlot) {
        const auto rewards = StaticUtils::RepeatedFieldToList(reply.rewards());
        // Passes true for ignoreDisplay, unlike the other two callers, and hands the same rewards
        // to the gacha menu's presentation below.
        UpdateLocalStoreItemAndGrantStoreRewards(slotData, rewards, numOfPurchases, true);
        if (MenuManager::Instance && MenuManager::Instance->GachaMenu)
            MenuManager::Instance->GachaMenu->ShowPresentation(rewards);
    }
    engine::Log::Info("PurchaseSlot Response: {0}", IndentedJson(reply));
}

// The common end of money, item and gacha purchases: grants the rewards, updates the slot's
// record, advances the player's task and has the views redraw. The refresh is raised last, so
// views reading the slot in OnRefresh find the updated record.
void StoreMenu::UpdateLocalStoreItemAndGrantStoreRewards(const StoreSlotData& slotData,
                                                         const std::vector<protos::ProtoReward>& rewards,
                                                         int32_t numPurchased, bool ignoreDisplay) {
    if (ModalManager::Instance) ModalManager::Instance->CloseStorePurchasingModal();
    StaticUtils::RewardList list;
    for (const auto& reward : rewards) *list.Add() = reward;
    StaticUtils::ProcessRewards(&list, false, ignoreDisplay);
    if (slotData.SlotData) slotData.SlotData->set_purchase_count(slotData.SlotData->purchase_count() + 1);
    // Gacha slots count towards the OpenGacha task and other slots towards PurchaseItem, by the
    // number bought: a purchase of three passes 3.
    if (App::TaskConfig && slotData.SlotData) {
        App::TaskConfig->UpdateTask(slotData.SlotData->slot_type() == protos::GachaSlot ? protos::OpenGacha
                                                                                         : protos::PurchaseItem,
                                    numPurchased);
    }
    if (OnPurchaseRefresh.Count() > 0) OnPurchaseRefresh.Raise();
}

void StoreMenu::RemoveOfferFromStore(SpecialOfferSlotUI* offer) {
    const auto found = std::find_if(storeItems.rbegin(), storeItems.rend(),
                                    [offer](const auto& item) { return item.Get() == offer; });
    // A null offer is turned away here because the search above could match an empty reference in
    // the list. A card the menu doesn't hold is ignored as well.
    if (!offer || found == storeItems.rend()) return;
    // The entry must go along with the card, since AddStoreItem recognizes views by address. A
    // stale entry could match a later view created at the same address, which would then get no
    // subscription.
    std::erase_if(refreshSubscriptions, [offer](const auto& entry) { return entry.first == offer; });
    // The base of a reverse iterator lies one place after its element, so it is advanced first.
    // With three items and the match at index 2, found.base() is the end, while next(found).base()
    // is index 2.
    storeItems.erase(std::next(found).base());
    engine::Destroy(offer->gameObject());
    engine::ObjRef<StoreMenu> self(this);
    // The row and layout are updated through a callback instead of right here. The card has
    // already left storeItems, so HasOfferCard no longer counts it by then.
    WaitFramesHelper::WaitForFrames(
        [self] {
            if (self) self->WaitAfterRemovingOffer();
        },
        0);
}

// The row gets its new height first, so the forced layout pass measures the content with it.
void StoreMenu::WaitAfterRemovingOffer() {
    UpdateOffersRow();
    if (StoreContentContainerRect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(StoreContentContainerRect.Get());
}

// Stops balance and purchase updates from reaching a disabled menu. The views stay in storeItems
// until the next Initialize destroys them and subscribes their replacements.
void StoreMenu::OnDisable() {
    currencyUpdated.Unsubscribe();
    OnPurchaseRefresh.Clear();
    refreshSubscriptions.clear();
}

// Points the references copied into a clone at the clone's own objects. A reference field added to
// the menu or to StoreRow needs a line here too, or the clone would go on using the source's
// object.
void StoreMenu::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(RefreshInText);
    map.Remap(RefreshCostText);
    map.Remap(RefreshButton);
    for (StoreRow* row : {&SpecialOffersContainer, &GearContainer, &ShardsContainer, &GachaContainer, &GemsContainer,
                          &GoldContainer, &EnergyContainer}) {
        map.Remap(row->Row);
        map.Remap(row->Content);
    }
    map.Remap(OfferScrollViewRect);
    map.Remap(NoMoreOffersNotice);
    map.Remap(StoreContentContainerRect);
    map.Remap(SpecialOfferTemplate);
    map.Remap(GearSlotTemplate);
    map.Remap(ShardSlotTemplate);
    map.Remap(GachaSlotTemplate);
    map.Remap(CurrencySlotTemplate);
    // The views already built are remapped as well, so that DestroyStoreItems on the clone acts on
    // the clone's copies and not on the source's views.
    for (auto& item : storeItems) map.Remap(item);
}
