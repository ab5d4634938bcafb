/*
 * Tests a character's record and what is derived from it: the checksum, the local bonus file,
 * reports to the server, bonuses and stats, and the upgrades that spend currency, gear materials
 * or shards. Most tests join a CharBaseData and a ProtoCharacter in a CharData, then compare its
 * fields, the wallet, the inventory and the requests seen by the fixture's server. Init comes
 * before the steps whose reports are counted, since later stores are compared with the state it
 * saw. CharUpgradeTest adds small round tables, so that expected values can be worked out by hand.
 */
#include "game/mission/CharData.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "game/meta/GearInventory.h"
#include "game/mission/CampMissionData.h"
#include "game/meta/PlayerManager.h"
#include "protobuf/character.pb.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/DiskFull.h"
#include "tests/support/LogCapture.h"

namespace {

std::string Persistent(const std::string& name) { return engine::Folders::PersistentDataPath() + "/" + name; }

std::shared_ptr<CharBaseData> Base(const std::string& id) {
    auto base = std::make_shared<CharBaseData>();
    base->InternalIdentifier = id;
    // Matches the type 16 that Record writes, so base and record describe the same character.
    base->ID = protos::Char_Id_16;
    return base;
}

protos::ProtoCharacter Record(bool locked, std::int64_t shards) {
    protos::ProtoCharacter record;
    record.set_type(16);
    record.set_locked(locked);
    record.set_shards(shards);
    // set_gear_slots can only change an element that exists, so all six flags are added here for
    // tests that later mark a slot as crafted.
    for (int i = 0; i < 6; ++i) record.add_gear_slots(false);
    return record;
}

class CharDataTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The inventory is static: without a reset, materials gained in one test could pay for
        // gear in the next.
        GearInventory::ResetForTests();
    }
    void TearDown() override {
        GearInventory::ResetForTests();
        MetaFixture::TearDown();
    }

    std::size_t Updates() const {
        std::size_t n = 0;
        // Each comparison yields 0 or 1, so the sum is the number of update requests.
        for (const auto& route : server->Routes()) n += route == "metagame.character.updateCharacter";
        return n;
    }
};

TEST(CrcTable, IsTheReflectedIeeeTable) {
    EXPECT_EQ(PlayerManager::Crc32PolyTable[0], 0u);
    // Entry 0 is zero for any polynomial; entry 1 is what tells the reflected table from the
    // unreflected one.
    EXPECT_EQ(PlayerManager::Crc32PolyTable[1], 0x77073096u);
    EXPECT_EQ(PlayerManager::Crc32PolyTable[255], 0x2D02EF8Du);
}

TEST(CharDataCrc, IsTheStandardCrcOfTheRecordBlock) {
    protos::ProtoCharacter record;
    record.set_type(16);
    record.set_shards(100);
    record.set_star_level(2);
    record.set_gear_tier(1);
    record.set_level(3);
    // Crafted slots become bits of the flags word, slot 0 being the lowest: slots 0 and 2 give 1 +
    // 4 = 5.
    for (bool crafted : {true, false, true, false, false, false}) record.add_gear_slots(crafted);
    EXPECT_EQ(CharData::GetCharDataCRC(record), 0xB17EE6E2u);  // zlib crc32 of the 32 little-endian bytes

    protos::ProtoCharacter locked;
    locked.set_type(5);
    locked.set_locked(true);  // bit 6 of the flags
    EXPECT_EQ(CharData::GetCharDataCRC(locked), 0x024E1210u);
    EXPECT_EQ(CharData::GetCharDataCRC(locked), 38670864u);

    // Block 05000000 7800000000000000 02000000 00000000 01000000 07000000 09000000.
    protos::ProtoCharacter owned;
    owned.set_type(5);
    owned.set_shards(120);
    owned.set_star_level(2);
    owned.set_gear_tier(1);
    owned.set_level(7);
    // Slots 0 and 3 give flags 1 + 8 = 9, the last word of the block above; the 120 shards are its
    // eight-byte 0x78.
    for (bool crafted : {true, false, false, true, false, false}) owned.add_gear_slots(crafted);
    EXPECT_EQ(CharData::GetCharDataCRC(owned), 4073515909u);

    // Fields the check does not cover leave it alone.
    protos::ProtoCharacter withPower = record;
    withPower.set_power(999);
    EXPECT_EQ(CharData::GetCharDataCRC(withPower), CharData::GetCharDataCRC(record));
}

