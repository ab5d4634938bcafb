// Inventory, milestone, leaderboard, account-recovery, audit, chat and raid messages on the wire.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protobuf/account_recovery.pb.h"
#include "protobuf/audit.pb.h"
#include "protobuf/chat.pb.h"
#include "protobuf/inventory.pb.h"
#include "protobuf/leaderboards.pb.h"
#include "protobuf/milestones.pb.h"
#include "protobuf/power_milestones.pb.h"
#include "protobuf/raid.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/protocol/Hex.h"

namespace {

using nlohmann::json;

// --- Inventory --------------------------------------------------------------------------

TEST(InventoryWire, AnUndeclaredKindIsKeptAndWrittenBack) {
    auto piece = protos::Decode<protos::ProtoEquipment>(Bytes("10 07 20 04"));
    ASSERT_TRUE(piece);
    EXPECT_EQ(static_cast<int>(piece->type()), 7);
    EXPECT_EQ(piece->tier(), protos::MYTHIC_EQUIPMENT_TIER);
    EXPECT_EQ(Hex(protos::Encode(*piece)), "10 07 20 04");
    EXPECT_EQ(json::parse(protos::ToJsonText(*piece)), json::parse(R"({"type":7,"tier":"MYTHIC_EQUIPMENT_TIER"})"));
    EXPECT_EQ(protos::EnumConstantName(protos::LEGENDARY_EQUIPMENT_TIER), "LegendaryEquipmentTier");
    EXPECT_EQ(protos::EnumConstantName(protos::WEAPON_DIAGRAM_CONSUMABLE), "WeaponDiagramConsumable");
}

TEST(InventoryWire, ASpendWritesItsEntriesBeforeTheReasonAndKeepsEmptyEntries) {
    protos::ProtoSpendConsumablesRequest spend;
    spend.set_reason("x");
    spend.add_requests();  // unspecified kind, amount 0: still one element
    auto* diagrams = spend.add_requests();
    diagrams->set_type(protos::WEAPON_DIAGRAM_CONSUMABLE);
    diagrams->set_amount(3);
    EXPECT_EQ(Hex(protos::Encode(spend)), "0A 00 0A 04 08 01 10 03 12 01 78");
    auto decoded = protos::Decode<protos::ProtoSpendConsumablesRequest>(protos::Encode(spend));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->requests_size(), 2);
    EXPECT_TRUE(protos::Equals(*decoded, spend));
}

// --- Milestones and power milestones -----------------------------------------------------

TEST(MilestonesWire, CreatedAtIsFieldTenAndSkippedNumbersComeBackLast) {
    protos::ProtoMilestones record;
    record.set_created_at(2);
    EXPECT_EQ(Hex(protos::Encode(record)), "50 02");

    auto decoded = protos::Decode<protos::ProtoMilestones>(Bytes("38 09 50 02"));  // field 7 is not declared
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->created_at(), 2);
    EXPECT_EQ(Hex(protos::Encode(*decoded)), "50 02 38 09");
}

