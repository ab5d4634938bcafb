/*
 * Draws from small vaults built in code and checks what reaches the wallet, the returned list, the
 * mission signature and the log. Gold, RewardEntry and VaultEntry build the entries, so a test
 * states little more than quantities, weights and nesting. The wallet is static state, which
 * VaultDraw clears on both sides of a test, and a fixed seed makes the draws repeat. The last test
 * needs no fixture, since it only indexes vaults by id.
 */
#include "game/mission/GachaRewardData.h"

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "game/meta/Wallet.h"
#include "game/mission/RewardDataConfig.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The id follows the quantity: Gold(100) is named Gold100, and a second call with 100 gives a
// separate object with the same id.
std::shared_ptr<RewardData> Gold(int32_t qty) {
    auto gold = std::make_shared<RewardData>();
    gold->Id = "Gold" + std::to_string(qty);
    gold->RewardType = RewardData::RewardTypes::Currency;
    gold->CurrencyReward = protos::GOLD_CURRENCY;
    gold->Qty = qty;
    return gold;
}

GachaReward RewardEntry(std::shared_ptr<RewardData> reward, float weight) {
    GachaReward entry;
    entry.RewardType = protos::Reward;
    entry.Reward = std::move(reward);
    entry.WeightedIndex = weight;
    return entry;
}

// The strategy governs the draw inside the nested vault, independently of the strategy used to
// draw from the outer one.
GachaReward VaultEntry(std::shared_ptr<GachaRewardData> vault, protos::ProtoPickStrategy strategy, float weight) {
    GachaReward entry;
    entry.RewardType = protos::GachaReward;
    entry.Gacha = std::move(vault);
    entry.PickStrategy = strategy;
    entry.WeightedIndex = weight;
    return entry;
}

class VaultDraw : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Wallet::ResetForTests();
        engine::Random::InitState(11);
    }
    void TearDown() override {
        Wallet::ResetForTests();
        EngineFixture::TearDown();
    }
    int64_t GoldOwned() const { return Wallet::Currency(protos::GOLD_CURRENCY); }

    // gtest builds a new fixture object for each test, so index 0 of the signature is the first
    // grant of that test.
    protos::ProtoCampaignMissionSignature signature;
};

TEST_F(VaultDraw, VaultQuantityMultipliesTheGrantButNotTheList) {
    GachaRewardData vault;
    vault.Qty = 2;
    vault.AllRewards = {RewardEntry(Gold(100), 1.0f)};
    LogCapture log;
    auto drawn = vault.TryGrant(signature, false, protos::Weighted, "Mission Reward Gacha");
    EXPECT_EQ(GoldOwned(), 200);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->Qty, 100);
    EXPECT_EQ(signature.currency_reward_qty(0), 200);
    EXPECT_TRUE(log.Contains("[Gacha Rolled]: GoldCurrency: 100x2"));
}

TEST_F(VaultDraw, WeightedDrawRemembersTheEntryAndAllDrawsEveryWeightedEntry) {
    auto nested = std::make_shared<GachaRewardData>();
    nested->AllRewards = {RewardEntry(Gold(1), 1.0f), RewardEntry(Gold(10), 0.0f), RewardEntry(Gold(100), 3.0f)};
    GachaRewardData vault;
    // With weights 0 and 5 the weighted draw has one possible result, index 1, whatever the seed.
    vault.AllRewards = {RewardEntry(Gold(5000), 0.0f), VaultEntry(nested, protos::All, 5.0f)};
    auto drawn = vault.TryGrant(signature, false, protos::Weighted, "Test");
    EXPECT_EQ(vault.RewardIdxGranted, 1);
    EXPECT_EQ(GoldOwned(), 101);  // the zero-weight entry is skipped
    ASSERT_EQ(drawn.size(), 1u);  // one list entry per distinct reward
    // Gold1 and Gold100 have different ids but the same currency, so they merge into one entry of
    // 1 + 100.
    EXPECT_EQ(drawn[0]->Qty, 101);
}

TEST_F(VaultDraw, NestingStopsBelowTheEleventhLevel) {
    // twelve vaults, each granting one gold and opening the next
    std::vector<std::shared_ptr<GachaRewardData>> chain(12);
    for (auto& vault : chain) vault = std::make_shared<GachaRewardData>();
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i]->AllRewards.push_back(RewardEntry(Gold(1), 1.0f));
        if (i + 1 < chain.size()) chain[i]->AllRewards.push_back(VaultEntry(chain[i + 1], protos::All, 1.0f));
    }
    chain[0]->TryGrant(signature, false, protos::All, "Test");
    // chain[0] to chain[10] pay one gold each; chain[11] is reached but no longer opened.
    EXPECT_EQ(GoldOwned(), 11);
}

TEST_F(VaultDraw, EdgesOfTheDraw) {
    LogCapture log;
    GachaRewardData zeros;
    zeros.AllRewards = {RewardEntry(Gold(3), 0.0f), RewardEntry(Gold(4), 0.0f)};
    zeros.TryGrant(signature, false, protos::Weighted, "Test");
    EXPECT_EQ(zeros.RewardIdxGranted, 0);  // all weights 0: the first entry
    EXPECT_EQ(GoldOwned(), 3);

    GachaRewardData empty;
    // The entry can be drawn because it has a weight, but it carries no reward, so the list stays
    // empty.
    empty.AllRewards = {RewardEntry(nullptr, 1.0f)};
    EXPECT_TRUE(empty.TryGrant(signature, false, protos::Weighted, "Test").empty());
    EXPECT_TRUE(log.Contains("[Gacha Rolled]: Nothing"));

    GachaRewardData unsupported;
    unsupported.AllRewards = {RewardEntry(Gold(9), 1.0f)};
    EXPECT_TRUE(unsupported.TryGrant(signature, false, protos::Weighted_Without_Replacement, "Test").empty());
    GachaRewardData none;
    EXPECT_TRUE(none.TryGrant(signature, false, protos::Weighted, "Test").empty());
    // Still the 3 gold of the first draw, so the three draws after it paid nothing.
    EXPECT_EQ(GoldOwned(), 3);
}

TEST(GachaRewardDataConfig, DuplicateIdKeepsTheFirstVaultAndWarns) {
    LogCapture log;
    GachaRewardDataConfig config;
    auto first = std::make_shared<GachaRewardData>();
    first->Id = "Chest";
    auto second = std::make_shared<GachaRewardData>();
    second->Id = "Chest";
    auto other = std::make_shared<GachaRewardData>();
    other->Id = "Crate";
    config.Data = {first, second, other};
    config.Initialize();
    EXPECT_EQ(config.DataDict.size(), 2u);
    // Both vaults carry the id Chest, so only comparing the pointers shows which one was kept.
    EXPECT_EQ(config.DataDict["Chest"], first);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                  "There are multiple Gacha rewards with the same ID. Make sure all are different. Chest"});
}

}  // namespace
