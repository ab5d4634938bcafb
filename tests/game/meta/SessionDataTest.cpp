/*
 * Checks the static session store: how absent keys read, what a repeated write costs, and which
 * values a game reset clears. The values are static members, so the tests share them and count on
 * GameServerFixture to hand over an empty store; the size check of 1 after writing one key would
 * fail on leftovers.
 */
#include "game/meta/SessionData.h"

#include <gtest/gtest.h>

#include "bench/support/AllocationCounter.h"
#include "tests/support/GameServerFixture.h"

namespace {

class SessionDataTest : public GameServerFixture {};

TEST_F(SessionDataTest, StartsEmptyWithAbsentKeysReadAsZeroAndFalse) {
    EXPECT_TRUE(SessionData::IntDict.empty());
    EXPECT_TRUE(SessionData::BoolDict.empty());
    EXPECT_EQ(SessionData::Int("MissionKey"), 0);
    EXPECT_FALSE(SessionData::Flag("ShowPlayerLevelUp"));
    EXPECT_EQ(SessionData::ServerPlayerData, nullptr);
    EXPECT_EQ(SessionData::ArenaExpires, -1);
    EXPECT_TRUE(SessionData::JSONPlayerIdentifier.empty());
    EXPECT_TRUE(SessionData::MetagamePlayerId.empty());
    for (const auto& member : SessionData::MissionCharData) EXPECT_EQ(member, nullptr);

    // A key stored as false reads through Flag just like an absent one, so a caller that must tell
    // the two apart has to look in BoolDict itself.
    SessionData::BoolDict["ShownDailyReward"] = false;
    SessionData::IntDict["CoinPickupInMission"] = 12;
    EXPECT_FALSE(SessionData::Flag("ShownDailyReward"));
    EXPECT_EQ(SessionData::Int("CoinPickupInMission"), 12);
    SessionData::IntDict.erase("CoinPickupInMission");
    EXPECT_EQ(SessionData::IntDict.count("CoinPickupInMission"), 0u);
}

// A mission counter is written whenever it changes; a key past the short-text room of a string
// is still found without a copy of it, and only its first write stores it.
TEST_F(SessionDataTest, WritingAKeptKeyAllocatesNothing) {
    SessionData::IntDict["CoinPickupInMission"] = 1;
    // The window opens after the first write, which stores the key, so it covers just the second
    // write and the lookup.
    const alloc_count::Window window;
    SessionData::IntDict["CoinPickupInMission"] = 2;
    const bool found = SessionData::IntDict.contains("CoinPickupInMission");
    EXPECT_EQ(window.Count(), 0u);
    EXPECT_TRUE(found);
    EXPECT_EQ(SessionData::Int("CoinPickupInMission"), 2);
    EXPECT_EQ(SessionData::IntDict.size(), 1u);
}

TEST_F(SessionDataTest, GameResetEmptiesTheExtraRewardsAndKeepsTheSelection) {
    SessionData::IntDict["MissionKey"] = 3;
    SessionData::BoolDict["FirstBossCleared"] = true;
    // Two default entries make the list non-empty, so the later empty() check proves that the
    // reset cleared it.
    SessionData::MissionAdditionalRewards.resize(2);
    SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    SessionData::ServerPlayerData->set_level(7);

    App::ResetGame(false);

    EXPECT_TRUE(SessionData::MissionAdditionalRewards.empty());
    EXPECT_EQ(SessionData::IntDict.at("MissionKey"), 3);
    EXPECT_TRUE(SessionData::Flag("FirstBossCleared"));
    ASSERT_NE(SessionData::ServerPlayerData, nullptr);
    EXPECT_EQ(SessionData::ServerPlayerData->level(), 7);
}

}  // namespace
