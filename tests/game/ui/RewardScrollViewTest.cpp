/*
 * Checks how a reward list turns its sources into item views and what it credits on the way.
 * Rewards passed in and the results of vault draws are only shown, while gold picked up in the
 * mission and the extras collected in SessionData are shown, credited and then removed. Tests fill
 * the list, then compare its groups and items with the wallet, roster and gear inventory. Timing
 * tests go on with Pump, past the appearing and, after FadeOutRewards, past the fade. Session, app
 * and inventory state is static, so the fixture sets it up afresh.
 */
#include "game/ui/RewardScrollView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/GachaRewardData.h"
#include "game/mission/GameMaterial.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/BorderFrame.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "game/ui/DKButton.h"
#include "game/ui/RewardDataView.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using Types = RewardData::RewardTypes;
using ItemState = RewardDataView::State;
using Rewards = std::vector<std::shared_ptr<RewardData>>;
using Vaults = std::vector<std::shared_ptr<GachaRewardData>>;

constexpr float kFrame = 0.01f;

std::shared_ptr<RewardData> Currency(protos::ProtoCurrencyType currency, int32_t qty, int32_t star = 0) {
    auto reward = std::make_shared<RewardData>();
    reward->RewardType = Types::Currency;
    reward->CurrencyReward = currency;
    reward->Qty = qty;
    reward->StarLevel = star;
    reward->image = engine::Sprite::Create("currency " + std::to_string(currency), {0, 0, 8, 8});
    return reward;
}

std::shared_ptr<RewardData> OfKind(Types type, int32_t qty) {
    auto reward = std::make_shared<RewardData>();
    reward->RewardType = type;
    reward->Qty = qty;
    return reward;
}

// A vault whose last draw picked `reward`, `qty` times.
std::shared_ptr<GachaRewardData> Vault(std::shared_ptr<RewardData> reward, int32_t qty) {
    auto vault = std::make_shared<GachaRewardData>();
    GachaReward entry;
    entry.Reward = std::move(reward);
    // The granted entry sits at index 1 behind a blank one, so code that took the first entry
    // instead of following RewardIdxGranted would pick the wrong one.
    vault->AllRewards = {GachaReward{}, entry};
    vault->RewardIdxGranted = 1;
    vault->Qty = qty;
    vault->GachaImage = engine::Sprite::Create("pack", {0, 0, 8, 8});
    return vault;
}

