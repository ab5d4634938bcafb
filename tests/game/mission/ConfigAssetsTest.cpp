/*
 * Checks configuration types built in code, with no content files read: their construction
 * defaults, currency lookup, display names made from enum names, the export step that fills id
 * fields from references, and shard sums. A test typically sets a few fields, calls one method and
 * reads the fields back. The last test also sets the static App::ShardsConfig and has to clear it
 * again.
 */
#include <gtest/gtest.h>

#include "game/mission/App.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/DKWTools.h"
#include "game/mission/EnergyConfig.h"
#include "game/mission/InboxMessageData.h"
#include "game/mission/LeaderboardConfig.h"
#include "game/mission/NotificationsConfig.h"
#include "game/mission/StarConfig.h"
#include "game/mission/StoreConfig.h"

namespace {

TEST(ConfigAssets, ConstructionDefaults) {
    const EnergyConfig energy;
    EXPECT_EQ(energy.CampaignEnergyGrant, 1);
    EXPECT_EQ(energy.CampaignEnergyGrantDuration, 900);
    EXPECT_EQ(energy.CampaignEnergyCap, 30);

    const NotificationsConfig notices;
    EXPECT_EQ(notices.DailyNotificationHour, 8);
    EXPECT_EQ(notices.DailyNotificationTitle, "Daily Rewards");
    EXPECT_EQ(notices.DailyNotificationMessage, "Your Daily Login rewards are ready to collect!");
    EXPECT_EQ(notices.EnergyTitle, "Energy Full");
    EXPECT_EQ(notices.EnergyMessage, "Our Energy is full! Let's clear out more zombies!!");
    EXPECT_EQ(notices.PatrolTitle, "Claim Now");
    EXPECT_EQ(notices.PatrolMessage,
              "Your team was hard at work patrolling the area. Come collect what they found for you.");
    EXPECT_EQ(notices.StoreTitle, "New Supplies Are In!");
    EXPECT_EQ(notices.StoreMessage, "Check out the fresh stock of Supplies and Survivor Shards are in the Store.");
    EXPECT_EQ(notices.StoreCampaign, "Store");
}

TEST(ConfigAssets, FindCurrencyGivesTheFirstEntryOfTheType) {
    CurrencyConfig config;
    auto gold = std::make_shared<Currency>();
    gold->Identifier = protos::GOLD_CURRENCY;
    gold->DailyResetAmount = 1;
    auto secondGold = std::make_shared<Currency>();
    secondGold->Identifier = protos::GOLD_CURRENCY;
    auto key = std::make_shared<GachaCurrency>();
    key->Identifier = protos::BASIC_GACHA_CURRENCY;
    key->AmountNeededForUnlock = 10;
    config.Currencies = {gold, secondGold, key};

    // Two entries share GOLD_CURRENCY, and comparing addresses shows that the earlier one in the
    // list wins. The result is a plain pointer to the listed record, so it is good only while that
    // record lives.
    EXPECT_EQ(config.FindCurrency(protos::GOLD_CURRENCY), gold.get());
    EXPECT_EQ(config.FindCurrency(protos::GEM_CURRENCY), nullptr);
    const auto* found = dynamic_cast<const GachaCurrency*>(config.FindCurrency(protos::BASIC_GACHA_CURRENCY));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->AmountNeededForUnlock, 10);
}

TEST(ConfigAssets, NamedEnumSpacesEveryCapitalAfterTheFirst) {
    const DKWTools::NamedEnum currencies(protos::ProtoCurrencyType_descriptor());
    ASSERT_EQ(currencies.names.size(), static_cast<size_t>(protos::ProtoCurrencyType_descriptor()->value_count()));
    EXPECT_EQ(currencies.names[protos::GOLD_CURRENCY], "Gold Currency");
    // The rule goes by position in the string: in HPBar the leading H stays as it is while P and B
    // each get a space, and in lowerUpper the only capital gets one because it is not the first
    // character.
    const DKWTools::NamedEnum plain({"A", "HPBar", "lowerUpper", ""});
    EXPECT_EQ(plain.names, (std::vector<std::string>{"A", "H P Bar", "lower Upper", ""}));
}

