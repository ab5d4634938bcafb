// The alliance requests and replies on the wire: create, lookup and search, members and invitations.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protobuf/alliance.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/protocol/Hex.h"

namespace {

using nlohmann::json;

// The tests build alliance requests and replies, encode them with protos::Encode and compare the
// bytes as spaced hex, or feed hand-written bytes to protos::Decode and look at the fields.
// Requests are checked for exact bytes and JSON names, replies for presence of the alliance
// record, merging and the fate of numbers the schema does not declare. Expected bytes follow the
// protobuf tag rule, number times 8 plus wire type, so privacy under field 7 as a varint starts
// with 38. Every test builds its own messages, so their order does not matter.
TEST(AllianceRequestWire, ACreateHasItsFixedBytesWithPrivacyAsFieldSeven) {
    protos::ProtoCreateAllianceRequest create;
    create.set_alliancename("A");
    create.set_alliancemessage("hi");
    create.set_allianceicon(4);
    create.set_privacy_type(protos::Alliance_Closed);
    EXPECT_EQ(Hex(protos::Encode(create)), "0A 01 41 12 02 68 69 18 04 38 02");
    EXPECT_EQ(json::parse(protos::ToJsonText(create)),
              json::parse(R"({"allianceName":"A","allianceMessage":"hi","allianceIcon":4,"privacyType":"Alliance_Closed"})"));

    protos::ProtoCreateAllianceRequest publicOne;
    publicOne.set_alliancename("A");
    publicOne.set_alliancemessage("hi");
    // Icon and privacy were never set, so they hold their defaults and take no bytes: no 18 and no
    // 38 follows the two texts.
    EXPECT_EQ(Hex(protos::Encode(publicOne)), "0A 01 41 12 02 68 69");
    auto decoded = protos::Decode<protos::ProtoCreateAllianceRequest>(protos::Encode(publicOne));
    ASSERT_TRUE(decoded);
    // The reader sees Alliance_Public because it is the enumeration's zero value, not because
    // anything was sent.
    EXPECT_EQ(decoded->privacy_type(), protos::Alliance_Public);
    EXPECT_EQ(decoded->allianceicon(), 0);
}

TEST(AllianceRequestWire, SkippedNumbersOfCreateAndUpdateAreKeptAsUnknown) {
    // Field 5 (varint) arrives between the declared fields and goes back after them.
    auto create = protos::Decode<protos::ProtoCreateAllianceRequest>(Bytes("28 01 0A 01 41 38 01"));
    ASSERT_TRUE(create);
    EXPECT_EQ(Hex(protos::Encode(*create)), "0A 01 41 38 01 28 01");
    // 30 is field 6 as a varint, the number that the update skips, with the value 3.
    auto update = protos::Decode<protos::ProtoUpdateAllianceRequest>(Bytes("30 03 0A 01 78 38 02"));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->privacy_type(), protos::Alliance_Closed);
    // The unknown 30 03 came first but goes out last, behind the declared fields 1 and 7.
    EXPECT_EQ(Hex(protos::Encode(*update)), "0A 01 78 38 02 30 03");
}

TEST(AllianceRequestWire, JsonNamesOfUpdateAndRecommendation) {
    protos::ProtoUpdateAllianceRequest update;
    update.set_alliance_id("x");
    update.set_new_name("N");
    update.set_new_message("m");
    update.set_new_icon(2);
    update.set_privacy_type(protos::Alliance_Private);
    EXPECT_EQ(json::parse(protos::ToJsonText(update)),
              json::parse(R"({"allianceId":"x","newName":"N","newMessage":"m","newIcon":2,"privacyType":"Alliance_Private"})"));

    protos::ProtoGetRecommendedAlliancesRequest recommended;
    EXPECT_EQ(protos::Encode(recommended), "");
    recommended.set_num(5);
    recommended.set_get_alliance_details(true);
    EXPECT_EQ(Hex(protos::Encode(recommended)), "08 05 10 01");
    recommended.set_ignore_player_alliance(true);
    EXPECT_EQ(json::parse(protos::ToJsonText(recommended)),
              json::parse(R"({"num":5,"getAllianceDetails":true,"ignorePlayerAlliance":true})"));
}

