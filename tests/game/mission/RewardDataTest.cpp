#include "game/mission/RewardData.h"

#include <gtest/gtest.h>

#include "game/meta/GearInventory.h"
#include "game/meta/Wallet.h"
#include "game/mission/GameMaterial.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class RewardGrant : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Wallet::ResetForTests();
        GearInventory::ResetForTests();
    }
    void TearDown() override {
        Wallet::ResetForTests();
        GearInventory::ResetForTests();
        EngineFixture::TearDown();
    }
    protos::ProtoCampaignMissionSignature signature;
};

TEST_F(RewardGrant, CurrencyGoesToTheWalletAndIntoTheSignature) {
    RewardData gold;
    gold.RewardType = RewardData::RewardTypes::Currency;
    gold.CurrencyReward = protos::GOLD_CURRENCY;
    gold.Qty = 50;
    gold.Grant(signature, 3, false, "Mission Reward", 2);

    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 150);
    ASSERT_EQ(signature.currency_reward_size(), 1);
    EXPECT_EQ(signature.currency_reward(0), 2);
    EXPECT_EQ(signature.currency_reward_qty(0), 150);
    EXPECT_EQ(signature.player_reward_size(), 0);
    EXPECT_EQ(gold.StarLevel, 2);
}

TEST_F(RewardGrant, MissingSubTypeNamesTheKindAndTheAsset) {
    LogCapture log;
    struct Case { RewardData::RewardTypes type; protos::ProtoCurrencyType currency; const char* kind; };
    const Case cases[] = {
        {RewardData::RewardTypes::Currency, protos::UNSPECIFIED_CURRENCY, "Currency"},
        {RewardData::RewardTypes::Currency, protos::COUNT_CURRENCY, "Currency"},
        {RewardData::RewardTypes::Player, protos::GOLD_CURRENCY, "Player"},
        {RewardData::RewardTypes::Character, protos::GOLD_CURRENCY, "Character"},
        {RewardData::RewardTypes::Material, protos::GOLD_CURRENCY, "Material"},
        {RewardData::RewardTypes::None, protos::GOLD_CURRENCY, "None"},
    };
    for (const auto& c : cases) {
        log.Clear();
        RewardData reward;
        reward.Id = "BrokenReward";
        reward.RewardType = c.type;
        reward.CurrencyReward = c.currency;
        reward.Qty = 5;
        reward.Grant(signature, 1, false, "Test", 0);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{std::string("There is no ") + c.kind +
                                                         " subcategory set! Please update the BrokenReward RewardData."});
    }
    EXPECT_EQ(signature.currency_reward_size(), 0);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);
}

TEST_F(RewardGrant, MaterialGoesToTheInventoryAndStaysOutOfTheSignature) {
    GameMaterial green;
    green.Type = static_cast<GameMaterial::MatType>(37);
    green.Init();
    RewardData material;
    material.RewardType = RewardData::RewardTypes::Material;
    material.GearMaterial = &green;
    material.Qty = 5;
    material.Grant(signature, 2, false, "Idle Rewards", 0);
    int32_t owned = 0;
    EXPECT_TRUE(GearInventory::HasItem(green, 10, owned));
    EXPECT_EQ(owned, 10);
    EXPECT_EQ(signature.ByteSizeLong(), 0u);
}

TEST_F(RewardGrant, UnlockGrantsNothingAndLogsNothing) {
    LogCapture log;
    RewardData unlock;
    unlock.RewardType = RewardData::RewardTypes::Unlock;
    unlock.FeatureToUnlock = 4;
    unlock.Grant(signature, 1, false, "Test", 0);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(signature.ByteSizeLong(), 0u);
}

TEST_F(RewardGrant, AmountIsHeldToThirtyTwoBits) {
    RewardData gems;
    gems.RewardType = RewardData::RewardTypes::Currency;
    gems.CurrencyReward = protos::GEM_CURRENCY;
    gems.Qty = 2000000000;
    gems.Grant(signature, 2, false, "Test", 0);
    EXPECT_EQ(signature.currency_reward_qty(0), INT32_MAX);
}

}  // namespace
