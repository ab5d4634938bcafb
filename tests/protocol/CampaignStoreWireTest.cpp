// Campaign, task, store, offer and gear messages on the wire.

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protobuf/campaign.pb.h"
#include "protobuf/gear_inventory.pb.h"
#include "protobuf/offer.pb.h"
#include "protobuf/store.pb.h"
#include "protobuf/tasks.pb.h"
#include "protobuf/wallet.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/protocol/Hex.h"

namespace {

// Messages for campaign missions, tasks, the store, offers and gear are encoded and compared with
// fixed hex, or decoded from hex and written again. The cases lean on proto3's encoding rules:
// defaults are left out, present but empty sub-messages are kept, number lists are packed and
// negative int32 values take ten bytes. Some tests also ask the descriptors about declaration
// order and options, which the bytes cannot show.
TEST(CampaignWire, TheFirstStoryReportHasItsFixedBytes) {
    protos::ProtoCampaignCompleteMissionRequest report;
    report.mutable_campaign_identifier();  // story campaign 0, mission 0: present, empty
    report.set_time_in_seconds(95);
    report.set_number_of_kills(120);
    report.set_victory(true);
    // The signature belongs to the report, so what is set through this pointer is part of the
    // bytes encoded below.
    auto* signature = report.mutable_signature();
    signature->mutable_missionid();
    // Currencies and quantities travel as two parallel lists, matched by index: here gold (2) goes
    // with 250, which is FA 01 as a varint.
    signature->add_currency_reward(protos::GOLD_CURRENCY);
    signature->add_currency_reward_qty(250);
    signature->add_player_reward(1);
    signature->add_player_reward_qty(40);
    signature->set_star_count(3);
    report.set_star_count(3);
    const std::string bytes = protos::Encode(report);
    // The signature takes 17 bytes (hex 11) after its tag and length. The report's other fields
    // and that two-byte header make up the remaining 12.
    EXPECT_EQ(bytes.size(), 29u);
    EXPECT_EQ(Hex(bytes), "0A 00 10 5F 18 78 20 01 2A 11 0A 00 22 01 02 2A 02 FA 01 32 01 01 3A 01 28 58 03 40 03");
}

TEST(CampaignWire, ThePatrolSignatureCarriesTheIntervalAsTheCampaign) {
    protos::ProtoCampaignMissionSignature signature;
    // 3600 needs two varint bytes: the low seven bits give 10, or 90 with the continuation bit,
    // and the rest is 28, or 1C.
    signature.mutable_missionid()->set_campaign(3600);
    signature.add_currency_reward(protos::GOLD_CURRENCY);
    signature.add_currency_reward(protos::GEM_CURRENCY);
    signature.add_currency_reward_qty(1200);
    signature.add_currency_reward_qty(10);
    EXPECT_EQ(Hex(protos::Encode(signature)), "0A 03 08 90 1C 22 02 02 03 2A 03 B0 09 0A");
}

TEST(CampaignWire, SkippedNumbersComeBackAsUnknownFieldsAfterTheDeclaredOnes) {
    auto id = protos::Decode<protos::ProtoMissionIdentifier>(Bytes("10 09 08 01 18 02"));
    ASSERT_TRUE(id);
    // Field 2 is not declared, so 10 09 moves from the front to the end.
    EXPECT_EQ(Hex(protos::Encode(*id)), "08 01 18 02 10 09");
}

TEST(TaskWire, AClaimSendsKindGoalAndKey) {
    protos::ProtoTask claim;
    claim.set_type(protos::Weekly);
    claim.set_task(protos::SpendGold);
    claim.set_goal(1000);
    claim.set_taskguid("t1");
    // The goal 1000 is written as E8 07. Nothing is sent for fields 3 and 5, which the claim
    // leaves unset.
    EXPECT_EQ(Hex(protos::Encode(claim)), "08 01 10 04 20 E8 07 32 02 74 31");
}

TEST(StoreWire, SlotFieldSevenIsWrittenInNumberOrder) {
    auto slot = protos::Decode<protos::ProtoSlotData>(Bytes("38 03 08 01 10 02 32 04 10 02 18 64"));
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->max_purchases_allowed(), 3);
    EXPECT_EQ(Hex(protos::Encode(*slot)), "08 01 10 02 32 04 10 02 18 64 38 03");