// A reward list with its designer item (icon, count, badges, border frame, stars, fade group and
// button), a no-rewards note, a scroll view, the gold sprite and a recording modal manager; vault
// keys of 10 fragments each with their key picture; a roster with one character and one material.
class RewardScrollViewTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        ModalManager::ResetForTests();
        GearInventory::ResetForTests();
        // A filled list credits whatever these two hold, so leftovers of an earlier test would
        // change the amounts of this one.
        SessionData::MissionAdditionalRewards.clear();
        SessionData::IntDict.erase("CoinPickupInMission");
        modals = Object::Create("Modals")->AddComponent<ModalManager>();

        auto config = std::make_shared<CurrencyConfig>();
        auto key = std::make_shared<GachaCurrency>();
        key->Identifier = protos::BASIC_GACHA_CURRENCY;
        key->AmountNeededForUnlock = 10;
        config->Currencies = {key};
        App::CurrencyConfig = config;
        auto sprites = std::make_shared<CurrencyToSpriteMapper>();
        keySprite = engine::Sprite::Create("key", {0, 0, 8, 8});
        sprites->KeyMappings = {{protos::BASIC_GACHA_CURRENCY, keySprite}};
        App::CurrencyToMenuSpriteMap = sprites;

        roster = Object::Create("Players")->AddComponent<PlayerManager>();
        auto base = std::make_shared<CharBaseData>();
        // Id 3 is the sole roster entry, which makes id 9, used further down, a character the
        // roster doesn't know.
        base->ID = static_cast<protos::ProtoCharacterId>(3);
        base->InternalIdentifier = "hero";
        protos::ProtoCharacter record;
        // Starting from 5 shards lets a test tell adding from overwriting: a grant of 4 must give
        // 9.
        record.set_shards(5);
        roster->chars.push_back(std::make_shared<CharData>(base, record));
        material = std::make_shared<GameMaterial>();
        material->Type = static_cast<GameMaterial::MatType>(7);
        material->Image = engine::Sprite::Create("material", {0, 0, 8, 8});
        roster->Materials.List = {material};

        Object* root = Object::Create("Rewards");
        list = root->AddComponent<RewardScrollView>();
        list->RewardContainer = Object::Create("Container", root->transform())->AddComponent<engine::RectTransform>();
        list->NoRewardsContainer = Object::Create("No rewards", root->transform());
        list->GoldIconImage = engine::Sprite::Create("gold", {0, 0, 8, 8});
        list->RewardItemTemplate = ItemTemplate();
    }
    void TearDown() override {
        App::CurrencyConfig.reset();
        App::CurrencyToMenuSpriteMap.reset();
        GearInventory::ResetForTests();
        SessionData::MissionAdditionalRewards.clear();
        ModalManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // Icon and shard background sit under the generic container, and the border frame beside it
    // with an icon of its own, so an item can swap one look for the other by activating one of the
    // two. The fade group is on the item's root, and each star row is a separate object.
    static RewardDataView* ItemTemplate() {
        Object* o = Object::CreateTemplate("Item");
        auto* item = o->AddComponent<RewardDataView>();
        Object* generic = Object::Create("Generic", o->transform());
        item->GenericRewardContainer = generic;
        item->Icon = Object::Create("Icon", generic->transform())->AddComponent<engine::Image>();
        item->Quantity = Object::Create("Qty", o->transform())->AddComponent<engine::Text>();
        item->ShardBackground = Object::Create("Shard", generic->transform());
        item->FirstTimeOnly = Object::Create("First", o->transform());
        item->BorderFrame = Object::Create("Border", o->transform())->AddComponent<BorderFrame>();
        item->BorderFrame->IconImage =
            Object::Create("Border icon", item->BorderFrame->transform())->AddComponent<engine::Image>();
        item->TheCanvasGroup = o->AddComponent<engine::CanvasGroup>();
        Object* button = Object::Create("Button", o->transform());
        button->AddComponent<engine::Image>();
        item->Button = button->AddComponent<DKButton>();
        item->OneStarContainer = Object::Create("1", o->transform());
        item->TwoStarsContainer = Object::Create("2", o->transform());
        item->ThreeStarsContainer = Object::Create("3", o->transform());
        return item;
    }

    // Each call replaces the former groups and items, which the tests that fill more than once
    // rely on.
    void Fill(const Rewards& rewards, const Vaults* vaults = nullptr, float delay = 0.0f) {
        list->Initialize(rewards, vaults, delay, false, false);
    }
    // at() throws on an index past the end, so a list that is too short fails the test instead of
    // reading stray memory.
    RewardDataView* Item(size_t i) const { return list->Items().at(i).Get(); }
    std::string QtyText(size_t i) const { return Item(i)->Quantity->text; }
    std::vector<std::string> Reasons() { return SentValues("CurrencyVariation", "reason"); }
    // Stopping half a frame early keeps rounding in t from adding a tick: for 0.3 s the limit is
    // 0.295, and the ticks run at t = 0 to 0.29, which makes 30.
    void Pump(float seconds) {
        for (float t = 0.0f; t < seconds - kFrame / 2; t += kFrame) engine::Engine::Tick(kFrame);
    }

    ModalManager* modals = nullptr;
    PlayerManager* roster = nullptr;
    std::shared_ptr<GameMaterial> material;
    engine::SpritePtr keySprite;
    RewardScrollView* list = nullptr;
};

// ---- grouping and credits

