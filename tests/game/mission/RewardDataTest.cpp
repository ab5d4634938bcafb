/*
 * Checks how a RewardData is granted, compared, printed and built from a server message, and when
 * a MissionRewardData lets its reward through. A grant multiplies the quantity and puts it in the
 * wallet, the gear inventory or the roster, and a currency grant is also recorded in the mission
 * signature. Those stores outlive a single test, so the fixtures reset them around each one. The
 * first fixture covers plain grants; the second adds a roster and a campaign, which shard grants,
 * server conversion and the mission rules need.
 */
#include "game/mission/RewardData.h"

#include <gtest/gtest.h>

#include "game/meta/GearInventory.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/GameMaterial.h"
#include "game/mission/Hash32.h"
#include "protobuf/reward.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Fixture for grants that need no roster. The engine part is set up first and torn down last, so
// the resets run while it is still in place.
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
    // The 3 is the multiplier, so 50 becomes 150 in both the wallet and the signature. The 2
    // passed last is written back into the reward as its StarLevel, so Grant changes the object it
    // is called on.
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
    // The first two rows hold currency values that do not name a real currency: the unset one and
    // the count marker. In the other rows the gold currency is set but must be ignored, because
    // the sub type belonging to that reward type is missing.
    const Case cases[] = {
        {RewardData::RewardTypes::Currency, protos::UNSPECIFIED_CURRENCY, "Currency"},
        {RewardData::RewardTypes::Currency, protos::COUNT_CURRENCY, "Currency"},
        {RewardData::RewardTypes::Player, protos::GOLD_CURRENCY, "Player"},
        {RewardData::RewardTypes::Character, protos::GOLD_CURRENCY, "Character"},
        {RewardData::RewardTypes::Material, protos::GOLD_CURRENCY, "Material"},
        {RewardData::RewardTypes::None, protos::GOLD_CURRENCY, "None"},
    };
    for (const auto& c : cases) {
        // The comparison below expects exactly one error, so the messages of the previous case
        // must go first.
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
    // The signature and wallet are shared by all the cases, so one check after the loop shows that
    // none of them granted anything.
    EXPECT_EQ(signature.currency_reward_size(), 0);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);
}

TEST_F(RewardGrant, MaterialGoesToTheInventoryAndStaysOutOfTheSignature) {
    auto green = std::make_shared<GameMaterial>();
    green->Type = static_cast<GameMaterial::MatType>(37);
    green->Init();
    RewardData material;
    material.RewardType = RewardData::RewardTypes::Material;
    material.GearMaterial = green;
    material.Qty = 5;
    material.Grant(signature, 2, false, "Idle Rewards", 0);
    int32_t owned = 0;
    // HasItem writes the held amount into owned. The grant gives 5 x 2 = 10, exactly the amount
    // asked for, so holding just enough counts as having it.
    EXPECT_TRUE(GearInventory::HasItem(*green, 10, owned));
    EXPECT_EQ(owned, 10);
    // A serialized size of 0 covers the whole message at once, not just the currency and player
    // lists.
    EXPECT_EQ(signature.ByteSizeLong(), 0u);
}

TEST_F(RewardGrant, UnlockGrantsNothingAndLogsNothing) {
    LogCapture log;
    RewardData unlock;
    unlock.RewardType = RewardData::RewardTypes::Unlock;
    unlock.FeatureToUnlock = 4;
    unlock.Grant(signature, 1, false, "Test", 0);
    // An unlock differs from the broken rewards above: it takes the same call without a complaint,
    // and nothing is recorded for it.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(signature.ByteSizeLong(), 0u);
}

