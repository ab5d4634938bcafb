/*
 * Builds a text manifest of the game's protobuf schema by walking the descriptors linked into the
 * program, not the .proto sources. SchemaFiles() fixes the set of files and their name order, and
 * everything else reads from it: the build order, the counts and the rendering. Both file lists
 * are built on first use and kept for the life of the process. The remaining state is local, so
 * the same schema gives the same text on each call.
 */
#include "protocol/Schema.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <google/protobuf/descriptor.pb.h>

#include "protobuf/account_recovery.pb.h"
#include "protobuf/alliance.pb.h"
#include "protobuf/arena.pb.h"
#include "protobuf/audit.pb.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/character.pb.h"
#include "protobuf/character_id.pb.h"
#include "protobuf/chat.pb.h"
#include "protobuf/common.pb.h"
#include "protobuf/configuration.pb.h"
#include "protobuf/core.pb.h"
#include "protobuf/energy.pb.h"
#include "protobuf/feature_toggles.pb.h"
#include "protobuf/game_mode.pb.h"
#include "protobuf/game_room.pb.h"
#include "protobuf/gear_inventory.pb.h"
#include "protobuf/inbox.pb.h"
#include "protobuf/inventory.pb.h"
#include "protobuf/leaderboards.pb.h"
#include "protobuf/milestones.pb.h"
#include "protobuf/offer.pb.h"
#include "protobuf/patrol.pb.h"
#include "protobuf/player.pb.h"
#include "protobuf/power_milestones.pb.h"
#include "protobuf/raid.pb.h"
#include "protobuf/random.pb.h"
#include "protobuf/reward.pb.h"
#include "protobuf/squad.pb.h"
#include "protobuf/store.pb.h"
#include "protobuf/tasks.pb.h"
#include "protobuf/wallet.pb.h"
#include "protocol/MessageFamily.h"

