/*
 * Checks how one server offer ends up on screen, first as a card in the store and then as a modal.
 * Each test edits a protobuf offer, hands it over with GiveOffers and lets the store or the modal
 * spawn build the view, then reads labels, colours, active flags and button state back from it.
 * The offer must be given before the view is built, and so must the wallet balance and product
 * prices that a case depends on. Two table-driven suites cover the number of rewards and the ways
 * of paying.
 */
#include "game/ui/StoreOfferCard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mission/Consts.h"
#include "game/mission/StaticUtils.h"
#include "game/ui/OfferModal.h"
#include "tests/game/ui/OfferFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;

// A "<" of a server text as the label holds it: followed by a zero-width space.
const std::string kLt = "<\xE2\x80\x8B";

// The store with its offers row: each test builds the card of one offer through the store.
class OfferCardTest : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        WireStore();
    }
    // Gives the store this one offer and initialises it, so the card to look at is the first one.
    // A test may call it again with another offer, and should then use the newly returned pointer.
    SpecialOfferSlotUI* Build(const protos::ProtoOffer& offer) {
        GiveOffers({offer});
        store->Initialize(false);
        return Card(0);
    }
    // Returns one flag per reward view, in layout order. Comparing the result with a list of four
    // also checks that the layout has exactly four views.
    static std::vector<bool> ShownViews(const OfferLayout& layout) {
        std::vector<bool> shown;
        for (const auto& view : layout.RewardViews) shown.push_back(view->gameObject()->activeSelf());
        return shown;
    }
};

// One row of the reward table: how many rewards the offer has, which of the four views should
// show, and whether the box that counts the rest should.
struct RewardsCase {
    int rewards;
    std::vector<bool> views;
    bool moreBox;
};

class OfferCardRewards : public OfferCardTest, public ::testing::WithParamInterface<RewardsCase> {};

TEST_P(OfferCardRewards, PastFourRewardsTheLastViewGivesWayToTheMoreBox) {
    const RewardsCase c = GetParam();
    SpecialOfferSlotUI* card = Build(Offer(7, c.rewards));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(ShownViews(*card), c.views);
    EXPECT_EQ(card->MoreRewardsContainer->gameObject()->activeSelf(), c.moreBox);
    // With the box on, three views stay visible, so its number is the total less three: 6 rewards
    // read "+3" and 5 read "+2".
    if (c.moreBox) {
        EXPECT_EQ(card->MoreRewardsText->Key(), "+" + std::to_string(c.rewards - 3) + "\nmore");
    }
}

// Five is the smallest count that brings up the box and four the largest that fits without it, so
// these two rows pin the boundary. The row with two checks that spare views are hidden.
INSTANTIATE_TEST_SUITE_P(Table, OfferCardRewards, ::testing::Values(
    RewardsCase{6, {true, true, true, false}, true},
    RewardsCase{5, {true, true, true, false}, true},
    RewardsCase{4, {true, true, true, true}, false},
    RewardsCase{2, {true, true, false, false}, false}));

TEST_F(OfferCardTest, TheMoreBoxPreviewsEveryRewardOfTheOffer) {
    SpecialOfferSlotUI* card = Build(Offer(7, 6));
    card->MoreRewardsContainer->InternalOnTouchUp.Invoke();
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    const auto& preview = modals->RewardModals()[0];
    EXPECT_TRUE(preview.preview);
    EXPECT_EQ(preview.title, "Rewards\n<size=50%>include the following<size=100%>");
    // The preview lists all six rewards, including the three already visible on the card. The size
    // is asserted first because the next check reads index 5.
    ASSERT_EQ(preview.rewards.size(), 6u);
    EXPECT_EQ(preview.rewards[5]->Qty, 60);
}

TEST_F(OfferCardTest, PurchasesLeftShowOnlyForALimitedOffer) {
    auto limited = Offer(7);
    // Three purchases allowed and one made leave two, hence "2/3": the label shows what remains
    // over the limit, not what was bought.
    limited.set_purchases_available(3);
    limited.set_purchase_count(1);
    SpecialOfferSlotUI* card = Build(limited);
    EXPECT_TRUE(card->AvailableText->gameObject()->activeSelf());
    EXPECT_EQ(card->AvailableText->Key(), "2/3 Available");

    // Unlimited purchases: no text, and never sold out however often it was bought.
    auto unlimited = Offer(7);
    unlimited.set_purchase_count(5);
    card = Build(unlimited);
    EXPECT_FALSE(card->AvailableText->gameObject()->activeSelf());
    EXPECT_TRUE(card->Button->Interactable);
}

