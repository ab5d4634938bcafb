/*
 * Checks what a campaign mission pays out by comparing the returned reward list with the balances
 * in Wallet. Most tests fill the fixture's mission with designer entries and call GrantRewards or
 * GrantIdleRewards with a signature, which carries the star count in and, for patrol claims,
 * reward records out. Wallet and SessionData are static state, so the fixture clears them before
 * and after each test. The last test skips the grants and feeds AddRewardToList directly.
 */
#include "game/mission/CampMissionData.h"

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "tests/support/EngineFixture.h"

namespace {

std::shared_ptr<RewardData> Currency(protos::ProtoCurrencyType type, int32_t qty) {
    auto reward = std::make_shared<RewardData>();
    reward->RewardType = RewardData::RewardTypes::Currency;
    reward->CurrencyReward = type;
    reward->Qty = qty;
    return reward;
}

// The defaults describe a plain entry: chance 1.0 is a certain grant, and level 0 ties it to no
// star.
MissionRewardData Entry(std::shared_ptr<RewardData> reward, float chance = 1.0f, int32_t starLevel = 0) {
    MissionRewardData entry;
    entry.Reward = std::move(reward);
    entry.RewardChance = chance;
    entry.StarLevel = starLevel;
    return entry;
}

class MissionRewards : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Wallet::ResetForTests();
        SessionData::ResetForTests();
        // The fixed seed makes rolls and vault draws repeat from run to run.
        engine::Random::InitState(5);
    }
    void TearDown() override {
        Wallet::ResetForTests();
        SessionData::ResetForTests();
        EngineFixture::TearDown();
    }
    static int64_t Owned(protos::ProtoCurrencyType type) { return Wallet::Currency(type); }

    CampMissionData mission;
    protos::ProtoCampaignMissionSignature signature;
};

TEST_F(MissionRewards, EqualRewardsMergeAndStarRewardsStayApart) {
    // Merging adds into the listed reward, 100 + 100 = 200, so it has to work on a copy. Adding
    // into the shared RewardData would raise what the mission pays next time.
    mission.Rewards = {Entry(Currency(protos::GOLD_CURRENCY, 100)), Entry(Currency(protos::GOLD_CURRENCY, 100))};
    auto merged = mission.GrantRewards(1, signature, 0, std::nullopt, false);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0]->Qty, 200);
    EXPECT_NE(merged[0], mission.Rewards[0].Reward);  // a copy, never the designer asset

    // Star levels 2 and 0 keep the same currency in two entries. The wallet is not cleared between
    // the grants, so the final gold is 200 + 50 + 100 = 350.
    signature.set_star_count(2);
    mission.Rewards = {Entry(Currency(protos::GOLD_CURRENCY, 50), 1.0f, 2), Entry(Currency(protos::GOLD_CURRENCY, 100))};
    auto apart = mission.GrantRewards(1, signature, 0, std::nullopt, false);
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[0]->StarLevel, 2);
    EXPECT_EQ(apart[1]->StarLevel, 0);
    EXPECT_EQ(Owned(protos::GOLD_CURRENCY), 350);
}

TEST_F(MissionRewards, AutoWinTriesVictoryRewardsEachRunAndTiersOnce) {
    mission.Rewards = {Entry(Currency(protos::GOLD_CURRENCY, 10))};
    mission.GachaRewards = {std::make_shared<GachaRewardData>()};
    mission.GachaRewards[0]->Qty = 2;
    GachaReward gem;
    gem.Reward = Currency(protos::GEM_CURRENCY, 1);
    // As the vault's only reward it is drawn whatever the roll, so the total is exact: 3 runs x
    // Qty 2 x 1 gem = 6.
    gem.WeightedIndex = 1.0f;
    mission.GachaRewards[0]->AllRewards = {gem};
    mission.LossMissionRewards = {Entry(Currency(protos::DAILY_CURRENCY, 1))};
    mission.Tier1Rewards = {Entry(Currency(protos::AMPHIBIAN_CURRENCY, 4))};
    mission.DurationRewardTier1 = true;  // threshold 0: reached by a zero duration
    mission.Tier2Rewards = {Entry(Currency(protos::AQUATIC_CURRENCY, 4))};
    mission.DurationRewardTier2 = true;
    mission.DurationForTier2 = 30;
    mission.Tier3Rewards = {Entry(Currency(protos::BIRD_CURRENCY, 4))};  // no duration flag

    // Without event flags the grant counts as a win, so the loss rewards stay out. The three runs
    // multiply the gold to 30, but not the 4 of tier 1.
    auto granted = mission.GrantRewards(3, signature, 0, std::nullopt, false);
    EXPECT_EQ(Owned(protos::GOLD_CURRENCY), 30);
    EXPECT_EQ(Owned(protos::GEM_CURRENCY), 6);
    EXPECT_EQ(Owned(protos::DAILY_CURRENCY), 0);
    EXPECT_EQ(Owned(protos::AMPHIBIAN_CURRENCY), 4);
    EXPECT_EQ(Owned(protos::AQUATIC_CURRENCY), 0);
    EXPECT_EQ(Owned(protos::BIRD_CURRENCY), 0);
    ASSERT_EQ(granted.size(), 3u);
    EXPECT_EQ(granted[0]->Qty, 30);
    EXPECT_EQ(granted[1]->Qty, 6);  // vault results listed times the vault's Qty
    EXPECT_EQ(granted[2]->Qty, 4);
}

