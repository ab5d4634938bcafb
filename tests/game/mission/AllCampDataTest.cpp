/*
 * Checks how the campaign asset turns its entry lists into tables indexed by type, how an entry
 * gets its hash and is found by it, and how a mission rolls its reward flags. Both asset tests
 * fill the lists first, then call AwakeInit, and read the tables or look up a hash after that.
 * Entries are compared as shared pointers, so a lookup has to give back the same object and not an
 * equal one.
 */
#include "game/mission/AllCampData.h"

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "game/meta/SessionData.h"
#include "game/mission/Hash32.h"

namespace {

std::shared_ptr<AllCampData::StoryStorageData> StoryEntry(AllCampData::StoryCampaign type, const std::string& name) {
    auto entry = std::make_shared<AllCampData::StoryStorageData>();
    entry->CampaignType = type;
    entry->Campaign = std::make_shared<CampData>();
    entry->Campaign->CampaignName = name;
    return entry;
}

TEST(AllCampData, IndexesEntriesByTypeLaterEntriesWin) {
    AllCampData asset;
    auto first = StoryEntry(AllCampData::StoryCampaign::Birds, "first");
    auto second = StoryEntry(AllCampData::StoryCampaign::Birds, "second");
    auto heros = StoryEntry(AllCampData::StoryCampaign::Heros, "heros");
    // Birds stands on both sides of Heros, so the second Birds entry has to replace the first in
    // slot 2 while slot 0 keeps its own.
    asset.StoryCampaignData = {first, heros, second};
    auto challenge = std::make_shared<AllCampData::ChallengeStorageData>();
    challenge->CampaignType = AllCampData::ChallengeCampaign::Challenge6;
    asset.ChallengeCampaignData = {challenge};
    asset.AwakeInit();

    EXPECT_EQ(asset.StoryCampaigns[2], second);
    EXPECT_EQ(asset.StoryCampaigns[0], heros);
    EXPECT_EQ(asset.StoryCampaigns[1], nullptr);  // no entry of that type
    EXPECT_EQ(asset.ChallengeCampaigns[5], challenge);
}

TEST(AllCampData, CampaignHashIsKindNameAndIndexAndFindsTheEntry) {
    AllCampData asset;
    auto birds = StoryEntry(AllCampData::StoryCampaign::Birds, "Birds");
    auto challenge = std::make_shared<AllCampData::ChallengeStorageData>();
    challenge->CampaignType = AllCampData::ChallengeCampaign::Challenge3;
    asset.StoryCampaignData = {birds};
    asset.ChallengeCampaignData = {challenge};
    asset.AwakeInit();

    // The hashed text is the kind followed by the zero-based index: Challenge3 is at index 2 and
    // gives ChallengeCampaign2.
    EXPECT_EQ(birds->GetHash32(), Hash32::Compute("StoryCampaign2").GetHashAsUint());
    EXPECT_EQ(birds->GetHash32(), birds->GetHash32());
    EXPECT_EQ(challenge->GetHash32(), Hash32::Compute("ChallengeCampaign2").GetHashAsUint());
    EXPECT_EQ(asset.GetCampaignFromHash(Hash32::Compute("ChallengeCampaign2").GetHashAsUint()), challenge);
    // Index 0 has no entry in this asset, so its hash matches nothing and the lookup gives null.
    EXPECT_EQ(asset.GetCampaignFromHash(Hash32::Compute("StoryCampaign0").GetHashAsUint()), nullptr);

    EXPECT_EQ(birds->CurrencyToPlay(), protos::ENERGY_CURRENCY);
    EXPECT_EQ(challenge->CurrencyToPlayInt(), protos::CHALLENGE1_ENERGY);
    EXPECT_EQ(challenge->ProtoCampaignType(), protos::Challenge);
}

TEST(CampMissionData, PreRollsOneFlagPerTierOneReward) {
    SessionData::ResetForTests();
    CampMissionData mission;
    MissionRewardData always;
    always.RewardChance = 1.0f;
    MissionRewardData never;
    never.RewardChance = 0.0f;
    mission.Tier1Rewards = {always, never, always};
    engine::Random::InitState(7);
    mission.CacheTierRewards();
    EXPECT_EQ(SessionData::CurrentMissionTierRewards, (std::vector<bool>{true, false, true}));
    // The flags are static and would otherwise still be there for the next test.
    SessionData::ResetForTests();
}

}  // namespace