TEST_F(RewardGrant, AmountIsHeldToThirtyTwoBits) {
    RewardData gems;
    gems.RewardType = RewardData::RewardTypes::Currency;
    gems.CurrencyReward = protos::GEM_CURRENCY;
    gems.Qty = 2000000000;
    gems.Grant(signature, 2, false, "Test", 0);
    // 2000000000 x 2 is 4000000000, beyond the 32-bit limit of 2147483647, so the amount stops at
    // that limit instead of wrapping to a negative number.
    EXPECT_EQ(signature.currency_reward_qty(0), INT32_MAX);
}

}  // namespace

namespace {

// A campaign of one mission in the session, a roster with one character and one material, and
// the wallet: what the mission reward rules read and write.
class RewardRules : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        GearInventory::ResetForTests();
        SessionData::ResetForTests();
        roster = engine::Object::Create("Players")->AddComponent<PlayerManager>();
        auto base = std::make_shared<CharBaseData>();
        base->ID = protos::Quilla;
        base->ShardIcon = engine::Sprite::Create("QuillaShard", {});
        // The same base record goes into the catalogue list and into the player's dictionary.
        // Shard grants are checked on the dictionary entry, through its ServerData.
        roster->Characters.List.push_back(base);
        roster->CharDataDict[protos::Quilla] = std::make_shared<CharData>(base);
        material = std::make_shared<GameMaterial>();
        material->Type = static_cast<GameMaterial::MatType>(37);
        material->DisplayName = "Green Bolt";
        material->Init();
        roster->Materials.List.push_back(material);

        mission = std::make_shared<CampMissionData>();
        auto storage = std::make_shared<AllCampData::StoryStorageData>();
        storage->Campaign = std::make_shared<CampData>();
        storage->Campaign->Missions = {mission};
        SessionData::CampaignData = storage;
        // Index 0 is the only mission in the campaign, the one whose record RecordMission
        // replaces.
        signature.mutable_missionid()->set_mission(0);
    }
    void TearDown() override {
        SessionData::ResetForTests();
        GearInventory::ResetForTests();
        MetaFixture::TearDown();
    }

    // Replaces the whole server record, so nothing carries over from an earlier call. Until the
    // first call the mission has no record at all, which the rules treat as never completed; a
    // completedAt of 0 is treated the same way.
    void RecordMission(int64_t completedAt, int32_t stars) {
        mission->ServerCampaignMissionData = std::make_shared<protos::ProtoPlayerMission>();
        mission->ServerCampaignMissionData->set_completed_at(completedAt);
        mission->ServerCampaignMissionData->set_star_count(stars);
    }

    PlayerManager* roster = nullptr;
    std::shared_ptr<GameMaterial> material;
    std::shared_ptr<CampMissionData> mission;
    protos::ProtoCampaignMissionSignature signature;
};

TEST_F(RewardRules, ShardRewardGoesToTheRosterAndStaysOutOfTheSignature) {
    RewardData shards;
    shards.RewardType = RewardData::RewardTypes::Character;
    shards.CharacterReward = protos::Quilla;
    shards.Qty = 7;
    shards.Grant(signature, 2, false, "Idle Rewards", 0);
    // The roster entry starts without shards, so 7 x 2 gives 14.
    EXPECT_EQ(roster->CharDataDict[protos::Quilla]->ServerData.shards(), 14);
    EXPECT_EQ(signature.currency_reward_size(), 0);
    EXPECT_EQ(signature.player_reward_size(), 0);
}

TEST_F(RewardRules, ServerRewardsBecomeLocalRecords) {
    protos::ProtoReward reward;
    reward.set_reward_type(3);
    reward.set_reward_sub_type(37);
    reward.set_quantity(5);
    auto local = RewardData::ConvertFromProtoReward(reward);
    EXPECT_EQ(local->RewardType, RewardData::RewardTypes::Material);
    // The sub type 37 is the type given to the fixture's material. The conversion must link that
    // very record, so the pointers are compared and not just the types.
    EXPECT_EQ(local->GearMaterial, material);
    EXPECT_EQ(local->Qty, 5);

    // The message is reused, so fields that are not set again keep their values from the previous
    // step.
    reward.set_reward_type(2);
    reward.set_reward_sub_type(protos::Quilla);
    local = RewardData::ConvertFromProtoReward(reward);
    EXPECT_EQ(local->CharacterReward, protos::Quilla);
    EXPECT_EQ(local->GetImage()->name, "QuillaShard");

    // Only the reward type changes here. The sub type still holds Quilla's number, and the result
    // must still be EXPERIENCE.
    reward.set_reward_type(1);
    local = RewardData::ConvertFromProtoReward(reward);
    EXPECT_EQ(local->PlayerReward, protos::EXPERIENCE);
}