TEST_F(RewardScrollViewTest, GroupsByKindSubTypeAndStarLevelUnderTheNameHash) {
    // The three parts are joined without separators before hashing: Currency, GoldCurrency and 0
    // give CurrencyGoldCurrency0.
    EXPECT_EQ(RewardScrollView::GroupKey(Types::Currency, "GoldCurrency", 0), Hash32::Compute("CurrencyGoldCurrency0"));
    EXPECT_NE(RewardScrollView::GroupKey(Types::Currency, "GoldCurrency", 1), Hash32::Compute("CurrencyGoldCurrency0"));

    // The first and last entries share kind, currency and star level, so they add up to 10 + 5 =
    // 15 in the place of the first. The 20 gold of star level 2 keep their own group, and gems
    // come third.
    Fill({Currency(protos::GOLD_CURRENCY, 10), Currency(protos::GOLD_CURRENCY, 20, 2),
          Currency(protos::GEM_CURRENCY, 3), Currency(protos::GOLD_CURRENCY, 5)});
    const auto& groups = list->Groups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Qty, 15);
    EXPECT_EQ(groups[0].StarLevel, 0);
    EXPECT_EQ(groups[1].Qty, 20);
    EXPECT_EQ(groups[1].StarLevel, 2);
    EXPECT_EQ(groups[2].CurrencyType, protos::GEM_CURRENCY);
    ASSERT_EQ(list->Items().size(), 3u);
    EXPECT_EQ(QtyText(0), "x15");
    // Only the star item's row of two stars shows.
    EXPECT_FALSE(Item(0)->OneStarContainer->activeSelf());
    EXPECT_TRUE(Item(1)->TwoStarsContainer->activeSelf());
    EXPECT_FALSE(Item(1)->OneStarContainer->activeSelf());
    EXPECT_FALSE(Item(1)->ThreeStarsContainer->activeSelf());
    // The list's own rewards are shown, not credited.
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);
}

TEST_F(RewardScrollViewTest, PickedUpGoldJoinsTheGoldItemAndIsCreditedOnce) {
    // The list shows 3 x 10 from the rewards plus 120 picked up, 150 in all, but the wallet gets
    // just the 120.
    SessionData::IntDict["CoinPickupInMission"] = 120;
    const Rewards gold = {Currency(protos::GOLD_CURRENCY, 10), Currency(protos::GOLD_CURRENCY, 10),
                          Currency(protos::GOLD_CURRENCY, 10)};
    Fill(gold);
    ASSERT_EQ(list->Groups().size(), 1u);
    EXPECT_EQ(list->Groups()[0].Qty, 150);
    EXPECT_EQ(list->Groups()[0].RewardImage, list->GoldIconImage);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 120);
    // Removing the key is what stops a second credit: the next fill finds no pickup and shows 30.
    EXPECT_FALSE(SessionData::IntDict.contains("CoinPickupInMission"));
    EXPECT_EQ(Reasons(), std::vector<std::string>{"Gold pick up in mission"});

    // Filled again: the same items, nothing credited twice.
    Fill(gold);
    ASSERT_EQ(list->Groups().size(), 1u);
    EXPECT_EQ(list->Groups()[0].Qty, 30);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 120);
}

TEST_F(RewardScrollViewTest, AMissionGrantingNothingElseStillCreditsAndShowsItsPickedUpGold) {
    struct Case { const char* what; bool hasKey; int32_t coins; bool noRewards; int64_t credited; };
    const Case cases[] = {
        {"nothing at all", false, 0, true, 0},
        {"an empty pickup", true, 0, true, 0},
        {"gold picked up", true, 40, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wallet::ResetForTests();
        // A missing key and a key holding 0 are separate cases; both must end in the no-rewards
        // note, and the key must be gone afterwards either way.
        if (c.hasKey) SessionData::IntDict["CoinPickupInMission"] = c.coins;
        Fill({});
        EXPECT_EQ(list->NoRewardsContainer->activeSelf(), c.noRewards);
        EXPECT_EQ(list->Items().size(), c.noRewards ? 0u : 1u);
        EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), c.credited);
        EXPECT_FALSE(SessionData::IntDict.contains("CoinPickupInMission"));
    }
}