TEST_F(OfferCardTest, ThePaletteColoursTheFrameAndTheServerTitleCannotStyleTheLabel) {
    auto offer = Offer(7);
    offer.set_offer_name("<color=red>Mega</color> pack");
    SpecialOfferSlotUI* card = Build(offer);
    // Expected values come from the first palette of the config instead of literals, so the test
    // keeps holding when the fixture's colours change.
    const StoreOfferColors& palette = config->Colors[0];
    EXPECT_EQ(card->Border->color, palette.BorderColor);
    EXPECT_EQ(card->OuterBottomBorderCorner->color, palette.BorderCornerColor);
    EXPECT_EQ(card->InnerTopLeftCorner->color, palette.InnerCornerColor);
    // The countdown label is a localized component, so its colour is read from the text component
    // on the same object.
    EXPECT_EQ(card->ExpiresInText->GetComponent<engine::Text>()->color, palette.InfoTextColor);
    EXPECT_EQ(card->TitleText->color, palette.TitleTextColor);
    EXPECT_EQ(card->TitleText->fontMaterial, palette.TitleMaterial);
    EXPECT_EQ(card->RewardViews[0]->Quantity->fontMaterial, palette.RewardTextMaterial);

    // Only the "<" characters are altered; the ">" and the words stay as sent. The extra character
    // breaks each tag, so the label shows the markup as plain words.
    EXPECT_EQ(card->TitleText->text, kLt + "color=red>Mega" + kLt + "/color> pack");
    EXPECT_EQ(card->TitleText->GetParsedText(), card->TitleText->text) << "no tag is read from the server's text";
    // The picture is the whole offer texture at its own size.
    ASSERT_TRUE(card->BackgroundImage->sprite);
    EXPECT_EQ(card->BackgroundImage->sprite->rect.width, 640.0f);
    EXPECT_EQ(card->BackgroundImage->sprite->rect.height, 320.0f);
}

// One row of the payment table. The gems are the wallet balance at the time of building, and the
// errors are the exact list expected in the log, so an empty list demands that nothing is logged.
struct PriceCase {
    const char* name;
    bool realMoney;
    const char* sku;
    int64_t cost;
    int64_t gems;
    bool interactable;
    std::string price;  // empty: the cost text is left alone
    bool badge;
    std::vector<std::string> errors;
};

class OfferCardPrice : public OfferCardTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(OfferCardPrice, ThePriceAndTheButtonFollowHowTheOfferIsPaid) {
    const PriceCase c = GetParam();
    // Each row runs with this one product registered, so "sku.offer" finds a price and "sku.gone"
    // does not.
    RealMoney("sku.offer", "$4.99");
    Wallet::UpdateValueFromServer(protos::GEM_CURRENCY, c.gems);
    auto offer = Offer(7);
    offer.set_real_money(c.realMoney);
    offer.set_offer_sku(c.sku);
    offer.set_cost_currency_type(protos::GEM_CURRENCY);
    offer.set_cost(c.cost);
    // The capture starts just before the card is built, so errors from the set-up above do not
    // count.
    LogCapture log;
    SpecialOfferSlotUI* card = Build(offer);
    EXPECT_EQ(card->Button->Interactable, c.interactable);
    EXPECT_EQ(card->CostText->Key(), c.price);
    EXPECT_EQ(card->RedBadge->GetRedBadged(), c.badge);
    EXPECT_EQ(log.Errors(), c.errors);
}

