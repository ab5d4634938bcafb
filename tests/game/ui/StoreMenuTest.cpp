#include "game/ui/StoreMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/IAPManager.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CurrencyStoreSlotUI.h"
#include "game/ui/DKButton.h"
#include "game/ui/GachaSlotUI.h"
#include "game/ui/GearStoreSlotUI.h"
#include "game/ui/ShardStoreSlotUI.h"
#include "game/ui/StoreOfferCard.h"
#include "game/ui/WaitFramesHelper.h"
#include "protobuf/store.pb.h"
#include "protobuf/wallet.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/FakePurchases.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAttribution.h"

namespace {

using engine::Object;

// 2024-03-01T12:00:00Z.
constexpr int64_t kNow = 1709294400;
// Vault balances are counted in fragments, not keys: 25 fragments are two whole keys with 5 left
// over, which the vault label shows as 5/10.
constexpr int32_t kFragmentsPerKey = 10;
// Takes its prefix from the manager's own constant, so the tests follow if that prefix changes.
const std::string kSku = std::string(IAPManager::SkuPrefix) + "gems_tier1";

// The subtype's meaning depends on the type, so both are plain integers here; CurrencyReward is
// the form to prefer for currencies.
protos::ProtoReward Reward(int32_t type, int32_t subType, int64_t quantity) {
    protos::ProtoReward reward;
    reward.set_reward_type(type);
    reward.set_reward_sub_type(subType);
    reward.set_quantity(quantity);
    return reward;
}
// Type 0 marks a currency, and the subtype is then the currency's enum value.
protos::ProtoReward CurrencyReward(protos::ProtoCurrencyType currency, int64_t quantity) { return Reward(0, currency, quantity); }

// An item slot of that reward; `cost` none: free.
protos::ProtoSlotData Item(std::optional<protos::ProtoReward> reward, std::optional<protos::ProtoReward> cost = {},
                           int32_t maxPurchases = 0, int32_t purchased = 0) {
    protos::ProtoSlotData slot;
    slot.set_slot_type(protos::ItemSlot);
    // A missing reward or cost leaves the submessage unset rather than filled with zeros. A slot
    // without a reward gets no view and no log line; a slot without a cost is priced "Free".
    if (reward) *slot.mutable_reward() = *reward;
    if (cost) *slot.mutable_cost() = *cost;
    // A maximum of 0 means no limit: such a slot stays on sale after 9 purchases, while a maximum
    // of 3 is sold out at 3.
    slot.set_max_purchases_allowed(maxPurchases);
    slot.set_purchase_count(purchased);
    return slot;
}
// Priced at 1 key, although the wallet holds fragments of keys. The fallback, when given, is the
// price of one pull and is multiplied by the number of pulls.
protos::ProtoSlotData Vault(std::optional<protos::ProtoReward> fallback = {}) {
    protos::ProtoSlotData slot;
    slot.set_slot_type(protos::GachaSlot);
    *slot.mutable_cost() = CurrencyReward(protos::BASIC_GACHA_CURRENCY, 1);
    if (fallback) *slot.mutable_fallback_cost() = *fallback;
    return slot;
}

// A button with its picture, as the designer's buttons carry one.
DKButton* MakeButton(const char* name, engine::Transform* parent) {
    Object* button = Object::Create(name, parent);
    button->AddComponent<engine::Image>();
    return button->AddComponent<DKButton>();
}

// Makes the parts common to the four slot kinds. Any type passed as View must have PriceText,
// BuyButton and RedBadge; parts that only one kind has, such as the vault's AvailableText, are
// added by the caller.
template <class View>
View* SlotTemplate(const char* name) {
    Object* root = Object::CreateTemplate(name);
    auto* view = root->AddComponent<View>();
    view->PriceText = MakeLocalizedLabel("Price", root->transform());
    view->BuyButton = MakeButton("Buy", root->transform());
    view->RedBadge = Object::Create("Badge", root->transform());
    return view;
}

// A main menu with the store screen wired as the designer does: seven rows, the offers scroll
// view and its notice, a template per view kind, a modal manager, a player at UTC (offset 0) and
// the basic vault key made of ten fragments.
class StoreMenuTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The test clock takes milliseconds while kNow is in seconds, as are the reset times in
        // the replies.
        engine::Clock::SetNowForTests(kNow * 1000);
        // Reset here and again in TearDown, so neither helper carries an instance or recorded
        // modals from one test into the next.
        ModalManager::ResetForTests();
        WaitFramesHelper::ResetForTests();
        Object* holder = Object::Create("Modals");
        // Kept inactive until ModalParent is assigned, so whatever the manager does on activation
        // finds its parent in place. The store screen below follows the same pattern.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        holder->SetActive(true);
        Object::Create("Waits")->AddComponent<WaitFramesHelper>();
        home = std::make_unique<HomeScreen>();
        SessionData::ServerPlayerData->set_timezone_offset(0);

