// The family helpers: equality, hash, JSON text, enumeration code names, negative zero, lenient
// decoding and merging.

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/struct.pb.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protobuf/campaign.pb.h"
#include "protobuf/character_id.pb.h"
#include "protobuf/common.pb.h"
#include "protobuf/game_room.pb.h"
#include "protobuf/player.pb.h"
#include "protobuf/squad.pb.h"
#include "protobuf/store.pb.h"
#include "protobuf/wallet.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/protocol/Hex.h"
#include "tests/support/LogCapture.h"

namespace {

using google::protobuf::Struct;
using google::protobuf::Value;

// --- Equality and hash ---------------------------------------------------------------------

TEST(Equals, ComparesFloatsByBitPattern) {
    // As numbers 0.0 == -0.0 holds, but the sign bit differs, so a bit comparison tells them
    // apart.
    protos::ProtoVector2 zero, negativeZero;
    zero.set_x(0.0);
    negativeZero.set_x(-0.0);
    EXPECT_FALSE(protos::Equals(zero, negativeZero));
    // Unequal messages may share a hash; the rule that must hold is the reverse, that equal ones
    // never differ.
    EXPECT_EQ(protos::Hash(zero), protos::Hash(negativeZero));  // both count as the default

    protos::ProtoGeneric nanA, nanB;
    nanA.set_float_val(std::numeric_limits<float>::quiet_NaN());
    nanB.set_float_val(std::numeric_limits<float>::quiet_NaN());
    // NaN == NaN is false in C++, so a comparison by value would make a message unequal to its own
    // copy.
    EXPECT_TRUE(protos::Equals(nanA, nanB));
    EXPECT_EQ(protos::Hash(nanA), protos::Hash(nanB));

    protos::ProtoGeneric listA, listB;
    listA.add_array_float(0.0f);
    listB.add_array_float(-0.0f);
    // List elements are compared by bits as well.
    EXPECT_FALSE(protos::Equals(listA, listB));
}

TEST(Equals, PresentEmptyDiffersFromAbsentAndUnknownFieldsCount) {
    protos::ProtoMissionIdentifier none;
    protos::ProtoCampaignMissionSignature absent, present;
    // Creates the sub-message without setting anything in it, which is all that separates the two
    // messages.
    present.mutable_missionid();
    EXPECT_FALSE(protos::Equals(absent, present));
    EXPECT_TRUE(protos::Equals(present, protos::ProtoCampaignMissionSignature(present)));

    auto withUnknown = protos::Decode<protos::ProtoGeneric>(Bytes("08 01 C0 3E 07"));
    auto otherUnknown = protos::Decode<protos::ProtoGeneric>(Bytes("08 01 C0 3E 08"));
    auto plain = protos::Decode<protos::ProtoGeneric>(Bytes("08 01"));
    // Checks all three at once, because the lines below dereference them.
    ASSERT_TRUE(withUnknown && otherUnknown && plain);
    EXPECT_FALSE(protos::Equals(*withUnknown, *plain));
    // C0 3E is field 1000 as a varint. The values 7 and 8 differ, so the content of an unknown
    // field counts, not just its presence.
    EXPECT_FALSE(protos::Equals(*withUnknown, *otherUnknown));
    EXPECT_NE(protos::Hash(*withUnknown), protos::Hash(*plain));

    // Unknown fields of different numbers compare in any order; one number keeps its order.
    auto ab = protos::Decode<protos::ProtoGeneric>(Bytes("C0 3E 01 C8 3E 02"));
    // C8 3E is field 1001, so ab and ba hold the same two fields in opposite order.
    auto ba = protos::Decode<protos::ProtoGeneric>(Bytes("C8 3E 02 C0 3E 01"));
    auto twice = protos::Decode<protos::ProtoGeneric>(Bytes("C0 3E 01 C0 3E 02"));
    auto twiceSwapped = protos::Decode<protos::ProtoGeneric>(Bytes("C0 3E 02 C0 3E 01"));
    EXPECT_TRUE(protos::Equals(*ab, *ba));
    // The hash must not depend on the arrival order either, or two equal messages would hash
    // differently.
    EXPECT_EQ(protos::Hash(*ab), protos::Hash(*ba));
    // Both values sit under field 1000. For a repeated number the order can carry meaning, as in a
    // list, so swapping them makes a difference.
    EXPECT_FALSE(protos::Equals(*twice, *twiceSwapped));
}

TEST(Equals, ComparesStructMapsInAnyOrder) {
    Struct first, second;
    (*first.mutable_fields())["a"].set_number_value(1);
    (*first.mutable_fields())["b"].set_string_value("x");
    (*second.mutable_fields())["b"].set_string_value("x");
    (*second.mutable_fields())["a"].set_number_value(1);
    // Map entries have no order of their own, so the order of insertion must not show in equality
    // or hash.
    EXPECT_TRUE(protos::Equals(first, second));
    EXPECT_EQ(protos::Hash(first), protos::Hash(second));

    (*second.mutable_fields())["a"].set_number_value(-0.0);
    (*first.mutable_fields())["a"].set_number_value(0.0);
    EXPECT_FALSE(protos::Equals(first, second));  // numbers inside by bit pattern too
}

TEST(Hash, StartsAtOneAndTakesInEveryNonDefault) {
    // With no field set nothing is mixed in, so messages of different types both stay at the
    // starting value 1.
    EXPECT_EQ(protos::Hash(protos::ProtoPlayer()), 1);
    EXPECT_EQ(protos::Hash(protos::ProtoGeneric()), 1);

    protos::ProtoPlayer a;
    a.set_name("Zed");
    a.set_xp(40);
    a.add_dailies_claimed(true);
    protos::ProtoPlayer b(a);
    EXPECT_EQ(protos::Hash(a), protos::Hash(b));
    b.set_xp(41);
    EXPECT_NE(protos::Hash(a), protos::Hash(b));
}

// --- JSON text ---------------------------------------------------------------------------

TEST(ToJsonText, IsProto3JsonWithDefaultsLeftOut) {
    protos::ProtoPlayer player;
    player.set_name("Zed");
    // Proto3 JSON writes 64-bit integers as strings, since many readers keep numbers as doubles.
    // That is why xp and top5Power are quoted below while level is not.
    player.set_xp(1234567890123);
    player.set_level(3);
    player.set_top_5_power(7);
    player.add_dailies_claimed(true);
    const auto json = nlohmann::json::parse(protos::ToJsonText(player));
    EXPECT_EQ(json, nlohmann::json::parse(
        R"({"name":"Zed","level":3,"xp":"1234567890123","dailiesClaimed":[true],"top5Power":"7"})"));
    EXPECT_EQ(protos::ToJsonText(protos::ProtoPlayer()), "{}");
}

TEST(ToJsonText, UsesJsonNamesEnumNamesAndNumbersWhenUndeclared) {
    protos::ProtoCampaignMissionSignature signature;
    // The JSON key is missionID as the schema spells it, although the C++ accessor is all lower
    // case.
    signature.mutable_missionid()->set_type(protos::Challenge);
    EXPECT_EQ(nlohmann::json::parse(protos::ToJsonText(signature)),
              nlohmann::json::parse(R"({"missionID":{"type":"Challenge"}})"));

    auto squad = protos::Decode<protos::ProtoSquad>(Bytes("08 07"));
    ASSERT_TRUE(squad);
    // 7 has no name in the enumeration, so the number itself is written and the value is not lost.
    EXPECT_EQ(nlohmann::json::parse(protos::ToJsonText(*squad))["gameMode"], 7);

    protos::ProtoSlotData slot;
    slot.set_cost_type(protos::IAP);
    // JSON uses the name as the schema declares it, unlike EnumConstantName, which gives "Iap" for
    // the same constant.
    EXPECT_EQ(nlohmann::json::parse(protos::ToJsonText(slot))["costType"], "IAP");
}

TEST(ToJsonText, WritesNanAndInfinitiesAsStringsAndHidesUnknownFields) {
    struct Case { float value; const char* text; };
    const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                          {std::numeric_limits<float>::infinity(), "Infinity"},
                          {-std::numeric_limits<float>::infinity(), "-Infinity"}};
    for (const Case& c : cases) {
        protos::ProtoGeneric g;
        g.set_float_val(c.value);
        // JSON has no number for these three values, so they are written as text.
        EXPECT_EQ(nlohmann::json::parse(protos::ToJsonText(g))["floatVal"], c.text);
    }
    auto unknown = protos::Decode<protos::ProtoGeneric>(Bytes("C0 3E 07"));
    ASSERT_TRUE(unknown);
    // An unknown field has a number but no name, so there is no key to write it under.
    EXPECT_EQ(protos::ToJsonText(*unknown), "{}");

