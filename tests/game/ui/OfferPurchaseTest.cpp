/*
 * Tests what a tap on a store card does, from the confirmation to the wallet, the purchase count,
 * the reward modal and the request to the server. Gem purchases take effect locally as soon as
 * they are confirmed, and the server's answer comes later through `Reply` or `Fail`; a refusal or
 * failure resets the game. Real-money purchases skip the confirmation and grant their rewards once
 * the platform store reports success. `SoftOffer` prepares the usual gem case, and `LastOn` and
 * `IndexOf` find the request it sent.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/mission/Consts.h"
#include "game/ui/MenuOffer.h"
#include "game/ui/MenuOfferHandler.h"
#include "protobuf/common.pb.h"
#include "tests/game/ui/OfferFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Buying offers from the store's cards, with a main-menu offer column beside the store.
class OfferPurchaseTest : public OfferFixture {
protected:
    // The store is wired after the base setup, which creates it. The handler is also published
    // through `App::Menu`, and the base teardown clears that entry.
    void SetUp() override {
        OfferFixture::SetUp();
        WireStore();
        handler = engine::Object::Create("Menu offers")->AddComponent<MenuOfferHandler>();
        App::Menu.MenuOfferHandler = handler;
    }
    // A soft offer of `cost` gems with one purchase, its card and its menu button, with 300 gems held.
    SpecialOfferSlotUI* SoftOffer(int64_t cost) {
        auto offer = Offer(7, 2);
        offer.set_cost_currency_type(protos::GEM_CURRENCY);
        offer.set_cost(cost);
        offer.set_purchases_available(1);
        GiveOffers({offer});
        Wallet::UpdateValueFromServer(protos::GEM_CURRENCY, 300);
        store->Initialize(false);
        handler->SpawnMenuOffer(Local(7));
        return Card(0);
    }
    // Searches from the end, so it gives the latest request on the route, or null when there was
    // none. The pointer refers to the entry inside `server->sent`.
    const FakeMetagameConnection::Sent* LastOn(const std::string& route) const {
        for (auto it = server->sent.rbegin(); it != server->sent.rend(); ++it)
            if (it->route == route) return &*it;
        return nullptr;
    }
    // Gives the first request on the route, unlike `LastOn`. When there is none it returns
    // `sent.size()`, which is no valid index to reply to.
    size_t IndexOf(const std::string& route) const {
        for (size_t i = 0; i < server->sent.size(); ++i)
            if (server->sent[i].route == route) return i;
        return server->sent.size();
    }

    // Lives on its engine object; the fixture does not delete it.
    MenuOfferHandler* handler = nullptr;
};

TEST_F(OfferPurchaseTest, ASoftOfferAsksThenSpendsGrantsCountsReportsAndRefreshes) {
    SpecialOfferSlotUI* card = SoftOffer(200);
    ASSERT_NE(card, nullptr);
    // Fires the button's own event, so the wiring from button to card is tested as well.
    card->Button->InternalOnTouchUp.Invoke();

    ASSERT_EQ(modals->GenericConfirms().size(), 1u);
    const auto& confirm = modals->GenericConfirms()[0];
    EXPECT_EQ(confirm.title, "Purchase?");
    EXPECT_EQ(confirm.message, "Are you sure you want to purchase this offer pack?");
    EXPECT_EQ(confirm.confirmButtonString, std::string("Buy\n") + Consts::InlineGemIcon + "200");
    EXPECT_EQ(confirm.cancelButtonString, "Cancel");
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 300) << "nothing before the confirmation";
    EXPECT_TRUE(Routes("metagame.offers.purchaseOffer").empty());

    confirm.confirmCallback();
    // Spent 200, granted 10 + 20.
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 130);
    // The server has not answered yet, so the count, like the wallet, was changed by the client
    // itself.
    EXPECT_EQ(Local(7)->OfferProto->purchase_count(), 1);
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].title, "Reward");
    EXPECT_TRUE(modals->RewardModals()[0].claimPresentation);
    const auto* sent = LastOn("metagame.offers.purchaseOffer");
    ASSERT_NE(sent, nullptr);
    const auto request = sent->As<protos::ProtoGeneric>();
    EXPECT_EQ(request.int64_val(), 7);
    // One byte for the field tag and one for the value 7. Any other field that was set would make
    // the message longer.
    EXPECT_EQ(request.ByteSizeLong(), 2u) << "only the offer id is sent";
    EXPECT_EQ(modals->storePurchasingModalInstance.Get(), nullptr);

    // The sold-out card leaves the store and the sold-out menu button goes.
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(Card(0), nullptr);
    EXPECT_TRUE(handler->SpawnedOffers().empty());

    // A successful reply changes nothing more.
    LogCapture log;
    protos::ProtoPurchaseOfferResponse reply;
    reply.set_success(true);
    server->Reply(IndexOf("metagame.offers.purchaseOffer"), reply);
    EXPECT_TRUE(log.Errors().empty());
    // A reset would request the startup data, so an empty list shows that none took place.
    EXPECT_TRUE(Routes("metagame.core.getStartupData").empty());
}

TEST_F(OfferPurchaseTest, APurchasePopsTheNextTriggerOffer) {
    // This offer never gets a menu button, so the only one the handler can hold at the end is that
    // of the trigger offer 8.
    auto bought = Offer(7);
    bought.set_purchases_available(1);
    GiveOffers({bought, Offer(8, 1, protos::OnTrigger)});
    store->Initialize(false);
    Card(0)->OnPurchaseClicked();
    modals->GenericConfirms().back().confirmCallback();
    ASSERT_EQ(modals->SpecialOffers().size(), 1u);
    EXPECT_EQ(modals->SpecialOffers()[0], Local(8));
    EXPECT_EQ(handler->SpawnedOffers(), std::vector<OfferManager::OfferPtr>{Local(8)});
}

TEST_F(OfferPurchaseTest, AFreeOfferIsStillConfirmedAndSpendsNothing) {
    SpecialOfferSlotUI* card = SoftOffer(0);
    card->Button->InternalOnTouchUp.Invoke();
    ASSERT_EQ(modals->GenericConfirms().size(), 1u);
    modals->GenericConfirms()[0].confirmCallback();
    // 300 - 0 + 10 + 20 = 330: the cost is nothing, but the rewards are still granted.
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 330);
}

// The parameter picks the way the purchase goes wrong: true for a transport failure, false for a
// reply that refuses it.
class SoftPurchaseAnswer : public OfferPurchaseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SoftPurchaseAnswer, ARefusedOrFailedSoftPurchaseResetsTheGame) {
    const bool transportFailure = GetParam();
    SpecialOfferSlotUI* card = SoftOffer(200);
    card->Button->InternalOnTouchUp.Invoke();
    modals->GenericConfirms().back().confirmCallback();
    LogCapture log;
    // Looked up before answering, because the reset that follows sends requests of its own.
    const size_t index = IndexOf("metagame.offers.purchaseOffer");
    if (transportFailure) {
        server->Fail(index, "gone");
    } else {
        // Left empty on purpose: an unset `success` reads as false, which is the refusal.
        protos::ProtoPurchaseOfferResponse refused;
        server->Reply(index, refused);
    }
    EXPECT_TRUE(log.Contains("Error in purchasing offer. ID:7"));
    EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
    EXPECT_EQ(server->Routes().back(), "metagame.core.getStartupData");
}

INSTANTIATE_TEST_SUITE_P(Answers, SoftPurchaseAnswer, ::testing::Bool());

TEST_F(OfferPurchaseTest, ARealMoneyOfferBuysThroughTheCatalogueWithTheOfferId) {
    auto purchases = RealMoney("sku.offer", "$4.99");
    // The id does not fit in 32 bits, so cutting it short anywhere on the way to the metadata
    // would change the text checked below.
    auto offer = Offer(1234567890123, 1);
    offer.set_real_money(true);
    offer.set_offer_sku("sku.offer");
    GiveOffers({offer});
    store->Initialize(false);
    Card(0)->Button->InternalOnTouchUp.Invoke();

    EXPECT_TRUE(modals->GenericConfirms().empty()) << "no confirmation for real money";
    ASSERT_EQ(purchases->buys.size(), 1u);
    const auto& buy = purchases->buys[0];
    EXPECT_EQ(buy.Sku(), "sku.offer");
    EXPECT_EQ(buy.PurchaseLocation(), "StoreOffer");
    EXPECT_EQ(buy.CustomMetadata().at("offerID"), "1234567890123");
    EXPECT_EQ(buy.CustomMetadata().count("rewards"), 1u);
    EXPECT_EQ(modals->Spawned().back(), "SpawnStorePurchasingModal");

    ASSERT_TRUE(purchases->Succeed());
    // One reward of 10 gems on a wallet that started at 0, granted only after the store reported
    // success.
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 10);
    EXPECT_EQ(Local(1234567890123)->OfferProto->purchase_count(), 1);
    EXPECT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_TRUE(Routes("metagame.offers.purchaseOffer").empty()) << "the purchase reports itself";
}

TEST_F(OfferPurchaseTest, AFailedRealMoneyPurchaseLogsAndResets) {
    auto purchases = RealMoney("sku.offer", "$4.99");
    auto offer = Offer(7);
    offer.set_real_money(true);
    offer.set_offer_sku("sku.offer");
    GiveOffers({offer});
    store->Initialize(false);
    Card(0)->Button->InternalOnTouchUp.Invoke();
    LogCapture log;
    // The error type is just the default value; the checks below depend on the failure itself, not
    // on its kind.
    ASSERT_TRUE(purchases->Fail(Orvane::Platform::Purchases::PurchaseErrorType{}, "cancelled"));
    EXPECT_TRUE(log.Contains("IAP Failed to purchase offer. ID:7"));
    EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 0);
    EXPECT_EQ(Local(7)->OfferProto->purchase_count(), 0);
}

TEST_F(OfferPurchaseTest, AnOfferNoLongerPurchasableOpensTheErrorModalAndSpendsNothing) {
    SpecialOfferSlotUI* card = SoftOffer(200);
    // Uses up the single purchase after the card was built, so the card still stands in the store
    // and the click has to check the limit again.
    Local(7)->OfferProto->set_purchase_count(1);
    LogCapture log;
    card->OnPurchaseClicked();
    // Compares the whole list, so a second warning would fail the test too.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Offer is not purchasable 7"});
    EXPECT_EQ(modals->Spawned().back(), "SpawnGameErrorModal");
    EXPECT_TRUE(modals->GenericConfirms().empty());
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 300);
}

}  // namespace