namespace protos {

namespace {

namespace pb = google::protobuf;

// Messages and enums give their full name, since type_name() would only say "message" or "enum"
// for them; scalars give the keyword, such as "int32".
std::string TypeName(const pb::FieldDescriptor* field) {
    switch (field->type()) {
    case pb::FieldDescriptor::TYPE_MESSAGE: return field->message_type()->full_name();
    case pb::FieldDescriptor::TYPE_ENUM: return field->enum_type()->full_name();
    default: return field->type_name();
    }
}

// The number after "enum" is the position within the parent (file or message), so moving a
// declaration changes the manifest even when its content stays the same. Values keep declaration
// order, not numeric order.
void RenderEnum(const pb::EnumDescriptor* type, const std::string& indent, std::string& out) {
    out += indent + "enum " + std::to_string(type->index()) + " " + type->full_name() + "\n";
    for (int i = 0; i < type->value_count(); ++i) {
        const pb::EnumValueDescriptor* value = type->value(i);
        out += indent + "  " + std::to_string(value->number()) + " " + value->name() + " constant=" +
               ConstantName(value->name()) + "\n";
    }
}

// Appends a type and, two spaces deeper per level, all it contains: oneofs, fields, nested
// messages, then enums. A map field appears as a repeated message field, with its generated entry
// type among the nested messages.
void RenderMessage(const pb::Descriptor* type, const std::string& indent, std::string& out) {
    out += indent + "message " + std::to_string(type->index()) + " " + type->full_name() + "\n";
    // oneof_decl_count() includes the synthetic oneof protoc makes for a proto3 `optional` field:
    // `optional int32 level` adds "oneof _level property=Level" here.
    for (int i = 0; i < type->oneof_decl_count(); ++i)
        out += indent + "  oneof " + type->oneof_decl(i)->name() + " property=" +
               PropertyName(type->oneof_decl(i)->name()) + "\n";
    for (int i = 0; i < type->field_count(); ++i) {
        const pb::FieldDescriptor* field = type->field(i);
        out += indent + "  " + std::to_string(field->number()) + " " + field->name() + " " +
               (field->is_repeated() ? "repeated " : "") + TypeName(field) + (field->is_packed() ? " packed" : "") +
               " json=" + field->json_name() + " property=" + PropertyName(field->name()) + " cpp=" +
               field->lowercase_name() + "()";
        // real_containing_oneof() is null for a synthetic oneof, so an `optional` field gets no
        // "oneof=" suffix although its oneof is listed above.
        if (field->real_containing_oneof()) out += " oneof=" + field->real_containing_oneof()->name();
        if (field->options().deprecated()) out += " deprecated";
        out += "\n";
    }
    for (int i = 0; i < type->nested_type_count(); ++i) RenderMessage(type->nested_type(i), indent + "  ", out);
    for (int i = 0; i < type->enum_type_count(); ++i) RenderEnum(type->enum_type(i), indent + "  ", out);
}

// Counts descendants at every depth, without `type` itself: two nested messages, one of which
// holds a third, give 2 + 1 = 3. Map entry types count too.
int NestedCount(const pb::Descriptor* type) {
    int count = type->nested_type_count();
    for (int i = 0; i < type->nested_type_count(); ++i) count += NestedCount(type->nested_type(i));
    return count;
}

// `messages` already includes `nested`, so the two must not be added together. `enums` covers
// file-level and nested enums alike.
struct Counts {
    int messages = 0;
    int nested = 0;
    int enums = 0;
};

// Adds to `counts` instead of setting it, so the file-level enums stored beforehand by CountFile
// are kept.
void CountEnums(const pb::Descriptor* type, Counts& counts) {
    counts.enums += type->enum_type_count();
    for (int i = 0; i < type->nested_type_count(); ++i) CountEnums(type->nested_type(i), counts);
}

Counts CountFile(const pb::FileDescriptor* file) {
    Counts counts;
    counts.enums = file->enum_type_count();
    for (int i = 0; i < file->message_type_count(); ++i) {
        counts.nested += NestedCount(file->message_type(i));
        CountEnums(file->message_type(i), counts);
    }
    // Needs the finished `nested` sum, hence after the loop. Two top-level messages with three
    // nested below them give 5.
    counts.messages = file->message_type_count() + counts.nested;
    return counts;
}

// Compares descriptor pointers, which works because the pool holds one descriptor per file. The
// list is sorted by name, not by address, so a binary search on the pointer would not do.
bool IsSchemaFile(const pb::FileDescriptor* file) {
    const auto& files = SchemaFiles();
    return std::find(files.begin(), files.end(), file) != files.end();
}

// Depth-first walk that appends a file only after its imports. An import outside SchemaFiles() is
// skipped, and nothing is followed through it.
void VisitForBuild(const pb::FileDescriptor* file, std::set<const pb::FileDescriptor*>& done,
                   std::vector<const pb::FileDescriptor*>& order) {
    // Marking on entry keeps a file imported by several others from being listed twice.
    if (!done.insert(file).second) return;
    for (int i = 0; i < file->dependency_count(); ++i)
        if (IsSchemaFile(file->dependency(i))) VisitForBuild(file->dependency(i), done, order);
    order.push_back(file);
}

}  // namespace

// One message or enum stands for each file and leads to its descriptor. A new .proto file needs an
// entry here, or it is missing from the counts, the build order and the manifest; two entries from
// the same file would render and count it twice.
const std::vector<const pb::FileDescriptor*>& SchemaFiles() {
    static const std::vector<const pb::FileDescriptor*> files = [] {
        std::vector<const pb::FileDescriptor*> all = {
            ProtoGeneric::descriptor()->file(),
            ProtoPlayer::descriptor()->file(),
            ProtoCharacter::descriptor()->file(),
            ProtoCharacterId_descriptor()->file(),
            ProtoSquad::descriptor()->file(),
            ProtoGameModeType_descriptor()->file(),
            ProtoVector2::descriptor()->file(),
            ProtoWallet::descriptor()->file(),
            ProtoReward::descriptor()->file(),
            ProtoPlayerPatrol::descriptor()->file(),
            ProtoEnergy::descriptor()->file(),
            ProtoRandomSeed::descriptor()->file(),
            ProtoPlayerCampaigns::descriptor()->file(),
            ProtoTask::descriptor()->file(),
            ProtoSlotData::descriptor()->file(),
            ProtoOffer::descriptor()->file(),
            ProtoGearInventory::descriptor()->file(),
            ProtoInboxMessage::descriptor()->file(),
            ProtoFeatureToggles::descriptor()->file(),
            ProtoConfiguration::descriptor()->file(),
            ProtoPlayerArena::descriptor()->file(),
            ProtoAlliance::descriptor()->file(),
            ProtoCoreResponse::descriptor()->file(),
            ProtoInventory::descriptor()->file(),
            ProtoMilestones::descriptor()->file(),
            ProtoPowerMilestonesGetProgressRequest::descriptor()->file(),
            ProtoLeaderboardMember::descriptor()->file(),
            ProtoAssociatePlayerToProviderRequest::descriptor()->file(),
            ProtoAuditLog::descriptor()->file(),
            ProtoChatMessage::descriptor()->file(),
            ProtoRaid::descriptor()->file(),
        };
        // Sorting by name makes the output independent of the order of the entries above and of
        // descriptor addresses.
        std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
        return all;
    }();
    return files;
}

// Drops underscores and capitalizes the first letter, and any letter after an underscore or digit;
// other letters keep their case. "gear_2x_id" becomes "Gear2XId", and an empty name stays empty.
std::string PropertyName(std::string_view fieldName) {
    std::string name;
    bool upper = true;
    for (char c : fieldName) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // std::toupper and std::isdigit are undefined for negative values, which a plain char may
        // hold.
        auto uc = static_cast<unsigned char>(c);
        name.push_back(upper ? static_cast<char>(std::toupper(uc)) : c);
        // A digit leaves the flag set, so the letter after it is capitalized: the "x" in "2x".
        upper = std::isdigit(uc) != 0;
    }
    return name;
}

