/*
 * Tests the item popup end to end: a template wired by hand goes into a ModalManager, copies of it
 * are spawned or queued, and the tests read back the labels, images, lists and log lines each
 * Initialize leaves. Clicking the popup's button then shows where it leads, which is a purchase
 * action, the finder, the task modal or nowhere. The fixture puts the roster, currency and shard
 * configurations and sprites into App's static fields, so it has to reset them after each test.
 * The last part checks NeededByComparer on its own, since the popup's character list depends on
 * that order.
 */
#include "game/ui/ItemPopupModal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeManager.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/GachaRewardData.h"
#include "game/mission/StarConfig.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CharThumb.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "game/ui/DKButton.h"
#include "game/ui/FinderMenu.h"
#include "game/ui/GearStoreSlotUI.h"
#include "game/ui/NeededByComparer.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/WaitFramesHelper.h"
#include "protobuf/store.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"
#include "tests/support/ThumbTemplate.h"

namespace {

using engine::Object;
using Types = RewardData::RewardTypes;

// These currencies are given by number and cast to the protocol type. kBasicKey serves as the
// wallet balance of fragments, as the identifier of the key configured in SetUp and as the key
// into both sprite maps, so those uses must stay on one value.
constexpr auto kBasicKey = static_cast<protos::ProtoCurrencyType>(18);
constexpr auto kDaily = static_cast<protos::ProtoCurrencyType>(10);
constexpr auto kWeekly = static_cast<protos::ProtoCurrencyType>(11);

engine::SpritePtr Sprite(const char* name) { return engine::Sprite::Create(name, {0, 0, 10, 10}); }

// Reads only the object's own active flag, not that of its parents. An unset reference counts as
// not shown, so an EXPECT_FALSE on Shown also passes when the field was never wired.
template <class T>
bool Shown(const engine::ObjRef<T>& c) {
    return c && c->gameObject()->activeSelf();
}
bool Shown(const engine::ObjRef<engine::Object>& o) { return o && o->activeSelf(); }

// The quantity label starts hidden, so a test that finds it active knows that the popup turned it
// on.
RewardDataView* MakeRewardView(const char* name, engine::Transform* parent) {
    Object* root = Object::Create(name, parent);
    auto* view = root->AddComponent<RewardDataView>();
    view->Icon = Object::Create("Icon", root->transform())->AddComponent<engine::Image>();
    view->Quantity = Object::Create("Quantity", root->transform())->AddComponent<engine::Text>();
    view->Quantity->gameObject()->SetActive(false);
    return view;
}

// The popup's template as the designer builds it, with a text entry for every kind of item.
ItemPopupModal* MakePopupTemplate() {
    Object* root = Object::CreateTemplate("Item popup");
    auto* popup = root->AddComponent<ItemPopupModal>();
    popup->ModalAppearsInstantly = true;
    engine::Transform* t = root->transform();
    const auto label = [&](const char* name) { return MakeLocalizedLabel(name, t); };
    popup->TitleText = label("Title");
    popup->DescriptionText = label("Description");
    popup->QuantityText = label("Quantity");
    popup->SecondaryQuantityText = label("Secondary quantity");
    popup->ShardPurchaseQuantityText = label("Shard quantity");
    // Hidden from the start so that the shard slot test can see the popup reveal it.
    popup->ShardPurchaseQuantityText->gameObject()->SetActive(false);
    popup->ButtonText = label("Button text");
    popup->TraitsText = label("Traits");
    popup->RewardContainer = Object::Create("Rewards", t);
    popup->RewardContainerRect = popup->RewardContainer->AddComponent<engine::RectTransform>();
    popup->ShardContainer = Object::Create("Shards", t);
    popup->RewardDataItem = MakeRewardView("Reward", t);
    popup->SecondaryRewardDataItem = MakeRewardView("Secondary reward", t);
    popup->SecondaryRewardDataItem->gameObject()->SetActive(false);
    popup->CharacterImage = Object::Create("Character", t)->AddComponent<engine::Image>();
    Object* bar = Object::Create("Bar", t);
    popup->ProgressBar = bar->AddComponent<UIProgressBar>();
    popup->ProgressBar->ProgressText = MakeLocalizedLabel("Bar text", bar->transform());
    // Three stars are the least the shard test needs: it looks at indexes 1 and 2, one on each
    // side of the character's star level.
    for (int i = 0; i < 3; ++i) popup->EnabledStars.emplace_back(Object::Create("Star", t));
    Object* button = Object::Create("Button", t);
    popup->Button = button->AddComponent<DKButton>();
    popup->Button->TargetGraphic = button->AddComponent<engine::Image>();
    popup->Button->TextComponents.emplace_back(popup->ButtonText->GetComponent<engine::Text>());
    // The sprite given here is the one the store confirmation test expects on the button's
    // TargetGraphic once a priced slot has been shown.
    popup->Button->AltEnabledButtonInfo = {Sprite("Buy look"), engine::Color(1.0f, 0.9f, 0.2f, 1.0f), nullptr};
    popup->NeededByObject = Object::Create("Needed by", t);
    // This object starts hidden while its opposite, NoCharactersNeedObject, starts shown. The
    // material test therefore sees both of them change when characters are listed.
    popup->NeededByObject->SetActive(false);
    popup->NoCharactersNeedObject = Object::Create("Nobody needs it", t);
    Object* view = Object::Create("Needed by view", t);
    // The view is 200 high and its list 1000, which leaves 800 to scroll. Without content taller
    // than the view, the material test could not tell the bottom position from the top one.
    view->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 200});
    popup->NeededByScrollRect = view->AddComponent<engine::ScrollRect>();
    Object* list = Object::Create("Needed by list", view->transform());
    auto* listRect = list->AddComponent<engine::RectTransform>();
    listRect->SetSizeDelta({400, 1000});
    popup->NeededByScrollRect->content = listRect;
    popup->NeededByCharacterContainer = list->transform();
    popup->CharThumbTemplate = MakeThumbTemplate();

    int n = 0;
    // The order of this list gives each currency its number, and the tests depend on it matching
    // the protocol's values: gold is second and must read "Currency 2", and the six animal kinds
    // are fourth to ninth. Moving an entry breaks those titles.
    for (ItemPopupModal::DescriptionInfo* info :
         {&popup->EnergyCurrencyDescriptionInfo, &popup->GoldCurrencyDescriptionInfo, &popup->GemCurrencyDescriptionInfo,
          &popup->AmphibianCurrencyDescriptionInfo, &popup->AquaticCurrencyDescriptionInfo,
          &popup->BirdCurrencyDescriptionInfo, &popup->InsectCurrencyDescriptionInfo,
          &popup->MammalCurrencyDescriptionInfo, &popup->ReptileCurrencyDescriptionInfo,
          &popup->DailyCurrencyDescriptionInfo, &popup->WeeklyCurrencyDescriptionInfo}) {
        ++n;
        *info = {"Currency " + std::to_string(n), "About currency " + std::to_string(n)};
    }
    popup->PlayerExperienceDescriptionInfo = {"Experience", "About experience"};
    popup->MaterialDescriptionInfo = {"Material", "About materials"};
    popup->GachaTraitCurrencyDescriptionInfo = {"Vault pack", "About vault packs"};
    // The {0} is filled with the fragments that one key takes. With the 10 set up for the basic
    // key, the popup shows "10 fragments make a basic key".
    popup->BasicKeyDescriptionInfo = {"Basic key", "{0} fragments make a basic key"};
    popup->PremiumKeyDescriptionInfo = {"Premium key", "{0} fragments make a premium key"};
    popup->GoldKeyDescriptionInfo = {"Gold key", "{0} fragments make a gold key"};
    popup->XpKeyDescriptionInfo = {"XP key", "{0} fragments make an XP key"};
    return popup;
}