    protos::ProtoGeneric negativeZero;
    negativeZero.set_float_val(-0.0f);
    // Negative zero is treated as the default here, just as Encode leaves it out.
    EXPECT_EQ(protos::ToJsonText(negativeZero), "{}");
}

// --- Enumeration code names ----------------------------------------------------------------

TEST(EnumConstantName, FollowsTheCodeNameRule) {
    // An all-capitals word keeps its first capital and the rest become lower case.
    EXPECT_EQ(protos::EnumConstantName<protos::ProtoStoreSlotCostType>(1), "Iap");
    EXPECT_EQ(protos::EnumConstantName(protos::GEM_CURRENCY), "GemCurrency");
    EXPECT_EQ(protos::EnumConstantName<protos::ProtoCurrencyType>(12), "Challenge1Energy");
    EXPECT_EQ(protos::EnumConstantName(protos::Char_Id_None), "CharIdNone");
    // A number without a constant comes back as its decimal digits, with the sign for a negative
    // one.
    EXPECT_EQ(protos::EnumConstantName<protos::ProtoCurrencyType>(99), "99");
    EXPECT_EQ(protos::EnumConstantName<protos::ProtoCurrencyType>(-1), "-1");

    // Underscores separate words and disappear, and each word starts with a capital.
    EXPECT_EQ(protos::ConstantName("UNSPECIFIED_GAME_MODE"), "UnspecifiedGameMode");
    EXPECT_EQ(protos::ConstantName("Weighted_Without_Replacement"), "WeightedWithoutReplacement");
    // Mixed case without underscores is already a code name and must pass unchanged, so lowering
    // everything after the first letter would be wrong.
    EXPECT_EQ(protos::ConstantName("MscPlayerLevel"), "MscPlayerLevel");
    EXPECT_EQ(protos::ConstantName("ResetsDaily"), "ResetsDaily");
}

