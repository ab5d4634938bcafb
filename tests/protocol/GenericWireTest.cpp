// The wire form of the all-purpose value message, and the family's handling of what the schema
// does not declare.

#include <gtest/gtest.h>

#include "protobuf/common.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/protocol/Hex.h"

namespace {

TEST(ProtoGenericWire, EachValueKindHasItsFixedBytes) {
    protos::ProtoGeneric count;
    count.set_int32_val(3);
    EXPECT_EQ(Hex(protos::Encode(count)), "08 03");

    protos::ProtoGeneric name;
    name.set_string_val("Zed");
    EXPECT_EQ(Hex(protos::Encode(name)), "22 03 5A 65 64");

    protos::ProtoGeneric list;
    list.add_array_int32(1);
    list.add_array_int32(2);
    EXPECT_EQ(Hex(protos::Encode(list)), "32 02 01 02");

    protos::ProtoGeneric resetRush;  // the body of a route with nothing to say
    EXPECT_EQ(protos::Encode(resetRush), "");
}

TEST(ProtoGenericWire, AVarintWiderThan32BitsKeepsTheLowBits) {
    auto decoded = protos::Decode<protos::ProtoGeneric>(Bytes("08 80 80 80 80 10"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->int32_val(), 0);
    EXPECT_EQ(protos::Encode(*decoded), "");
}

TEST(ProtoGenericWire, AnExplicitDefaultOnTheWireOverwritesAnEarlierValue) {
    auto decoded = protos::Decode<protos::ProtoGeneric>(Bytes("08 05 08 00"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->int32_val(), 0);
}

TEST(ProtoGenericWire, PackedUnpackedAndMixedListsDecodeTheSame) {
    struct Case { const char* bytes; };
    const Case cases[] = {{"32 02 01 02"}, {"30 01 30 02"}, {"30 01 32 01 02"}, {"32 01 01 30 02"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        auto decoded = protos::Decode<protos::ProtoGeneric>(Bytes(c.bytes));
        ASSERT_TRUE(decoded);
        ASSERT_EQ(decoded->array_int32_size(), 2);
        EXPECT_EQ(decoded->array_int32(0), 1);
        EXPECT_EQ(decoded->array_int32(1), 2);
        EXPECT_EQ(Hex(protos::Encode(*decoded)), "32 02 01 02");
    }
    // Floats one per tag (85) come back packed (82).
    auto floats = protos::Decode<protos::ProtoGeneric>(Bytes("55 00 00 80 3F 55 00 00 00 40"));
    ASSERT_TRUE(floats);
    EXPECT_EQ(Hex(protos::Encode(*floats)), "52 08 00 00 80 3F 00 00 00 40");
}

TEST(ProtoGenericWire, UnknownNumbersAndForeignWireTypesSurviveAndAreWrittenLast) {
    // Field 1000 (a varint) and a text under the number of int32_val, around a real int64_val.
    const std::string input = Bytes("C0 3E 07 0A 02 68 69 10 05");
    auto decoded = protos::Decode<protos::ProtoGeneric>(input);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->int32_val(), 0);  // the foreign wire type leaves the declared field alone
    EXPECT_EQ(decoded->int64_val(), 5);
    EXPECT_EQ(Hex(protos::Encode(*decoded)), "10 05 C0 3E 07 0A 02 68 69");
    EXPECT_EQ(decoded->ByteSizeLong(), 9u);

    protos::ProtoGeneric copy(*decoded);
    EXPECT_EQ(protos::Encode(copy), protos::Encode(*decoded));
    EXPECT_TRUE(protos::Equals(copy, *decoded));

    protos::ProtoGeneric known;
    known.set_int64_val(5);
    EXPECT_FALSE(protos::Equals(known, *decoded));
}

TEST(ProtoGenericWire, FieldsFromSixteenOnTakeTwoByteTags) {
    // Field 16, wire type 2, arrives as an unknown text and goes back as 130 1.
    auto decoded = protos::Decode<protos::ProtoGeneric>(Bytes("82 01 01 41"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Hex(protos::Encode(*decoded)), "82 01 01 41");
}

}  // namespace