// The main menu with a finder and a character screen, a modal manager holding the popup's template
// and the task modal's absence (its spawns are noted), a roster, a gear material, the basic key at
// ten fragments each and the menu sprites of gold and the basic key.
class ItemPopupTest : public MetaFixture {
protected:
    // Static state of the badges, gear, modals, frame waits and layout requests is cleared before
    // any scene object is made, so a test starts without leftovers from the one before it.
    void SetUp() override {
        MetaFixture::SetUp();
        RedBadgeManager::ResetForTests();
        GearInventory::ResetForTests();
        ModalManager::ResetForTests();
        WaitFramesHelper::ResetForTests();
        engine::LayoutRebuilder::ResetForTests();
        CreateDormantApp();
        home = std::make_unique<HomeScreen>();
        Object* finder = Object::Create("Finder");
        finder->SetActive(false);
        home->menu->FinderMenu = finder->AddComponent<FinderMenu>();
        Object* character = Object::Create("Character screen");
        character->SetActive(false);
        home->menu->CharacterMenu = character->AddComponent<CharacterMenu>();

        Object* holder = Object::Create("Modals");
        // The holder stays inactive until the manager has its parent and its template, so whatever
        // it does on activation finds both fields set.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        modals->ItemPopupModalTemplate = MakePopupTemplate();
        holder->SetActive(true);
        // Frame waits only advance while one of these components exists. Without it, the delayed
        // scroll to the top in the material test would never run.
        Object::Create("Frame waits")->AddComponent<WaitFramesHelper>();

        roster = Object::Create("Roster")->AddComponent<PlayerManager>();
        auto stars = std::make_shared<StarConfig>();
        // The first number of each entry is the shards that the level takes. Star level 1 has used
        // the first two, 10 + 20 = 30, and the next step takes 30 more.
        stars->ShardsPerLevel = {{10, 1.0f, 1.0f}, {20, 1.0f, 1.0f}, {30, 1.0f, 1.0f}};
        App::ShardsConfig = stars;
        material = std::make_shared<GameMaterial>();
        // The store test's slot names its material by this same number, 45, as its reward sub
        // type, so the two must agree.
        material->Type = static_cast<GameMaterial::MatType>(45);
        material->DisplayName = "Bolt";
        material->Init();
        auto config = std::make_shared<CurrencyConfig>();
        auto key = std::make_shared<GachaCurrency>();
        key->Identifier = kBasicKey;
        key->AmountNeededForUnlock = 10;
        config->Currencies.push_back(key);
        App::CurrencyConfig = config;
        auto sprites = std::make_shared<CurrencyToSpriteMapper>();
        // Fragments and whole keys have separate maps. Different sprite names let the key test
        // check that the main icon shows the key and the secondary icon shows the fragment.
        sprites->Mappings = {{protos::GOLD_CURRENCY, Sprite("Gold")}, {kBasicKey, Sprite("Basic fragment")}};
        sprites->KeyMappings = {{kBasicKey, Sprite("Basic key")}};
        App::CurrencyToMenuSpriteMap = sprites;
    }
    // The home screen is destroyed first, while App's fields are still set, and the base fixture
    // is torn down last, so the order is the reverse of SetUp.
    void TearDown() override {
        home.reset();
        App::Instance = nullptr;
        App::Menu = {};
        App::CurrencyConfig.reset();
        App::CurrencyToMenuSpriteMap.reset();
        App::ShardsConfig.reset();
        ModalManager::ResetForTests();
        GearInventory::ResetForTests();
        WaitFramesHelper::ResetForTests();
        RedBadgeManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // A roster character whose first gear slot takes `need` of the material.
    std::shared_ptr<CharData> Character(const std::string& name, bool locked, float attack, int32_t need = 3) {
        auto base = TemplateBase(name, 1, 16);
        base->DisplayName = name;
        // Ids count up from 20 with the size of the roster, so characters made within one test
        // never share one. The id has to be taken before the push_back below.
        base->ID = static_cast<protos::ProtoCharacterId>(20 + roster->chars.size());
        base->BaseAttack = attack;
        base->ShardIcon = Sprite("Shards");
        // One tier with one material entry is all the gear there is to ask for, so the need of a
        // character is exactly `need`, 3 by default.
        base->Gear[0].UpgradeData.Tiers = {{1.0f, 0.0f, 0, {{material, need}}, {}}};
        protos::ProtoCharacter server;
        server.set_locked(locked);
        // An unlocked character holds 30 shards, exactly the sum that star level 1 has used up, so
        // its progress towards the next star starts at 0.
        server.set_shards(locked ? 4 : 30);
        // The slots are all sent as false, so the first slot's material still counts as needed.
        // The material test relies on this to get its characters listed.
        for (int i = 0; i < 6; ++i) server.add_gear_slots(false);
        auto c = std::make_shared<CharData>(base, server);
        roster->chars.push_back(c);
        return c;
    }

    // The last open modal is the top one. The result is null both when nothing is open and when
    // the top modal is of another type, so tests assert on it before use.
    ItemPopupModal* Top() const {
        return modals->OpenModals().empty() ? nullptr
                                            : dynamic_cast<ItemPopupModal*>(modals->OpenModals().back().Modal.Get());
    }
    // A popup copy, queued, for the initialisations the spawns do not reach on their own.
    ItemPopupModal* Popup() {
        auto* popup = engine::Instantiate(*modals->ItemPopupModalTemplate, modals->ModalParent.Get());
        modals->QueueModal(popup);
        return popup;
    }
    // Returns the key the popup gave the label, which is the full string here, and not what the
    // text component draws.
    static const std::string& Text(const engine::ObjRef<Orvane::Localization::LocalizedText>& label) {
        return label->Key();
    }
    // What the sub type means depends on the reward type. The tests use type 0 with a currency, 2
    // with a character id, 3 with a material type and 4 for an unlock. The cost, when there is
    // one, is 25 gems. Without it the cost message is left unset, and that is what makes a slot
    // free.
    static std::shared_ptr<protos::ProtoSlotData> Slot(int32_t rewardType, int32_t subType, int64_t quantity,
                                                       bool withCost) {
        auto slot = std::make_shared<protos::ProtoSlotData>();
        slot->mutable_reward()->set_reward_type(rewardType);
        slot->mutable_reward()->set_reward_sub_type(subType);
        slot->mutable_reward()->set_quantity(quantity);
        if (withCost) {
            slot->mutable_cost()->set_reward_sub_type(protos::GEM_CURRENCY);
            slot->mutable_cost()->set_quantity(25);
        }
        return slot;
    }
    // Keeps the order of the thumbnails, so comparing the result checks the sorting as well as who
    // is listed.
    std::vector<std::string> Names(const ItemPopupModal& popup) const {
        std::vector<std::string> names;
        for (const auto& thumb : popup.NeededByThumbs()) names.push_back(thumb->CharData->BaseData->DisplayName);
        return names;
    }

    std::unique_ptr<HomeScreen> home;
    ModalManager* modals = nullptr;
    PlayerManager* roster = nullptr;
    std::shared_ptr<GameMaterial> material;
};

// ---- The store's confirmation ----

TEST_F(ItemPopupTest, TheStoreConfirmationShowsThePriceAndBuysOnTheButton) {
    // The balance held, 1200, differs from the 500 on sale, so the test can tell the label for
    // what the player owns from the "x500" on the reward itself.
    Wallet::UpdateValueFromServer(protos::GOLD_CURRENCY, 1200);
    ItemPopupModal* popup = Popup();
    int bought = 0;
    popup->Initialize({0, 0, Slot(0, protos::GOLD_CURRENCY, 500, true)}, nullptr, {}, [&] { ++bought; });

    EXPECT_EQ(Text(popup->ButtonText), "Buy\n" + Consts::GetInlineIcon(protos::GEM_CURRENCY) + "25");
    EXPECT_EQ(popup->Button->TargetGraphic->sprite->name, "Buy look");
    EXPECT_EQ(Text(popup->TitleText), "Currency 2");
    EXPECT_EQ(Text(popup->QuantityText), "1200");
    EXPECT_EQ(popup->RewardDataItem->Quantity->text, "x500");
    EXPECT_TRUE(popup->RewardDataItem->Quantity->gameObject()->activeSelf());

    // The click has to run the purchase action exactly once and close the popup. It must not also
    // open the finder, as a click on a popup outside the store does.
    popup->OnButtonClick();
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(popup->bClosing);
    EXPECT_EQ(home->menu->TopMenu(), nullptr) << "the confirmation leads nowhere else";
}

TEST_F(ItemPopupTest, AFreeSlotAndTheSlotsThePopupCannotShow) {
    ItemPopupModal* popup = Popup();
    popup->Initialize({0, 0, Slot(0, protos::GEM_CURRENCY, 10, false)}, nullptr, {}, nullptr);
    EXPECT_EQ(Text(popup->ButtonText), "FREE");
    popup->OnButtonClick();  // no action to run

    // The capture starts after the free slot, so the list compared below holds only what the next
    // three popups log.
    LogCapture log;
    Popup()->Initialize({0, 0, Slot(0, 12, 1, true)}, nullptr, {}, nullptr);
    Popup()->Initialize({0, 0, Slot(4, 0, 1, true)}, nullptr, {}, nullptr);
    auto vault = Slot(4, 0, 1, true);
    vault->set_slot_type(protos::GachaSlot);  // a vault slot only prices its button
    Popup()->Initialize({0, 0, vault}, nullptr, {}, nullptr);
    // Three popups give two errors. The vault slot has the same reward type as the unlock before
    // it, but its slot type keeps it from being reported.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Confirm purchase for " + protos::EnumConstantName(static_cast<protos::ProtoCurrencyType>(12)) +
                                    " is not setup",
                                "Store item for Unlock is not setup"}));
}