        Object* screen = Object::Create("Store");
        // Stays inactive until every row, label and template is assigned; activating it earlier
        // would let the menu run half wired.
        screen->SetActive(false);
        store = screen->AddComponent<StoreMenu>();
        // Row is the object that is shown or hidden, and Content below it is the parent of the
        // slot views. Keeping them apart lets the tests count views as children of Content alone.
        for (StoreMenu::StoreRow* row : Rows()) {
            row->Row = Object::Create("Row", screen->transform());
            row->Content = Object::Create("Content", row->Row->transform())->transform();
        }
        Object* offers = Object::Create("Offers view", screen->transform());
        store->OfferScrollViewRect = offers->AddComponent<engine::RectTransform>();
        // The width of 900 is a marker: a later test checks that resizing the offers view changes
        // its height and leaves the width as it was.
        store->OfferScrollViewRect->SetSizeDelta({900, 10});
        store->NoMoreOffersNotice = Object::Create("No more offers", screen->transform());
        store->RefreshInText = MakeLocalizedLabel("Refresh in", screen->transform());
        store->RefreshCostText = MakeLocalizedLabel("Refresh cost", screen->transform());
        store->RefreshButton = MakeButton("Refresh", screen->transform());
        // The gear view also shows a name and an owned count, with a separate background for
        // owning none, so it needs three parts more than the common ones.
        auto* gear = SlotTemplate<GearStoreSlotUI>("Gear");
        gear->NameText = MakeLocalizedLabel("Name", gear->transform());
        gear->OwnedText = MakeLocalizedLabel("Owned", gear->transform());
        gear->NoneOwnedBackground = Object::Create("None owned", gear->transform());
        store->GearSlotTemplate = gear;
        store->ShardSlotTemplate = SlotTemplate<ShardStoreSlotUI>("Shard");
        auto* vault = SlotTemplate<GachaSlotUI>("Vault");
        vault->AvailableText = MakeLocalizedLabel("Available", vault->transform());
        store->GachaSlotTemplate = vault;
        store->CurrencySlotTemplate = SlotTemplate<CurrencyStoreSlotUI>("Pack");
        store->SpecialOfferTemplate = Object::CreateTemplate("Offer")->AddComponent<SpecialOfferSlotUI>();
        home->menu->StoreMenu = store;
        screen->SetActive(true);

        // Only the basic vault key has an entry. The vault divides the fragment balance by
        // AmountNeededForUnlock to get whole keys.
        auto config = std::make_shared<CurrencyConfig>();
        auto key = std::make_shared<GachaCurrency>();
        key->Identifier = protos::BASIC_GACHA_CURRENCY;
        key->AmountNeededForUnlock = kFragmentsPerKey;
        config->Currencies.push_back(key);
        App::CurrencyConfig = config;
    }
    // GoogleTest runs this even when a test stops early at a failed ASSERT, so services that a
    // single test installs are released here and not at that test's end. The home screen goes
    // before the base fixture is torn down.
    void TearDown() override {
        App::StoreResponse.reset();
        App::CurrencyConfig.reset();
        App::Menu.IAPManager.reset();
        GameInitializer::Purchases.reset();
        GameInitializer::Adjust.reset();
        GameInitializer::Singular.reset();
        IAPManager::ResetForTests();
        ModalManager::ResetForTests();
        WaitFramesHelper::ResetForTests();
        home.reset();
        MetaFixture::TearDown();
    }

    // The pointers lead into the store component itself, so call this only after SetUp has created
    // the store, and don't keep them past the test.
    std::vector<StoreMenu::StoreRow*> Rows() const {
        return {&store->SpecialOffersContainer, &store->GearContainer, &store->ShardsContainer, &store->GachaContainer,
                &store->GemsContainer,          &store->GoldContainer, &store->EnergyContainer};
    }
    // Stores a successful store reply of those sections, each a list of slots.
    static protos::ProtoStoreData& SetStore(const std::vector<std::vector<protos::ProtoSlotData>>& sections) {
        // The returned reference points into the reply that App::StoreResponse now holds, so a
        // test can go on to set a reset time or a refresh cost. Do that before Initialize, and
        // drop the reference once the response is replaced.
        auto reply = std::make_shared<protos::ProtoGetStoreResponse>();
        reply->set_success(true);
        for (const auto& slots : sections) {
            auto* section = reply->mutable_storedata()->add_sections();
            for (const auto& slot : slots) *section->add_slots() = slot;
        }
        App::StoreResponse = reply;
        return *reply->mutable_storedata();
    }
    // Reads the stored reply, not a copy in a view, because a purchase raises purchase_count
    // there. The section and slot must exist.
    static protos::ProtoSlotData& StoredSlot(int section, int slot) {
        return *App::StoreResponse->mutable_storedata()->mutable_sections(section)->mutable_slots(slot);
    }
    template <class View>
    View* ViewAt(size_t index) const {
        // The index runs through all views in build order, across sections and rows. An index past
        // the end and a view of another kind both give nullptr, so callers assert on the result
        // before using it where a mismatch should read as a plain failure.
        return index < store->storeItems.size() ? dynamic_cast<View*>(store->storeItems[index].Get()) : nullptr;
    }
    static int Views(const StoreMenu::StoreRow& row) { return row.Content->childCount(); }
    static void SetBalance(protos::ProtoCurrencyType currency, int64_t amount) {
        // Enters the balance as a server value, which records no currency analytics event; that is
        // why Reasons() lists only what a test's own spending and granting caused.
        Wallet::UpdateValueFromServer(currency, amount);
    }
    std::vector<std::string> Reasons() { return SentValues(AnalyticsStrings::CurrencyVariation, "reason"); }
    // Moves on from the current test time, so calls add up: 3, 1 and 1 end at kNow + 5. However
    // many seconds are passed, the engine gets a single tick of one second.
    static void Advance(int64_t seconds) {
        engine::Clock::SetNowForTests((engine::Clock::UtcNowSeconds() + seconds) * 1000);
        engine::Engine::Tick(1.0f);
    }

    ModalManager* modals = nullptr;
    std::unique_ptr<HomeScreen> home;
    StoreMenu* store = nullptr;
};