// A cost of 200 against 150 gems disables the button, while 200 against 200 enables it: an exact
// balance is enough. A cost of zero reads "Free" and is the one row that lights the badge. The
// last row has a single space as its sku, so a blank string must be handled as no sku at all.
INSTANTIATE_TEST_SUITE_P(Table, OfferCardPrice, ::testing::Values(
    PriceCase{"ShortOfGems", false, "", 200, 150, false, std::string(Consts::InlineGemIcon) + "200", false, {}},
    PriceCase{"EnoughGems", false, "", 200, 200, true, std::string(Consts::InlineGemIcon) + "200", false, {}},
    PriceCase{"Free", false, "", 0, 0, true, "Free", true, {}},
    PriceCase{"RealMoney", true, "sku.offer", 0, 0, true, "$4.99", false, {}},
    PriceCase{"UnknownProduct", true, "sku.gone", 0, 0, true, "", false,
              {"IAP doesnt exist in dictionary. SKU: sku.gone"}},
    PriceCase{"NoSku", true, " ", 0, 0, true, "", false, {"Store slot data has no sku"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfferCardTest, TheCountdownEndsInTheExpiredLookForGood) {
    SpecialOfferSlotUI* card = Build(Offer(7));
    // A tick of zero length runs the countdown step without using up time, so the full day is
    // still left.
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(card->ExpiresInText->Key(), "Expires in: " + StaticUtils::SecondsToTwoHighest(kDay));
    EXPECT_TRUE(card->InfoContainer->activeSelf());

    // The two advances add up to exactly one day. The first stops 90 seconds short to read a
    // running countdown, and the second lands on zero seconds left, which already counts as
    // expired.
    Advance(kDay - 90);
    EXPECT_EQ(card->ExpiresInText->Key(), "Expires in: " + StaticUtils::SecondsToTwoHighest(90));
    Advance(90);
    EXPECT_EQ(card->ExpiresInText->Key(), "EXPIRED");
    // Expiry reaches beyond the countdown: the price is replaced and the button is disabled, so a
    // card that is already on screen can no longer be used to buy.
    EXPECT_EQ(card->CostText->Key(), "EXPIRED");
    EXPECT_FALSE(card->Button->Interactable);

    // A store refresh sets the card up again, and it stays expired.
    card->Initialize(card->OfferData);
    EXPECT_EQ(card->CostText->Key(), "EXPIRED");
    EXPECT_FALSE(card->Button->Interactable);
}

TEST_F(OfferCardTest, AnUnlimitedOfferHasNoExpiryArea) {
    auto offer = Offer(7);
    offer.set_duration_type(protos::Unlimited);
    SpecialOfferSlotUI* card = Build(offer);
    // The tick gives the countdown its chance to write, so the empty key below shows that it
    // leaves an offer without an end alone.
    engine::Engine::Tick(0.0f);
    EXPECT_FALSE(card->InfoContainer->activeSelf());
    EXPECT_EQ(card->ExpiresInText->Key(), "");
}

// ---- The offer modal ----

class OfferModalTest : public OfferFixture {
protected:
    // Wires the common layout first and then the parts added for the modal, the description and
    // the content area. Registering the result as the manager's template is what lets the tests
    // spawn it.
    void SetUp() override {
        OfferFixture::SetUp();
        Object* root = Object::CreateTemplate("Offer modal");
        auto* modal = root->AddComponent<SpecialOfferModal>();
        WireLayout(*modal, root->transform());
        modal->DescriptionText = Object::Create("Description", root->transform())->AddComponent<engine::Text>();
        modal->ContentContainerRect = Object::Create("Content", root->transform())->AddComponent<engine::RectTransform>();
        modals->SpecialOfferModalTemplate = modal;
    }
    // GiveOffers has to come first, because the spawn takes the local record found by the offer's
    // id. The manager fills in the pointer when the modal is on top; otherwise the result is null,
    // so tests assert on it before use.
    SpecialOfferModal* Open(const protos::ProtoOffer& offer) {
        GiveOffers({offer});
        modals->SpawnSpecialOfferModal(Local(offer.offer_id()), false);
        SpecialOfferModal* modal = nullptr;
        return modals->IsModalOpenedAndHighest(modal) ? modal : nullptr;
    }
};

TEST_F(OfferModalTest, TheSpawnSetsUpAndQueuesTheModalAndKeepsTheRecord) {
    auto offer = Offer(7, 2);
    offer.set_description("Twice <b>the</b> gems");
    SpecialOfferModal* modal = Open(offer);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modals->SpecialOffers().size(), 1u);
    // The modal holds the very record that the local lookup returns, so both see the same state.
    EXPECT_EQ(modal->OfferData, Local(7));
    // The description is treated like the card's title: both "<" get the zero-width space and the
    // bold tag is shown as text.
    EXPECT_EQ(modal->DescriptionText->text, "Twice " + kLt + "b>the" + kLt + "/b> gems");
    EXPECT_EQ(modal->DescriptionText->color, config->Colors[0].DescriptionTextColor);
    EXPECT_EQ(modal->DescriptionText->fontMaterial, config->Colors[0].DescriptionTextMaterial);
    // The first countdown step runs at once.
    EXPECT_EQ(modal->ExpiresInText->Key(), "Expires in: " + StaticUtils::SecondsToTwoHighest(kDay));
}

TEST_F(OfferModalTest, AnOfferThatHasEndedOpensExpiredAndAMissingSkuIsTheModalsOwn) {
    auto offer = Offer(7);
    // Paid with real money but without a sku: this leads to the error checked at the end.
    offer.set_real_money(true);
    GiveOffers({offer});
    offers->GetOfferSecondsRemaining(*Local(7));  // the offer's day starts when it is first seen
    LogCapture log;
    // The whole day passes before the spawn, so the modal has no time left at its first countdown
    // step and must open in the expired look.
    Advance(kDay);
    modals->SpawnSpecialOfferModal(Local(7), false);
    SpecialOfferModal* modal = nullptr;
    ASSERT_TRUE(modals->IsModalOpenedAndHighest(modal));
    EXPECT_EQ(modal->ExpiresInText->Key(), "EXPIRED");
    EXPECT_EQ(modal->CostText->Key(), "EXPIRED");
    EXPECT_FALSE(modal->Button->Interactable);
    // The list has to match exactly, so the wording that the store card uses for a missing sku
    // would fail here.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Menu Modal has no sku"});
}

TEST_F(OfferModalTest, BuyingClosesTheModalFirstAndBuysFromTheMenuLocation) {
    auto purchases = RealMoney("sku.offer", "$4.99");
    auto offer = Offer(7);
    offer.set_real_money(true);
    offer.set_offer_sku("sku.offer");
    SpecialOfferModal* modal = Open(offer);
    ASSERT_NE(modal, nullptr);

    modal->Button->InternalOnTouchUp.Invoke();
    EXPECT_TRUE(modal == nullptr || modal->bClosing);
    // One touch must lead to exactly one purchase. Its location is checked on the recorded
    // purchase and on the store's own field.
    ASSERT_EQ(purchases->buys.size(), 1u);
    EXPECT_EQ(purchases->buys[0].PurchaseLocation(), "MenuOffer");
    EXPECT_EQ(store->offerPurchaseLocation, "MenuOffer");
}

}  // namespace
