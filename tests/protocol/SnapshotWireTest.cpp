// Start-up snapshot, inbox, toggles, configuration, arena and alliance messages on the wire, and
// the filling of the start-up request.

#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protobuf/alliance.pb.h"
#include "protobuf/arena.pb.h"
#include "protobuf/configuration.pb.h"
#include "protobuf/core.pb.h"
#include "protobuf/feature_toggles.pb.h"
#include "protobuf/inbox.pb.h"
#include "protocol/CoreMetadata.h"
#include "protocol/MessageFamily.h"
#include "tests/protocol/Hex.h"
#include "tests/support/LogCapture.h"

namespace {

// Checks messages whose meaning depends on presence, merging or the last value received, mostly by
// decoding hex, inspecting the result and encoding it again. The start-up request is tested
// separately by handing FillCoreMetadata a language source and an offset source, or by changing
// the process time zone. The DeviceZone fixture restores that zone afterwards, because the
// environment is shared by the whole process. JSON results are parsed before they are compared, so
// key order and spacing do not matter.
TEST(CoreSchema, ImportsItsSixteenFilesInOrder) {
    const auto* file = protos::ProtoCoreResponse::descriptor()->file();
    std::vector<std::string> imports;
    for (int i = 0; i < file->dependency_count(); ++i) imports.push_back(file->dependency(i)->name());
    const std::vector<std::string> expected = {
        "protobuf/wallet.proto", "protobuf/squad.proto", "protobuf/character.proto", "protobuf/random.proto",
        "protobuf/energy.proto", "protobuf/patrol.proto", "protobuf/campaign.proto", "protobuf/player.proto",
        "protobuf/tasks.proto", "protobuf/store.proto", "protobuf/offer.proto", "protobuf/gear_inventory.proto",
        "protobuf/inbox.proto", "protobuf/feature_toggles.proto", "protobuf/arena.proto", "protobuf/alliance.proto"};
    EXPECT_EQ(imports, expected);
    EXPECT_EQ(file->message_type(0)->name(), "ProtoCoreMetadata");
    EXPECT_EQ(file->message_type(1)->name(), "ProtoCoreResponse");
}

// --- The start-up request ----------------------------------------------------------------

TEST(CoreMetadata, HasItsFixedBytesWestOfUtcAndInUtc) {
    // Builds an offset source that returns a fixed number. The inner lambda copies minutes because
    // it is called after this function has returned.
    auto fixed = [](int32_t minutes) { return [minutes] { return minutes; }; };
    auto english = [] { return std::string("en"); };
    // Field 1 holds -300 in ten bytes, field 2 the major version 3 and field 4 the text en.
    EXPECT_EQ(Hex(protos::Encode(protos::FillCoreMetadata(english, fixed(-300)))),
              "08 D4 FD FF FF FF FF FF FF FF 01 10 03 22 02 65 6E");
    // An offset of zero is the default, so field 1 disappears and the message starts at 10 03.
    EXPECT_EQ(Hex(protos::Encode(protos::FillCoreMetadata(english, fixed(0)))), "10 03 22 02 65 6E");
}

// Saves TZ before a test and puts it back afterwards, so that later tests in the process see the
// zone they started with.
class DeviceZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz = tz != nullptr;
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        if (tz) oldTz = tz;
    }
    void TearDown() override {
        // An unset TZ and an empty one mean different things, so the flag decides between
        // restoring and removing.
        if (hadTz) setenv("TZ", oldTz.c_str(), 1);
        else unsetenv("TZ");
        // Makes the C library read the restored variable again.
        tzset();
    }
    bool hadTz = false;
    std::string oldTz;
};