// ---- Building the rows ----

TEST_F(StoreMenuTest, EachSlotKindFillsItsRowAndUnsupportedKindsAreLogged) {
    // Ten slots give seven views. The daily currency and the type 1 reward have no row and log one
    // error each, and the slot without a reward is passed over silently.
    SetStore({{Item(Reward(3, 12, 5)), Item(CurrencyReward(protos::AQUATIC_CURRENCY, 40)), Item(Reward(2, 7, 10))},
              {Vault(), Item(CurrencyReward(protos::GEM_CURRENCY, 100)), Item(CurrencyReward(protos::GOLD_CURRENCY, 1000)),
               Item(CurrencyReward(protos::ENERGY_CURRENCY, 20)), Item(CurrencyReward(protos::DAILY_CURRENCY, 5)),
               Item(Reward(1, 1, 50)), Item(std::nullopt)}});
    // Set before Initialize because the owned label is written during the build; a balance above
    // zero also hides the "none owned" background.
    SetBalance(protos::AQUATIC_CURRENCY, 7);
    LogCapture log;
    store->Initialize(false);

    EXPECT_EQ(store->storeItems.size(), 7u);
    EXPECT_EQ(Views(store->GearContainer), 2);  // the material and the trait currency
    EXPECT_EQ(Views(store->ShardsContainer), 1);
    EXPECT_EQ(Views(store->GachaContainer), 1);
    EXPECT_EQ(Views(store->GemsContainer), 1);
    EXPECT_EQ(Views(store->GoldContainer), 1);
    EXPECT_EQ(Views(store->EnergyContainer), 1);
    for (const StoreMenu::StoreRow* row : Rows()) EXPECT_TRUE(row->Row->activeSelf());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Store item for DailyCurrency is not setup",
                                                      "Store item for Player is not setup"}));

    auto* trait = ViewAt<GearStoreSlotUI>(1);
    ASSERT_NE(trait, nullptr);
    EXPECT_EQ(trait->NameText->Key(), "Aquatic Currency");
    EXPECT_EQ(trait->OwnedText->Key(), "Owned: 7");
    EXPECT_FALSE(trait->NoneOwnedBackground->activeSelf());
    const auto* vault = ViewAt<GachaSlotUI>(3);
    ASSERT_NE(vault, nullptr);
    // These are positions in the server's reply, which a purchase request sends back. They differ
    // from the place in storeItems: this vault is view 3 but slot 0 of section 1.
    EXPECT_EQ(vault->StoreSlotData.SectionIndex, 1);
    EXPECT_EQ(vault->StoreSlotData.SlotIndex, 0);
}

TEST_F(StoreMenuTest, OnlyRowsWithSlotsShowAndTheOffersRowAlwaysDoes) {
    SetStore({{Item(CurrencyReward(protos::GOLD_CURRENCY, 1000))}});
    store->Initialize(false);
    for (const StoreMenu::StoreRow* row : Rows()) {
        // No offer card exists here, yet the offers row is expected to show beside the gold row,
        // while the five others are hidden.
        const bool shown = row == &store->GoldContainer || row == &store->SpecialOffersContainer;
        EXPECT_EQ(row->Row->activeSelf(), shown);
    }
    EXPECT_TRUE(store->NoMoreOffersNotice->activeSelf());
    EXPECT_EQ(store->OfferScrollViewRect->sizeDelta().y, StoreMenu::NoOffersHeight);
    EXPECT_EQ(store->OfferScrollViewRect->sizeDelta().x, 900.0f);

    // A rebuild replaces the views rather than adding to them.
    store->Initialize(true);
    // Counting children after a frame keeps out old views whose destruction is put off until the
    // frame ends.
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(store->storeItems.size(), 1u);
    EXPECT_EQ(Views(store->GoldContainer), 1);
}

