#include "game/mission/RewardJson.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "game/meta/Tasks.h"
#include "game/meta/TasksJson.h"
#include "game/mission/GameMaterial.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDeployment.h"

namespace {

std::string Shipped(const std::string& name) {
    auto text = engine::ReadFile(SourcePath("content/Configs/" + name));
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

GameMatList OneMaterial() {
    GameMatList materials;
    auto material = std::make_shared<GameMaterial>();
    material->Type = static_cast<GameMaterial::MatType>(1);
    material->Init();
    materials.List.push_back(material);
    return materials;
}

TEST(RewardJson, ShippedCataloguesLinkEveryReference) {
    LogCapture log;
    const GameMatList materials = OneMaterial();
    auto catalogues = RewardCatalogues::Parse(Shipped("RewardDataConfig.json"), Shipped("GachaRewardDataConfig.json"),
                                              &materials);
    ASSERT_TRUE(catalogues.has_value());
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(log.Errors().empty());

    const auto& vaults = catalogues->Gachas->DataDict;
    ASSERT_EQ(vaults.count("CommonChest"), 1u);
    const auto& common = vaults.at("CommonChest")->AllRewards;
    ASSERT_EQ(common.size(), 3u);
    EXPECT_EQ(common[0].Reward->Id, "Gold100");
    EXPECT_EQ(common[0].Reward->CurrencyReward, protos::GOLD_CURRENCY);
    EXPECT_EQ(common[2].Gacha, vaults.at("RareChest"));
    EXPECT_EQ(common[2].PickStrategy, protos::Weighted);
    const auto material = catalogues->FindReward("Material1x3", "test");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GearMaterial, materials.List[0]);
}

TEST(RewardJson, WritingAndReadingAgainGivesTheSameText) {
    const GameMatList materials = OneMaterial();
    auto first = RewardCatalogues::Parse(Shipped("RewardDataConfig.json"), Shipped("GachaRewardDataConfig.json"),
                                         &materials);
    ASSERT_TRUE(first.has_value());
    const std::string rewards = first->RewardsJson().dump();
    const std::string gachas = first->GachasJson().dump();
    auto second = RewardCatalogues::Parse(rewards, gachas, &materials);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->RewardsJson().dump(), rewards);
    EXPECT_EQ(second->GachasJson().dump(), gachas);
}

TEST(RewardJson, ExportNumbersFollowTheKind) {
    RewardData unlock;
    unlock.RewardType = RewardData::RewardTypes::Unlock;
    unlock.FeatureToUnlock = 128;
    RewardData xp;
    xp.RewardType = RewardData::RewardTypes::Player;
    xp.PlayerReward = protos::EXPERIENCE;
    const nlohmann::ordered_json unlockJson = unlock;
    const nlohmann::ordered_json xpJson = xp;
    EXPECT_EQ(unlockJson["RewardTypeServer"], 4);
    EXPECT_EQ(unlockJson["RewardSubTypeServer"], -1);
    EXPECT_EQ(xpJson["RewardSubTypeServer"], 1);
}

TEST(RewardJson, BadInputIsReportedNotTrusted) {
    LogCapture log;
    EXPECT_FALSE(RewardCatalogues::Parse("{\"Data\": [", "{\"Data\": []}", nullptr).has_value());
    EXPECT_FALSE(RewardCatalogues::Parse("{\"Data\": [{\"Qty\": \"many\"}]}", "{\"Data\": []}", nullptr).has_value());
    EXPECT_EQ(log.Errors().size(), 2u);

    log.Clear();
    auto catalogues = RewardCatalogues::Parse(
        R"({"Data": [{"Id": "Huge", "Qty": 4294967297, "RewardType": 9}, {"Id": "Vast", "Qty": 1e30},
                     {"Id": "Below", "Qty": -1e30}]})",
        R"({"Data": [{"Id": "Chest", "AllRewards": [{"RewardType": 0, "RewardId": "Missing"}]}]})", nullptr);
    ASSERT_TRUE(catalogues.has_value());
    const auto huge = catalogues->Rewards->Data[0];
    EXPECT_EQ(huge->Qty, INT32_MAX);
    // A float past the range is held the same way, never cast.
    EXPECT_EQ(catalogues->Rewards->Data[1]->Qty, INT32_MAX);
    EXPECT_EQ(catalogues->Rewards->Data[2]->Qty, INT32_MIN);
    EXPECT_EQ(huge->RewardType, RewardData::RewardTypes::None);
    EXPECT_EQ(catalogues->Gachas->DataDict.at("Chest")->AllRewards[0].Reward, nullptr);
    EXPECT_TRUE(log.Contains("Chest names reward Missing, which is not in the reward catalogue."));
}

TEST(TasksJson, ShippedCatalogueReadsWithItsRewardsAndWritesBackTheSame) {
    LogCapture log;
    const GameMatList materials = OneMaterial();
    auto catalogues = RewardCatalogues::Parse(Shipped("RewardDataConfig.json"), Shipped("GachaRewardDataConfig.json"),
                                              &materials);
    ASSERT_TRUE(catalogues.has_value());
    const std::string text = Shipped("Tasks.json");
    auto tasks = TasksJson::Parse(text, *catalogues);
    ASSERT_NE(tasks, nullptr);
    EXPECT_TRUE(log.Warnings().empty());
    ASSERT_EQ(tasks->Weeklies.size(), 1u);
    const auto& weekly = *tasks->Weeklies[0];
    EXPECT_EQ(weekly.taskGUID, "weekly-play-20");
    EXPECT_EQ(weekly.Goal, 20);
    EXPECT_EQ(weekly.GoToLocation, TaskViewBase::TaskGoToLocation::MissionCampaignSelect);
    ASSERT_EQ(weekly.GachaRewards.size(), 1u);
    EXPECT_EQ(weekly.GachaRewards[0], catalogues->Gachas->DataDict.at("CommonChest"));
    EXPECT_EQ(tasks->DailyChaseRewards.TotalCount, 100);
    ASSERT_EQ(tasks->DailyChaseRewards.Rewards.size(), 2u);
    EXPECT_EQ(tasks->DailyChaseRewards.Rewards[1].RewardData[0]->Id, "Energy5");

    EXPECT_EQ(TasksJson::Write(*tasks), nlohmann::ordered_json::parse(text));
    EXPECT_EQ(TasksJson::Parse("[1,", *catalogues), nullptr);
}

}  // namespace