TEST_F(DeviceZone, BaseOffsetIsInWholeMinutesCutTowardZero) {
    struct Case { const char* tz; int32_t minutes; };
    // POSIX zone strings count west of UTC as positive, so NPT-5:45 is 345 minutes east. EST5EDT
    // gives -300 in summer too, because only the base offset is taken. The last two are 30.5
    // minutes either side of UTC and are cut to 30 and -30; rounding down would give -31.
    const Case cases[] = {{"NPT-5:45", 345}, {"UTC0", 0}, {"EST5EDT", -300}, {"XXX-0:30:30", 30}, {"YYY+0:30:30", -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        setenv("TZ", c.tz, 1);
        // Leaving out the second argument selects the default offset source, which follows TZ.
        EXPECT_EQ(protos::FillCoreMetadata([] { return std::string("de"); }).timezone_offset(), c.minutes);
    }
}

TEST(CoreMetadata, ALanguageReadFailureIsLoggedAndFallsBackToEnglish) {
    LogCapture log;
    // The return type is spelled out because the body only throws, and it would otherwise be
    // deduced as void.
    auto metadata = protos::FillCoreMetadata([]() -> std::string { throw std::runtime_error("settings missing"); },
                                             [] { return 0; });
    EXPECT_EQ(metadata.locale(), "en");
    EXPECT_EQ(metadata.client_major_version(), 3);
    // Comparing the whole list also shows that exactly one error was logged.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not read the selected language, using \"en\": settings missing"});
}

// --- The snapshot ----------------------------------------------------------------------

TEST(CoreResponse, UnlockBitsUseATwoByteTagAndTenBytesWhenNegative) {
    protos::ProtoCoreResponse snapshot;
    snapshot.set_player_unlocks(8193);
    // The tag 98 01 is 152, field 19. 8193 has bits 0 and 13 set: 81 gives 1 and 40 gives 64 times
    // 128, or 8192.
    EXPECT_EQ(Hex(protos::Encode(snapshot)), "98 01 81 40");
    snapshot.set_player_unlocks(INT32_MIN);
    EXPECT_EQ(Hex(protos::Encode(snapshot)), "98 01 80 80 80 80 F8 FF FF FF FF 01");
}

TEST(CoreResponse, ARepeatedSubMessageMergesAndUnreadFieldsSurvive) {
    // player twice, then a squad, a seed, a patrol and an alliance the client never reads.
    const std::string input = Bytes("4A 03 12 01 41 4A 02 30 05 22 02 08 01 2A 02 08 09 3A 02 08 02 92 01 02 20 04");
    auto snapshot = protos::Decode<protos::ProtoCoreResponse>(input);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->player().name(), "A");
    EXPECT_EQ(snapshot->player().level(), 5);
    EXPECT_EQ(snapshot->player_squads_size(), 1);
    EXPECT_EQ(snapshot->player_seed().wseed(), 9u);
    EXPECT_TRUE(snapshot->has_alliance());
    // The two player records merge into one: the first gave the name, the second the level, and 4A
    // 05 holds both. Fields are written by ascending number, so squad, seed and patrol (4, 5 and
    // 7) move ahead of the player (9), and the alliance (18) stays last.
    EXPECT_EQ(Hex(protos::Encode(*snapshot)), "22 02 08 01 2A 02 08 09 3A 02 08 02 4A 05 12 01 41 30 05 92 01 02 20 04");
}

// --- Inbox ---------------------------------------------------------------------------