// --- Encoding: negative zero --------------------------------------------------------------

TEST(Encode, LeavesOutNegativeZeroButWritesNan) {
    protos::ProtoGeneric negativeZero;
    negativeZero.set_float_val(-0.0f);
    EXPECT_EQ(protos::Encode(negativeZero), "");
    EXPECT_TRUE(std::signbit(negativeZero.float_val()));  // the message itself is untouched

    protos::ProtoGeneric nan;
    nan.set_float_val(std::numeric_limits<float>::quiet_NaN());
    // 2D is field 5 with four fixed bytes, and the quiet NaN 7FC00000 follows with its low byte
    // first.
    EXPECT_EQ(Hex(protos::Encode(nan)), "2D 00 00 C0 7F");

    protos::ProtoGameRoomMoveRequest move;  // negative zero deep inside
    move.mutable_position()->set_x(-0.0);
    move.mutable_position()->set_y(2.0);
    // Dropping x must also shorten the length in front of the position: 9 bytes for y alone, not
    // the 18 that both would take.
    EXPECT_EQ(Hex(protos::Encode(move)), "1A 09 11 00 00 00 00 00 00 00 40");

    // A list keeps its negative zero: its bytes look like a dropped one, but are written as they are.
    protos::ProtoGeneric list;
    list.add_array_float(-0.0f);
    list.set_float_val(1.5f);
    // The single 1.5 comes first as field 5. The packed list follows with its four bytes 00 00 00
    // 80, sign bit included.
    EXPECT_EQ(Hex(protos::Encode(list)), "2D 00 00 C0 3F 52 04 00 00 00 80");
}

// --- Decoding ------------------------------------------------------------------------------