TEST_F(StoreMenuTest, AnUnsuccessfulStoreKeepsWhatTheScreenShowed) {
    SetStore({{Item(CurrencyReward(protos::GOLD_CURRENCY, 1000))}});
    store->Initialize(false);
    // Flips the flag on the reply already in use. The one gold view must survive, so Initialize
    // has to check success before it clears anything.
    App::StoreResponse->set_success(false);
    LogCapture log;
    store->Initialize(false);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Store failed to load successfully"});
    EXPECT_EQ(store->storeItems.size(), 1u);
}

TEST_F(StoreMenuTest, TheOffersRowIsTallWhileACardIsLeftAndTheNoticeReturnsAFrameAfterTheLast) {
    SetStore({});
    store->Initialize(false);
    // The card is placed by hand in both places the menu looks after: under the row's Content and
    // in storeItems.
    Object* card = engine::Instantiate(*store->SpecialOfferTemplate->gameObject(),
                                       store->SpecialOffersContainer.Content.Get());
    auto* offer = card->GetComponent<SpecialOfferSlotUI>();
    store->storeItems.emplace_back(offer);
    // Called directly, it works out the layout at once: a card is left, so the notice is hidden
    // and the view takes its tall height.
    store->WaitAfterRemovingOffer();
    EXPECT_FALSE(store->NoMoreOffersNotice->activeSelf());
    EXPECT_EQ(store->OfferScrollViewRect->sizeDelta().y, StoreMenu::OffersHeight);

    // The card leaves storeItems immediately, but the notice and the height follow on the next
    // frame. The zero-length tick supplies that frame without moving time.
    store->RemoveOfferFromStore(offer);
    EXPECT_TRUE(store->storeItems.empty());
    EXPECT_FALSE(store->NoMoreOffersNotice->activeSelf()) << "not before the next frame";
    engine::Engine::Tick(0.0f);
    EXPECT_TRUE(store->NoMoreOffersNotice->activeSelf());
    EXPECT_EQ(store->OfferScrollViewRect->sizeDelta().y, StoreMenu::NoOffersHeight);
}

// ---- Slot rules ----

struct SlotCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    std::optional<int64_t> cost;  // gold; none: free
    // 0 means unlimited; the balance then has no say in whether the button works.
    int32_t maxPurchases;
    int32_t purchased;
    int64_t gold;
    bool interactable;
};

// Each table entry runs as a separate test with its own SetUp, so balances and purchase counts
// start afresh.
class StoreSlotRules : public StoreMenuTest, public ::testing::WithParamInterface<SlotCase> {};

// The button is on when purchases are unlimited, or when some are left and the wallet covers the
// cost. With a cost of 100 and 2 of 3 bought, 100 gold turns it on and 99 turns it off; with no
// limit, 20 gold is enough to leave it on.
TEST_P(StoreSlotRules, TheBuyButtonFollowsPurchasesLeftAndTheBalance) {
    const SlotCase c = GetParam();
    std::optional<protos::ProtoReward> cost;
    if (c.cost) cost = CurrencyReward(protos::GOLD_CURRENCY, *c.cost);
    SetStore({{Item(CurrencyReward(protos::GEM_CURRENCY, 10), cost, c.maxPurchases, c.purchased)}});
    SetBalance(protos::GOLD_CURRENCY, c.gold);
    store->Initialize(false);
    const auto* view = ViewAt<CurrencyStoreSlotUI>(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->BuyButton->Interactable, c.interactable);
    // The icon stands before the amount on a slot, whereas the refresh cost label puts it after
    // the amount.
    EXPECT_EQ(view->PriceText->Key(),
              c.cost ? Consts::GetInlineIcon(protos::GOLD_CURRENCY) + std::to_string(*c.cost) : "Free");
}

// Each limit is tested on both sides: 100 and 99 gold, 2 and 3 purchases out of 3. The sold-out
// entry has 1000 gold, so only the purchase limit can switch its button off.
INSTANTIATE_TEST_SUITE_P(Table, StoreSlotRules, ::testing::Values(
    SlotCase{"UnlimitedEvenWhenTheWalletCannotPay", 100, 0, 9, 20, true},
    SlotCase{"LimitedWithPurchasesLeftAndTheGold", 100, 3, 2, 100, true},
    SlotCase{"LimitedWithPurchasesLeftShortOfGold", 100, 3, 2, 99, false},
    SlotCase{"SoldOut", 100, 3, 3, 1000, false},
    SlotCase{"FreeWithPurchasesLeft", std::nullopt, 1, 0, 0, true},
    SlotCase{"FreeSoldOut", std::nullopt, 1, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreMenuTest, ARealMoneySlotShowsTheCataloguePriceOrLogsWhatIsMissing) {
    // The three slots differ only in their SKU, so the price label and the two errors can be
    // traced to the SKU alone.
    protos::ProtoSlotData priced = Item(CurrencyReward(protos::GEM_CURRENCY, 500));
    priced.set_cost_type(protos::IAP);
    priced.set_sku(kSku);
    protos::ProtoSlotData unknown = priced;
    unknown.set_sku(kSku + "_missing");
    protos::ProtoSlotData blank = priced;
    // Spaces alone count as having no SKU, so this slot gets its own message instead of a failed
    // catalogue lookup.
    blank.set_sku("  ");
    SetStore({{priced, unknown, blank}});
    // Must be in the catalogue before Initialize, which fills in the price. The label shows the
    // product's ready-made price text.
    IAPManager::Products.emplace(kSku, Orvane::Platform::Purchases::Product(kSku, "Gems", "$1.99", 1.99f, "USD", Orvane::Platform::Purchases::ProductType{}));
    LogCapture log;
    store->Initialize(false);
    EXPECT_EQ(ViewAt<CurrencyStoreSlotUI>(0)->PriceText->Key(), "$1.99");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"IAP doesnt exist in dictionary. SKU: " + kSku + "_missing",
                                                      "Store slot data has no sku"}));
}