TEST_F(RewardRules, ServerQuantityBeyondThirtyTwoBitsIsHeldNotWrapped) {
    LogCapture log;
    protos::ProtoReward reward;
    reward.set_reward_type(0);
    reward.set_reward_sub_type(protos::GOLD_CURRENCY);
    reward.set_quantity(4294967297);  // the low 32 bits would read 1
    // The value is 2^32 + 1. It is held at the largest 32-bit number, and the single warning keeps
    // the loss from passing unnoticed.
    EXPECT_EQ(RewardData::ConvertFromProtoReward(reward)->Qty, INT32_MAX);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// Builds a gold reward. The star level defaults to 0, so two results that differ only in quantity
// must count as the same reward.
RewardData Gold(int32_t qty, int32_t starLevel = 0) {
    RewardData gold;
    gold.RewardType = RewardData::RewardTypes::Currency;
    gold.CurrencyReward = protos::GOLD_CURRENCY;
    gold.Qty = qty;
    gold.StarLevel = starLevel;
    return gold;
}

TEST_F(RewardRules, SameRewardNeedsTheSameKindSubTypeAndStarLevel) {
    const RewardData gold = Gold(10);
    RewardData gems = Gold(10);
    gems.CurrencyReward = protos::GEM_CURRENCY;
    RewardData xp;
    xp.RewardType = RewardData::RewardTypes::Player;
    xp.PlayerReward = protos::EXPERIENCE;
    const RewardData more = Gold(99);
    const RewardData starred = Gold(10, 2);
    // Quantities 10 and 99 still match, since the amount plays no part in the comparison; star
    // level 2 against 0 is enough to tell two rewards apart.
    EXPECT_TRUE(gold.IsSameReward(&more));
    EXPECT_FALSE(gold.IsSameReward(&starred));
    EXPECT_FALSE(gold.IsSameReward(&gems));
    EXPECT_FALSE(gold.IsSameReward(&xp));
    EXPECT_FALSE(gold.IsSameReward(nullptr));
    // The hashed text is the name of the kind followed directly by the name of the sub type, with
    // no quantity in it. Renaming either one changes the hash.
    EXPECT_EQ(gold.GetHashCode(), Hash32::Compute("CurrencyGoldCurrency").GetHashCode());
}

TEST_F(RewardRules, TextFormsNameTheSubTypeAndScaleTheAmount) {
    EXPECT_EQ(Gold(50).ToStringMultiplier(3), "GoldCurrency: 150");
    RewardData mat;
    mat.RewardType = RewardData::RewardTypes::Material;
    mat.GearMaterial = material;
    mat.Qty = 2;
    // A material prints its display name and then its hash number in brackets, before the scaled
    // amount 2 x 1.
    EXPECT_EQ(mat.ToStringMultiplier(1),
              "Green Bolt (" + std::to_string(material->GetHash().GetHashCode()) + "): 2");
    RewardData unlock;
    unlock.RewardType = RewardData::RewardTypes::Unlock;
    unlock.FeatureToUnlock = static_cast<int32_t>(PlayerLocks::Locks::Arena);
    // An unlock has no amount, so the text ends after the feature name. The None kind below gives
    // no text at all instead of an empty one.
    EXPECT_EQ(unlock.ToStringMultiplier(1), "Unlock Arena");
    RewardData none;
    none.RewardType = RewardData::RewardTypes::None;
    EXPECT_EQ(none.ToStringMultiplier(1), std::nullopt);
}

TEST_F(RewardRules, StarRewardIsGrantedOnlyWhenTheStarLevelIsNewlyReached) {
    struct Case { int32_t signatureStars; int32_t recordStars; bool granted; };
    // The signature must reach level 3 while the record is still below it. Stars 3 over a record
    // of 2 is new, 3 over 3 was reached before, 2 falls short, and 4 over 0 counts because passing
    // the level is enough.
    const Case cases[] = {{3, 2, true}, {3, 3, false}, {2, 0, false}, {4, 0, true}};
    for (const auto& c : cases) {
        // Without this reset the gold of earlier granted cases would add up and the exact 10 or 0
        // below would fail.
        Wallet::ResetForTests();
        signature.set_star_count(c.signatureStars);
        RecordMission(1000, c.recordStars);
        MissionRewardData star;
        star.StarLevel = 3;
        star.Reward = std::make_shared<RewardData>(Gold(10));
        EXPECT_EQ(star.TryGrant(signature, false), c.granted) << c.signatureStars << "/" << c.recordStars;
        EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), c.granted ? 10 : 0);
        // TryGrant hands its own star level to the reward only when it grants. A refused reward
        // keeps the 0 it was built with.
        EXPECT_EQ(star.Reward->StarLevel, c.granted ? 3 : 0);
    }
}