TEST(Decode, InvalidUtf8BecomesTheReplacementCharacter) {
    auto player = protos::Decode<protos::ProtoPlayer>(Bytes("12 01 FF"));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name(), "\xEF\xBF\xBD");
    // One bad byte becomes three, so the length in front of the text grows from 1 to 3.
    EXPECT_EQ(Hex(protos::Encode(*player)), "12 03 EF BF BD");

    // In a list and inside a sub-message; a valid neighbour and unknown bytes stay as they are.
    auto login = protos::Decode<protos::ProtoDailyLogin>(Bytes("1A 02 61 C3 1A 01 62 2A 01 FF"));
    ASSERT_TRUE(login);
    ASSERT_EQ(login->rewards_size(), 2);
    // C3 opens a two-byte character, but the text ends there. The length stops it from taking the
    // next field's bytes as its second half.
    EXPECT_EQ(login->rewards(0), "a\xEF\xBF\xBD");
    EXPECT_EQ(login->rewards(1), "b");
    // Field 5 is unknown, so its FF may be binary data and is not mended.
    EXPECT_EQ(Hex(protos::Encode(*login)), "1A 04 61 EF BF BD 1A 01 62 2A 01 FF");

    auto nested = protos::Decode<Struct>(Bytes("0A 07 0A 01 E0 12 02 08 00"));
    ASSERT_TRUE(nested);
    // The bad byte E0 was the map key, so keys are mended too and the entry is found under the
    // mended one.
    EXPECT_EQ(nested->fields().count("\xEF\xBF\xBD"), 1u);
}

// int32 takes the low 32 bits of its varint, while bool is true for a value other than zero.
TEST(Decode, Int32AndBoolReadTheirOwnWay) {
    auto minusOne = protos::Decode<protos::ProtoGeneric>(Bytes("08 FF FF FF FF 0F"));
    ASSERT_TRUE(minusOne);
    EXPECT_EQ(minusOne->int32_val(), -1);
    // The five bytes held 32 set bits. Written again, -1 is sign-extended to 64 bits, so input and
    // output differ in length.
    EXPECT_EQ(Hex(protos::Encode(*minusOne)), "08 FF FF FF FF FF FF FF FF FF 01");

    auto flag = protos::Decode<protos::ProtoGeneric>(Bytes("18 02"));
    ASSERT_TRUE(flag);
    EXPECT_EQ(Hex(protos::Encode(*flag)), "18 01");
}

// Puts the tag, the payload's length as a varint and the payload together. The tag is a single
// byte, so this serves field numbers up to 15.
std::string LengthDelimited(char tag, const std::string& payload) {
    std::string out(1, tag);
    size_t n = payload.size();
    // The loop runs at least once, so an empty payload still gets its length byte 00.
    do {
        // Seven bits at a time, lowest first, with the high bit set while more follow: 300 becomes
        // AC 02.
        out.push_back(static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
        n >>= 7;
    } while (n);
    return out + payload;
}

// `depth` levels of Value{list_value: ListValue{values: Value{...}}}.
std::string NestedValues(int depth) {
    std::string bytes;
    // Builds from the inside out. Each round wraps the bytes as a list's value (0A) and then as
    // the list of a Value (32), so a level adds two nested messages.
    for (int i = 0; i < depth; ++i) bytes = LengthDelimited('\x32', LengthDelimited('\x0A', bytes));
    return bytes;
}

TEST(Decode, MalformedInputGivesNothing) {
    // The bytes need a std::string, because some cases contain 00, which would end a C string
    // early.
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"tag 0", Bytes("00 01")},
        {"truncated varint", Bytes("08 80")},
        {"truncated fixed", Bytes("2D 00 00")},
        {"varint over ten bytes", Bytes("08 FF FF FF FF FF FF FF FF FF FF 01")},
        {"length past the end", Bytes("22 05 41")},
        {"wire type 6", Bytes("0E 01")},
        {"wire type 7", Bytes("0F 01")},
        {"end group without start", Bytes("0C")},
        {"group never ended", Bytes("0B 08 01")},
        {"bad UTF-8 and truncated", Bytes("12 01 FF 08")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refusal is reported by an empty optional, with no partly filled message to mistake for a
        // result.
        EXPECT_FALSE(protos::Decode<protos::ProtoPlayer>(c.bytes).has_value());
    }
    // 40 levels are 80 nested messages, within protobuf's default limit of 100. 120 levels are 240
    // and are refused.
    EXPECT_TRUE(protos::Decode<Value>(NestedValues(40)).has_value());
    EXPECT_FALSE(protos::Decode<Value>(NestedValues(120)).has_value());
}