TEST_F(RewardScrollViewTest, CollectedExtrasAreCreditedByKindGroupedAndCleared) {
    auto shardSprite = engine::Sprite::Create("shards", {0, 0, 8, 8});
    // Argument order depends on the kind: a currency is followed by its amount, here 25, while
    // character and material extras give the amount first, 4 or 6, and then what it is for.
    RewardData::AdditionalRewardData::AddAdditional(nullptr, Types::Currency, protos::GOLD_CURRENCY, 25);
    RewardData::AdditionalRewardData::AddAdditional(shardSprite, Types::Character, 4, roster->chars[0]->BaseData->ID);
    RewardData::AdditionalRewardData::AddAdditional(shardSprite, Types::Character, 2,
                                                    static_cast<protos::ProtoCharacterId>(9));  // not in the roster
    RewardData::AdditionalRewardData::AddAdditional(material->Image, Types::Material, 6,
                                                    std::make_shared<BorderColor>(), material->Type);
    RewardData::AdditionalRewardData::AddAdditional(nullptr, Types::Currency, protos::GOLD_CURRENCY, 5);
    Fill({Currency(protos::GOLD_CURRENCY, 100)});

    // This is 25 + 5 from the extras. The 100 passed to Fill appear in the group total of 130 but
    // not in the wallet.
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 30);
    // Two extras of one currency are credited one by one, though they end up in a single group.
    EXPECT_EQ(Reasons(), (std::vector<std::string>{"Gold reward from mission", "Gold reward from mission"}));
    // The 5 shards at the start plus 4. The 2 shards for id 9 have no roster entry to go to, yet
    // they still get an item of their own.
    EXPECT_EQ(roster->chars[0]->ServerData.shards(), 9);
    EXPECT_EQ(GearInventory::Inventory().at(7), 6);
    EXPECT_TRUE(SessionData::MissionAdditionalRewards.empty());

    const auto& groups = list->Groups();
    ASSERT_EQ(groups.size(), 4u);  // gold, two characters, the material
    EXPECT_EQ(groups[0].Qty, 130);
    EXPECT_EQ(groups[1].Qty, 4);
    EXPECT_EQ(groups[1].RewardImage, shardSprite);
    EXPECT_EQ(groups[3].RewardType, Types::Material);
    EXPECT_EQ(groups[3].Qty, 6);
    // The character item shows its shard background; the material shows its frame.
    EXPECT_TRUE(Item(1)->ShardBackground->activeSelf());
    EXPECT_TRUE(Item(3)->BorderFrame->gameObject()->activeSelf());
    EXPECT_FALSE(Item(3)->GenericRewardContainer->activeSelf());
    EXPECT_EQ(Item(3)->BorderFrame->IconImage->sprite, material->Image);
}

TEST_F(RewardScrollViewTest, UnlocksAreSkippedAndUnknownKindsLogged) {
    LogCapture log;
    Fill({OfKind(Types::Unlock, 1), OfKind(Types::None, 1), Currency(protos::GEM_CURRENCY, 2)});
    EXPECT_EQ(list->Groups().size(), 1u);
    // An exact match on the warnings also shows that the Unlock entry is left out without a word.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Unsupported mission reward type None"});
}

// ---- vault keys and vault results

TEST_F(RewardScrollViewTest, WholeKeysShowTheKeyPictureAndOtherFragmentsTheirCount) {
    struct Case { int32_t fragments; bool key; const char* text; };
    // With 10 fragments to a key, 30 divide evenly into 3 keys and 10 into 1, so the key picture
    // is used. 25 leave a remainder of 5, so the fragment count and the reward's own image stay.
    for (const Case c : {Case{30, true, "x3"}, Case{25, false, "x25"}, Case{10, true, "x1"}}) {
        SCOPED_TRACE(c.fragments);
        auto reward = Currency(protos::BASIC_GACHA_CURRENCY, c.fragments);
        Fill({reward});
        EXPECT_EQ(QtyText(0), c.text);
        EXPECT_EQ(Item(0)->Icon->sprite, c.key ? keySprite : reward->image);
    }
}