TEST_F(ItemPopupTest, TheStoreSpawnConfirmsAMaterialWithTheCharactersItsViewFound) {
    auto a = Character("A", false, 5.0f);
    auto b = Character("B", false, 50.0f);
    // The slot view sits on an inactive object and gets its fields by hand, so the popup receives
    // just the data and the two characters set here.
    Object* holder = Object::Create("Gear slot");
    holder->SetActive(false);
    auto* view = holder->AddComponent<GearStoreSlotUI>();
    view->StoreSlotData = {1, 2, Slot(3, 45, 3, true)};
    view->GameMat = material;
    view->CharsThatNeedGameMat = {a, b};
    // With 100 held, the 3 that A and B each need are covered, so a popup that worked out the need
    // again would list nobody. Both names still appear below, sorted with the stronger B first
    // although the view gave A first.
    GearInventory::GainItem(*material, 100, false);  // the popup does not ask again

    modals->SpawnStoreItemPopupModal(view);

    ASSERT_EQ(modals->StoreItemPopups().size(), 1u);
    ItemPopupModal* popup = Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsStoreConfirmation());
    EXPECT_EQ(Text(popup->TitleText), "Bolt");
    EXPECT_EQ(Text(popup->DescriptionText), "About materials");
    EXPECT_EQ(Text(popup->QuantityText), "100");
    EXPECT_EQ(popup->RewardDataItem->Quantity->text, "x3");
    EXPECT_EQ(Names(*popup), (std::vector<std::string>{"B", "A"}));
}