TEST(Decode, AFailureMergesNothingIntoTheTarget) {
    protos::ProtoGeneric target;
    target.set_int64_val(9);
    // The first field, 08 05, is valid. The text after it claims 5 bytes and has 1, so the failure
    // shows up when a field has already been read.
    EXPECT_FALSE(protos::DecodeInto(Bytes("08 05 22 05 41"), target));
    EXPECT_EQ(target.int32_val(), 0);
    EXPECT_EQ(target.int64_val(), 9);

    // Wire type 7 at the end does not exist. The bytes before it include an FF, which must not be
    // a way around the refusal.
    EXPECT_FALSE(protos::DecodeInto(Bytes("08 05 12 01 FF 0F"), target));
    EXPECT_EQ(target.int32_val(), 0);

    protos::ProtoGeneric empty;  // a failure leaves an empty target empty too
    EXPECT_FALSE(protos::DecodeInto(Bytes("08 05 12 01 FF 0F"), empty));
    EXPECT_EQ(empty.ByteSizeLong(), 0u);
    EXPECT_TRUE(protos::Equals(empty, protos::ProtoGeneric()));

    EXPECT_TRUE(protos::DecodeInto(Bytes("08 05 22 01 FF"), target));  // merges on success
    EXPECT_EQ(target.int32_val(), 5);
    EXPECT_EQ(target.int64_val(), 9);
    EXPECT_EQ(target.string_val(), "\xEF\xBF\xBD");
}

// Small damage to valid bytes: a cut, a changed, added or dropped byte, or a stray field.
std::string Damaged(const std::string& valid, std::mt19937& rng) {
    std::string bytes = valid;
    // Picks an index below size and avoids a remainder by zero. For size 0 it returns 0, so the
    // callers that index or erase check for empty bytes first.
    const auto at = [&](size_t size) { return size == 0 ? 0 : static_cast<size_t>(rng() % size); };
    static constexpr char kTelling[] = {'\x00', '\x7F', '\x80', '\xFF', '\xC0', '\xED', '\x0B', '\x0C'};
    // One or two edits. With small damage much of the input stays readable, so the faults lie deep
    // inside the message and not just at its start.
    for (int edits = 1 + static_cast<int>(rng() % 2); edits > 0; --edits) {
        switch (rng() % 6) {
        // Cuts to a length below the present one; empty bytes stay empty.
        case 0: bytes.resize(at(bytes.size())); break;
        case 1: if (!bytes.empty()) bytes[at(bytes.size())] = static_cast<char>(rng()); break;
        case 2: if (!bytes.empty()) bytes[at(bytes.size())] = kTelling[rng() % sizeof kTelling]; break;
        // The position may equal the size, so a byte can also be added at the very end.
        case 3: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at(bytes.size() + 1)), static_cast<char>(rng())); break;
        case 4: if (!bytes.empty()) bytes.erase(at(bytes.size()), 1); break;
        default:
            for (int k = 0; k < 3; ++k) bytes.push_back(static_cast<char>(rng()));
            break;
        }
    }
    return bytes;
}

// A message that already holds fields takes bytes exactly as a new one would; once taken, it
// holds what the runtime's own merge makes of them, and once refused, it is as it was.
template <class T>
bool ExpectHeldMergeOf(const T& held, const std::string& bytes, bool sizedBefore) {
    T target = held;
    // ByteSizeLong() stores sizes inside the message, and the caller alternates this so that
    // messages with and without stored sizes are tried.
    if (sizedBefore) (void)target.ByteSizeLong();  // a target sized before is asked in the other order
    const bool taken = protos::DecodeInto(bytes, target);
    T runtime = held;
    // On failure the runtime may leave part of the input in this copy, so it is compared further
    // down only when the merge succeeded.
    const bool runtimeTakes = runtime.MergeFromString(bytes);
    const bool fresh = protos::Decode<T>(bytes).has_value();
    // Three things count as failure: taking bytes that a new message refuses or the reverse,
    // differing from a merge that the runtime accepts, and changing the target on refusal. Input
    // that is taken while the runtime refuses it is allowed, since text with invalid UTF-8 is
    // mended here and rejected there.
    if (taken != fresh || (runtimeTakes && !(taken && protos::Equals(target, runtime))) ||
        (!taken && !protos::Equals(target, held))) {
        ADD_FAILURE() << T::descriptor()->name() << " taken " << taken << ", by a new message " << fresh
                      << ", by the runtime " << runtimeTakes << ": " << Hex(bytes);
        // Tells the caller to stop, so one fault does not produce thousands of messages.
        return false;
    }
    return true;
}

