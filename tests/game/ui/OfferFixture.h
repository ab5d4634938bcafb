/*
 * Builds the shared scene and helpers for tests that show or buy offers. `SetUp` creates the
 * managers and an `OfferConfig` that the fixture and `App` both point to. A test then makes
 * records with `Offer`, hands them over with `GiveOffers`, and reads the outcome back through
 * `Local`, `Card` and `Routes`. Store cards need `WireStore` first, as it supplies the row and the
 * template, and real-money purchases need `RealMoney`. Much of this state is global, so `TearDown`
 * clears it before the base fixture goes down.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/IAPManager.h"
#include "game/meta/OfferManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/OfferConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/OfferLayout.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/StoreMenu.h"
#include "game/ui/StoreOfferCard.h"
#include "game/ui/WaitFramesHelper.h"
#include "protobuf/offer.pb.h"
#include "protobuf/store.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/FakePurchases.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/ModalOverlay.h"
#include "tests/support/RecordingAttribution.h"

// The main menu as the offers meet it: a modal manager, frame waits, the home screen with its
// store screen, the offer manager, one offer palette, a player at UTC whose tutorial is done, and
// 2024-03-01T12:00:00Z, so a daily offer has twelve hours left.
class OfferFixture : public MetaFixture {
protected:
    // In Unix seconds. The clock takes milliseconds, hence the factor of 1000 wherever it is set.
    static constexpr int64_t kNow = 1709294400;
    // kNow + kDay is 1709337600, the next midnight in UTC, so `Advance(kDay)` lands exactly on the
    // daily reset.
    static constexpr int64_t kDay = 12 * 3600;  // left of a daily offer at kNow

    // The base fixture goes first because the code below writes into
    // `SessionData::ServerPlayerData` without creating it. The clock is pinned before any manager
    // exists, so none of them starts on the real time.
    void SetUp() override {
        MetaFixture::SetUp();
        engine::Clock::SetNowForTests(kNow * 1000);
        ModalManager::ResetForTests();
        WaitFramesHelper::ResetForTests();
        engine::Object* holder = engine::Object::Create("Modals");
        // The holder stays inactive until the parent and the overlay are assigned, so the manager
        // becomes active with both in place.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = engine::Object::Create("Modal parent")->transform();
        modals->ModalOverlayBackground = MakeModalOverlay();
        holder->SetActive(true);
        engine::Object::Create("Waits")->AddComponent<WaitFramesHelper>();
        home = std::make_unique<HomeScreen>();
        // With no offset the player's day ends at midnight UTC, which is what makes kDay the time
        // left.
        SessionData::ServerPlayerData->set_timezone_offset(0);
        PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::TutorialCompleted));

        engine::Object* screen = engine::Object::Create("Store");
        store = screen->AddComponent<StoreMenu>();
        // The home screen must already exist here, since its menu is given the store created just
        // above.
        home->menu->StoreMenu = store;
        offers = engine::Object::Create("Offers")->AddComponent<OfferManager>();

        config = std::make_shared<OfferConfig>();
        // The six colours all differ and each text has its own material, so a layout that applies
        // one entry to the wrong part can be told apart in a test.
        StoreOfferColors palette;
        palette.BorderColor = {1, 0, 0, 1};
        palette.BorderCornerColor = {0, 1, 0, 1};
        palette.InnerCornerColor = {0, 0, 1, 1};
        palette.InfoTextColor = {1, 1, 0, 1};
        palette.TitleTextColor = {0, 1, 1, 1};
        palette.DescriptionTextColor = {1, 0, 1, 1};
        palette.TitleMaterial = std::make_shared<engine::Material>("UI/Text", "Title");
        palette.RewardTextMaterial = std::make_shared<engine::Material>("UI/Text", "Reward");
        palette.DescriptionTextMaterial = std::make_shared<engine::Material>("UI/Text", "Description");
        config->Colors.push_back(palette);
        // `App` gets the same object that `config` points to, so the records `GiveOffers` adds
        // later are visible through both.
        App::OfferConfig = config;
    }
    // Clears the globals that `SetUp`, `RealMoney` and derived fixtures fill, so nothing reaches
    // the next test. Resetting a pointer that was never set does nothing, so tests without
    // purchases need no special case. The home screen goes before the base fixture is torn down.
    void TearDown() override {
        App::OfferConfig.reset();
        App::Menu.IAPManager.reset();
        App::Menu.MenuOfferHandler.Reset();
        GameInitializer::Purchases.reset();
        GameInitializer::Adjust.reset();
        GameInitializer::Singular.reset();
        IAPManager::ResetForTests();
        ModalManager::ResetForTests();
        WaitFramesHelper::ResetForTests();
        home.reset();
        MetaFixture::TearDown();
    }

    // A daily offer available now, for currency at no cost, with `rewards` gem rewards of 10,
    // 20, 30 ... gems; adjust the record before `GiveOffers`.
    static protos::ProtoOffer Offer(int64_t id, int rewards = 1,
                                    protos::ProtoOfferLocation location = protos::Store) {
        // The cost and the purchase limit stay at their protobuf defaults, so the record reads as
        // costing 0 until a test sets `cost`. Whatever a test needs beyond that is set on the
        // returned copy.
        protos::ProtoOffer offer;
        offer.set_offer_id(id);
        offer.set_offer_name("Pack " + std::to_string(id));
        offer.set_unlock_location(location);
        offer.set_start_time_type(protos::Immediately);
        offer.set_duration_type(protos::ResetsDaily);
        for (int i = 0; i < rewards; ++i) {
            auto* reward = offer.add_rewards();
            // The quantities grow by 10, which makes the sum tell how many rewards were granted:
            // two rewards give 10 + 20 = 30 gems, three give 60.
            reward->set_reward_type(0);
            reward->set_reward_sub_type(protos::GEM_CURRENCY);
            reward->set_quantity(10 * (i + 1));
        }
        return offer;
    }
    // Hands the offers to the offer manager, each with a local record that has a purchase limit,
    // so the store builds a card for it.
    void GiveOffers(const std::vector<protos::ProtoOffer>& list) {
        // Each call replaces the local records instead of adding to them, so a test passes its
        // whole list at once.
        config->AllOffers.clear();
        auto snapshot = std::make_shared<protos::ProtosOffers>();
        for (const auto& offer : list) {
            *snapshot->add_offers() = offer;
            // The local record is matched to the server record by id. Its limit of 1 is separate
            // from `purchases_available` in the protobuf record, which a test sets itself when it
            // needs one.
            auto info = std::make_shared<OfferInfo>();
            info->OfferId = offer.offer_id();
            info->PurchasesAvailable = 1;
            info->OfferTexture = std::make_shared<engine::Texture>("Picture", 640, 320);
            config->AllOffers.push_back(info);
        }
        // Runs last, once there is a local record for each offer in the snapshot. The snapshot
        // holds copies, so changing the caller's offer afterwards has no effect; change the record
        // through `Local` instead.
        offers->SetupOffers(snapshot);
    }
    OfferManager::OfferPtr Local(int64_t id) const { return offers->Find(id); }

    // The offer layout's parts as the designer wires them, with four reward views.
    static void WireLayout(OfferLayout& layout, engine::Transform* root) {
        // Each image gets an object of its own under `root`, so a test can check or hide one
        // without touching the others.
        auto image = [root](const char* name) {
            return engine::Object::Create(name, root)->AddComponent<engine::Image>();
        };
        layout.Border = image("Border");
        layout.OuterTopLeftBorderCorner = image("Outer top left");
        layout.OuterBottomBorderCorner = image("Outer bottom");
        layout.InnerTopLeftCorner = image("Inner top left");
        layout.InnerBottomCorner = image("Inner bottom");
        layout.InfoBackground = image("Info background");
        layout.InfoShadow = image("Info shadow");
        layout.BackgroundColorImage = image("Background colour");
        layout.BackgroundImage = image("Picture");
        // The picture is the one image given a `RectTransform` here, next to its image component.
        layout.BackgroundImage->gameObject()->AddComponent<engine::RectTransform>();
        layout.ExpiresInText = MakeLocalizedLabel("Expires in", root);
        layout.TitleText = engine::Object::Create("Title", root)->AddComponent<engine::Text>();
        layout.AvailableText = MakeLocalizedLabel("Available", root);
        layout.MoreRewardsText = MakeLocalizedLabel("More rewards", root);
        layout.CostText = MakeLocalizedLabel("Cost", root);
        layout.InfoContainer = engine::Object::Create("Info", root);
        layout.Button = Button("Buy", root);
        layout.MoreRewardsContainer = Button("More rewards box", root);
        layout.RedBadge = engine::Object::Create("Badge", root)->AddComponent<RedBadgeComponent>();
        // Appends to `RewardViews`, so wire a layout only once: a second call would double the
        // views. Each view has its own icon and quantity text as children.
        for (int i = 0; i < OfferLayout::MaxRewardViews; ++i) {
            engine::Object* view = engine::Object::Create("Reward view", root);
            auto* reward = view->AddComponent<RewardDataView>();
            reward->Icon = engine::Object::Create("Icon", view->transform())->AddComponent<engine::Image>();
            reward->Quantity = engine::Object::Create("Qty", view->transform())->AddComponent<engine::Text>();
            layout.RewardViews.push_back(reward);
        }
    }
    // The image sits on the same object as the button.
    static DKButton* Button(const char* name, engine::Transform* parent) {
        engine::Object* button = engine::Object::Create(name, parent);
        button->AddComponent<engine::Image>();
        return button->AddComponent<DKButton>();
    }
    // A store card template wired as the designer does.
    static SpecialOfferSlotUI* CardTemplate() {
        engine::Object* root = engine::Object::CreateTemplate("Offer card");
        auto* card = root->AddComponent<SpecialOfferSlotUI>();
        WireLayout(*card, root->transform());
        return card;
    }
    // The store screen with its offers row and a card template.
    void WireStore() {
        store->SpecialOffersContainer.Row = engine::Object::Create("Offers row", store->transform());
        store->SpecialOffersContainer.Content =
            engine::Object::Create("Offers", store->SpecialOffersContainer.Row->transform())->transform();
        store->SpecialOfferTemplate = CardTemplate();
        auto reply = std::make_shared<protos::ProtoGetStoreResponse>();
        reply->set_success(true);
        App::StoreResponse = reply;
    }
    // Counts only offer cards and skips the other store items, as `seen` goes up only when the
    // cast succeeds. With the items [other, A, B], `Card(1)` passes A at 0 and returns B at 1.
    // Gives null when there are too few cards.
    SpecialOfferSlotUI* Card(size_t index) const {
        size_t seen = 0;
        for (const auto& item : store->storeItems)
            if (auto* card = dynamic_cast<SpecialOfferSlotUI*>(item.Get()); card && seen++ == index) return card;
        return nullptr;
    }

    // Real-money purchases through a stand-in platform store that knows `sku` at `price`.
    std::shared_ptr<FakePurchases> RealMoney(const std::string& sku, const std::string& price) {
        // The fake is shared with `GameInitializer`, so the caller can settle a purchase through
        // the returned pointer with `Succeed` or `Fail`.
        auto purchases = std::make_shared<FakePurchases>();
        GameInitializer::Purchases = purchases;
        GameInitializer::Adjust = std::make_shared<RecordingAdjustService>();
        GameInitializer::Singular = std::make_shared<RecordingSingularService>();
        IAPManager::SetInitialized(true);
        // Replaces a product already listed under this sku. `price` fills only the text argument;
        // the number beside it stays 1.99 whatever the text says.
        IAPManager::Products.insert_or_assign(
            sku, Orvane::Platform::Purchases::Product(sku, "Offer", price, 1.99f, "USD",
                                                      Orvane::Platform::Purchases::ProductType{}));
        App::Menu.IAPManager = std::make_shared<IAPManager>();
        return purchases;
    }
    // Returns one entry per matching request, so the size is the number of times the route was
    // called and an empty list means never.
    std::vector<std::string> Routes(const std::string& route) const {
        std::vector<std::string> found;
        for (const auto& r : server->Routes())
            if (r == route) found.push_back(r);
        return found;
    }
    // Moves the clock before ticking, so the one frame that follows already sees the new time. The
    // frame length is 1 second however far the clock jumps.
    static void Advance(int64_t seconds) {
        engine::Clock::SetNowForTests((engine::Clock::UtcNowSeconds() + seconds) * 1000);
        engine::Engine::Tick(1.0f);
    }

    // The raw pointers refer to components on engine objects and are not deleted by the fixture;
    // only `home` is owned outright.
    ModalManager* modals = nullptr;
    std::unique_ptr<HomeScreen> home;
    StoreMenu* store = nullptr;
    OfferManager* offers = nullptr;
    std::shared_ptr<OfferConfig> config;
};