// ---- Vault key count ----

struct VaultCase {
    const char* name;
    // Fragments held, not keys; ten make one key.
    int64_t fragments;
    // Gems for one pull; none: the vault has no fallback cost.
    std::optional<int64_t> fallbackGems;
    int64_t gems;
    std::string price;
    bool badge;
    // Pulls the player can pay for now, counted in whole keys or, when there are none, in fallback
    // payments.
    int32_t ableToBuy;
    // Fragments left after whole keys are taken out, over the fragments a key needs.
    std::string available;
};

class StoreVaultKeys : public StoreMenuTest, public ::testing::WithParamInterface<VaultCase> {};

// The balances decide among three states: at least one key opens and shows the badge, no key but a
// fallback offers the fallback, and neither sends the player to find keys.
TEST_P(StoreVaultKeys, TheVaultCountsKeysOrFallbackPulls) {
    const VaultCase c = GetParam();
    std::optional<protos::ProtoReward> fallback;
    if (c.fallbackGems) fallback = CurrencyReward(protos::GEM_CURRENCY, *c.fallbackGems);
    SetStore({{Vault(fallback)}});
    SetBalance(protos::BASIC_GACHA_CURRENCY, c.fragments);
    SetBalance(protos::GEM_CURRENCY, c.gems);
    store->Initialize(false);
    const auto* vault = ViewAt<GachaSlotUI>(0);
    ASSERT_NE(vault, nullptr);
    EXPECT_EQ(vault->PriceText->Key(), c.price);
    EXPECT_EQ(vault->RedBadge->activeSelf(), c.badge);
    EXPECT_EQ(vault->AmountAbleToBuy, c.ableToBuy);
    EXPECT_EQ(vault->AvailableText->Key(), c.available);
}