// The same for small damage to the bytes of `sent` (see Damaged).
template <class T>
void ExpectHeldMerges(const T& held, const T& sent, uint32_t seed) {
    // A fixed seed repeats the same damage from run to run, so a failure can be reproduced.
    std::mt19937 rng(seed);
    const std::string valid = sent.SerializeAsString();
    // Round 0 sends the undamaged bytes, so a plain merge is covered too.
    for (int i = 0; i < 3000; ++i)
        if (!ExpectHeldMergeOf(held, i == 0 ? valid : Damaged(valid, rng), i % 2 == 1)) return;
}

TEST(Decode, IntoAHeldMessageEveryDamagedInputMergesWholeOrNotAtAll) {
    LogCapture quiet;  // the runtime complains about much of this input
    protos::ProtoGeneric generic;
    generic.set_int32_val(-7);
    generic.set_string_val("h\xC3\xA9llo");
    generic.set_float_val(2.5f);
    for (int i = 0; i < 4; ++i) {
        // Gives -1, 299, 599 and 899, so ten-byte and two-byte numbers stand side by side in the
        // packed list.
        generic.add_array_int32(i * 300 - 1);
        // The powers 0, 15, 30 and 45 of two take 1, 3, 5 and 7 bytes, so damage meets numbers of
        // different lengths.
        generic.add_array_int64(int64_t(1) << (i * 15));
        generic.add_array_bool(i % 2 == 0);
        generic.add_array_string("s" + std::to_string(i));
        generic.add_array_float(0.5f * static_cast<float>(i));
    }
    protos::ProtoGeneric heldGeneric;
    // The held fields cover three outcomes: int64_val is not sent and must stay, string_val is
    // replaced, and array_bool grows.
    heldGeneric.set_int64_val(9);
    heldGeneric.set_string_val("kept");
    heldGeneric.add_array_bool(true);
    ExpectHeldMerges(heldGeneric, generic, 1);

    protos::ProtoGameRoomMoveRequest move, heldMove;
    move.mutable_position()->set_x(3.25);
    move.mutable_position()->set_y(-1.5);
    // The held position has an x but no y, so the merge goes into an existing sub-message and does
    // not create one.
    heldMove.mutable_position()->set_x(-8);
    ExpectHeldMerges(heldMove, move, 2);

    // Maps, texts in entries and values nested in lists and structs.
    Struct shape, heldShape;
    (*shape.mutable_fields())["name"].set_string_value("Zed");
    (*shape.mutable_fields())["level"].set_number_value(42);
    auto* list = (*shape.mutable_fields())["tags"].mutable_list_value();
    // A three-byte character, so a cut or a changed byte can leave it incomplete.
    list->add_values()->set_string_value("\xE2\x82\xAC");
    (*list->add_values()->mutable_struct_value()->mutable_fields())["deep"].set_bool_value(true);
    (*heldShape.mutable_fields())["name"].set_string_value("kept");
    (*heldShape.mutable_fields())["other"].set_number_value(1);
    // The held struct shares the key "name" with the sent one and has "other" to itself, so
    // entries are both replaced and kept.
    ExpectHeldMerges(heldShape, shape, 3);
}

TEST(Decode, IntoAHeldPlayerEveryDamagedInputMergesWholeOrNotAtAll) {
    LogCapture quiet;
    // Fields past 15 (two-byte tags), texts between runs of numbers, a ten-byte negative number.
    protos::ProtoPlayer player, held;
    player.set_id("p-0123456789abcdef");
    // The literal is split because d is a hex digit: written as one, \xA9d would be read as a
    // single escape.
    player.set_name("Z\xC3\xA9" "d");
    player.set_campaign_stage(12);
    player.set_last_login(1700000000);
    player.set_level(43);
    player.set_timezone_offset(-300);
    player.set_last_daily_login(1700000300);
    player.add_dailies_claimed(true);
    player.add_dailies_claimed(false);
    player.set_rush_strike(2);
    player.set_alliance_id("guild-42");
    player.set_top_5_power(123456);
    player.set_locale("en");
    held.set_name("kept");
    // xp and the weeklies are not among the sent fields, so they must survive an undamaged merge,
    // while name is replaced.
    held.set_xp(9);
    held.add_weeklies_claimed(true);
    ExpectHeldMerges(held, player, 4);
}