TEST_F(ItemPopupTest, AShardSlotShowsTheCharacterAndTheShardsBought) {
    auto hero = Character("Hero", true, 5.0f);
    ItemPopupModal* popup = Popup();
    // The reward sub type carries the character's id, which the popup looks up in the roster. The
    // character is locked, which must not keep its shards from being shown.
    popup->Initialize({0, 0, Slot(2, hero->BaseData->ID, 15, true)}, nullptr, {}, nullptr);
    EXPECT_TRUE(Shown(popup->ShardContainer));
    EXPECT_FALSE(Shown(popup->RewardContainer));
    EXPECT_EQ(Text(popup->ShardPurchaseQuantityText), "x15");
    EXPECT_TRUE(Shown(popup->ShardPurchaseQuantityText));
}

// ---- The kinds of item ----

TEST_F(ItemPopupTest, ACharactersShardsShowProgressStarsNameAndTraits) {
    auto hero = Character("Hero", false, 5.0f);
    // Star levels count from zero, so level 1 lights the star at index 1 and leaves index 2 dark.
    // The label for the goal comes from the third entry of ShardsPerLevel.
    hero->ServerData.set_star_level(1);
    modals->SpawnItemPopupModal(hero->BaseData->ID);
    ItemPopupModal* popup = Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownItem().CharData, hero);
    EXPECT_EQ(popup->CharacterImage->sprite->name, "Shards");
    EXPECT_FLOAT_EQ(popup->ProgressBar->CurrentAmount(), 0.0f);  // 30 less the 30 through star 1
    EXPECT_FLOAT_EQ(popup->ProgressBar->GoalAmount(), 30.0f);
    EXPECT_TRUE(Shown(popup->EnabledStars[1]));
    EXPECT_FALSE(Shown(popup->EnabledStars[2]));
    EXPECT_EQ(Text(popup->TitleText), "Hero");
    EXPECT_EQ(Text(popup->TraitsText), StaticUtils::CharTraitsToText(*hero));

    popup->OnButtonClick();
    EXPECT_EQ(home->menu->FinderMenu->Character, hero);
    EXPECT_FALSE(modals->IsModalOpen());

    LogCapture log;
    // An id that no roster character has must end in a logged error and not in a null access.
    Popup()->Initialize(protos::Char_Id_16);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No character " + protos::EnumConstantName(protos::Char_Id_16) +
                                                     " in the roster for its shards"});
}