TEST_F(CharDataTest, BonusFileHoldsBothBonusesAndTheUnlockFlag) {
    CharData character(Base("Hero"), Record(false, 3));
    character.HealthBonus = 12.5f;
    character.AttackPowerBonus = -3.25f;
    character.HasBeenShownUnlockModal = true;
    character.StoreData(false);

    EXPECT_EQ(character.BonusFilePath(), Persistent("c/2607261817"));  // Hash32("Hero")
    const auto bytes = engine::ReadFile(character.BonusFilePath());
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 52u);
    // The health bonus sits at offset 4, the attack bonus at 8 and the flag at 12, with zeros
    // elsewhere. Comparing the whole buffer also catches a stray write into the other bytes.
    std::string expected(52, '\0');
    const auto put = [&](std::size_t at, float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        // Writes the lowest byte first, so the expected layout is little-endian on any host.
        for (int i = 0; i < 4; ++i) expected[at + i] = static_cast<char>(bits >> (8 * i));
    };
    put(4, 12.5f);
    put(8, -3.25f);
    expected[12] = 1;
    EXPECT_EQ(*bytes, expected);

    CharData reread(Base("Hero"));
    // 40 shards here against 3 in the first object show that the record comes from the argument,
    // while the file supplies the bonuses and the flag.
    const protos::ProtoCharacter server = Record(false, 40);
    ASSERT_TRUE(reread.FetchData(&server));
    EXPECT_EQ(reread.HealthBonus, 12.5f);
    EXPECT_EQ(reread.AttackPowerBonus, -3.25f);
    EXPECT_TRUE(reread.HasBeenShownUnlockModal);
    EXPECT_EQ(reread.ServerData.shards(), 40);
}

TEST_F(CharDataTest, FetchFailsWithoutRecordOrReadableFile) {
    CharData character(Base("Hero"));
    const protos::ProtoCharacter server = Record(false, 1);
    EXPECT_FALSE(character.FetchData(&server));  // no file yet
    character.StoreData(false);
    EXPECT_FALSE(character.FetchData(nullptr));

    // A cut-off file is treated as missing; one holding the two bonuses but not the flag reads.
    ASSERT_TRUE(engine::AtomicWrite(character.BonusFilePath(), std::string(11, '\0')));
    EXPECT_FALSE(character.FetchData(&server));
    ASSERT_TRUE(engine::AtomicWrite(character.BonusFilePath(), std::string(12, '\0')));
    EXPECT_TRUE(character.FetchData(&server));
    EXPECT_FALSE(character.HasBeenShownUnlockModal);

    // Bonuses that are not numbers would poison every stat: the file counts as missing.
    for (std::uint32_t bits : {0x7FC00000u, 0x7F800000u, 0xFF800000u}) {
        // The patterns are a NaN and both infinities. Each goes into one bonus while the other
        // stays a valid zero, so checking just one of the two would fail here.
        for (std::size_t at : {4u, 8u}) {
            std::string bytes(52, '\0');
            for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(bits >> (8 * i));
            ASSERT_TRUE(engine::AtomicWrite(character.BonusFilePath(), bytes));
            EXPECT_FALSE(character.FetchData(&server)) << bits << " at " << at;
        }
    }
}

TEST_F(CharDataTest, AFullDiskKeepsTheEarlierBonusFileAndIsLogged) {
    CharData character(Base("Hero"), Record(false, 1));
    character.HealthBonus = 1.0f;
    character.StoreData(false);
    const auto before = engine::ReadFile(character.BonusFilePath());
    ASSERT_TRUE(before);
    LogCapture log;
    character.HealthBonus = 2.0f;
    {
        // The failure ends with this scope, so the reads after it and the teardown find a working
        // disk.
        const DiskFull full;
        character.StoreData(false);
    }
    EXPECT_TRUE(log.Contains("Could not write the character file of Hero"));
    // Memory holds 2.0 by now while the file keeps 1.0 intact: a failed write must not cost the
    // player the earlier bonuses.
    EXPECT_EQ(engine::ReadFile(character.BonusFilePath()), before);
}