TEST(MilestonesWire, ClaimFlagsArePackedAndDecodeFromEitherForm) {
    protos::ProtoMilestones three;
    for (int i = 0; i < 3; ++i) three.add_claimed(false);
    EXPECT_EQ(Hex(protos::Encode(three)), "1A 03 00 00 00");

    auto mixed = protos::Decode<protos::ProtoPowerMilestonesGetProgressResponse>(Bytes("10 01 12 02 00 01 10 00"));
    ASSERT_TRUE(mixed);
    ASSERT_EQ(mixed->claimed_size(), 4);
    EXPECT_EQ((std::vector<bool>(mixed->claimed().begin(), mixed->claimed().end())),
              (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Hex(protos::Encode(*mixed)), "12 04 01 00 01 00");
}

TEST(PowerMilestonesWire, TheEmptyRequestHashesToOneUntilAnUnknownFieldArrives) {
    protos::ProtoPowerMilestonesGetProgressRequest empty;
    EXPECT_EQ(protos::Encode(empty), "");
    EXPECT_EQ(protos::Hash(empty), 1);

    auto withUnknown = protos::Decode<protos::ProtoPowerMilestonesGetProgressRequest>(Bytes("08 05"));
    ASSERT_TRUE(withUnknown);
    EXPECT_FALSE(protos::Equals(empty, *withUnknown));
    EXPECT_NE(protos::Hash(*withUnknown), 1);
    EXPECT_EQ(Hex(protos::Encode(*withUnknown)), "08 05");
    EXPECT_EQ(withUnknown->ByteSizeLong(), 2u);
}

TEST(PowerMilestonesWire, TheFirstClaimAndAZeroReportAreEmpty) {
    protos::ProtoPowerMilestonesClaimRequest claim;
    claim.set_milestone_index(0);
    protos::ProtoPowerMilestonesReportRequest report;
    report.set_power(0);
    EXPECT_EQ(protos::Encode(claim), "");
    EXPECT_EQ(protos::Encode(report), "");
    report.set_power(1500);
    EXPECT_EQ(Hex(protos::Encode(report)), "08 DC 0B");
}

// --- Leaderboards ------------------------------------------------------------------------

TEST(LeaderboardWire, ANegativeRankTakesTenBytesAndReadsBack) {
    protos::ProtoLeaderboardMember row;
    row.set_rank(-1);
    EXPECT_EQ(Hex(protos::Encode(row)), "10 FF FF FF FF FF FF FF FF FF 01");
    auto decoded = protos::Decode<protos::ProtoLeaderboardMember>(protos::Encode(row));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rank(), -1);
}

TEST(LeaderboardWire, KindsHaveTheirCodeNamesAndUndeclaredKindsKeepTheirNumber) {
    EXPECT_EQ(protos::EnumConstantName<protos::ProtoLeaderboardType>(1), "PlayerTotalCollectionPower");
    EXPECT_EQ(protos::EnumConstantName(protos::None), "None");
    EXPECT_EQ(protos::EnumConstantName(protos::Player_Top_Squad_Power), "PlayerTopSquadPower");
    EXPECT_EQ(protos::EnumConstantName<protos::ProtoLeaderboardType>(9), "9");

    auto report = protos::Decode<protos::ProtoLeaderboardSetScoreByTypeRequest>(Bytes("08 09 10 05"));
    ASSERT_TRUE(report);
    EXPECT_EQ(static_cast<int>(report->leaderboard_type()), 9);
    EXPECT_EQ(Hex(protos::Encode(*report)), "08 09 10 05");
    protos::ProtoLeaderboardSetScoreByTypeRequest other(*report);
    other.set_leaderboard_type(protos::Alliance_Total_Collection_Power);
    EXPECT_FALSE(protos::Equals(*report, other));
    EXPECT_EQ(json::parse(protos::ToJsonText(other)), json::parse(R"({"leaderboardType":"Alliance_Total_Collection_Power","newScore":5})"));
}

TEST(LeaderboardWire, ThePageSizeIsLeftOutAtZeroAndTheDebugRequestsHaveFixedBytes) {
    protos::ProtoLeaderboardGetTopRequest top;
    top.set_leaderboard_id("lb");
    EXPECT_EQ(Hex(protos::Encode(top)), "0A 02 6C 62");
    top.set_page_size(10);
    EXPECT_EQ(Hex(protos::Encode(top)), "0A 02 6C 62 10 0A");

    protos::ProtoLeaderboardDebugIncScoreRequest increment;
    increment.set_leaderboard_id("lb");
    increment.set_increment_amount(5);
    EXPECT_EQ(Hex(protos::Encode(increment)), "0A 02 6C 62 10 05");
}

TEST(LeaderboardWire, TopAndNearbyRepliesShareTheirBytesAndKeepPresence) {
    protos::ProtoLeaderboardGetTopResponse top;
    top.set_success(true);
    top.mutable_members_list();  // present, no rows
    EXPECT_EQ(Hex(protos::Encode(top)), "08 01 12 00");

    auto nearby = protos::Decode<protos::ProtoLeaderboardGetNearbyResponse>(protos::Encode(top));
    ASSERT_TRUE(nearby);
    EXPECT_TRUE(nearby->has_members_list());
    EXPECT_FALSE(nearby->has_player());
    EXPECT_EQ(protos::Encode(*nearby), protos::Encode(top));

    auto first = nearby->mutable_members_list()->add_members();
    first->set_leaderboard_id("lb");
    first->set_rank(1);
    nearby->mutable_player()->set_rank(-1);
    auto back = protos::Decode<protos::ProtoLeaderboardGetTopResponse>(protos::Encode(*nearby));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->members_list().members_size(), 1);
    EXPECT_EQ(back->members_list().members(0).leaderboard_id(), "lb");
    EXPECT_EQ(back->player().rank(), -1);
}