TEST_F(ItemPopupTest, AVaultKeyShowsWholeKeysAndLeftoverFragments) {
    // At 10 fragments a key, 23 fragments are 23 / 10 = 2 whole keys with 23 % 10 = 3 left over.
    // The reward's own quantity of 5 enters neither number.
    Wallet::UpdateValueFromServer(kBasicKey, 23);
    auto reward = std::make_shared<RewardData>();
    reward->Id = "Basic key fragments";
    reward->CurrencyReward = kBasicKey;
    reward->Qty = 5;
    // The second argument is true when the caller wants no finder button. It is false here, so the
    // button must be visible at the end of the test.
    modals->SpawnItemPopupModal(reward, false);
    ItemPopupModal* popup = Top();
    ASSERT_NE(popup, nullptr);

    EXPECT_EQ(Text(popup->TitleText), "Basic key");
    EXPECT_EQ(Text(popup->DescriptionText), "10 fragments make a basic key");
    EXPECT_EQ(Text(popup->QuantityText), "2");
    EXPECT_EQ(Text(popup->SecondaryQuantityText), "3");
    EXPECT_TRUE(Shown(popup->SecondaryRewardDataItem));
    EXPECT_EQ(popup->RewardDataItem->Icon->sprite->name, "Basic key");
    EXPECT_EQ(popup->SecondaryRewardDataItem->Icon->sprite->name, "Basic fragment");
    EXPECT_TRUE(Shown(popup->Button));
}