TEST_F(CharDataTest, StoreReportsOnlyChangedRecordsThatAreOwnedOrHaveShards) {
    CharData lockedEmpty(Base("Nobody"), Record(true, 0));
    lockedEmpty.Init();
    // The record now differs from what Init saw, so being locked without shards is the one reason
    // left to send nothing.
    lockedEmpty.ServerData.set_level(2);
    lockedEmpty.StoreData(true);
    EXPECT_EQ(Updates(), 0u);  // locked without shards: written locally only
    EXPECT_TRUE(engine::FileExists(lockedEmpty.BonusFilePath()));

    // Being unlocked is enough to be reported, even with 0 shards.
    CharData character(Base("Hero"), Record(false, 0));
    character.Init();
    character.StoreData(true);
    EXPECT_EQ(Updates(), 0u);  // unchanged since Init
    character.ServerData.set_level(1);
    character.StoreData(true);
    character.StoreData(true);
    ASSERT_EQ(Updates(), 1u);
    EXPECT_EQ(server->sent.back().As<protos::ProtoUpdateCharacterRequest>().character().level(), 1);

    // A change stored without the report is remembered, so the next store sends nothing either.
    character.ServerData.set_level(2);
    character.StoreData(false);
    character.StoreData(true);
    EXPECT_EQ(Updates(), 1u);
}

TEST_F(CharDataTest, BonusesAddGearTiersCraftedSlotsAndTierRows) {
    auto base = Base("Hero");
    for (auto& piece : base->Gear) {
        // Attack comes first, then health. Each tier doubles the one before, so a tier left out or
        // counted twice shows in the sum.
        piece.UpgradeData.Tiers = {{1.0f, 10.0f, 0, {}}, {2.0f, 20.0f, 0, {}}, {4.0f, 40.0f, 0, {}}};
    }
    // A row is earned by leaving its tier: gear tier 2 collects 100 + 200 health and 7 + 9 attack,
    // but not yet the third row.
    base->GearTierUpgradeBonus = {{100, 7}, {200, 9}, {400, 11}};
    protos::ProtoCharacter record = Record(false, 0);
    record.set_gear_tier(2);
    record.set_gear_slots(0, true);
    record.set_gear_slots(5, true);
    CharData character(base, record);
    character.CalculateNewBonus();
    // Six slots with tiers 0 and 1, two crafted slots of tier 2, tier rows 0 and 1.
    EXPECT_FLOAT_EQ(character.HealthBonus, 6 * 30.0f + 2 * 40.0f + 300.0f);
    EXPECT_FLOAT_EQ(character.AttackPowerBonus, 6 * 3.0f + 2 * 4.0f + 16.0f);

    // Levelling rows below the character's level add their increases.
    App::CharacterLevelingConfig = std::make_shared<CharacterLevelingConfig>(
        CharacterLevelingConfig{{{0, 0, 1, 1000}, {0, 0, 2, 2000}, {0, 0, 4, 4000}}});
    // Level 2 has passed rows 0 and 1, worth 1000 + 2000 health and 1 + 2 attack. The bonus is
    // rebuilt from zero on each call; otherwise the second result would contain the first.
    character.ServerData.set_level(2);
    character.CalculateNewBonus();
    EXPECT_FLOAT_EQ(character.HealthBonus, 6 * 30.0f + 2 * 40.0f + 300.0f + 3000.0f);
    EXPECT_FLOAT_EQ(character.AttackPowerBonus, 6 * 3.0f + 2 * 4.0f + 16.0f + 3.0f);
}