// Roots are taken in name order, so files that don't depend on each other come out in a stable
// order.
const std::vector<const pb::FileDescriptor*>& SchemaBuildOrder() {
    static const std::vector<const pb::FileDescriptor*> order = [] {
        std::set<const pb::FileDescriptor*> done;
        std::vector<const pb::FileDescriptor*> all;
        for (const pb::FileDescriptor* file : SchemaFiles()) VisitForBuild(file, done, all);
        return all;
    }();
    return order;
}

std::string RenderSchemaManifest() {
    // The totals belong in the first line, so all files are counted once here and again below for
    // their own lines.
    Counts total;
    for (const pb::FileDescriptor* file : SchemaFiles()) {
        const Counts counts = CountFile(file);
        total.messages += counts.messages;
        total.nested += counts.nested;
        total.enums += counts.enums;
    }
    std::string out = "schema files=" + std::to_string(SchemaFiles().size()) + " messages=" +
                      std::to_string(total.messages) + " nested=" + std::to_string(total.nested) +
                      " enums=" + std::to_string(total.enums) + "\n";
    out += "build order (each file after the files it imports)\n";
    for (const pb::FileDescriptor* file : SchemaBuildOrder()) out += "  " + file->name() + "\n";
    for (const pb::FileDescriptor* file : SchemaFiles()) {
        const Counts counts = CountFile(file);
        out += "file " + file->name() + " package=" + file->package() + " syntax=" +
               pb::FileDescriptor::SyntaxName(file->syntax()) + " messages=" + std::to_string(counts.messages) +
               " nested=" + std::to_string(counts.nested) + " enums=" + std::to_string(counts.enums) + "\n";
        // Lists every direct import, including those outside SchemaFiles() that the build order
        // leaves out.
        for (int i = 0; i < file->dependency_count(); ++i) out += "  import " + file->dependency(i)->name() + "\n";
        for (int i = 0; i < file->enum_type_count(); ++i) RenderEnum(file->enum_type(i), "  ", out);
        for (int i = 0; i < file->message_type_count(); ++i) RenderMessage(file->message_type(i), "  ", out);
    }
    return out;
}

}  // namespace protos