TEST_F(ItemPopupTest, AMaterialListsTheCharactersThatStillNeedItBestFirst) {
    auto weak = Character("Weak", false, 5.0f);
    auto strong = Character("Strong", false, 50.0f);
    // With 90 attack this character would head the list if locked characters were included, so its
    // absence below shows that they are left out.
    Character("Locked", true, 90.0f);
    GearInventory::GainItem(*material, 4, false);  // each needs 3: together they are short
    RewardGrouping group;
    group.RewardType = Types::Material;
    group.GearMaterial = material;
    group.Qty = 2;
    modals->SpawnItemPopupModal(group, true);
    ItemPopupModal* popup = Top();
    ASSERT_NE(popup, nullptr);

    EXPECT_FALSE(Shown(popup->Button)) << "the reward list asked for no finder";
    EXPECT_EQ(Text(popup->TitleText), "Bolt");
    EXPECT_EQ(Text(popup->QuantityText), "4");
    EXPECT_EQ(Names(*popup), (std::vector<std::string>{"Strong", "Weak"}));
    EXPECT_FALSE(popup->NeededByThumbs()[0]->RedBadge->GetRedBadged());
    // The list mirrors the border of the thumbnail at index 1 by a negative vertical scale.
    EXPECT_EQ(popup->NeededByThumbs()[1]->CharBorderImage->transform()->localScale.y, -1.0f);
    EXPECT_TRUE(Shown(popup->NeededByObject));
    EXPECT_FALSE(Shown(popup->NoCharactersNeedObject));
    // A frame later the list is laid out and scrolled to its top.
    popup->NeededByScrollRect->SetVerticalNormalizedPosition(0.0f);
    // Drops the layout requests made while the popup was being set up, so the single one counted
    // after the tick is the delayed one. For the same reason the list was first moved to its
    // bottom: the 1 read afterwards can only come from that frame.
    engine::LayoutRebuilder::ResetForTests();
    engine::Engine::Tick(0.016f);
    EXPECT_FLOAT_EQ(popup->NeededByScrollRect->verticalNormalizedPosition(), 1.0f);
    ASSERT_EQ(engine::LayoutRebuilder::requests().size(), 1u);
    EXPECT_EQ(engine::LayoutRebuilder::requests()[0].name, "Needed by list");

    // A thumbnail's tap opens that character and closes the popup.
    popup->NeededByThumbs()[0]->Button->InternalOnTouchUp.Invoke();
    EXPECT_EQ(home->menu->TopMenu(), home->menu->CharacterMenu.Get());
    // Index 0 is the strongest character, so the tap has to open that one and not merely the
    // character screen.
    EXPECT_EQ(home->menu->CharacterMenu->charData, strong);
    EXPECT_TRUE(popup->bClosing);

    // Holding enough for everyone, nobody is listed.
    GearInventory::GainItem(*material, 10, false);
    // The old popup is closed first so that Top() can only return the new one. The player now
    // holds 4 + 10 = 14, more than the 3 + 3 = 6 that the unlocked characters need.
    modals->CloseAllModals(nullptr);
    modals->SpawnItemPopupModal(group, false);
    ASSERT_NE(Top(), nullptr);
    EXPECT_TRUE(Top()->NeededByThumbs().empty());
    EXPECT_TRUE(Shown(Top()->NoCharactersNeedObject));
}

