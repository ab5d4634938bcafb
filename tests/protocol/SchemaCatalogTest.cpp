// The protocol as a whole: which files exist, what each imports and in which order, how many
// messages and enumerations each declares, and the order of the alliance file's messages.

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "protobuf/alliance.pb.h"
#include "protocol/Schema.h"

namespace {

namespace pb = google::protobuf;

// Compares the compiled-in schema descriptors with a hand-written catalogue. SchemaFiles supplies
// the real descriptors, which are reduced to the same FileEntry shape as the expected table, keyed
// by short names, and then compared file by file and in total. Further tests check that the build
// order respects imports, that alliance messages keep their positions, and that the rendered
// manifest agrees with the totals. A schema change therefore has to be repeated in these tables
// and numbers.
struct FileEntry {
    std::vector<std::string> imports;  // short names: "character" stands for "protobuf/character.proto"
    int messages;                      // nested ones included
    int enums;
};

// Counts the type itself and then recurses, so a message with two nested ones gives 3. Protobuf
// models a map field's entries as a nested type, so such a field would add one as well.
int CountMessages(const pb::Descriptor* type) {
    int count = 1;
    for (int i = 0; i < type->nested_type_count(); ++i) count += CountMessages(type->nested_type(i));
    return count;
}

// A file descriptor lists only its top-level messages; the other overload adds the nested ones.
int CountMessages(const pb::FileDescriptor* file) {
    int count = 0;
    for (int i = 0; i < file->message_type_count(); ++i) count += CountMessages(file->message_type(i));
    return count;
}

std::string Short(const std::string& name) {
    const std::string prefix = "protobuf/", suffix = ".proto";
    if (name.rfind(prefix, 0) != 0) return name;  // a well-known file keeps its full name
    // Only the prefix has been checked; the ending is cut by length, so a name under the folder
    // must end in .proto. For protobuf/character.proto that is 24 - 9 - 6 = 9 characters, giving
    // character.
    return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

TEST(SchemaCatalog, EveryFileWithItsImportsInOrderAndItsCounts) {
    // Keys and imports are in short form, except that the well-known struct file keeps its full
    // path. Imports are vectors, so their order counts when they are compared.
    const std::map<std::string, FileEntry> expected = {
        {"account_recovery", {{}, 4, 0}},
        {"alliance", {{}, 34, 1}},
        {"arena", {{"character", "player"}, 12, 0}},
        {"audit", {{}, 2, 0}},
        {"campaign", {{}, 7, 1}},
        {"character", {{}, 5, 0}},
        {"character_id", {{}, 0, 1}},
        {"chat", {{}, 6, 0}},
        {"common", {{}, 2, 0}},
        {"configuration", {{"google/protobuf/struct.proto"}, 2, 0}},
        {"core", {{"wallet", "squad", "character", "random", "energy", "patrol", "campaign", "player", "tasks",
                   "store", "offer", "gear_inventory", "inbox", "feature_toggles", "arena", "alliance"},
                  2, 0}},
        {"energy", {{}, 1, 0}},
        {"feature_toggles", {{}, 2, 0}},
        {"game_mode", {{}, 0, 1}},
        {"game_room", {{}, 2, 0}},
        {"gear_inventory", {{}, 6, 0}},
        {"inbox", {{"reward"}, 10, 1}},
        {"inventory", {{}, 6, 4}},
        {"leaderboards", {{}, 14, 1}},
        {"milestones", {{}, 1, 0}},
        {"offer", {{"reward", "wallet"}, 4, 5}},
        {"patrol", {{}, 2, 0}},
        {"player", {{}, 3, 1}},
        {"power_milestones", {{}, 6, 0}},
        {"raid", {{}, 4, 1}},
        {"random", {{}, 1, 0}},
        {"reward", {{}, 1, 3}},
        {"squad", {{"game_mode"}, 2, 0}},
        {"store", {{"reward"}, 9, 3}},
        {"tasks", {{}, 2, 2}},
        {"wallet", {{}, 4, 1}},
    };
    std::map<std::string, FileEntry> actual;
    int messages = 0, enums = 0;
    for (const pb::FileDescriptor* file : protos::SchemaFiles()) {
        // enum_type_count covers enums declared at file level; one declared inside a message would
        // not be counted.
        FileEntry entry{{}, CountMessages(file), file->enum_type_count()};
        for (int i = 0; i < file->dependency_count(); ++i) entry.imports.push_back(Short(file->dependency(i)->name()));
        messages += entry.messages;
        enums += entry.enums;
        actual[Short(file->name())] = entry;
    }
    // The totals are written out separately, so a slip in the table does not go unnoticed: its
    // message column also adds up to 156 and its enum column to 26.
    EXPECT_EQ(protos::SchemaFiles().size(), 31u);
    EXPECT_EQ(messages, 156);
    EXPECT_EQ(enums, 26);
    for (const auto& [name, want] : expected) {
        SCOPED_TRACE(name);
        auto it = actual.find(name);
        // Stops the test here, because the lines below would dereference the end iterator.
        ASSERT_NE(it, actual.end());
        EXPECT_EQ(it->second.imports, want.imports);
        EXPECT_EQ(it->second.messages, want.messages);
        EXPECT_EQ(it->second.enums, want.enums);
    }
    // The loop walks only the expected names, so a file missing from the table shows up in this
    // size.
    EXPECT_EQ(actual.size(), expected.size());
}

TEST(SchemaCatalog, BuildOrderPutsEveryFileAfterItsImports) {
    const auto& order = protos::SchemaBuildOrder();
    // The loop below visits only what the order contains, so a file left out of it has to be
    // caught by size.
    ASSERT_EQ(order.size(), protos::SchemaFiles().size());
    // A file that is not found gets the position order.size(), past every real one, so an import
    // missing from the order fails the comparison below.
    auto position = [&](const pb::FileDescriptor* file) { return std::find(order.begin(), order.end(), file) - order.begin(); };
    for (const pb::FileDescriptor* file : order) {
        SCOPED_TRACE(file->name());
        for (int i = 0; i < file->dependency_count(); ++i) {
            const pb::FileDescriptor* import = file->dependency(i);
            // Short returns a name unchanged when it lies outside the protobuf folder, as with
            // google/protobuf/struct.proto, which is not expected in the order.
            if (Short(import->name()) == import->name()) continue;  // well-known, supplied by the runtime
            EXPECT_LT(position(import), position(file)) << import->name();
        }
    }
}

TEST(SchemaCatalog, AllianceMessagesStandAtTheirPositions) {
    const std::vector<std::string> expected = {
        "ProtoAlliance", "ProtoAllianceSearchResult", "ProtoAllianceMember", "ProtoAllianceInvite",
        "ProtoCreateAllianceRequest", "ProtoCreateAllianceResponse", "ProtoGetAllianceRequest",
        "ProtoGetAllianceResponse", "ProtoSwitchAllianceRequest", "ProtoSwitchAllianceResponse",
        "ProtoGetRecommendedAlliancesRequest", "ProtoGetRecommendedAlliancesResponse", "ProtoSearchAlliancesRequest",
        "ProtoSearchAlliancesResponse", "ProtoUpdateAllianceRequest", "ProtoUpdateAllianceResponse",
        "ProtoPromoteMemberRequest", "ProtoPromoteMemberResponse", "ProtoDemoteMemberRequest",
        "ProtoDemoteMemberResponse", "ProtoKickMemberRequest", "ProtoKickMemberResponse",
        "ProtoGetAllianceInvitesRequest", "ProtoGetAllianceInvitesResponse", "ProtoGetPlayerInvitesRequest",
        "ProtoGetPlayerInvitesResponse", "ProtoAcceptAllianceInviteRequest", "ProtoAcceptAllianceInviteResponse",
        "ProtoDeclineAllianceInviteRequest", "ProtoDeclineAllianceInviteResponse", "ProtoInvitePlayerRequest",
        "ProtoInvitePlayerResponse", "ProtoRequestToJoinAllianceRequest", "ProtoRequestToJoinAllianceResponse"};
    const pb::FileDescriptor* file = protos::ProtoAlliance::descriptor()->file();
    // Must stop the test on a mismatch, since the loop indexes both lists up to 33.
    ASSERT_EQ(file->message_type_count(), 34);
    for (int i = 0; i < 34; ++i) EXPECT_EQ(file->message_type(i)->name(), expected[static_cast<size_t>(i)]) << i;
    // index() is the zero-based position within the file, so 4 is the fifth name in the list.
    // Inserting or moving a message shifts the indexes after it.
    EXPECT_EQ(protos::ProtoCreateAllianceRequest::descriptor()->index(), 4);
    EXPECT_EQ(protos::ProtoRequestToJoinAllianceResponse::descriptor()->index(), 33);
}

TEST(SchemaCatalog, ManifestStartsWithTheTotals) {
    const std::string manifest = protos::RenderSchemaManifest();
    // rfind with start position 0 can match only at the beginning, which makes this a starts-with
    // test. The 156 messages include the 2 nested ones.
    EXPECT_EQ(manifest.rfind("schema files=31 messages=156 nested=2 enums=26\n", 0), 0u);
    // The manifest numbers messages from zero as well, so the last of the 34 is 33; the newline
    // rules out a longer name.
    EXPECT_NE(manifest.find("  message 33 protos.ProtoRequestToJoinAllianceResponse\n"), std::string::npos);
}

}  // namespace