TEST(InboxWire, FieldFourIsUnknownAndWrittenAfterTheDeclaredFields) {
    auto message = protos::Decode<protos::ProtoInboxMessage>(Bytes("0A 02 6D 31 20 07 28 0A"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->expiry(), 10);
    // The unknown 20 07 arrived before the expiry but is written after it, so a message can come
    // back with its bytes in another order and nothing lost.
    EXPECT_EQ(Hex(protos::Encode(*message)), "0A 02 6D 31 28 0A 20 07");
    auto withoutFour = protos::Decode<protos::ProtoInboxMessage>(Bytes("0A 02 6D 31 28 0A"));
    // Equality covers unknown fields: these two differ in nothing else.
    EXPECT_FALSE(protos::Equals(*message, *withoutFour));

    protos::ProtoInboxMessage emptyMetadata(*withoutFour);
    // Asking for the mutable sub-message is enough to make it present. It is written as 3A 00, and
    // equality tells it from an absent one.
    emptyMetadata.mutable_metadata();
    EXPECT_EQ(Hex(protos::Encode(emptyMetadata)), "0A 02 6D 31 28 0A 3A 00");
    EXPECT_FALSE(protos::Equals(emptyMetadata, *withoutFour));
}

TEST(InboxWire, MetadataOneofFollowsTheLastMember) {
    using Case = protos::ProtoInboxMetadata::InboxMessageTypeCase;
    // Field 1 brings an arena entry with rank 3, then field 2 an empty invite. The later member
    // wins and the rank is dropped, even though the invite carries no data.
    auto replaced = protos::Decode<protos::ProtoInboxMetadata>(Bytes("0A 02 08 03 12 00"));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->inbox_message_type_case(), Case::kAllianceInvite);
    EXPECT_EQ(Hex(protos::Encode(*replaced)), "12 00");

    // The same member twice is merged, not replaced, so the empty second record leaves rank 3
    // alone.
    auto mergedEmpty = protos::Decode<protos::ProtoInboxMetadata>(Bytes("0A 02 08 03 0A 00"));
    ASSERT_TRUE(mergedEmpty);
    EXPECT_EQ(Hex(protos::Encode(*mergedEmpty)), "0A 02 08 03");

    // Merging still lets the later scalar win, so 5 replaces 3.
    auto later = protos::Decode<protos::ProtoInboxMetadata>(Bytes("0A 02 08 03 0A 02 08 05"));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->arena().rank(), 5);

    // Field 3 is not a declared member, so it goes to the unknown fields and leaves the arena case
    // selected.
    auto unknownKind = protos::Decode<protos::ProtoInboxMetadata>(Bytes("0A 02 08 03 1A 00"));
    ASSERT_TRUE(unknownKind);
    EXPECT_EQ(unknownKind->inbox_message_type_case(), Case::kArena);
    EXPECT_EQ(Hex(protos::Encode(*unknownKind)), "0A 02 08 03 1A 00");
}

TEST(InboxWire, MetadataCasesCompareAndMergeByMember) {
    protos::ProtoInboxMetadata none, arena, invite;
    arena.mutable_arena();
    invite.mutable_alliance_invite();
    // Neither member has any content; the selected case alone makes them differ.
    EXPECT_FALSE(protos::Equals(arena, invite));
    EXPECT_FALSE(protos::Equals(arena, none));
    EXPECT_FALSE(protos::Equals(invite, none));

    protos::ProtoInboxMetadata source;
    source.mutable_arena()->set_rank(3);
    invite.mutable_alliance_invite()->set_alliance_name("Owls");
    // The source has the other case selected, so merging discards the invite with its name before
    // taking over the arena entry.
    invite.MergeFrom(source);
    EXPECT_EQ(invite.inbox_message_type_case(), protos::ProtoInboxMetadata::kArena);
    EXPECT_EQ(invite.arena().rank(), 3);

    invite.clear_inbox_message_type();
    EXPECT_EQ(invite.inbox_message_type_case(), protos::ProtoInboxMetadata::INBOX_MESSAGE_TYPE_NOT_SET);
    EXPECT_EQ(protos::Encode(protos::ProtoReadMessagesRequestProto()), "");
}

// --- Arena, toggles, configuration, alliance ---------------------------------------------

TEST(ArenaWire, DefenseSquadSendsItsZeros) {
    protos::ProtoUpdateArenaDefenseRequest request;
    for (int id : {1, 5, 0, 0, 0}) request.add_squad(id);
    // A squad is a list by position, so the three zeros are written as elements and the length
    // stays 5.
    EXPECT_EQ(Hex(protos::Encode(request)), "0A 05 01 05 00 00 00");
    // One element under its own tag and then four packed ones are appended to the same list,
    // giving 1, 5, 0, 0, 0 again.
    auto mixed = protos::Decode<protos::ProtoUpdateArenaDefenseRequest>(Bytes("08 01 0A 04 05 00 00 00"));
    ASSERT_TRUE(mixed);
    EXPECT_TRUE(protos::Equals(*mixed, request));

    auto arena = protos::Decode<protos::ProtoPlayerArena>(Bytes("10 01 12 02 05 00"));
    ASSERT_TRUE(arena);
    EXPECT_EQ(Hex(protos::Encode(*arena)), "12 03 01 05 00");
}