    const std::string json = protos::ToJsonText(*slot);
    // The order has to be checked on the raw text, because a parsed nlohmann::json object sorts
    // its keys.
    EXPECT_LT(json.find("\"reward\""), json.find("\"maxPurchasesAllowed\""));
    EXPECT_EQ(nlohmann::json::parse(json)["maxPurchasesAllowed"], 3);

    // Declared third all the same.
    EXPECT_EQ(protos::ProtoSlotData::descriptor()->field(2)->name(), "max_purchases_allowed");
}

TEST(StoreWire, TheDeprecatedCostIsThePurchaseRequestsNotTheSlots) {
    EXPECT_TRUE(protos::ProtoPurchaseSlotRequest::descriptor()->FindFieldByName("cost")->options().deprecated());
    EXPECT_FALSE(protos::ProtoSlotData::descriptor()->FindFieldByName("cost")->options().deprecated());

    auto request = protos::Decode<protos::ProtoPurchaseSlotRequest>(Bytes("22 02 10 03 30 01"));
    ASSERT_TRUE(request);
    // Deprecation is an option in the schema and does not change how a field is read or written.
    EXPECT_EQ(Hex(protos::Encode(*request)), "22 02 10 03 30 01");
}

TEST(StoreWire, MainLocationEncodesToNothingAndPresentEmptyCostDiffersFromAbsent) {
    EXPECT_EQ(protos::Encode(protos::ProtoGetStoreRequest()), "");
    protos::ProtoStoreData withCost;
    withCost.mutable_next_refresh_cost();
    EXPECT_EQ(Hex(protos::Encode(withCost)), "1A 00");
    EXPECT_FALSE(protos::Equals(withCost, protos::ProtoStoreData()));

    protos::ProtoSlotData limit;
    limit.set_max_purchases_allowed(-1);
    // A negative int32 is sign-extended to 64 bits, so -1 takes ten bytes after the tag 38.
    EXPECT_EQ(Hex(protos::Encode(limit)), "38 FF FF FF FF FF FF FF FF FF 01");
}

TEST(OfferWire, LateCalendarFieldsTakeTwoByteTags) {
    protos::ProtoOffer offer;
    offer.set_offer_id(5);
    EXPECT_EQ(Hex(protos::Encode(offer)), "08 05");

    protos::ProtoOffer start;
    start.set_start_month(1);
    // Field 16 gives the tag value 128, the first that no longer fits in seven bits, hence 80 01.
    EXPECT_EQ(Hex(protos::Encode(start)), "80 01 01");

    protos::ProtoOffer days;
    days.set_end_days_count(7);
    EXPECT_EQ(Hex(protos::Encode(days)), "E0 01 07");

    auto odd = protos::Decode<protos::ProtoOffer>(Bytes("C8 01 09"));  // duration type 9: undeclared
    ASSERT_TRUE(odd);
    // Proto3 enumerations are open: an undeclared number stays in the field itself and is not
    // moved to the unknown fields.
    EXPECT_EQ(static_cast<int>(odd->duration_type()), 9);
    EXPECT_EQ(Hex(protos::Encode(*odd)), "C8 01 09");
}

TEST(GearWire, InitialisingAnEmptyInventoryStillSendsTheInventory) {
    protos::ProtoInitializeGearInventoryRequest init;
    init.mutable_inventory();
    EXPECT_EQ(Hex(protos::Encode(init)), "0A 00");

    protos::ProtoUpdateGearMaterialRequest update;
    auto* entry = update.add_gear_updates();
    entry->set_gear_material(7);
    entry->set_quantity(-3);
    // The entry is 13 bytes (0D): two for the material, one tag and ten bytes for -3.
    EXPECT_EQ(Hex(protos::Encode(update)), "0A 0D 08 07 10 FD FF FF FF FF FF FF FF FF 01");

    protos::ProtoUpdateGearMaterialRequest cancelled;  // gains and spends that cancel out
    cancelled.add_gear_updates()->set_gear_material(4);
    // The zero quantity is left out, but the entry itself is still sent with its material.
    EXPECT_EQ(Hex(protos::Encode(cancelled)), "0A 02 08 04");
}

}  // namespace