TEST_F(ItemPopupTest, AVaultPackIsAMysteryAndAnotherKindIsLogged) {
    auto pack = std::make_shared<GachaRewardData>();
    pack->Id = "Pack";
    modals->SpawnItemPopupModal(pack, false);
    ItemPopupModal* popup = Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ShownItem().IsGacha);
    EXPECT_EQ(Text(popup->TitleText), "Vault pack");
    EXPECT_EQ(Text(popup->QuantityText), "???");

    LogCapture log;
    auto unlock = std::make_shared<RewardData>();
    unlock->Id = "Arena unlock";
    unlock->RewardType = Types::Unlock;
    ItemPopupModal* other = Popup();
    other->Initialize(unlock, false);
    other->OnButtonClick();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Reward data not setup correctly for Arena unlock."});
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Theres nothing setup to go to for Arena unlock"});
}

// `trait` is the animal kind as a flag value. `currency` is checked twice, as the popup's currency
// type and as the number in its title.
struct TraitCase {
    int32_t trait;
    int32_t currency;
};

// ItemPopupTest already derives from the test base class, so the parameter is added through
// WithParamInterface and not through TestWithParam, which would bring in that base a second time.
class TraitMaterial : public ItemPopupTest, public ::testing::WithParamInterface<TraitCase> {};

TEST_P(TraitMaterial, AnAnimalKindOpensItsLevellingMaterial) {
    modals->SpawnItemPopupModal(static_cast<CharTraits::TypeTwo>(GetParam().trait));
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->ShownItem().CurrencyType, GetParam().currency);
    EXPECT_EQ(Text(Top()->TitleText), "Currency " + std::to_string(GetParam().currency));
}

// Each kind is a single bit, and the bits map in order onto currencies 4 to 9: bit 0 gives 4, and
// bit 5, the value 32, gives 9. The value 3 has two bits set and 0 has none, so both take the
// fallback, 4.
INSTANTIATE_TEST_SUITE_P(Table, TraitMaterial, ::testing::Values(
    TraitCase{1, 4}, TraitCase{2, 5}, TraitCase{4, 6}, TraitCase{8, 7}, TraitCase{16, 8}, TraitCase{32, 9},
    TraitCase{3, 4},    // two kinds at once are no kind: the amphibian's
    TraitCase{0, 4}));

// ---- Where the button leads ----

TEST_F(ItemPopupTest, TheButtonClosesEveryModalAndLeadsToWhereMoreIsFound) {
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::Mission));
    // Every call makes a fresh popup, sets it up, clicks it and checks that no modal is left open,
    // so the cases below only look at the destination.
    const auto click = [&](const std::function<void(ItemPopupModal&)>& init) {
        ItemPopupModal* popup = Popup();
        init(*popup);
        popup->OnButtonClick();
        EXPECT_FALSE(modals->IsModalOpen());
    };

    click([](ItemPopupModal& p) { p.Initialize(kDaily); });
    click([](ItemPopupModal& p) { p.Initialize(kWeekly); });
    // Popup() queues its copies directly and leaves no entry here, so the two entries are the task
    // modals alone: 0 for the daily currency and 1 for the weekly one.
    EXPECT_EQ(modals->Spawned(), (std::vector<std::string>{"SpawnTaskModal 0", "SpawnTaskModal 1"}));

    click([](ItemPopupModal& p) { p.Initialize(protos::GOLD_CURRENCY); });
    EXPECT_EQ(home->menu->FinderMenu->Currency, protos::GOLD_CURRENCY);

    auto xp = std::make_shared<RewardData>();
    xp->RewardType = Types::Player;
    click([&](ItemPopupModal& p) { p.Initialize(xp, false); });
    EXPECT_TRUE(home->menu->FinderMenu->bPlayerXP);

    auto bolt = std::make_shared<RewardData>();
    bolt->RewardType = Types::Material;
    bolt->GearMaterial = material;
    click([&](ItemPopupModal& p) { p.Initialize(bolt, false); });
    EXPECT_EQ(home->menu->FinderMenu->Material, material);

    // A vault pack names no currency to look for, so the finder has to open with the unspecified
    // one and not keep the gold of an earlier click.
    click([](ItemPopupModal& p) { p.Initialize(std::make_shared<GachaRewardData>(), false); });
    EXPECT_EQ(home->menu->FinderMenu->Currency, protos::UNSPECIFIED_CURRENCY);
}