TEST(AllianceReplyWire, AFailedReplyIsEmptyAndAMissingRecordStaysAbsent) {
    protos::ProtoGetAllianceResponse failed;
    EXPECT_EQ(protos::Encode(failed), "");
    auto decoded = protos::Decode<protos::ProtoGetAllianceResponse>("");
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->success());
    EXPECT_FALSE(decoded->has_alliance());

    // Success is true but no record was sent. The reader must ask has_alliance(), since success
    // alone does not promise a record.
    auto found = protos::Decode<protos::ProtoSwitchAllianceResponse>(Bytes("08 01"));
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->has_alliance());
    EXPECT_EQ(Hex(protos::Encode(*found)), "08 01");

    protos::ProtoPromoteMemberResponse emptyRecord;
    // Calling mutable_alliance() is enough to make the record present, even with nothing set in
    // it. It is then written as tag 12 with length 0.
    emptyRecord.mutable_alliance();
    EXPECT_EQ(Hex(protos::Encode(emptyRecord)), "12 00");
    auto present = protos::Decode<protos::ProtoPromoteMemberResponse>(Bytes("12 00"));
    ASSERT_TRUE(present);
    EXPECT_TRUE(present->has_alliance());
    // Presence counts in the comparison, although both messages would read back the same empty
    // record.
    EXPECT_FALSE(protos::Equals(*present, protos::ProtoPromoteMemberResponse()));
}

TEST(AllianceReplyWire, ARepeatedRecordMergesWhileInvitationsAppend) {
    // Two occurrences of field 2 in a kick reply: id from the first, name from the second, members grow.
    auto kick = protos::Decode<protos::ProtoKickMemberResponse>(
        Bytes("08 01 12 07 0A 01 61 52 02 0A 00 12 05 12 01 42 52 00"));
    // The first record has 7 bytes: 0A 01 61 is the id "a" and 52 02 0A 00 a member. The second
    // has 5: 12 01 42 is the name "B" and 52 00 an empty member.
    ASSERT_TRUE(kick);
    EXPECT_EQ(kick->alliance().id(), "a");
    EXPECT_EQ(kick->alliance().name(), "B");
    EXPECT_EQ(kick->alliance().members_size(), 2);

    auto invites = protos::Decode<protos::ProtoGetAllianceInvitesResponse>(Bytes("12 03 0A 01 31 12 03 0A 01 32"));
    ASSERT_TRUE(invites);
    // A fatal check, because invites(1) below may not be read when the list is shorter.
    ASSERT_EQ(invites->invites_size(), 2);
    EXPECT_EQ(invites->invites(0).id(), "1");
    EXPECT_EQ(invites->invites(1).id(), "2");
}

TEST(AllianceReplyWire, MergingRepliesKeepsTrueSuccessAndAppendsRows) {
    protos::ProtoSearchAlliancesResponse target, source;
    target.set_success(true);
    target.add_alliances()->set_id("1");
    source.add_alliances()->set_id("2");  // success false does not clear
    target.MergeFrom(source);
    EXPECT_TRUE(target.success());
    ASSERT_EQ(target.alliances_size(), 2);
    EXPECT_EQ(target.alliances(1).id(), "2");

    protos::ProtoAcceptAllianceInviteResponse accepted, into;
    accepted.mutable_alliance()->set_id("a");
    // The target has no alliance yet, so the merge has to create one before it can copy the id.
    into.MergeFrom(accepted);
    EXPECT_TRUE(into.has_alliance());
    EXPECT_EQ(into.alliance().id(), "a");
}

TEST(AllianceMembershipWire, RequestsNameMembersAndInvitationsById) {
    protos::ProtoPromoteMemberRequest promote;
    promote.set_alliance_id("a");
    promote.set_member_id("m");
    EXPECT_EQ(Hex(protos::Encode(promote)), "0A 01 61 12 01 6D");

    protos::ProtoInvitePlayerRequest invite;
    invite.set_alliance_id("a");
    invite.set_player_id("p");
    EXPECT_EQ(Hex(protos::Encode(invite)), "0A 01 61 12 01 70");

    protos::ProtoDeclineAllianceInviteRequest decline;
    // A proto3 text without explicit presence cannot tell "set to empty" from "not set", so this
    // adds no bytes.
    decline.set_invite_id("");
    EXPECT_EQ(protos::Encode(decline), "");
    decline.set_invite_id("i");
    EXPECT_EQ(Hex(protos::Encode(decline)), "0A 01 69");
}

TEST(AllianceMembershipWire, TheEmptyInvitationsRequestKeepsWhateverArrives) {
    protos::ProtoGetPlayerInvitesRequest request;
    EXPECT_EQ(protos::Encode(request), "");
    auto decoded = protos::Decode<protos::ProtoGetPlayerInvitesRequest>(Bytes("0A 01 78 10 02"));
    ASSERT_TRUE(decoded);
    // Neither number is declared, so both fields are held as unknown and return in the order they
    // arrived.
    EXPECT_EQ(Hex(protos::Encode(*decoded)), "0A 01 78 10 02");

    // A declared number with a foreign wire type: success as a text.
    auto reply = protos::Decode<protos::ProtoDeclineAllianceInviteResponse>(Bytes("0A 01 01 10 07"));
    ASSERT_TRUE(reply);
    // The length-delimited field 1 is not read as a bool. It goes to the unknown fields and
    // success keeps its default.
    EXPECT_FALSE(reply->success());
    EXPECT_EQ(Hex(protos::Encode(*reply)), "0A 01 01 10 07");
}

}  // namespace
