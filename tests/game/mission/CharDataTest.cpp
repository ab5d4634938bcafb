#include "game/mission/CharData.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "game/meta/PlayerManager.h"
#include "protobuf/character.pb.h"
#include "tests/support/DiskFull.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Persistent(const std::string& name) { return engine::Folders::PersistentDataPath() + "/" + name; }

std::shared_ptr<CharBaseData> Base(const std::string& id) {
    auto base = std::make_shared<CharBaseData>();
    base->InternalIdentifier = id;
    base->ID = protos::Char_Id_16;
    return base;
}

protos::ProtoCharacter Record(bool locked, std::int64_t shards) {
    protos::ProtoCharacter record;
    record.set_type(16);
    record.set_locked(locked);
    record.set_shards(shards);
    for (int i = 0; i < 6; ++i) record.add_gear_slots(false);
    return record;
}

class CharDataTest : public GameServerFixture {
protected:
    TempFolder folder;

    std::size_t Updates() const {
        std::size_t n = 0;
        for (const auto& route : server->Routes()) n += route == "metagame.character.updateCharacter";
        return n;
    }
};

TEST(CrcTable, IsTheReflectedIeeeTable) {
    EXPECT_EQ(PlayerManager::Crc32PolyTable[0], 0u);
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
    for (bool crafted : {true, false, true, false, false, false}) record.add_gear_slots(crafted);
    EXPECT_EQ(CharData::GetCharDataCRC(record), 0xB17EE6E2u);  // zlib crc32 of the 32 little-endian bytes

    protos::ProtoCharacter locked;
    locked.set_type(5);
    locked.set_locked(true);  // bit 6 of the flags
    EXPECT_EQ(CharData::GetCharDataCRC(locked), 0x024E1210u);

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
    std::string expected(52, '\0');
    const auto put = [&](std::size_t at, float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) expected[at + i] = static_cast<char>(bits >> (8 * i));
    };
    put(4, 12.5f);
    put(8, -3.25f);
    expected[12] = 1;
    EXPECT_EQ(*bytes, expected);

    CharData reread(Base("Hero"));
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
        const DiskFull full;
        character.StoreData(false);
    }
    EXPECT_TRUE(log.Contains("Could not write the character file of Hero"));
    EXPECT_EQ(engine::ReadFile(character.BonusFilePath()), before);
}

TEST_F(CharDataTest, StoreReportsOnlyChangedRecordsThatAreOwnedOrHaveShards) {
    CharData lockedEmpty(Base("Nobody"), Record(true, 0));
    lockedEmpty.Init();
    lockedEmpty.ServerData.set_level(2);
    lockedEmpty.StoreData(true);
    EXPECT_EQ(Updates(), 0u);  // locked without shards: written locally only
    EXPECT_TRUE(engine::FileExists(lockedEmpty.BonusFilePath()));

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
        piece.UpgradeData.Tiers = {{1.0f, 10.0f, 0, {}}, {2.0f, 20.0f, 0, {}}, {4.0f, 40.0f, 0, {}}};
    }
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
    character.ServerData.set_level(2);
    character.CalculateNewBonus();
    EXPECT_FLOAT_EQ(character.HealthBonus, 6 * 30.0f + 2 * 40.0f + 300.0f + 3000.0f);
    EXPECT_FLOAT_EQ(character.AttackPowerBonus, 6 * 3.0f + 2 * 4.0f + 16.0f + 3.0f);
}

}  // namespace
