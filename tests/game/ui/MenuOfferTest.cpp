/*
 * Checks the main menu's offer column by building a handler over a container and a button template
 * and comparing its buttons with the offers handed out by the fixture. GiveOffers comes before
 * CreateHandler, because an initialized application makes the handler fill its column while it is
 * being created. The tests then take it through spawning, countdown, tap, purchase and removal,
 * and read the outcome from the handler's own lists, the container's children and the modal
 * manager.
 */
#include "game/ui/MenuOfferHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mission/StaticUtils.h"
#include "game/ui/MenuOffer.h"
#include "tests/game/ui/OfferFixture.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;

// The main menu's offer column as the scene holds it: a container and a button template, created
// over an application object.
class MenuOfferTest : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        CreateDormantApp();
    }
    void TearDown() override {
        App::Instance = nullptr;
        OfferFixture::TearDown();
    }
    // The root stays inactive until the container and the template are set, because switching it
    // on is what starts the handler; on an active root it would start with both still null.
    MenuOfferHandler* CreateHandler() {
        Object* root = Object::Create("Menu offers");
        root->SetActive(false);
        auto* created = root->AddComponent<MenuOfferHandler>();
        created->MenuOfferContainer = Object::Create("Column", root->transform())->transform();
        Object* button = Object::CreateTemplate("Menu offer");
        auto* offer = button->AddComponent<MenuOffer>();
        offer->Button = Button("Button", button->transform());
        offer->Icon = Object::Create("Icon", button->transform())->AddComponent<engine::Image>();
        offer->TitleText = Object::Create("Title", button->transform())->AddComponent<engine::Text>();
        offer->TimerText = MakeLocalizedLabel("Timer", button->transform());
        created->MenuOfferTemplate = offer;
        root->SetActive(true);
        return created;
    }
    static std::vector<int64_t> Ids(const std::vector<OfferManager::OfferPtr>& list) {
        std::vector<int64_t> ids;
        for (const auto& offer : list) ids.push_back(offer->OfferProto->offer_id());
        return ids;
    }
    MenuOffer* ButtonOf(MenuOfferHandler& of, size_t index) const {
        return index < of.Buttons().size() ? of.Buttons()[index].Get() : nullptr;
    }
};

TEST_F(MenuOfferTest, AtInitializationTheHandlerMakesOneButtonPerMenuOfferTriggerOffersFirst) {
    // Offer 2 belongs to the store and gets no button. Offer 3 is a trigger offer and goes ahead
    // of offer 1 though it was given later, so the expected order is 3, 1.
    GiveOffers({Offer(1, 1, protos::MainMenu), Offer(2, 1, protos::Store), Offer(3, 1, protos::OnTrigger)});
    App::IsInitialized = false;
    MenuOfferHandler* handler = CreateHandler();
    EXPECT_EQ(App::Menu.MenuOfferHandler.Get(), handler);
    EXPECT_TRUE(handler->Buttons().empty()) << "not before the application is initialized";

    App::IsInitialized = true;
    App::OnInitialized(this, [] {});
    // An initialized application runs the subscription at once: a second handler fills at creation.
    MenuOfferHandler* second = CreateHandler();
    EXPECT_EQ(Ids(second->SpawnedOffers()), (std::vector<int64_t>{3, 1}));
    ASSERT_EQ(second->MenuOfferContainer->childCount(), 2);
    MenuOffer* button = ButtonOf(*second, 0);
    EXPECT_EQ(button->transform()->parent(), second->MenuOfferContainer.Get());
    EXPECT_EQ(button->TitleText->text, "Pack 3");

    // The offer manager's pop of an offer already shown adds nothing.
    second->SpawnMenuOffer(Local(1));
    EXPECT_EQ(second->Buttons().size(), 2u);
}

TEST_F(MenuOfferTest, TheButtonCountsDownAndIsRemovedAtTheEnd) {
    GiveOffers({Offer(1, 1, protos::MainMenu)});
    MenuOfferHandler* handler = CreateHandler();
    ASSERT_EQ(handler->Buttons().size(), 1u);
    MenuOffer* button = ButtonOf(*handler, 0);
    // A tick of zero seconds lets the label refresh without using up any of the offer's time, so
    // the text still stands for the full day.
    engine::Engine::Tick(0.0f);
    EXPECT_EQ(button->TimerText->Key(), StaticUtils::SecondsToTwoHighest(kDay));

    Advance(kDay);
    EXPECT_TRUE(handler->Buttons().empty());
    EXPECT_EQ(handler->MenuOfferContainer->childCount(), 0) << "destroyed at the end of the frame";
}

TEST_F(MenuOfferTest, TheButtonOpensTheOfferModalAndShowsTheServerNameAsText) {
    auto offer = Offer(1, 1, protos::MainMenu);
    offer.set_offer_name("<size=0>Hidden");
    GiveOffers({offer});
    MenuOfferHandler* handler = CreateHandler();
    MenuOffer* button = ButtonOf(*handler, 0);
    // A zero-width space (U+200B, three bytes in UTF-8) after the opening bracket keeps the text
    // parser from seeing a tag, so the name is drawn letter for letter.
    EXPECT_EQ(button->TitleText->GetParsedText(), "<\xE2\x80\x8B" "size=0>Hidden") << "no tag hides the name";

    button->Button->InternalOnTouchUp.Invoke();
    ASSERT_EQ(modals->SpecialOffers().size(), 1u);
    EXPECT_EQ(modals->SpecialOffers()[0], Local(1));
}

TEST_F(MenuOfferTest, EachPurchaseRemovesOneSoldOutButtonAndRemovalByIdTakesOne) {
    std::vector<protos::ProtoOffer> list;
    for (int64_t id = 1; id <= 4; ++id) {
        auto offer = Offer(id, 1, protos::MainMenu);
        offer.set_purchases_available(id == 4 ? 0 : 1);
        offer.set_purchase_count(1);  // 1 to 3 are sold out, 4 is unlimited
        list.push_back(offer);
    }
    GiveOffers(list);
    MenuOfferHandler* handler = CreateHandler();
    // Only the unlimited offer can still be bought, so only it has a button from the start.
    EXPECT_EQ(Ids(handler->SpawnedOffers()), std::vector<int64_t>{4});
    // Spawning directly does not ask whether an offer is sold out, so 1, 2 and 3 get buttons too.
    // Offer 4 already has one and keeps its place, which makes the order 4, 1, 2, 3.
    for (int64_t id = 1; id <= 4; ++id) handler->SpawnMenuOffer(Local(id));
    ASSERT_EQ(handler->Buttons().size(), 4u);

    handler->OnOfferPurchased();
    EXPECT_EQ(Ids(handler->SpawnedOffers()), (std::vector<int64_t>{4, 1, 2})) << "the newest sold-out button";
    handler->RemoveSpawnedOffer(Local(4));
    EXPECT_EQ(Ids(handler->SpawnedOffers()), (std::vector<int64_t>{1, 2}));
    // Removing an offer that has no button left changes nothing.
    handler->RemoveSpawnedOffer(Local(4));
    EXPECT_EQ(handler->Buttons().size(), 2u);
}

}  // namespace
