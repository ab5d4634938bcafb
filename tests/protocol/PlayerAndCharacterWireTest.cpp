// Player, character, squad, game mode, wallet, reward, energy, patrol and seed messages on the wire.

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <set>

#include "protobuf/character.pb.h"
#include "protobuf/character_id.pb.h"
#include "protobuf/energy.pb.h"
#include "protobuf/game_room.pb.h"
#include "protobuf/patrol.pb.h"
#include "protobuf/player.pb.h"
#include "protobuf/random.pb.h"
#include "protobuf/reward.pb.h"
#include "protobuf/squad.pb.h"
#include "protobuf/wallet.pb.h"
#include "protocol/MessageFamily.h"
#include "protocol/Schema.h"
#include "tests/protocol/Hex.h"

namespace {

// Pins exact wire bytes by building messages through their setters, or by decoding hex text, and
// comparing what Encode gives back. Hex and Bytes convert between readable text and raw bytes, so
// an expected string shows tags, lengths and values directly. The fixed strings guard field
// numbers and wire types, while the decode-then-encode tests guard what must survive a trip
// through the client: list elements, undeclared enum numbers and unknown fields. The tests share
// no mutable state and can run in any order.
TEST(PlayerWire, LateFieldsTakeTwoByteTags) {
    protos::ProtoPlayer player;
    player.set_top_5_power(7);
    player.set_daily_login_ad_watched(true);
    // A tag is the field number times 8 plus the wire type, so from field 16 on it no longer fits
    // one varint byte. D0 01 is 208, field 26, and E0 01 is 224, field 28.
    EXPECT_EQ(Hex(protos::Encode(player)), "D0 01 07 E0 01 01");
}

TEST(PlayerWire, DailiesOnePerTagComeBackPackedAndKeepEveryFlag) {
    auto player = protos::Decode<protos::ProtoPlayer>(Bytes("88 01 01 88 01 00 88 01 01"));
    ASSERT_TRUE(player);
    ASSERT_EQ(player->dailies_claimed_size(), 3);
    // 88 01 is 136, field 17 as a plain varint; 8A 01 is 138, the same field length-delimited. The
    // parser takes both forms, but the encoder writes one tag, the length 3 and then the flags.
    EXPECT_EQ(Hex(protos::Encode(*player)), "8A 01 03 01 00 01");

    protos::ProtoPlayer many;  // more than the ten flags the start-up step reads
    for (int i = 0; i < 12; ++i) many.add_dailies_claimed(i % 2 == 0);
    auto back = protos::Decode<protos::ProtoPlayer>(protos::Encode(many));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dailies_claimed_size(), 12);
}

TEST(PlayerWire, AWestOfUtcOffsetTakesTenBytes) {
    protos::ProtoPlayer player;
    player.set_timezone_offset(-300);
    // A negative int32 is sign-extended to 64 bits before it is cut into 7-bit groups, which gives
    // ten value bytes after the tag 58 (field 11).
    EXPECT_EQ(Hex(protos::Encode(player)), "58 D4 FD FF FF FF FF FF FF FF 01");
    auto back = protos::Decode<protos::ProtoPlayer>(protos::Encode(player));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->timezone_offset(), -300);
}

TEST(PlayerWire, DailyLoginTextsAreNeverPacked) {
    protos::ProtoDailyLogin login;
    login.add_rewards("a");
    login.add_rewards("b");
    // Only numeric, bool and enum lists can be packed. A string needs its own length, so tag 1A is
    // repeated for each element.
    EXPECT_EQ(Hex(protos::Encode(login)), "1A 01 61 1A 01 62");
    EXPECT_EQ(protos::Encode(protos::ProtoUpdateTutorialRequest()), "");
}

