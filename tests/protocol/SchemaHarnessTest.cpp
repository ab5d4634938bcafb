// Every message of every schema file, driven through reflection: whatever a later schema adds is
// covered without a test of its own.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include "protocol/MessageFamily.h"
#include "protocol/Schema.h"
#include "tests/support/TestDeployment.h"

namespace {

namespace pb = google::protobuf;
using FD = pb::FieldDescriptor;

// Collects every message type, nested ones included, and runs the same checks on each through
// descriptors instead of generated accessors. AllMessages feeds the parameterised suite,
// NewMessage creates an instance for a type, and SetSample fills one field by its C++ type. The
// suite then checks empty encoding, a round trip per field, and copies. The plain tests at the end
// check file naming, the stored manifest and the property naming rule.
std::vector<const pb::Descriptor*> AllMessages() {
    std::vector<const pb::Descriptor*> all;
    std::vector<const pb::Descriptor*> pending;
    for (const pb::FileDescriptor* file : protos::SchemaFiles())
        for (int i = 0; i < file->message_type_count(); ++i) pending.push_back(file->message_type(i));
    while (!pending.empty()) {
        const pb::Descriptor* type = pending.back();
        pending.pop_back();
        all.push_back(type);
        for (int i = 0; i < type->nested_type_count(); ++i) pending.push_back(type->nested_type(i));
    }
    return all;
}

// The prototype belongs to the generated factory and is shared, so it is only used to create a new
// instance, which the caller owns. The factory knows only types compiled into the program.
std::unique_ptr<pb::Message> NewMessage(const pb::Descriptor* type) {
    const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(type);
    return std::unique_ptr<pb::Message>(prototype->New());
}

// Puts a non-default sample into one field; lists get two elements.
void SetSample(pb::Message& m, const FD* field) {
    const pb::Reflection* r = m.GetReflection();
    // Two elements let the round trip check that a list keeps its length and order, not just its
    // presence.
    const int copies = field->is_repeated() ? 2 : 1;
    for (int k = 0; k < copies; ++k) {
        switch (field->cpp_type()) {
        // The value is negative so that the sign-extended ten-byte form is covered; a list gets -7
        // and -6.
        case FD::CPPTYPE_INT32: field->is_repeated() ? r->AddInt32(&m, field, -7 + k) : r->SetInt32(&m, field, -7); break;
        case FD::CPPTYPE_INT64: field->is_repeated() ? r->AddInt64(&m, field, (1ll << 40) + k) : r->SetInt64(&m, field, -(1ll << 40)); break;
        // Above the int32 maximum, so a signed mix-up changes the value.
        case FD::CPPTYPE_UINT32: field->is_repeated() ? r->AddUInt32(&m, field, 4000000000u) : r->SetUInt32(&m, field, 4000000000u); break;
        case FD::CPPTYPE_UINT64: field->is_repeated() ? r->AddUInt64(&m, field, 1ull << 63) : r->SetUInt64(&m, field, 1ull << 63); break;
        // The list holds true and then false, so a default element inside a list is covered too.
        case FD::CPPTYPE_BOOL: field->is_repeated() ? r->AddBool(&m, field, k == 0) : r->SetBool(&m, field, true); break;
        case FD::CPPTYPE_FLOAT: field->is_repeated() ? r->AddFloat(&m, field, 1.5f) : r->SetFloat(&m, field, 1.5f); break;
        case FD::CPPTYPE_DOUBLE: field->is_repeated() ? r->AddDouble(&m, field, -2.25) : r->SetDouble(&m, field, -2.25); break;
        // Works also when an enum declares no 1, since proto3 keeps undeclared numbers.
        case FD::CPPTYPE_ENUM: field->is_repeated() ? r->AddEnumValue(&m, field, 1) : r->SetEnumValue(&m, field, 1); break;
        // The accented letter takes two bytes in UTF-8, so the encoded length, 4, differs from the
        // 3 characters.
        case FD::CPPTYPE_STRING: field->is_repeated() ? r->AddString(&m, field, "Zéd") : r->SetString(&m, field, "Zéd"); break;
        case FD::CPPTYPE_MESSAGE:
            // The sub-message stays empty, so filling does not recurse and a type that contains
            // itself is no problem.
            if (field->is_repeated()) r->AddMessage(&m, field);
            else r->MutableMessage(&m, field);  // present, also when empty
            break;
        }
    }
}

class EveryMessage : public ::testing::TestWithParam<const pb::Descriptor*> {};

TEST_P(EveryMessage, DefaultEncodesToNothingAndDecodesBack) {
    auto m = NewMessage(GetParam());
    EXPECT_EQ(protos::Encode(*m), "");
    EXPECT_EQ(m->ByteSizeLong(), 0u);
    auto decoded = NewMessage(GetParam());
    // Empty input is a valid message with no field set, so decoding it must succeed.
    ASSERT_TRUE(protos::DecodeInto("", *decoded));
    EXPECT_TRUE(protos::Equals(*m, *decoded));
    // 1 is the hash of a message in which nothing is set, whatever its type.
    EXPECT_EQ(protos::Hash(*m), 1);
}

TEST_P(EveryMessage, EachFieldSampleRoundTripsAndSizesExactly) {
    const pb::Descriptor* type = GetParam();
    for (int i = 0; i < type->field_count(); ++i) {
        const FD* field = type->field(i);
        SCOPED_TRACE(field->full_name());
        // A fresh message per field keeps oneof members from clearing each other and ties a
        // failure to the field in the trace.
        auto m = NewMessage(type);
        SetSample(*m, field);
        const std::string bytes = protos::Encode(*m);
        // Proto3 leaves a singular default off the wire, so a sample that equalled its default
        // would give no bytes and test nothing.
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(m->ByteSizeLong(), bytes.size());
        auto decoded = NewMessage(type);
        ASSERT_TRUE(protos::DecodeInto(bytes, *decoded));
        EXPECT_TRUE(protos::Equals(*m, *decoded));
        EXPECT_EQ(protos::Encode(*decoded), bytes);
    }
}

TEST_P(EveryMessage, CopyOfAFullMessageIsEqualAndHashesEqual) {
    const pb::Descriptor* type = GetParam();
    auto m = NewMessage(type);
    // Oneof members are skipped because setting one clears the one before. real_containing_oneof
    // ignores the synthetic oneof behind an optional field, so those fields still get their
    // sample.
    for (int i = 0; i < type->field_count(); ++i)
        if (!type->field(i)->real_containing_oneof()) SetSample(*m, type->field(i));
    auto copy = NewMessage(type);
    copy->CopyFrom(*m);
    EXPECT_TRUE(protos::Equals(*m, *copy));
    EXPECT_EQ(protos::Hash(*m), protos::Hash(*copy));
    EXPECT_EQ(protos::Encode(*copy), protos::Encode(*m));
    EXPECT_EQ(m->ByteSizeLong(), protos::Encode(*m).size());
}

INSTANTIATE_TEST_SUITE_P(Schemas, EveryMessage, ::testing::ValuesIn(AllMessages()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // protos.ProtoAlliance becomes protos_ProtoAlliance. The full name
                             // keeps nested types apart.
                             std::string name = info.param->full_name();
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

TEST(SchemaFiles, AreNamedUnderTheProtobufFolderInPackageProtos) {
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_FALSE(protos::SchemaFiles().empty());
    for (const pb::FileDescriptor* file : protos::SchemaFiles()) {
        EXPECT_EQ(file->name().rfind("protobuf/", 0), 0u) << file->name();
        EXPECT_EQ(file->package(), "protos");
        EXPECT_EQ(file->syntax(), pb::FileDescriptor::SYNTAX_PROTO3);
    }
    EXPECT_NE(pb::DescriptorPool::generated_pool()->FindFileByName("protobuf/common.proto"), nullptr);
}

// Run with ORVANE_UPDATE_MANIFEST=1 to rewrite the manifest after a reviewed schema change.
TEST(SchemaManifest, MatchesTheDescriptors) {
    const std::string path = SourcePath("protocol/schema_manifest.txt");
    const std::string rendered = protos::RenderSchemaManifest();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is opened for reading. Only the variable's presence counts; even an empty value triggers
    // the rewrite.
    if (std::getenv("ORVANE_UPDATE_MANIFEST")) std::ofstream(path, std::ios::binary) << rendered;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream stored;
    stored << in.rdbuf();
    // Both streams are binary, so line endings count too and the comparison is byte for byte.
    EXPECT_EQ(stored.str(), rendered);
}

TEST(PropertyName, FollowsTheCapitalisationRule) {
    // Underscores are dropped and the letter after one is raised, as is the first letter; the
    // other letters keep their case, so taskGUID becomes TaskGUID and not TaskGuid.
    EXPECT_EQ(protos::PropertyName("int32_val"), "Int32Val");
    EXPECT_EQ(protos::PropertyName("array_int64"), "ArrayInt64");
    EXPECT_EQ(protos::PropertyName("top_5_power"), "Top5Power");
    EXPECT_EQ(protos::PropertyName("missionID"), "MissionID");
    EXPECT_EQ(protos::PropertyName("taskGUID"), "TaskGUID");
    EXPECT_EQ(protos::PropertyName("wSeed"), "WSeed");
    EXPECT_EQ(protos::PropertyName("posX"), "PosX");
    EXPECT_EQ(protos::PropertyName("Player"), "Player");
}

}  // namespace