TEST(Decode, IntoAHeldMessageALongRunOfNumbersMergesWholeOrNotAtAll) {
    LogCapture quiet;
    // Every number field of the record, some at ten bytes: a run longer than the check's blocks.
    protos::ProtoPlayer numbers, held;
    numbers.set_campaign_stage(-1);
    numbers.set_last_login(1700000000);
    numbers.set_created_at(-1690000000);
    numbers.set_level(43);
    numbers.set_xp(1250000);
    numbers.set_last_campaign_energy(1700000100);
    numbers.set_tutorial_step(9);
    numbers.set_is_tutorial_complete(true);
    numbers.set_timezone_offset(-300);
    numbers.set_client_major_version(1);
    numbers.set_client_minor_version(42);
    numbers.set_last_patrol_claimed(1700000200);
    numbers.set_daily_login_count(17);
    numbers.set_last_daily_login(1700000300);
    numbers.set_rush_claimed_count(3);
    // Two to the power of 62 needs nine varint bytes, one fewer than a negative number.
    numbers.set_last_rush_claimed(int64_t(1) << 62);
    numbers.set_rush_strike(-2);
    numbers.set_avatar(7);
    numbers.set_gear_inventory_initialized(true);
    numbers.set_total_power(987654);
    numbers.set_top_5_power(123456);
    numbers.set_daily_login_ad_watched(true);
    held.set_name("kept");
    held.set_level(2);
    ExpectHeldMerges(held, numbers, 5);

    // Unusual fields put anywhere in the run: field number 0 in one and in two bytes, a tag of
    // three bytes (a field the record lacks), values of ten and of eleven bytes, a fixed-width
    // field, a text, a cut-off value.
    const std::string run = numbers.SerializeAsString();
    // Guards the purpose of the test: if the record became shorter, it would fail here and not
    // quietly check too short a run.
    ASSERT_GT(run.size(), 64u);
    const std::string odd[] = {Bytes("00 01"), Bytes("80 00 01"), Bytes("80 80 01 05"),
                               Bytes("08 FF FF FF FF FF FF FF FF FF 01"), Bytes("08 FF FF FF FF FF FF FF FF FF FF 01"),
                               Bytes("09 01 02 03 04 05 06 07 08"), Bytes("12 01 41"), Bytes("18 FF")};
    // Tries each piece at every offset from the front to the very end. Many offsets fall inside a
    // number, where the piece is read as part of that value and shifts what follows.
    for (const std::string& piece : odd)
        for (size_t at = 0; at <= run.size(); ++at)
            if (!ExpectHeldMergeOf(held, run.substr(0, at) + piece + run.substr(at), at % 2 == 1)) return;
}

// Values nested `depth` times through lists; with `after`, every list goes on with a value after
// the nested one.
std::string NestedValuesWithMore(int depth, bool after) {
    std::string bytes;
    // The extra 0A 02 20 01 is a second list entry holding the bool true. It goes inside the
    // list's length, so reading must continue there after coming back from the nested value.
    for (int i = 0; i < depth; ++i)
        bytes = LengthDelimited('\x32', LengthDelimited('\x0A', bytes) + (after ? Bytes("0A 02 20 01") : ""));
    return bytes;
}

TEST(Decode, IntoAHeldMessageNestingPastTheRuntimesLimitIsRefusedWhole) {
    LogCapture quiet;
    Value held;
    held.mutable_list_value()->add_values()->set_string_value("kept");
    for (bool after : {false, true})
        for (int depth : {10, 31, 32, 33, 49, 50, 51, 60}) {  // two messages a level: 20 to 120 deep
            SCOPED_TRACE(testing::Message() << depth << (after ? " with more after each" : ""));
            const std::string bytes = NestedValuesWithMore(depth, after);
            // Two messages a level make 50 levels exactly 100 deep, which is still taken; 51
            // levels make 102.
            EXPECT_EQ(protos::Decode<Value>(bytes).has_value(), depth <= 50);
            EXPECT_TRUE(ExpectHeldMergeOf(held, bytes, depth % 2 == 1));
        }
}