// 25 fragments give 25 / 10 = 2 keys with 5 over. 7 fragments give no key, but 120 gems at 50 a
// pull buy 2. Without a fallback those same 120 gems buy nothing, so the count is 0.
INSTANTIATE_TEST_SUITE_P(Table, StoreVaultKeys, ::testing::Values(
    VaultCase{"WholeKeysOpen", 25, std::nullopt, 0, "Open", true, 2, "5/10"},
    VaultCase{"ShortOfAKeyPaysWithTheFallback", 7, 50, 120, "Get", false, 2, "7/10"},
    VaultCase{"ShortOfAKeyWithoutAFallbackFinds", 7, std::nullopt, 120, "Find", false, 0, "7/10"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The countdown ----

TEST_F(StoreMenuTest, TheCountdownFetchesTheStoreOnceAtTheResetAndTheReplyRebuilds) {
    // The reset lies two seconds ahead. The first tick leaves the clock alone, so the label reads
    // 2 seconds and nothing is sent.
    SetStore({{Item(CurrencyReward(protos::GOLD_CURRENCY, 1000))}}).mutable_sections(0)->set_reset_time(kNow + 2);
    store->Initialize(false);
    engine::Engine::Tick(1.0f);
    EXPECT_EQ(store->RefreshInText->Key(), StaticUtils::SecondsToTwoHighest(2));
    EXPECT_TRUE(server->sent.empty());

    // The clock is now one second past the reset. The label must stop at 0 and not show a negative
    // time, and this tick sends the fetch.
    Advance(3);
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.store.getStore"});
    EXPECT_EQ(server->sent[0].As<protos::ProtoGetStoreRequest>().location(), protos::Main);
    EXPECT_EQ(store->RefreshInText->Key(), StaticUtils::SecondsToTwoHighest(0));
    Advance(1);
    Advance(1);
    EXPECT_EQ(server->sent.size(), 1u) << "nothing more while the fetch is out";

    protos::ProtoGetStoreResponse reply;
    reply.set_success(true);
    auto* section = reply.mutable_storedata()->add_sections();
    *section->add_slots() = Item(CurrencyReward(protos::GEM_CURRENCY, 10));
    *section->add_slots() = Item(CurrencyReward(protos::GEM_CURRENCY, 20));
    // The new reset must lie ahead of the advanced clock, or the rebuilt countdown would be due
    // again at once.
    section->set_reset_time(kNow + 86400);
    LogCapture log;
    // Answers the first request sent. The reply clears the refreshing flag, takes over the new
    // reset time and rebuilds the rows from gold to gems.
    server->Reply(0, reply);
    EXPECT_FALSE(store->bRefreshingStore);
    EXPECT_EQ(store->StoreResetTimeUnix, kNow + 86400);
    EXPECT_EQ(Views(store->GemsContainer), 2);
    ASSERT_FALSE(log.Infos().empty());
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the JSON text open.
    EXPECT_EQ(log.Infos()[0].rfind("GetStore Response: {", 0), 0u);
}

TEST_F(StoreMenuTest, AFailedFetchLeavesTheCountdownStillUntilAReopen) {
    // One section without slots is enough, since the reset time belongs to the section. It equals
    // the current time, so the first tick already fetches.
    SetStore({{}}).mutable_sections(0)->set_reset_time(kNow);
    store->Initialize(false);
    engine::Engine::Tick(1.0f);
    ASSERT_EQ(server->sent.size(), 1u);
    LogCapture log;
    server->Fail(0, "timeout");
    EXPECT_EQ(log.Errors().back(), "GetStore Error: timeout");
    // The reset is still overdue, yet no second request goes out: a failure does not retry by
    // itself. ReOpen starts the countdown again, and the next tick fetches.
    Advance(5);
    EXPECT_EQ(server->sent.size(), 1u);
    store->ReOpen();
    Advance(1);
    EXPECT_EQ(server->sent.size(), 2u);
}

// ---- The paid refresh ----

class StoreRefresh : public StoreMenuTest {
protected:
    // Ends by pressing refresh, so every test in this group starts with the confirmation open, 100
    // gems in the wallet and a cost of 30.
    void SetUp() override {
        StoreMenuTest::SetUp();
        auto& data = SetStore({{Item(CurrencyReward(protos::GOLD_CURRENCY, 1000))}});
        data.set_can_user_refresh(true);
        *data.mutable_next_refresh_cost() = CurrencyReward(protos::GEM_CURRENCY, 30);
        SetBalance(protos::GEM_CURRENCY, 100);
        store->Initialize(false);
        store->OnRefreshStore();
    }
    // Plays the player's yes and checks that the refresh is the only request so far. A failed
    // ASSERT leaves just this helper, and the calling test carries on.
    void Confirm() {
        ASSERT_EQ(modals->GenericConfirms().size(), 1u);
        modals->GenericConfirms()[0].confirmCallback();
        ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.store.refreshStore"});
    }
};

TEST_F(StoreRefresh, AsksWithTheCostThenSendsTheRefresh) {
    EXPECT_TRUE(store->RefreshButton->gameObject()->activeSelf());
    EXPECT_TRUE(store->RefreshButton->Interactable);
    // The label reads amount then icon, while the confirm button below reads icon then amount.
    EXPECT_EQ(store->RefreshCostText->Key(), "30" + Consts::GetInlineIcon(protos::GEM_CURRENCY));
    ASSERT_EQ(modals->GenericConfirms().size(), 1u);
    const auto& ask = modals->GenericConfirms()[0];
    EXPECT_EQ(ask.title, "Refresh Store?");
    EXPECT_EQ(ask.message, "Are you sure you want to refresh the store?");
    EXPECT_EQ(ask.confirmButtonString, "Buy\n" + Consts::GetInlineIcon(protos::GEM_CURRENCY) + "30");
    EXPECT_EQ(ask.cancelButtonString, "Cancel");
    EXPECT_TRUE(server->sent.empty()) << "nothing before the player confirms";
    Confirm();
    EXPECT_EQ(server->sent[0].As<protos::ProtoRefreshStoreRequest>().location(), protos::Main);
    EXPECT_EQ(modals->Spawned().back(), "SpawnStorePurchasingModal");
}

TEST_F(StoreRefresh, ARefusedRefreshSpendsNothing) {
    Confirm();
    protos::ProtoRefreshStoreResponse reply;
    reply.set_success(false);
    LogCapture log;
    server->Reply(0, reply);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Failed to refresh store"});
    // The cost is taken when a successful reply arrives, not on confirming, so a refusal has
    // nothing to give back and no wallet request follows.
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 100);
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(Views(store->GoldContainer), 1);
}

TEST_F(StoreRefresh, ARefreshSpendsItsCostAndShowsTheNewStore) {
    Confirm();
    protos::ProtoRefreshStoreResponse reply;
    reply.set_success(true);
    *reply.mutable_storedata()->add_sections()->add_slots() = Item(CurrencyReward(protos::ENERGY_CURRENCY, 20));
    server->Reply(0, reply);
    // 100 - 30 = 70. The spend is a request of its own, sent after the refresh has succeeded.
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 70);
    EXPECT_EQ(Reasons(), std::vector<std::string>{"Store Refresh"});
    EXPECT_EQ(server->Routes(),
              (std::vector<std::string>{"metagame.store.refreshStore", "metagame.wallet.spendCurrencies"}));
    // The refresh reply is a different message type, so its store data ends up in a store response
    // marked successful; Initialize would turn down one that is not.
    EXPECT_TRUE(App::StoreResponse->success());
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(Views(store->GoldContainer), 0);
    EXPECT_EQ(Views(store->EnergyContainer), 1);
    EXPECT_FALSE(store->bInternalRefresh);
}

TEST_F(StoreRefresh, AFailedRefreshChangesNothingAndDoesNotReset) {
    Confirm();
    LogCapture log;
    server->Fail(0, "timeout");
    EXPECT_EQ(log.Errors().back(), "RefreshStore Error: timeout");
    // A refused slot purchase logs a game reset as a warning, but a refresh that fails in
    // transport has charged nothing and logs only its error.
    EXPECT_TRUE(log.Warnings().empty()) << "no reset";
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 100);
    EXPECT_EQ(server->sent.size(), 1u);
}