TEST(LeaderboardWire, MergingPagesAppendsRowsInOrder) {
    protos::ProtoLeaderboardMembersList page, more;
    page.add_members()->set_rank(1);
    more.add_members()->set_rank(2);
    more.add_members()->set_rank(3);
    page.MergeFrom(more);
    ASSERT_EQ(page.members_size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(page.members(i).rank(), i + 1);
}

// --- Account recovery ---------------------------------------------------------------------

TEST(AccountRecoveryWire, ProviderIdIsFieldTwoAndAFieldOneStaysUnknown) {
    protos::ProtoGetPlayerProviderByProviderIdRequest lookup;
    lookup.set_providerid("g1");
    EXPECT_EQ(Hex(protos::Encode(lookup)), "12 02 67 31");

    auto decoded = protos::Decode<protos::ProtoGetPlayerProviderByProviderIdRequest>(Bytes("0A 01 61 12 01 62"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->providerid(), "b");
    EXPECT_EQ(Hex(protos::Encode(*decoded)), "12 01 62 0A 01 61");
    EXPECT_EQ(json::parse(protos::ToJsonText(*decoded)), json::parse(R"({"providerId":"b"})"));
}

TEST(AccountRecoveryWire, CamelCaseNamesCarryOverToJsonAndEmptyTextsAreNotWritten) {
    protos::ProtoAssociatePlayerToProviderRequest link;
    link.set_playerid("p");
    link.set_provider("GooglePlay");
    link.set_providerid("");
    EXPECT_EQ(json::parse(protos::ToJsonText(link)), json::parse(R"({"playerId":"p","provider":"GooglePlay"})"));
    EXPECT_EQ(Hex(protos::Encode(link)), "0A 01 70 12 0A 47 6F 6F 67 6C 65 50 6C 61 79");

    auto reply = protos::Decode<protos::ProtoGetAccountIDByShortIDResponse>("");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->accountid(), "");
}

// --- Audit log ---------------------------------------------------------------------------

TEST(AuditWire, AnEmptyEntryStillCountsInsideALogAndMergingAppends) {
    protos::ProtoAuditLog log;
    log.add_entries();
    EXPECT_EQ(Hex(protos::Encode(log)), "0A 00");
    auto decoded = protos::Decode<protos::ProtoAuditLog>(Bytes("0A 00"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->entries_size(), 1);

    protos::ProtoAuditLog other;
    auto* entry = other.add_entries();
    entry->set_id("e");
    entry->set_timestamp(-1);
    log.MergeFrom(other);
    ASSERT_EQ(log.entries_size(), 2);
    EXPECT_EQ(log.entries(1).id(), "e");
    EXPECT_EQ(Hex(protos::Encode(log.entries(1))), "0A 01 65 18 FF FF FF FF FF FF FF FF FF 01");
}

// --- Chat --------------------------------------------------------------------------------

TEST(ChatWire, TheDebugPanelsPageRequestIsTwoBytes) {
    protos::ProtoGetChatMessagesRequest page;
    page.set_offset(0);
    page.set_limit(100);
    EXPECT_EQ(Hex(protos::Encode(page)), "10 64");
    EXPECT_EQ(json::parse(protos::ToJsonText(page)), json::parse(R"({"limit":"100"})"));
}

TEST(ChatWire, AnEmptyTextIsLeftOutAndMergingRepliesAppendsPages) {
    protos::ProtoChatMessage message;
    message.set_message_id("m");
    message.set_timestamp(7);
    message.set_text("");
    EXPECT_EQ(Hex(protos::Encode(message)), "0A 01 6D 20 07");

    protos::ProtoGetChatMessagesResponse first, second;
    *first.add_messages() = message;
    second.add_messages()->set_message_id("n");
    first.MergeFrom(second);
    ASSERT_EQ(first.messages_size(), 2);
    EXPECT_EQ(first.messages(1).message_id(), "n");
    EXPECT_EQ(Hex(protos::Encode(first)), "0A 05 0A 01 6D 20 07 0A 03 0A 01 6E");
}

// --- Raids -------------------------------------------------------------------------------

TEST(RaidWire, PositionsAreFixedEightByteDoublesAndNegativeZeroIsNotWritten) {
    protos::ProtoRaidNode node;
    node.set_pos_x(1.5);
    EXPECT_EQ(Hex(protos::Encode(node)), "21 00 00 00 00 00 00 F8 3F");

    protos::ProtoRaidNode negativeZero;
    negativeZero.set_pos_x(-0.0);
    negativeZero.set_pos_y(-0.0);
    EXPECT_EQ(protos::Encode(negativeZero), "");
    EXPECT_EQ(protos::EncodedSize(negativeZero), 0u);  // protoc's own size would count both
    EXPECT_EQ(protos::EncodedSize(node), 9u);
    auto decoded = protos::Decode<protos::ProtoRaidNode>(protos::Encode(negativeZero));
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(std::signbit(decoded->pos_x()));

    protos::ProtoRaidNode zero;
    EXPECT_FALSE(protos::Equals(negativeZero, zero));  // by bit pattern
    EXPECT_EQ(protos::Hash(negativeZero), protos::Hash(zero));

    protos::ProtoCreateRaidNodeRequest created;
    created.set_posy(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(protos::Encode(created).size(), 9u);
    auto nan = protos::Decode<protos::ProtoCreateRaidNodeRequest>(protos::Encode(created));
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(nan->posy()));
    EXPECT_TRUE(protos::Equals(*nan, created));
}

TEST(RaidWire, BothSpellingsOfThePositionHaveTheSameJsonName) {
    protos::ProtoRaidNode node;
    node.set_pos_x(1.5);
    protos::ProtoCreateRaidNodeRequest created;
    created.set_posx(1.5);
    EXPECT_EQ(json::parse(protos::ToJsonText(node)), json::parse(R"({"posX":1.5})"));
    EXPECT_EQ(json::parse(protos::ToJsonText(created)), json::parse(R"({"posX":1.5})"));
    EXPECT_EQ(protos::ProtoRaidNode::descriptor()->FindFieldByName("pos_x")->json_name(), "posX");
    EXPECT_EQ(protos::ProtoCreateRaidNodeRequest::descriptor()->FindFieldByName("posX")->json_name(), "posX");
    // The same node data stands under other numbers in the creation request.
    EXPECT_EQ(Hex(protos::Encode(created)), "19 00 00 00 00 00 00 F8 3F");
}

TEST(RaidWire, TextListsAreNeverPackedAndKeepEmptyEntries) {
    protos::ProtoRaidNode node;
    node.add_next_nodes_ids("");
    node.add_next_nodes_ids("b");
    node.add_players("p");
    EXPECT_EQ(Hex(protos::Encode(node)), "32 00 32 01 62 3A 01 70");
    auto decoded = protos::Decode<protos::ProtoRaidNode>(protos::Encode(node));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->next_nodes_ids_size(), 2);
    EXPECT_EQ(decoded->next_nodes_ids(0), "");

    protos::ProtoCreateRaidNodeRequest created;
    created.add_next_nodes_names("a");
    EXPECT_EQ(Hex(protos::Encode(created)), "2A 01 61");
}

TEST(RaidWire, AFieldThreeInARaidIsKeptAndWrittenAfterFieldSix) {
    auto raid = protos::Decode<protos::ProtoRaid>(Bytes("18 01 0A 01 72 32 01 6E"));
    ASSERT_TRUE(raid);
    EXPECT_EQ(raid->id(), "r");
    EXPECT_EQ(raid->root_node_id(), "n");
    EXPECT_EQ(Hex(protos::Encode(*raid)), "0A 01 72 32 01 6E 18 01");

    protos::ProtoCreateRaidRequest create;
    create.set_start_time(-1);
    EXPECT_EQ(Hex(protos::Encode(create)), "18 FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(protos::EnumConstantName(protos::IN_PROGRESS_RAID_NODE_STATUS), "InProgressRaidNodeStatus");
}

}  // namespace