TEST_F(MissionRewards, LossGrantsTheConsolationRewards) {
    mission.Rewards = {Entry(Currency(protos::GOLD_CURRENCY, 10))};
    mission.LossMissionRewards = {Entry(Currency(protos::DAILY_CURRENCY, 2))};
    // Default flags leave success unset, which turns the grant into a loss.
    auto granted = mission.GrantRewards(1, signature, 12, EventRewardFlags{}, true);
    EXPECT_EQ(Owned(protos::GOLD_CURRENCY), 0);
    EXPECT_EQ(Owned(protos::DAILY_CURRENCY), 2);
    EXPECT_EQ(granted.size(), 1u);
}

TEST_F(MissionRewards, PreRolledTiersShareOneQueue) {
    // tier 1 at 30 s is missed and spends one roll; tier 2 at 10 s takes the next roll
    mission.Tier1Rewards = {Entry(Currency(protos::AMPHIBIAN_CURRENCY, 1)), Entry(Currency(protos::AMPHIBIAN_CURRENCY, 1))};
    mission.DurationRewardTier1 = true;
    mission.DurationForTier1 = 30;
    mission.Tier2Rewards = {Entry(Currency(protos::AQUATIC_CURRENCY, 5), 0.0f), Entry(Currency(protos::BIRD_CURRENCY, 5), 0.0f)};
    mission.DurationRewardTier2 = true;
    mission.DurationForTier2 = 10;
    // The missed tier spends a single roll although it lists two entries, so tier 1 takes false,
    // aquatic true and bird false. With one roll per missed entry, the true would be lost on tier
    // 1.
    SessionData::CurrentMissionTierRewards = {false, true, false};

    auto granted = mission.GrantRewards(1, signature, 20, EventRewardFlags{.success = true}, true);
    // a true roll forces the grant past a zero chance; a false roll grants nothing
    EXPECT_EQ(Owned(protos::AMPHIBIAN_CURRENCY), 0);
    EXPECT_EQ(Owned(protos::AQUATIC_CURRENCY), 5);
    EXPECT_EQ(Owned(protos::BIRD_CURRENCY), 0);
    EXPECT_EQ(granted.size(), 1u);
    // Left-over rolls would otherwise decide the tiers of the next mission.
    EXPECT_TRUE(SessionData::CurrentMissionTierRewards.empty());
}

TEST_F(MissionRewards, WithoutPreRollsReachedTiersTryNormallyAndMissedTiersSpendNothing) {
    mission.Tier1Rewards = {Entry(Currency(protos::AMPHIBIAN_CURRENCY, 3))};
    mission.DurationRewardTier1 = true;
    mission.DurationForTier1 = 30;
    mission.Tier2Rewards = {Entry(Currency(protos::AQUATIC_CURRENCY, 3))};
    mission.DurationRewardTier2 = true;
    mission.DurationForTier2 = 60;
    // A tier is earned by lasting at least its threshold: 45 reaches 30 but not 60.
    auto granted = mission.GrantRewards(1, signature, 45, std::nullopt, true);
    EXPECT_EQ(Owned(protos::AMPHIBIAN_CURRENCY), 3);
    EXPECT_EQ(Owned(protos::AQUATIC_CURRENCY), 0);
    EXPECT_EQ(granted.size(), 1u);
}

TEST_F(MissionRewards, PatrolClaimScalesRewardsAndRollsVaultsPerClaim) {
    mission.IdleRewards = {Currency(protos::GOLD_CURRENCY, 5)};
    auto vault = std::make_shared<GachaRewardData>();
    GachaReward gem;
    gem.Reward = Currency(protos::GEM_CURRENCY, 2);
    gem.WeightedIndex = 1.0f;
    vault->AllRewards = {gem};
    mission.IdleGachaRewards = {vault};

    auto granted = mission.GrantIdleRewards(4, signature);
    EXPECT_EQ(Owned(protos::GOLD_CURRENCY), 20);
    EXPECT_EQ(Owned(protos::GEM_CURRENCY), 8);
    ASSERT_EQ(granted.size(), 2u);
    EXPECT_EQ(granted[0]->Qty, 20);
    EXPECT_EQ(granted[1]->Qty, 8);  // four draws of 2, each listed once
    // One record for the gold scaled to 20 and one for each of the four draws, while the returned
    // list merges the draws.
    EXPECT_EQ(signature.currency_reward_size(), 5);
}

TEST_F(MissionRewards, ListedAmountsAreHeldToThirtyTwoBits) {
    CampMissionData::RewardList list;
    // Two additions make 4,000,000,000, beyond the int32_t maximum of 2,147,483,647. The sum is
    // held there instead of wrapping to a negative amount, and the null reward adds no entry.
    auto big = Currency(protos::GOLD_CURRENCY, 2000000000);
    CampMissionData::AddRewardToList(big.get(), list, 1);
    CampMissionData::AddRewardToList(big.get(), list, 1);
    CampMissionData::AddRewardToList(nullptr, list, 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Qty, INT32_MAX);
}

}  // namespace