TEST(Decode, IntoAHeldMessageATextOfAnyShortLengthWithABadByteAnywhereIsMended) {
    LogCapture quiet;
    protos::ProtoPlayer held;
    held.set_level(7);
    held.set_name("kept");
    // Lengths up to 20 with the bad byte at each position reach the start, the middle and the end
    // of a text, so a check that works on several bytes at once is tried at its edges.
    for (size_t length = 1; length <= 20; ++length) {
        for (size_t bad = 0; bad <= length; ++bad) {  // bad == length: all ASCII
            std::string text(length, 'a');
            if (bad < length) text[bad] = '\xFF';
            protos::ProtoPlayer sent;
            sent.set_level(8);
            sent.set_id(text);
            sent.set_xp(5);
            // A new copy of the held message for each round, so nothing from an earlier text can
            // hide a failure.
            protos::ProtoPlayer target = held;
            SCOPED_TRACE(Hex(text));
            ASSERT_TRUE(protos::DecodeInto(sent.SerializeAsString(), target));
            EXPECT_EQ(target.level(), 8);
            EXPECT_EQ(target.name(), "kept");
            // For length 3 with the bad byte at 1 the result is "a", the three replacement bytes
            // and "a". The neighbours stay and just the one byte is replaced.
            EXPECT_EQ(target.id(), bad < length ? std::string(bad, 'a') + "\xEF\xBF\xBD" + std::string(length - bad - 1, 'a')
                                                : text);
        }
    }
}

TEST(Decode, AHeldMessageMissingARequiredFieldAfterTheMergeIsLeftAsItWas) {
    // The runtime refuses a merge that leaves a required field unset, after it has merged.
    google::protobuf::UninterpretedOption held;
    // UninterpretedOption is used because its name parts have required fields, which proto3
    // messages cannot declare. Both are set here, so the held message is complete before the
    // merge.
    auto* part = held.add_name();
    part->set_name_part("kept");
    part->set_is_extension(false);
    const google::protobuf::UninterpretedOption before = held;
    EXPECT_FALSE(protos::DecodeInto(Bytes("12 03 0A 01 61"), held));  // a name part without is_extension
    // The incomplete second name part must be gone again, and the first must still be there.
    EXPECT_TRUE(protos::Equals(held, before));
}

TEST(Decode, ASubMessageTwiceMergesIntoOne) {
    auto signature = protos::Decode<protos::ProtoCampaignMissionSignature>(
        Bytes("0A 02 08 01 22 01 02 0A 02 18 04 22 01 03"));
    ASSERT_TRUE(signature);
    EXPECT_EQ(signature->missionid().campaign(), 1);
    EXPECT_EQ(signature->missionid().mission(), 4);
    // The first record gives the campaign and the second the mission, and neither resets the
    // other. The currency list arrives in two packed pieces and is joined in the same way.
    EXPECT_EQ(signature->currency_reward_size(), 2);
}

// --- Merging -------------------------------------------------------------------------------

TEST(MergeFrom, NeverClearsAndAppendsLists) {
    protos::ProtoPlayer target;
    target.set_name("Zed");
    target.set_level(4);
    target.add_dailies_claimed(true);
    protos::ProtoPlayer source;  // defaults and an empty text
    // In a list false is an element like any other, so it is appended, although a single false
    // would be skipped.
    source.add_dailies_claimed(false);
    target.MergeFrom(source);
    EXPECT_EQ(target.name(), "Zed");
    EXPECT_EQ(target.level(), 4);
    EXPECT_EQ(target.dailies_claimed_size(), 2);

    protos::ProtoCampaignMissionSignature into, from;
    from.mutable_missionid()->set_mission(3);
    into.MergeFrom(from);  // an absent sub-message is created, then merged
    ASSERT_TRUE(into.has_missionid());
    EXPECT_EQ(into.missionid().mission(), 3);
    into.MergeFrom(protos::ProtoCampaignMissionSignature());
    // An absent sub-message in the source does not remove the one in the target.
    EXPECT_TRUE(into.has_missionid());

    auto unknownA = protos::Decode<protos::ProtoGeneric>(Bytes("C0 3E 01"));
    auto unknownB = protos::Decode<protos::ProtoGeneric>(Bytes("C0 3E 02"));
    unknownA->MergeFrom(*unknownB);
    // Unknown fields are appended too: both values of field 1000 remain, target first.
    EXPECT_EQ(Hex(protos::Encode(*unknownA)), "C0 3E 01 C0 3E 02");
}

TEST(MergeFrom, ListsOfMessagesGetCopiesInCpp) {
    protos::ProtoPlayerCampaigns target, source;
    source.add_story_campaigns()->set_attempts(1);
    target.MergeFrom(source);
    // Changes the source after the merge. A list that shared its rows would show 2 in the target
    // as well.
    source.mutable_story_campaigns(0)->set_attempts(2);
    EXPECT_EQ(target.story_campaigns(0).attempts(), 1);
}

}  // namespace