TEST_F(RewardRules, FirstTimeRewardIsRefusedOnceCompletedEvenWhenForced) {
    MissionRewardData first;
    first.FirstTimeOnly = true;
    first.RewardChance = 0.0f;  // the chance plays no part
    first.Reward = std::make_shared<RewardData>(Gold(5));
    EXPECT_TRUE(first.TryGrant(signature, false));  // no record yet: never completed
    RecordMission(0, 0);
    EXPECT_TRUE(first.TryGrant(signature, false));
    RecordMission(1700000000, 1);
    // A completion time other than 0 marks the mission as done, and the force flag does not get
    // past that.
    EXPECT_FALSE(first.TryGrant(signature, true));
    // Two grants of 5 went through, the one without a record and the one with completion time 0;
    // the refused third added nothing.
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 10);
}

TEST_F(RewardRules, ForceOverridesOnlyTheChance) {
    MissionRewardData never;
    never.RewardChance = 0.0f;
    never.Reward = std::make_shared<RewardData>(Gold(5));
    // A chance of 0 must never pass without force, whatever number is drawn. Neither FirstTimeOnly
    // nor a star level is set, so the chance is the only obstacle.
    EXPECT_FALSE(never.TryGrant(signature, false));
    EXPECT_TRUE(never.TryGrant(signature, true));
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 5);
}

TEST_F(RewardRules, PickupNotesGoToTheSession) {
    RewardData::AdditionalRewardData::AddAdditional(nullptr, RewardData::RewardTypes::Character, 3, protos::Quilla);
    RewardData::AdditionalRewardData::AddAdditional(nullptr, RewardData::RewardTypes::Material, 2, nullptr,
                                                    material->Type);
    // In this form the currency comes before the amount 9, whereas in the two calls above the
    // number comes before the character or the material.
    RewardData::AdditionalRewardData::AddAdditional(nullptr, RewardData::RewardTypes::Currency,
                                                    protos::GOLD_CURRENCY, 9);
    const auto& notes = SessionData::MissionAdditionalRewards;
    // This must stop the test on a wrong count, because the lines below index the list directly.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0]->charId, protos::Quilla);
    EXPECT_EQ(notes[1]->matType, material->Type);
    EXPECT_EQ(notes[2]->currencyType, protos::GOLD_CURRENCY);
    EXPECT_EQ(notes[2]->qty, 9);
}

}  // namespace