// ---- Buying a slot ----

TEST_F(StoreMenuTest, AGoldItemIsSpentGrantedCountedAndReported) {
    // The first slot is filler: it puts the bought item at index 1, so a request that left the
    // slot index at its default of 0 would be noticed.
    SetStore({{Item(CurrencyReward(protos::GEM_CURRENCY, 1)), Item(CurrencyReward(protos::GEM_CURRENCY, 30),
                                                              CurrencyReward(protos::GOLD_CURRENCY, 100), 3)}});
    SetBalance(protos::GOLD_CURRENCY, 250);
    store->Initialize(false);
    auto* view = ViewAt<CurrencyStoreSlotUI>(1);
    ASSERT_NE(view, nullptr);

    view->OnPurchaseClicked();
    ASSERT_EQ(modals->StoreItemPopups().size(), 1u) << "a currency purchase is confirmed in the item popup";
    EXPECT_TRUE(server->sent.empty());
    // Spending, granting, counting and the reward modal all happen at once, before the server has
    // answered: 250 - 100 = 150 gold, and 30 gems.
    modals->StoreItemPopups()[0].onBuy();

    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 150);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 30);
    EXPECT_EQ(Reasons(), (std::vector<std::string>{"Purchase from store", "Store/Offer Purchase"}));
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].title, "Reward");
    EXPECT_EQ(StoredSlot(0, 1).purchase_count(), 1);
    // The reward is known in advance, so no waiting modal is shown, unlike a vault pull.
    EXPECT_EQ(std::count(modals->Spawned().begin(), modals->Spawned().end(), "SpawnStorePurchasingModal"), 0);
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.store.purchaseSlot"});
    const auto request = server->sent[0].As<protos::ProtoPurchaseSlotRequest>();
    EXPECT_EQ(request.location(), protos::Main);
    EXPECT_EQ(request.section_index(), 0);
    EXPECT_EQ(request.slot_index(), 1);
    EXPECT_FALSE(request.use_fallback_cost());
    EXPECT_EQ(request.num_purchases(), 1);
    EXPECT_FALSE(request.is_ad_purchase());
    // Default values are left out of the serialized bytes, so setting only the slot index and the
    // count must match exactly. Any further field set in the request would break the equality.
    protos::ProtoPurchaseSlotRequest expected;
    expected.set_slot_index(1);
    expected.set_num_purchases(1);
    EXPECT_EQ(server->sent[0].Bytes(), expected.SerializeAsString()) << "the deprecated cost is never set";
    // One of 3 purchases is used and 150 gold still covers the cost of 100.
    EXPECT_EQ(view->BuyButton->Interactable, true) << "the views were refreshed with 150 gold";

    protos::ProtoPurchaseSlotResponse accepted;
    accepted.set_success(true);
    LogCapture log;
    server->Reply(0, accepted);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"PurchaseSlot Response: " + protos::ToIndentedJsonText(accepted)});
}

TEST_F(StoreMenuTest, AShortBalanceWithoutAFallbackKeepsTheCostAndLetsTheServerRefuse) {
    SetStore({{Item(CurrencyReward(protos::GEM_CURRENCY, 30), CurrencyReward(protos::GOLD_CURRENCY, 100))}});
    SetBalance(protos::GOLD_CURRENCY, 50);
    store->Initialize(false);
    // Goes past the button and popup. The wallet holds 50 of the 100 gold needed and stays
    // untouched, but the request is sent all the same.
    store->OnPurchaseSlot(ViewAt<CurrencyStoreSlotUI>(0)->StoreSlotData, 1, false);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 50) << "the wallet refuses the spend";
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.store.purchaseSlot"});
    EXPECT_FALSE(server->sent[0].As<protos::ProtoPurchaseSlotRequest>().use_fallback_cost());

    // A default reply has success false, so this is a refusal; it logs the error and the reset.
    protos::ProtoPurchaseSlotResponse refused;
    LogCapture log;
    server->Reply(0, refused);
    EXPECT_EQ(log.Errors().front(), "Purchase failed");
    EXPECT_EQ(log.Warnings().front(), "**** RESET GAME ****");
}

