/*
 * Pins the exact text ToObjectJson produces for protobuf messages, including indentation, field
 * order and fields left at their defaults. One test covers scalars and an unset sub-message, the
 * other covers lists, a wide integer, a float and a oneof. Whole strings are compared, so a change
 * in whitespace alone fails them.
 */
#include "game/debug/ObjectJson.h"

#include <gtest/gtest.h>

#include "protobuf/common.pb.h"
#include "protobuf/inbox.pb.h"
#include "protobuf/store.pb.h"

namespace {

TEST(ObjectJson, EveryFieldUnderItsPropertyNameDefaultsIncluded) {
    protos::ProtoPurchaseSlotRequest slot;
    slot.set_section_index(1);
    slot.set_slot_index(2);
    EXPECT_EQ(ToObjectJson(slot),
              "{\n"
              "  \"Location\": 0,\n"
              "  \"SectionIndex\": 1,\n"
              "  \"SlotIndex\": 2,\n"
              "  \"Cost\": null,\n"
              "  \"UseFallbackCost\": false,\n"
              "  \"NumPurchases\": 0,\n"
              "  \"IsAdPurchase\": false\n"
              "}");
}

TEST(ObjectJson, NumbersListsSubMessagesAndOneofCases) {
    protos::ProtoGeneric generic;
    // This is 2^53 + 1. A detour through double would print 9007199254740992, so the last digit
    // shows that the value stays an integer.
    generic.set_int64_val(9007199254740993);  // not exact as a double
    generic.set_float_val(0.1f);
    generic.add_array_string("a");
    EXPECT_EQ(ToObjectJson(generic),
              "{\n"
              "  \"Int32Val\": 0,\n"
              "  \"Int64Val\": 9007199254740993,\n"
              "  \"BoolVal\": false,\n"
              "  \"StringVal\": \"\",\n"
              "  \"FloatVal\": 0.1,\n"
              "  \"ArrayInt32\": [],\n"
              "  \"ArrayInt64\": [],\n"
              "  \"ArrayBool\": [],\n"
              "  \"ArrayString\": [\n"
              "    \"a\"\n"
              "  ],\n"
              "  \"ArrayFloat\": []\n"
              "}");

    protos::ProtoInboxMetadata metadata;
    // mutable_arena() also selects that case of the oneof.
    metadata.mutable_arena()->set_rank(3);
    EXPECT_EQ(ToObjectJson(metadata),
              "{\n"
              "  \"Arena\": {\n"
              "    \"Rank\": 3\n"
              "  },\n"
              "  \"AllianceInvite\": null,\n"
              "  \"InboxMessageTypeCase\": 1\n"
              "}");
}

}  // namespace