TEST_F(RewardScrollViewTest, VaultResultsFollowNestedDrawsAndAreShownNotGranted) {
    LogCapture log;
    auto inner = Vault(Currency(protos::GOLD_CURRENCY, 50), 2);
    auto outer = std::make_shared<GachaRewardData>();
    GachaReward nested;
    // Marks the entry as another vault, so the result is taken from Gacha; inner then gives 50 x 2
    // = 100.
    nested.RewardType = protos::GachaReward;
    nested.Gacha = inner;
    outer->AllRewards = {nested};
    // With no entries there is nothing to show, and it must be passed over without a warning.
    auto empty = std::make_shared<GachaRewardData>();  // drew nothing
    const Vaults vaults = {outer, Vault(Currency(protos::GOLD_CURRENCY, 10), 1), empty,
                           Vault(OfKind(Types::Unlock, 1), 1)};
    Fill({Currency(protos::GEM_CURRENCY, 1)}, &vaults);

    const auto& groups = list->Groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_FALSE(groups[0].IsGacha);
    EXPECT_TRUE(groups[1].IsGacha);
    EXPECT_EQ(groups[1].Qty, 110);  // what each draw granted: 50 x 2, then 10
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);
    // An Unlock drawn from a vault is warned about, unlike one in the plain reward list, which is
    // skipped in silence.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Unsupported gacha reward type Unlock"});
}

TEST_F(RewardScrollViewTest, APreviewShowsEachVaultPackStaggeredAndCreditsNothingFromThem) {
    const Vaults vaults = {Vault(Currency(protos::GOLD_CURRENCY, 5), 3), Vault(Currency(protos::GEM_CURRENCY, 1), 4)};
    list->InitializePreview({}, &vaults);
    EXPECT_TRUE(list->IsPreview());
    // A preview shows the pack itself, with its image and its Qty of 3, not the 3 x 5 gold inside,
    // so the packs form no groups.
    EXPECT_TRUE(list->Groups().empty());
    ASSERT_EQ(list->Items().size(), 2u);
    EXPECT_EQ(QtyText(0), "x3");
    EXPECT_EQ(QtyText(1), "x4");
    EXPECT_EQ(Item(1)->Icon->sprite, vaults[1]->GachaImage);
    EXPECT_FALSE(Item(1)->FirstTimeOnly->activeSelf());
    EXPECT_FLOAT_EQ(Item(0)->Delay(), 0.15f);
    // Two packs share 0.5 s, so the second waits 0.25 s longer than the first.
    EXPECT_FLOAT_EQ(Item(1)->Delay(), 0.15f + 0.25f);  // half of TotalTimeForFadeIn
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);

    // The preview's packs open their own popup.
    Item(1)->OpenItemPopup();
    ASSERT_EQ(modals->ItemPopups().size(), 1u);
    EXPECT_EQ(modals->ItemPopups()[0].gacha, vaults[1]);
}

// ---- items and their timing

TEST_F(RewardScrollViewTest, FiveItemsAppearAndFadeOnTheStagger) {
    list->Initialize({Currency(protos::GOLD_CURRENCY, 1), Currency(protos::GEM_CURRENCY, 1),
                      Currency(protos::ENERGY_CURRENCY, 1), Currency(protos::DAILY_CURRENCY, 1),
                      Currency(protos::WEEKLY_CURRENCY, 1)},
                     nullptr, 0.3f, false, true);
    ASSERT_EQ(list->Items().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // The fade-in time of 0.5 s is spread over five items, a step of 0.1 s, so the delays run
        // from 0.3 to 0.7.
        EXPECT_NEAR(Item(i)->Delay(), 0.3f + 0.1f * static_cast<float>(i), 1e-5f) << i;
        EXPECT_FALSE(Item(i)->Button->Interactable);
        EXPECT_EQ(Item(i)->transform()->localScale.x, 0.0f);
    }
    // Rebuilt at once and scrolled to the top.
    EXPECT_EQ(engine::LayoutRebuilder::requests().size(), 3u);
    EXPECT_FALSE(list->IsReady());

    // The last item starts at 0.3 + 0.4 = 0.7 s, which leaves 0.15 s for it to grow to full size.
    Pump(0.3f + 0.4f + 0.1f + 0.05f);
    EXPECT_TRUE(list->IsReady());
    EXPECT_FALSE(list->IsFinished());
    EXPECT_FLOAT_EQ(Item(4)->transform()->localScale.x, 1.0f);

    list->FadeOutRewards();
    for (size_t i = 0; i < 5; ++i) {
        // The fade has its own stagger of 0.05 s starting from zero, and the items are FadingOut
        // at once, even while their delay still runs.
        EXPECT_NEAR(Item(i)->Delay(), 0.05f * static_cast<float>(i), 1e-6f) << i;
        EXPECT_EQ(Item(i)->CurState(), ItemState::FadingOut);
    }
    Pump(0.06f);
    EXPECT_LT(Item(0)->Alpha(), 1.0f);
    EXPECT_GT(Item(0)->transform()->localScale.x, 1.0f);  // it grows as it fades
    EXPECT_EQ(Item(4)->Alpha(), 1.0f);                     // still waiting its turn
    Pump(0.2f + 0.1f + 0.05f);
    EXPECT_TRUE(list->IsFinished());
    EXPECT_EQ(Item(4)->TheCanvasGroup->alpha, 0.0f);
}