TEST(ArenaWire, TheOpponentsRecordIsNamedPlayerInJson) {
    protos::ProtoArenaOpponent opponent;
    opponent.mutable_player()->set_name("Zed");
    opponent.set_rank(12);
    const auto json = nlohmann::json::parse(protos::ToJsonText(opponent));
    // The C++ accessor is lower case, but the JSON key keeps its capital P, so code that looks it
    // up must match the case.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"Player":{"name":"Zed"},"rank":12})"));
}

TEST(FeatureTogglesWire, AnEmptyRecordIsPresentAndSwitchesReadAsFlags) {
    protos::ProtoFeatureToggles toggles;
    toggles.mutable_account_recovery_feature_toggles();
    EXPECT_EQ(Hex(protos::Encode(toggles)), "0A 00");
    EXPECT_EQ(protos::Encode(protos::ProtoFeatureToggles()), "");
    auto back = protos::Decode<protos::ProtoFeatureToggles>(Bytes("0A 00"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->has_account_recovery_feature_toggles());

    // Any non-zero varint reads as true, but a bool is written as 1, so these bytes do not come
    // back as they arrived.
    auto two = protos::Decode<protos::ProtoAccountRecoveryFeatureToggles>(Bytes("08 02"));
    ASSERT_TRUE(two);
    EXPECT_TRUE(two->android_enabled());
    EXPECT_EQ(Hex(protos::Encode(*two)), "08 01");
}

TEST(ConfigurationWire, PresentEmptyDataDiffersFromAbsentAndMergesByKey) {
    protos::ProtoConfiguration empty;
    empty.mutable_data();
    EXPECT_EQ(Hex(protos::Encode(empty)), "1A 00");
    auto back = protos::Decode<protos::ProtoConfiguration>(Bytes("1A 00"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->has_data());
    // An empty data record and a missing one are different messages, although neither holds a key.
    EXPECT_FALSE(protos::Equals(*back, protos::ProtoConfiguration()));

    protos::ProtoConfiguration target, source;
    auto& t = *target.mutable_data()->mutable_fields();
    t["keep"].set_bool_value(true);
    t["shared"].set_number_value(1);
    auto& s = *source.mutable_data()->mutable_fields();
    s["shared"].set_string_value("new");
    // Setting the null kind gives the list an explicit null; a value with no kind set would be
    // something else.
    s["list"].mutable_list_value()->add_values()->set_null_value(google::protobuf::NULL_VALUE);
    // Map entries merge by key and the source's entry replaces the whole value: shared turns from
    // the number 1 into a string, keep is untouched and list is added.
    target.MergeFrom(source);
    EXPECT_EQ(nlohmann::json::parse(protos::ToJsonText(target)),
              nlohmann::json::parse(R"({"data":{"keep":true,"shared":"new","list":[null]}})"));

    auto copy = protos::Decode<protos::ProtoConfiguration>(protos::Encode(target));
    ASSERT_TRUE(copy);
    // Compared as messages, not as bytes, because protobuf does not fix the order in which map
    // entries are written.
    EXPECT_TRUE(protos::Equals(*copy, target));
}

TEST(AllianceWire, PrivacyIsShownByItsSchemaNameOrItsNumber) {
    auto odd = protos::Decode<protos::ProtoAlliance>(Bytes("30 03"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(Hex(protos::Encode(*odd)), "30 03");
    // 3 has no name in the schema, so JSON shows the bare number.
    EXPECT_EQ(nlohmann::json::parse(protos::ToJsonText(*odd)), nlohmann::json::parse(R"({"privacyType":3})"));

    protos::ProtoAlliance closed;
    closed.set_privacy_type(protos::Alliance_Private);
    EXPECT_EQ(nlohmann::json::parse(protos::ToJsonText(closed))["privacyType"], "Alliance_Private");
    // JSON uses the schema's spelling with the underscore, while EnumConstantName drops it, so the
    // two are not interchangeable as keys.
    EXPECT_EQ(protos::EnumConstantName(protos::Alliance_Private), "AlliancePrivate");
}

}  // namespace