TEST_F(StoreMenuTest, AVaultPullShortOfKeysPaysTheFallbackForEveryPullAndPresentsTheReply) {
    SetStore({{Vault(CurrencyReward(protos::GEM_CURRENCY, 50))}});
    SetBalance(protos::BASIC_GACHA_CURRENCY, 7);
    SetBalance(protos::GEM_CURRENCY, 600);
    store->Initialize(false);
    store->OnPurchaseSlot(ViewAt<GachaSlotUI>(0)->StoreSlotData, 10, false);
    // 7 fragments make no key, so all 10 pulls use the fallback: 10 x 50 = 500 gems, leaving 100
    // of 600. The fragments are not touched.
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 100);
    EXPECT_EQ(Wallet::Currency(protos::BASIC_GACHA_CURRENCY), 7);
    // What a pull yields is known only from the reply, so a waiting modal is shown until then.
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnStorePurchasingModal"});
    ASSERT_EQ(server->sent.size(), 1u);
    const auto request = server->sent[0].As<protos::ProtoPurchaseSlotRequest>();
    EXPECT_TRUE(request.use_fallback_cost());
    EXPECT_EQ(request.num_purchases(), 10);
    EXPECT_EQ(StoredSlot(0, 0).purchase_count(), 0) << "nothing granted before the reply";

    protos::ProtoPurchaseSlotResponse reply;
    reply.set_success(true);
    *reply.add_rewards() = CurrencyReward(protos::GOLD_CURRENCY, 400);
    server->Reply(0, reply);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 400);
    EXPECT_TRUE(modals->RewardModals().empty()) << "the vault presents the rewards itself";
    // Counts the purchase once, although it covered 10 pulls.
    EXPECT_EQ(StoredSlot(0, 0).purchase_count(), 1);
}

TEST_F(StoreMenuTest, ARealMoneySlotGoesThroughThePlatformAndSendsNoPurchaseSlot) {
    // The test keeps its own pointer to the fake so it can read the recorded buys and later
    // complete the purchase.
    auto purchases = std::make_shared<FakePurchases>();
    GameInitializer::Purchases = purchases;
    GameInitializer::Adjust = std::make_shared<RecordingAdjustService>();
    GameInitializer::Singular = std::make_shared<RecordingSingularService>();
    IAPManager::SetInitialized(true);
    App::Menu.IAPManager = std::make_shared<IAPManager>();
    // The slot also carries a gold cost the wallet could pay. The gold staying at 10 shows that
    // the IAP cost type decides how it is bought.
    protos::ProtoSlotData slot = Item(CurrencyReward(protos::GEM_CURRENCY, 500), CurrencyReward(protos::GOLD_CURRENCY, 1));
    slot.set_cost_type(protos::IAP);
    slot.set_sku(kSku);
    SetStore({{slot}});
    SetBalance(protos::GOLD_CURRENCY, 10);
    store->Initialize(false);

    ViewAt<CurrencyStoreSlotUI>(0)->OnPurchaseClicked();
    EXPECT_TRUE(modals->StoreItemPopups().empty());
    ASSERT_EQ(purchases->buys.size(), 1u);
    EXPECT_EQ(purchases->buys[0].Sku(), kSku);
    EXPECT_EQ(purchases->buys[0].PurchaseLocation(), "store");
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 10);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 0);

    // Only the platform's success grants the gems and raises the count; until then the wallet
    // stays as it was.
    ASSERT_TRUE(purchases->Succeed());
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 500);
    EXPECT_EQ(StoredSlot(0, 0).purchase_count(), 1);
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    // Counts one route instead of comparing the whole list, so the test leaves open which other
    // requests this purchase sends.
    const auto routes = server->Routes();
    EXPECT_EQ(std::count(routes.begin(), routes.end(), "metagame.store.purchaseSlot"), 0);
}

TEST_F(StoreMenuTest, AnAdsOnlySlotDoesNothing) {
    // The slot has no cost and no purchase limit, so it is the cost type alone that keeps the
    // click from opening a popup, sending a request or granting gems.
    protos::ProtoSlotData slot = Item(CurrencyReward(protos::GEM_CURRENCY, 5));
    slot.set_cost_type(protos::OnlyAds);
    SetStore({{slot}});
    store->Initialize(false);
    ViewAt<CurrencyStoreSlotUI>(0)->OnPurchaseClicked();
    EXPECT_TRUE(server->sent.empty());
    EXPECT_TRUE(modals->StoreItemPopups().empty());
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 0);
}

}  // namespace