TEST_F(RewardScrollViewTest, ANegativeDelayShowsTheItemFinishedAndItStillFadesWhenAsked) {
    // A negative delay skips the appearing: the item is ready, finished and at full scale without
    // a tick.
    list->Initialize({Currency(protos::GOLD_CURRENCY, 1)}, nullptr, -1.0f, false, false);
    EXPECT_TRUE(Item(0)->IsReady());
    EXPECT_TRUE(Item(0)->IsFinished());
    EXPECT_EQ(Item(0)->transform()->localScale.x, 1.0f);
    list->FadeOutRewards();
    // Asking for the fade takes finished back to false, so code waiting for the end must start the
    // fade before it polls.
    EXPECT_FALSE(list->IsFinished());
    Pump(0.15f);
    EXPECT_TRUE(list->IsFinished());
}

TEST_F(RewardScrollViewTest, ClearingDestroysTheItemsAndGroups) {
    Fill({Currency(protos::GOLD_CURRENCY, 1), Currency(protos::GEM_CURRENCY, 1)});
    // An ObjRef turns false once its object is destroyed, where a raw pointer would dangle.
    const engine::ObjRef<RewardDataView> first = Item(0);
    list->ClearAllRewards();
    EXPECT_TRUE(list->Items().empty());
    EXPECT_TRUE(list->Groups().empty());
    // An empty list counts as finished, so waiting on it ends at once.
    EXPECT_TRUE(list->IsFinished());
    engine::Engine::Tick(kFrame);
    EXPECT_FALSE(first);
}

TEST_F(RewardScrollViewTest, TheItemPopupOpensForWhatTheItemHolds) {
    LogCapture log;
    Fill({Currency(protos::GOLD_CURRENCY, 7, 1)});
    Item(0)->OpenItemPopup();
    ASSERT_EQ(modals->ItemPopups().size(), 1u);
    ASSERT_TRUE(modals->ItemPopups()[0].group);
    EXPECT_EQ(modals->ItemPopups()[0].group->Qty, 7);
    EXPECT_EQ(modals->ItemPopups()[0].group->StarLevel, 1);

    auto reward = Currency(protos::GEM_CURRENCY, 2);
    // Initialize with a reward replaces the group held before, so the popup now gets the reward
    // itself. The true here turns on the first-time badge.
    Item(0)->Initialize(reward, true, 0.0f);
    EXPECT_TRUE(Item(0)->FirstTimeOnly->activeSelf());
    Item(0)->OpenItemPopup();
    ASSERT_EQ(modals->ItemPopups().size(), 2u);
    EXPECT_EQ(modals->ItemPopups()[1].reward, reward);

    // A store slot's item keeps nothing for the popup.
    Item(0)->Initialize(engine::Sprite::Create("slot", {0, 0, 8, 8}), 12, true, 0.0f);
    EXPECT_EQ(QtyText(0), "x12");
    EXPECT_TRUE(Item(0)->ShardBackground->activeSelf());
    Item(0)->OpenItemPopup();
    // The count is still 2: with neither reward nor group held, the call logs an error and opens
    // nothing.
    EXPECT_EQ(modals->ItemPopups().size(), 2u);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Opening an item popup when no data was set"});
}

}  // namespace