TEST_F(ItemPopupTest, TheCharacterScreensFindersOpenThePopup) {
    auto hero = Character("Hero", false, 5.0f);
    CharacterMenu* screen = home->menu->CharacterMenu.Get();
    screen->charData = hero;
    screen->OpenShardFinder();
    // Checked right after the first call, because the next two popups are put on top of this one
    // and Top() would then return them.
    EXPECT_EQ(Top()->ShownItem().CharData, hero);
    screen->OpenGoldFinder();
    screen->OpenTraitCurrencyFinder();
    EXPECT_EQ(modals->OpenModals().size(), 3u);
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>(3, "SpawnItemPopupModal"));
}

// ---- The order of the characters that need a material ----

struct NeedCase {
    // Becomes the suffix of the test's name through the lambda at the table's end, so it must be
    // unique and made of letters, digits or underscores.
    const char* name;
    bool xLocked;
    float xAttack;
    const char* xName;
    bool yLocked;
    float yAttack;
    const char* yName;
    // The sign for comparing x with y: -1 when x comes first, 0 when neither does.
    int expected;
};

class NeededByOrder : public ::testing::TestWithParam<NeedCase> {};

// Reduces a result to -1, 0 or 1, so the comparer may return any magnitude: 7 becomes 1 - 0 = 1
// and -3 becomes 0 - 1 = -1.
int Sign(int v) { return (v > 0) - (v < 0); }

// Sets only what the order looks at, which is the lock, the attack and the name. No roster or
// scene is needed.
std::shared_ptr<CharData> Needing(bool locked, float attack, const char* name) {
    auto base = std::make_shared<CharBaseData>();
    base->DisplayName = name;
    base->BaseAttack = attack;
    protos::ProtoCharacter server;
    server.set_locked(locked);
    return std::make_shared<CharData>(base, server);
}

TEST_P(NeededByOrder, UnlockedThenStrongerThenByName) {
    const NeedCase c = GetParam();
    const auto x = Needing(c.xLocked, c.xAttack, c.xName);
    const auto y = Needing(c.yLocked, c.yAttack, c.yName);
    // Both directions are compared, because sorting needs an order in which swapping the arguments
    // flips the sign.
    EXPECT_EQ(Sign(NeededByComparer::Compare(x.get(), y.get())), c.expected);
    EXPECT_EQ(Sign(NeededByComparer::Compare(y.get(), x.get())), -c.expected);
}

// In the first two cases the later criteria favour y, so only the one under test can put x first.
// The ordinal case depends on capitals sorting before small letters: 'Z' is 90 and 'a' is 97, so
// "Zed" precedes "abe".
INSTANTIATE_TEST_SUITE_P(Table, NeededByOrder, ::testing::Values(
    NeedCase{"UnlockedFirst", false, 1.0f, "Z", true, 99.0f, "A", -1},
    NeedCase{"StrongerFirst", false, 20.0f, "Z", false, 10.0f, "A", -1},
    NeedCase{"EqualPowerByName", false, 10.0f, "Abe", false, 10.0f, "Bea", -1},
    NeedCase{"NameIsOrdinal", false, 10.0f, "Zed", false, 10.0f, "abe", -1},
    NeedCase{"SameNameEqual", true, 0.0f, "A", true, 0.0f, "A", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Null is accepted on either side and sorts after a real character. Two nulls are equal, which
// keeps the order consistent for sorting.
TEST(NeededByOrderMissing, AMissingCharacterGoesLast) {
    const auto hero = Needing(false, 1.0f, "A");
    EXPECT_EQ(NeededByComparer::Compare(nullptr, hero.get()), 1);
    EXPECT_EQ(NeededByComparer::Compare(hero.get(), nullptr), -1);
    EXPECT_EQ(NeededByComparer::Compare(nullptr, nullptr), 0);
}

}  // namespace
