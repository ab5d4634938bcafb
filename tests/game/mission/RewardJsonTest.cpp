/*
 * Feeds JSON text to the reward, vault and task parsers and checks how references are linked, what
 * is written back and how bad input is refused. The stages build on one another: materials go into
 * RewardCatalogues::Parse, and its result goes into TasksJson::Parse, so ids can be resolved to
 * records that are already loaded. The shipped config files serve as the good input, so editing
 * their ids or numbers can break the expectations here. Refusals are compared by their full text,
 * which makes the wording part of the contract.
 */
#include "game/mission/RewardJson.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "game/meta/Tasks.h"
#include "game/meta/TasksJson.h"
#include "game/mission/GameMaterial.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDeployment.h"

namespace {

// Reads a config from the source tree. A missing file is recorded as a failure with its name, and
// the helper still returns, so the test goes on to its own checks.
std::string Shipped(const std::string& name) {
    auto text = engine::ReadFile(SourcePath("content/Configs/" + name));
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

// Builds the list that the shipped material rewards are linked against. Copying the list copies
// shared pointers, so the records stay the same objects.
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
    // Checked first because at() throws for a missing key, which would hide the clearer failure.
    ASSERT_EQ(vaults.count("CommonChest"), 1u);
    const auto& common = vaults.at("CommonChest")->AllRewards;
    ASSERT_EQ(common.size(), 3u);
    EXPECT_EQ(common[0].Reward->Id, "Gold100");
    EXPECT_EQ(common[0].Reward->CurrencyReward, protos::GOLD_CURRENCY);
    // The third entry leads to another vault instead of a reward. It must point to the same object
    // as the dictionary entry, not to a copy.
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
    // The second text is compared with the first written one, not with the shipped file, so layout
    // differences in the file do not matter.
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
    // An unlock exports -1 as its sub type; the feature number 128 must not appear there. A player
    // reward exports the number of its PlayerReward instead.
    EXPECT_EQ(unlockJson["RewardSubTypeServer"], -1);
    EXPECT_EQ(xpJson["RewardSubTypeServer"], 1);
}

// One row of refused input: the two catalogue texts and the part of the message after the fixed
// prefix. The catalogue that is not under test is an empty but valid one, so it cannot cause the
// error.
struct BadCase {
    const char* rewards;
    const char* gachas;
    const char* error;
};

// Nothing half-read is kept: every refusal gives none and one error naming the catalogue, the
// field and the reason. A number past 32 bits or a vault ring would otherwise be played.
TEST(RewardJson, BadInputIsRefusedWithWhereAndWhy) {
    // Positions in the messages count from 0, so a repeated id is reported at Data[1], the second
    // entry. A ring is reported at the link that closes it: with A holding B and B holding A, the
    // first link is accepted and the error names the entry of B.
    const BadCase cases[] = {
        {R"({"Data": [)", R"({"Data": []})",
         "the reward catalogue: (top): unreadable JSON: parse error at line 1, column 11: syntax error while "
         "parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {R"({"Data": [{"Id": "A", "Qty": "many"}]})", R"({"Data": []})",
         "the reward catalogue: Data[0].Qty: expected a whole number, got a string"},
        {R"({"Data": [{"Id": "Huge", "Qty": 4294967297}]})", R"({"Data": []})",
         "the reward catalogue: Data[0].Qty: 4294967297 is out of range"},
        {R"({"Data": [{"Id": "Vast", "Qty": 1e30}]})", R"({"Data": []})",
         "the reward catalogue: Data[0].Qty: 1e+30 is out of range"},
        {R"({"Data": [{"Id": "A", "RewardType": 9}]})", R"({"Data": []})",
         "the reward catalogue: Data[0].RewardType: 9 is not a value of this field"},
        {R"({"Data": [{"Id": "A", "Quantity": 3}]})", R"({"Data": []})",
         "the reward catalogue: Data[0].Quantity: unknown field"},
        {R"({"Data": [{"Id": "A"}, {"Id": "A"}]})", R"({"Data": []})",
         "the reward catalogue: Data[1].Id: a second reward with the id \"A\""},
        {R"({"Data": []})", R"({"Data": [{"Id": "Chest", "AllRewards": [{"RewardType": 0, "RewardId": "Missing"}]}]})",
         "the vault catalogue: Data[0].AllRewards[0].RewardId: no reward named \"Missing\""},
        {R"({"Data": []})", R"({"Data": [{"Id": "Chest", "AllRewards": [{"RewardType": 1, "GachaRewardId": "Chest"}]}]})",
         "the vault catalogue: Data[0].AllRewards[0].GachaRewardId: vault \"Chest\" holds itself"},
        {R"({"Data": []})",
         R"({"Data": [{"Id": "A", "AllRewards": [{"RewardType": 1, "GachaRewardId": "B"}]},
                      {"Id": "B", "AllRewards": [{"RewardType": 1, "GachaRewardId": "A"}]}]})",
         "the vault catalogue: Data[1].AllRewards[0].GachaRewardId: vault \"A\" holds itself"},
        // A ring already linked when a later entry fails: the sanitizer tree sees it leak if kept.
        {R"({"Data": []})",
         R"({"Data": [{"Id": "A", "AllRewards": [{"RewardType": 1, "GachaRewardId": "B"}]},
                      {"Id": "B", "AllRewards": [{"RewardType": 1, "GachaRewardId": "A"}]},
                      {"Id": "C", "AllRewards": [{"RewardType": 1, "GachaRewardId": "Missing"}]}]})",
         "the vault catalogue: Data[2].AllRewards[0].GachaRewardId: no vault named \"Missing\""},
    };
    for (const BadCase& c : cases) {
        // A fresh capture for each case, so the list below holds only the messages of that case.
        LogCapture log;
        // No material list is needed, since none of these rows names a material.
        EXPECT_FALSE(RewardCatalogues::Parse(c.rewards, c.gachas, nullptr).has_value()) << c.error;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{std::string("The reward catalogues could not be read: ") + c.error});
    }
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
    // The task must share the vault object held by the catalogue, so both see the same contents.
    EXPECT_EQ(weekly.GachaRewards[0], catalogues->Gachas->DataDict.at("CommonChest"));
    EXPECT_EQ(tasks->DailyChaseRewards.TotalCount, 100);
    ASSERT_EQ(tasks->DailyChaseRewards.Rewards.size(), 2u);
    EXPECT_EQ(tasks->DailyChaseRewards.Rewards[1].RewardData[0]->Id, "Energy5");

    // Both sides are compared as parsed JSON. White space in the file plays no part, but
    // ordered_json keeps the field order, so that has to match.
    EXPECT_EQ(TasksJson::Write(*tasks), nlohmann::ordered_json::parse(text));
    // A list that breaks off gives a null pointer instead of a partly filled catalogue.
    EXPECT_EQ(TasksJson::Parse("[1,", *catalogues), nullptr);
}

}  // namespace