TEST(ConfigAssets, StoreExportFillsIdsFromNamesAndReferences) {
    auto slot = std::make_shared<StoreSlot>();
    // The export trims the blanks and the tab at the ends and lowers the case, but keeps the dots
    // and the underscore.
    slot->Sku = "  Com.Game.Pack_ONE \t";
    slot->SlotType = protos::GachaSlot;
    slot->CostType = protos::OnlyAds;
    slot->FallbackCost = std::make_shared<RewardData>();
    slot->FallbackCost->Id = "Gems50";
    slot->PrepareExport("DailyVaultSlot");
    EXPECT_EQ(slot->Id, "DailyVaultSlot");
    EXPECT_EQ(slot->Sku, "com.game.pack_one");
    EXPECT_EQ(slot->SlotTypeServer, 1);
    EXPECT_EQ(slot->CostTypeServer, 2);
    // No cost was assigned, so its id comes out empty; the same holds for the vault id below.
    EXPECT_EQ(slot->CostId, "");
    EXPECT_EQ(slot->FallbackCostId, "Gems50");
    EXPECT_EQ(slot->GachaRewardDataId, "");

    StoreSection section;
    // The export must rebuild SlotIds: the stale entry goes and the null slot is skipped. The slot
    // was exported above, which gave it the Id that is listed here.
    section.SlotIds = {"stale"};
    section.Slots = {slot, nullptr};
    section.PrepareExport("Daily");
    EXPECT_EQ(section.Id, "Daily");
    EXPECT_EQ(section.SlotIds, std::vector<std::string>{"DailyVaultSlot"});
}

TEST(ConfigAssets, InboxExportListsRewardIdsAndTheCampaignOfItsKind) {
    InboxMessageData message;
    // Three old ids stand against two rewards: writing over the first two would leave old3 behind,
    // so the list has to be rebuilt.
    message.RewardIds = {"old1", "old2", "old3"};
    for (const char* id : {"Gold100", "Gems5"}) {
        auto reward = std::make_shared<RewardData>();
        reward->Id = id;
        message.Rewards.push_back(reward);
    }
    MessageSendCriteria challenge;
    challenge.CriteriaType = protos::MscMissionCompletion;
    challenge.CampaignType = protos::Challenge;
    challenge.ChallengeCampaign = AllCampData::ChallengeCampaign::Challenge4;
    // The copy still carries Challenge4, so getting 2 for Birds and not 3 shows that CampaignType
    // picks which of the two campaign fields is used.
    MessageSendCriteria story = challenge;
    story.CampaignType = protos::Story;
    story.StoryCampaign = AllCampData::StoryCampaign::Birds;
    MessageSendCriteria level;
    level.Campaign = 9;
    message.AllSendCriteria = {challenge, story, level};
    message.PrepareExport();
    EXPECT_EQ(message.RewardIds, (std::vector<std::string>{"Gold100", "Gems5"}));
    EXPECT_EQ(message.AllSendCriteria[0].Campaign, 3);
    EXPECT_EQ(message.AllSendCriteria[1].Campaign, 2);
    EXPECT_EQ(message.AllSendCriteria[2].Campaign, 9);  // a level rule keeps its value
}

TEST(ConfigAssets, LeaderboardsAreCountedWhenEnabledAndShardSumsUseTheAppTable) {
    LeaderboardConfig boards;
    boards.Leaderboards.resize(3);
    boards.OnEnable();
    EXPECT_EQ(boards.count, 3);
    EXPECT_TRUE(boards.initialized);

    auto stars = std::make_shared<StarConfig>();
    stars->ShardsPerLevel = {{10, 1.0f, 1.0f}, {20, 1.0f, 1.0f}, {40, 1.0f, 1.0f}};
    const StarConfig other;
    EXPECT_EQ(other.GetShardsNeededForLevel(1), 0);  // no table held
    App::ShardsConfig = stars;
    // The sum runs from entry 0 through the entry of the level: level 1 gives 10 + 20 = 30, and
    // level 5, beyond the three entries, stops at 10 + 20 + 40 = 70.
    EXPECT_EQ(other.GetShardsNeededForLevel(1), 30);
    EXPECT_EQ(other.GetShardsNeededForLevel(5), 70);
    // App::ShardsConfig is static, so a table left in it would reach later tests in the same
    // process, including a repeat of this one, which expects 0 at first.
    App::ShardsConfig.reset();
}

}  // namespace