TEST(EnergyWire, UnsignedFieldsStayUnsigned) {
    protos::ProtoEnergy energy;
    // 2147483648 is 2^31, one past the int32 maximum. As an unsigned value it takes five bytes,
    // the last being 08 for 8 shifted left by 28; a signed field would turn it negative and take
    // ten.
    energy.set_last_campaign_energy_collection(2147483648u);
    EXPECT_EQ(Hex(protos::Encode(energy)), "10 80 80 80 80 08");
    auto back = protos::Decode<protos::ProtoEnergy>(Bytes("10 80 80 80 80 08"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->last_campaign_energy_collection(), 2147483648u);

    protos::ProtoEnergy big;
    // Only the top bit is set, so a signed 64-bit reading would come back negative.
    big.set_server_time(1ull << 63);
    auto bigBack = protos::Decode<protos::ProtoEnergy>(protos::Encode(big));
    ASSERT_TRUE(bigBack);
    EXPECT_EQ(bigBack->server_time(), 1ull << 63);
}

// Sixteen bytes: type 5, shards 30, star level 2, then field 6 with six packed flags, then level 4
// in field 7.
constexpr const char* kCharacter = "08 05 10 1E 18 02 32 06 01 00 00 00 00 00 38 04";

TEST(CharacterWire, RecordHasItsFixedBytesAlsoInsideTheUpdateRequest) {
    protos::ProtoCharacter character;
    character.set_type(protos::Quilla);
    character.set_shards(30);
    character.set_star_level(2);
    character.add_gear_slots(true);
    // The false flags must reach the wire: leaving out defaults applies to singular fields, not to
    // list elements, whose positions would otherwise shift.
    for (int i = 0; i < 5; ++i) character.add_gear_slots(false);
    character.set_level(4);
    EXPECT_EQ(Hex(protos::Encode(character)), kCharacter);

    protos::ProtoUpdateCharacterRequest request;
    *request.mutable_character() = character;
    // The nested record is the same bytes behind tag 0A (field 1) and its length, hex 10 for 16. A
    // change to kCharacter's length must change this prefix too.
    EXPECT_EQ(Hex(protos::Encode(request)), std::string("0A 10 ") + kCharacter);
}

TEST(CharacterWire, AReceivedRecordGoesBackWithEveryFieldTheServerSent) {
    // power (field 9), a field of an unknown number (20), and gear slots one flag per tag (48).
    auto character = protos::Decode<protos::ProtoCharacter>(Bytes("08 01 30 01 30 00 48 90 4E A0 01 05"));
    ASSERT_TRUE(character);
    character->set_level(character->level() + 1);
    protos::ProtoUpdateCharacterRequest request;
    *request.mutable_character() = *character;
    // The level was absent and read as 0, so adding one writes 38 01. The two gear flags come back
    // packed as 32 02 01 00, the unknown field 20 follows the declared ones, and the length is 0E
    // for 14 bytes. Assigning the record into the request must carry the unknown field along.
    EXPECT_EQ(Hex(protos::Encode(request)), "0A 0E 08 01 32 02 01 00 38 01 48 90 4E A0 01 05");
}

TEST(CharacterWire, RedStarLevelIsDeprecatedYetWritten) {
    const auto* field = protos::ProtoCharacter::descriptor()->FindFieldByName("red_star_level");
    ASSERT_NE(field, nullptr);
    // The deprecated option is only a mark in the descriptor; parsing and writing treat the field
    // like any other.
    EXPECT_TRUE(field->options().deprecated());
    auto character = protos::Decode<protos::ProtoCharacter>(Bytes("20 02"));
    ASSERT_TRUE(character);
    EXPECT_EQ(Hex(protos::Encode(*character)), "20 02");
}

TEST(CharacterId, NamesAreUniqueAndRunWithoutAGap) {
    const auto* type = protos::ProtoCharacterId_descriptor();
    ASSERT_EQ(type->value_count(), 82);
    std::set<std::string> names;
    for (int i = 0; i < type->value_count(); ++i) {
        // Position and number must agree, so the values run from 0 to 81 and the same i can be
        // used for either below.
        EXPECT_EQ(type->value(i)->number(), i);
        // The set drops duplicates, so the size check after the loop fails if two values render to
        // one name.
        names.insert(protos::EnumConstantName(type, i));
        // The leading space and the text after the name keep a short name from matching inside a
        // longer one.
        EXPECT_NE(protos::RenderSchemaManifest().find(" " + type->value(i)->name() + " constant="), std::string::npos);
    }
    EXPECT_EQ(names.size(), 82u);
    EXPECT_EQ(type->value(0)->name(), "Char_Id_None");
    EXPECT_EQ(type->value(1)->name(), "Ombry");
    EXPECT_EQ(type->value(5)->name(), "Quilla");
}

TEST(SquadWire, AnUndeclaredGameModeKeepsItsNumber) {
    auto squad = protos::Decode<protos::ProtoSquad>(Bytes("08 07 10 01 12 01 05"));
    ASSERT_TRUE(squad);
    EXPECT_EQ(static_cast<int>(squad->game_mode()), 7);
    // Proto3 enums are open, so 7 is stored as it came. The squad list arrives as a single 1 and
    // then a packed 5; both are appended in order and leave as one packed list.
    EXPECT_EQ(Hex(protos::Encode(*squad)), "08 07 12 02 01 05");
}

TEST(RewardWire, RarityNumbersStepByFive) {
    protos::ProtoReward reward;
    reward.set_rarity(protos::Uncommon);
    EXPECT_EQ(Hex(protos::Encode(reward)), "20 05");
    // 3 lies between the steps and still goes back unchanged.
    auto odd = protos::Decode<protos::ProtoReward>(Bytes("20 03"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(Hex(protos::Encode(*odd)), "20 03");
}

TEST(WalletWire, EntriesAndSpendingHaveTheirFixedBytes) {
    protos::ProtoWalletEntry gems;
    gems.set_type(protos::GEM_CURRENCY);
    gems.set_amount(25);
    EXPECT_EQ(Hex(protos::Encode(gems)), "08 03 10 19");

    protos::ProtoSpendCurrenciesRequest spend;
    auto* entry = spend.add_requests();
    entry->set_type(protos::GOLD_CURRENCY);
    entry->set_amount(500);
    spend.set_reason("Client Spend");
    // The entry is five bytes because 500 needs two: F4 03 is 116 plus 3 times 128. The reason
    // follows with length 0C for its 12 characters.
    EXPECT_EQ(Hex(protos::Encode(spend)), "0A 05 08 02 10 F4 03 12 0C 43 6C 69 65 6E 74 20 53 70 65 6E 64");
}

TEST(GameRoomWire, VectorCoordinatesAreDoubles) {
    protos::ProtoVector2 v;
    v.set_x(1.0);
    v.set_y(-2.0);
    // Tags 09 and 11 carry wire type 1, eight little-endian bytes; a float field would use type 5
    // and four bytes.
    EXPECT_EQ(Hex(protos::Encode(v)), "09 00 00 00 00 00 00 F0 3F 11 00 00 00 00 00 00 00 C0");

    protos::ProtoGameRoomMoveRequest move;  // present zero vectors still go on the wire
    move.mutable_position();
    move.mutable_direction();
    EXPECT_EQ(Hex(protos::Encode(move)), "1A 00 22 00");
}

TEST(SeedAndPatrolWire, UnreadRecordsCarryUnknownFieldsIntact) {
    auto seed = protos::Decode<protos::ProtoRandomSeed>(Bytes("08 01 10 02 18 03"));
    ASSERT_TRUE(seed);
    EXPECT_EQ(seed->wseed(), 1u);
    // Encoding a copy, not the decoded object, also checks that copy construction keeps the
    // unknown fields.
    EXPECT_EQ(Hex(protos::Encode(protos::ProtoRandomSeed(*seed))), "08 01 10 02 18 03");
    auto patrol = protos::Decode<protos::ProtoPlayerPatrol>(Bytes("18 80 01 22 00"));
    ASSERT_TRUE(patrol);
    EXPECT_EQ(Hex(protos::Encode(*patrol)), "18 80 01 22 00");
}

}  // namespace