TEST_F(CharDataTest, AnyAlternativeWhoseTemplateTraitsMeetAllMasksAdmitsTheCharacter) {
    const CharData character(TemplateBase("Hero", 0b0110, 16, 0));
    // The list holds alternatives, and one passing entry is enough. An entry passes when the
    // character's traits contain all the bits of all three masks, so a mask of 0 asks for nothing,
    // and an empty list sets no condition.
    struct Case { std::vector<TraitRequirements> list; bool valid; };
    const Case cases[] = {
        {{}, true},
        {{{0, 0, 0}}, true},
        {{{0b0100, 16, 0}}, true},
        {{{0b0110, 0, 0}}, true},
        {{{0b0101, 0, 0}}, false},  // one bit of the mask is missing
        {{{0, 8, 0}}, false},
        {{{0, 8, 0}, {0b0010, 0, 0}}, true},
        {{{0, 0, 4}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(character.ValidForMission(c.list), c.valid) << c.list.size();

    // Without a mission template the character has no traits.
    EXPECT_FALSE(CharData(Base("Bare")).ValidForMission({{0, 16, 0}}));
}

// A roster character with a star table, a levelling table and one material per gear slot.
class CharUpgradeTest : public CharDataTest {
protected:
    static constexpr std::int32_t kMammal = 16;  // levels with currency 8

    void SetUp() override {
        CharDataTest::SetUp();
        auto stars = std::make_shared<StarConfig>();
        // The columns are shards, health factor and attack factor. Shards are counted per step, so
        // the running totals are 10, 30 and 60.
        stars->ShardsPerLevel = {{10, 1.0f, 1.0f}, {20, 2.0f, 3.0f}, {30, 4.0f, 5.0f}};
        App::ShardsConfig = stars;
        // Each of the twelve rows costs 100 gold and 5 of the trait currency, and adds 1 attack
        // and 10 health. A character at level n pays from row n, so level 12 has no row left.
        App::CharacterLevelingConfig = std::make_shared<CharacterLevelingConfig>(CharacterLevelingConfig{
            std::vector<PerLevelConfig>(12, PerLevelConfig{100, 5, 1, 10})});
        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        SessionData::ServerPlayerData->set_level(5);
        material = std::make_shared<GameMaterial>();
        material->Type = static_cast<GameMaterial::MatType>(45);
        material->Init();
    }

    // A character whose template's animal trait (mammal unless told) chooses its levelling currency.
    std::shared_ptr<CharBaseData> Upgradable(const std::string& id, std::int32_t quantity, std::int32_t trait = kMammal) {
        auto base = TemplateBase(id, 0, trait);
        base->ID = protos::Char_Id_16;
        base->StartingStarLevel = 1;
        base->BaseAttack = 10.0f;
        base->BaseHealth = 100.0f;
        // Every slot costs the same and gives 1 attack and 2 health at tier 0, so tests can craft
        // the slots in any order.
        for (auto& piece : base->Gear) piece.UpgradeData.Tiers = {{1.0f, 2.0f, 0, {{material, quantity}}}, {}};
        return base;
    }

    static void Balances(std::int64_t gold, std::int64_t mammal) {
        Wallet::UpdateValueFromServer(protos::GOLD_CURRENCY, gold);
        Wallet::UpdateValueFromServer(static_cast<protos::ProtoCurrencyType>(8), mammal);
    }

    std::int32_t Owned() const {
        std::int32_t owned = 0;
        // The wanted count is 0 because the call is made for the held amount it writes into the
        // reference.
        GearInventory::HasItem(*material, 0, owned);
        return owned;
    }

    std::shared_ptr<GameMaterial> material;
};

struct CapCase {
    std::int32_t level;
    std::int32_t playerLevel;
    bool locked;
    std::int64_t gold;
    bool available;
};

class LevelCapCases : public CharUpgradeTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(LevelCapCases, PlayerLevelCapsFromCharacterLevelNineAndCostsMustBeCovered) {
    const CapCase c = GetParam();
    SessionData::ServerPlayerData->set_level(c.playerLevel);
    // 5 is exactly the price of one step, so the trait currency never decides a case, and an exact
    // balance has to be accepted.
    Balances(c.gold, 5);
    protos::ProtoCharacter record = Record(c.locked, 0);
    record.set_level(c.level);
    CharData character(Upgradable("Hero", 1), record);
    EXPECT_EQ(character.IsCharacterLevelUpgradeAvailable(), c.available);
}

// The cases sit on both sides of each limit. From level 9 on, the level to be reached must stay
// below the player's, so 10 is refused to a player of level 10 and allowed at 11.
INSTANTIATE_TEST_SUITE_P(Table, LevelCapCases, ::testing::Values(
    CapCase{8, 5, false, 100, true},     // below 9 the player level does not cap
    CapCase{9, 10, false, 100, false},   // 9 + 1 >= 10
    CapCase{9, 11, false, 100, true},
    CapCase{3, 5, true, 100, false},     // locked
    CapCase{3, 5, false, 99, false},     // gold short
    CapCase{11, 20, false, 100, true},   // last row of the table
    CapCase{12, 20, false, 100, false}));  // past the table

TEST_F(CharUpgradeTest, LevelUpSpendsBothCurrenciesAndReportsTheRecord) {
    Balances(250, 7);
    CharData character(Upgradable("Hero", 1), Record(false, 30));
    character.Init();
    // One step leaves 250 - 100 = 150 gold and 7 - 5 = 2 mammal currency. The upgrade also
    // recalculates the bonuses, which now hold row 0, and reports the record without a separate
    // StoreData call.
    ASSERT_TRUE(character.UpgradeCharacterLevel());
    EXPECT_EQ(character.ServerData.level(), 1);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 150);
    EXPECT_EQ(Wallet::Currency(static_cast<protos::ProtoCurrencyType>(8)), 2);
    EXPECT_FLOAT_EQ(character.HealthBonus, 10.0f);
    EXPECT_FLOAT_EQ(character.AttackPowerBonus, 1.0f);
    EXPECT_EQ(Updates(), 1u);
    const auto params = Only("CharacterLevelUp");
    EXPECT_EQ(params[0], (std::pair<std::string, std::string>{"characterIdentifier", "Hero"}));
    EXPECT_EQ(params[3], (std::pair<std::string, std::string>{"characterLevel", "1"}));

    // The second step needs 5 more of the trait currency than is left.
    LogCapture log;
    // Gold would cover the step, 150 against 100, but 2 is less than 5. Both prices have to be
    // checked before either is taken, or the refusal would still cost 100 gold.
    EXPECT_FALSE(character.UpgradeCharacterLevel());
    EXPECT_TRUE(log.Contains("Player is trying to upgrade character level but doesn't have enough gold or materials"));
    EXPECT_EQ(character.ServerData.level(), 1);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 150);
    EXPECT_EQ(Updates(), 1u);

    CharData locked(Upgradable("Locked", 1), Record(true, 0));
    EXPECT_FALSE(locked.UpgradeCharacterLevel());
}

TEST_F(CharUpgradeTest, LevelUpPaysTheCurrencyOfTheTemplatesAnimalTrait) {
    constexpr std::int32_t kBird = 4;
    const auto bird = static_cast<protos::ProtoCurrencyType>(6);
    // The 7 mammal currency would cover a price of 5, so the refusals below come from which
    // currency is asked for, not from the amount.
    Balances(250, 7);
    CharData character(Upgradable("Bird", 1, kBird), Record(false, 30));
    character.Init();
    // Mammal currency does not pay for a bird.
    EXPECT_FALSE(character.IsCharacterLevelUpgradeAvailable());
    EXPECT_FALSE(character.UpgradeCharacterLevel());

    Wallet::UpdateValueFromServer(bird, 5);
    EXPECT_TRUE(character.IsCharacterLevelUpgradeAvailable());
    ASSERT_TRUE(character.UpgradeCharacterLevel());
    EXPECT_EQ(Wallet::Currency(bird), 0);
    EXPECT_EQ(Wallet::Currency(static_cast<protos::ProtoCurrencyType>(8)), 7);
}

TEST_F(CharUpgradeTest, CraftingSpendsTheTierMaterialsOrNothing) {
    // At 2 materials a slot, the first craft leaves 1, too few for a second. Starting at slot 4
    // shows that slots need not be crafted in order.
    GearInventory::GainItem(*material, 3, false);
    CharData character(Upgradable("Hero", 2), Record(false, 30));
    character.Init();
    ASSERT_TRUE(character.UpgradeGearPiece(4));
    EXPECT_TRUE(character.IsGearCrafted(4));
    EXPECT_EQ(character.NumberGearSlotsEquipped(), 1);
    EXPECT_EQ(Owned(), 1);
    EXPECT_FLOAT_EQ(character.HealthBonus, 2.0f);
    EXPECT_FLOAT_EQ(character.AttackPowerBonus, 1.0f);
    EXPECT_EQ(Only("GearEquipped")[1], (std::pair<std::string, std::string>{"gearSlot", "4"}));
    EXPECT_EQ(Updates(), 1u);

    LogCapture log;
    // A refusal takes nothing: the last material and the open slot stay as they were.
    EXPECT_FALSE(character.UpgradeGearPiece(0));
    EXPECT_TRUE(log.Contains("Player is trying to spend more items than they own to upgrade gear"));
    EXPECT_FALSE(character.IsGearCrafted(0));
    EXPECT_EQ(Owned(), 1);
    // Readiness needs all six slots, and one is crafted.
    EXPECT_FALSE(character.IsTierUpgradeReady());
}

TEST_F(CharUpgradeTest, TierUpClearsTheSlotsAndKeepsTheTierBonus) {
    protos::ProtoCharacter record = Record(false, 30);
    for (int i = 0; i < 6; ++i) record.set_gear_slots(i, true);
    CharData character(Upgradable("Hero", 1), record);
    character.Init();
    ASSERT_TRUE(character.IsTierUpgradeReady());
    // The slots are cleared for the pieces of the next tier, yet health stays at 6 x 2 = 12,
    // because the finished tier now counts for all six. Clearing the slots without raising the
    // tier would lose that bonus.
    character.UpgradeTier();
    EXPECT_EQ(character.ServerData.gear_tier(), 1);
    EXPECT_EQ(character.NumberGearSlotsEquipped(), 0);
    EXPECT_FLOAT_EQ(character.HealthBonus, 12.0f);  // six slots of tier 0
    EXPECT_EQ(Only("TierUpGear")[1], (std::pair<std::string, std::string>{"gearTier", "1"}));
    EXPECT_EQ(Updates(), 1u);
}

TEST_F(CharUpgradeTest, PromotionUnlocksAtTheStartingLevelThenStarsUp) {
    CharData character(Upgradable("Hero", 1), Record(true, 100));  // shards for more than star 1
    character.Init();
    // 100 shards cover the whole table, 10 + 20 + 30 = 60, yet each call takes one step and
    // reports it: first the unlock at StartingStarLevel, then star 2.
    character.PromoteCharacter();
    EXPECT_FALSE(character.ServerData.locked());
    EXPECT_EQ(character.ServerData.star_level(), 1);
    EXPECT_EQ(Only("CharacterUnlocked")[1], (std::pair<std::string, std::string>{"characterStarLevel", "1"}));
    character.PromoteCharacter();
    EXPECT_EQ(character.ServerData.star_level(), 2);
    EXPECT_EQ(Only("CharacterStarUp")[2], (std::pair<std::string, std::string>{"characterStarLevel", "2"}));
    EXPECT_EQ(Updates(), 2u);
}

TEST_F(CharUpgradeTest, StatsUseTheStarRowNeverBelowTheStartingLevel) {
    CharData character(Upgradable("Hero", 1), Record(false, 30));
    // Set by hand: no Init or recalculation follows that would overwrite these values.
    character.HealthBonus = 20.0f;
    character.AttackPowerBonus = 5.0f;
    // Star 0 reads the starting level's row.
    EXPECT_FLOAT_EQ(character.GetAttackPower(), 15.0f * 3.0f);
    EXPECT_FLOAT_EQ(character.GetHealth(), 120.0f * 2.0f);
    EXPECT_EQ(character.GetTotalDisplayPower(), 285);
    character.ServerData.set_star_level(2);
    EXPECT_EQ(character.GetTotalDisplayPower(), 15 * 5 + 120 * 4);
    character.ServerData.set_locked(true);
    EXPECT_EQ(character.GetTotalDisplayPower(), 0);
    EXPECT_FLOAT_EQ(character.GetPickupRadius(), 0.15f);
}

// The shards field is the record's running total, while current and goal measure the step to the
// next star. canPromote has its own field because progress is also 1 at the top star, where no
// promotion is left.
struct ShardCase {
    bool locked;
    std::int32_t star;
    std::int64_t shards;
    std::int64_t current;
    std::int64_t goal;
    float progress;
    bool canPromote;
};

class ShardProgressCases : public CharUpgradeTest, public ::testing::WithParamInterface<ShardCase> {};

TEST_P(ShardProgressCases, CountsTowardsTheNextRowOrTheUnlock) {
    const ShardCase c = GetParam();
    protos::ProtoCharacter record = Record(c.locked, c.shards);
    record.set_star_level(c.star);
    CharData character(Upgradable("Hero", 1), record);
    std::int64_t current = 0;
    std::int64_t goal = 0;
    EXPECT_FLOAT_EQ(character.GetShardProgress(current, goal), c.progress);
    EXPECT_EQ(current, c.current);
    EXPECT_EQ(goal, c.goal);
    EXPECT_EQ(character.CanPromote(), c.canPromote);
}

// An unlocked character at star s has used up rows 0 to s. At star 1 that is 30, so 40 shards show
// 10 of the next 30, and 70 show 40 of 30 with progress held at 1. At star 0 it is 10, so 5 shards
// give -5 of 20: current stays negative while progress is held at 0. Without a next row, current
// and goal are both -1.
INSTANTIATE_TEST_SUITE_P(Table, ShardProgressCases, ::testing::Values(
    ShardCase{true, 0, 15, 15, 30, 0.5f, false},     // locked: rows 0 to the starting level
    ShardCase{true, 0, 45, 45, 30, 1.0f, true},
    ShardCase{false, 1, 40, 10, 30, 1.0f / 3.0f, false},
    ShardCase{false, 1, 70, 40, 30, 1.0f, true},
    ShardCase{false, 0, 5, -5, 20, 0.0f, false},
    ShardCase{false, 2, 999, -1, -1, 1.0f, false},  // top star row
    ShardCase{false, 7, 999, -1, -1, 1.0f, false}));  // past the table

TEST_F(CharUpgradeTest, AStarRowWithoutShardsIsReachedAtOnce) {
    auto stars = std::make_shared<StarConfig>();
    // Star 0 has used up the 10 shards of row 0, leaving 0 towards a goal of 0. Dividing would
    // give 0 / 0, which is not a number, so a goal of 0 has to count as full progress.
    stars->ShardsPerLevel = {{10}, {0}, {5}};
    App::ShardsConfig = stars;
    CharData character(Upgradable("Hero", 1), Record(false, 10));
    std::int64_t current = 0;
    std::int64_t goal = 0;
    EXPECT_EQ(character.GetShardProgress(current, goal), 1.0f);
    EXPECT_EQ(goal, 0);
    EXPECT_TRUE(character.CanPromote());
}

TEST_F(CharUpgradeTest, MaterialNeedListsUnlockedCharactersOnlyWhenShort) {
    // The material query takes no roster argument; it finds the characters through this component.
    auto* roster = engine::Object::Create("Roster")->AddComponent<PlayerManager>();
    protos::ProtoCharacter crafted = Record(false, 30);
    crafted.set_gear_slots(0, true);  // the first uncrafted slot is 1; it needs 3 all the same
    roster->chars = {std::make_shared<CharData>(Upgradable("A", 3), Record(false, 30)),
                     std::make_shared<CharData>(Upgradable("Locked", 3), Record(true, 30)),
                     std::make_shared<CharData>(Upgradable("B", 3), crafted)};
    // Demand is summed over the unlocked characters, one uncrafted slot each: 3 + 3 = 6. Five fall
    // short, so both are listed, although 5 would cover either one alone.
    GearInventory::GainItem(*material, 5, false);
    const auto needing = material->GetCharactersThatNeedMaterial();
    ASSERT_EQ(needing.size(), 2u);
    EXPECT_EQ(needing[0], roster->chars[0]);
    EXPECT_EQ(needing[1], roster->chars[2]);

    // The sixth material meets the demand and empties the list. It also shows that the locked
    // character's 3 are not counted, since the sum would then be 9.
    GearInventory::GainItem(*material, 1, false);
    EXPECT_TRUE(material->GetCharactersThatNeedMaterial().empty());

    // No gear piece asks for type 46, so owning none of it is not a shortage.
    GameMaterial other;
    other.Type = static_cast<GameMaterial::MatType>(46);
    other.Init();
    EXPECT_TRUE(other.GetCharactersThatNeedMaterial().empty());
}

}  // namespace
