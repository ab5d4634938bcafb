// The start-up snapshot through the project's Encode/Decode and through the raw library calls,
// side by side. The project's helpers should stay within 1.1x of raw: Encode only walks message
// types that can hold a float, and Decode re-walks the input only when the runtime rejects it.

#include <string>

#include <benchmark/benchmark.h>

#include "protobuf/core.pb.h"
#include "protocol/MessageFamily.h"

namespace {

protos::ProtoCoreResponse MakeSnapshot() {
    protos::ProtoCoreResponse snapshot;
    auto* player = snapshot.mutable_player();
    player->set_id("p-0123456789abcdef");
    player->set_name("Zed the Bold");
    player->set_level(42);
    player->set_xp(1234567);
    player->set_timezone_offset(-300);
    for (int i = 0; i < 30; ++i) player->add_dailies_claimed(i % 3 == 0);
    for (int i = 0; i < 22; ++i) {
        auto* entry = snapshot.mutable_player_wallet()->add_entries();
        entry->set_type(static_cast<protos::ProtoCurrencyType>(i));
        entry->set_amount(1000 * i + 7);
    }
    for (int i = 0; i < 300; ++i) {
        auto* character = snapshot.add_player_characters();
        character->set_type(i % 82);
        character->set_shards(10 * i);
        character->set_star_level(i % 7);
        character->set_gear_tier(i % 5);
        for (int s = 0; s < 6; ++s) character->add_gear_slots((i + s) % 2 == 0);
        character->set_level(i % 60);
        character->set_locked(i % 4 == 0);
        character->set_power(100000 + i);
    }
    for (int i = 0; i < 80; ++i) {
        auto* task = snapshot.mutable_player_tasks()->add_all_tasks();
        task->set_type(static_cast<protos::ProtoTaskType>(i % 4));
        task->set_task(static_cast<protos::ProtoSpecificTask>(i % 29));
        task->set_count(i);
        task->set_goal(100);
        task->set_taskguid("task-" + std::to_string(i));
    }
    auto* store = snapshot.mutable_store();
    store->set_success(true);
    for (int s = 0; s < 6; ++s) {
        auto* section = store->mutable_storedata()->add_sections();
        section->set_reset_time(1700000000 + s);
        for (int k = 0; k < 10; ++k) {
            auto* slot = section->add_slots();
            slot->set_purchase_count(k);
            slot->set_max_purchases_allowed(5);
            slot->mutable_cost()->set_reward_sub_type(2);
            slot->mutable_cost()->set_quantity(500);
            slot->mutable_reward()->set_reward_type(2);
            slot->mutable_reward()->set_quantity(10 + k);
            slot->set_value_multiplier_text("x2");
            slot->set_sku("sku.pack." + std::to_string(k));
        }
    }
    for (int i = 0; i < 100; ++i) {
        auto* message = snapshot.add_inbox_messages();
        message->set_message_id("m-" + std::to_string(i));
        message->set_message_key("inbox.welcome." + std::to_string(i % 10));
        message->set_expiry(1800000000 + i);
        auto* reward = message->add_rewards();
        reward->set_reward_sub_type(3);
        reward->set_quantity(25);
        if (i % 10 == 0) message->mutable_metadata()->mutable_arena()->set_rank(i);
    }
    for (int i = 0; i < 20; ++i) {
        auto* offer = snapshot.mutable_offers()->add_offers();
        offer->set_offer_id(i);
        offer->set_offer_name("Offer " + std::to_string(i));
        offer->set_cost(999);
        offer->add_rewards()->set_quantity(5);
    }
    snapshot.mutable_proto_energy()->set_server_time(1700000000);
    snapshot.mutable_feature_toggles()->mutable_account_recovery_feature_toggles()->set_android_enabled(true);
    for (int id : {1, 5, 0, 0, 0}) snapshot.mutable_player_arena()->add_defense(id);
    snapshot.set_player_unlocks(8193);
    return snapshot;
}

const protos::ProtoCoreResponse& Snapshot() {
    static const protos::ProtoCoreResponse snapshot = MakeSnapshot();
    return snapshot;
}

const std::string& SnapshotBytes() {
    static const std::string bytes = Snapshot().SerializeAsString();
    return bytes;
}

void BM_Encode_Project(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(protos::Encode(Snapshot()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SnapshotBytes().size()));
}

void BM_Encode_Raw(benchmark::State& state) {
    for (auto _ : state) {
        std::string bytes;
        Snapshot().SerializeToString(&bytes);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SnapshotBytes().size()));
}

void BM_Decode_Project(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(protos::Decode<protos::ProtoCoreResponse>(SnapshotBytes()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SnapshotBytes().size()));
}

void BM_Decode_Raw(benchmark::State& state) {
    for (auto _ : state) {
        protos::ProtoCoreResponse snapshot;
        benchmark::DoNotOptimize(snapshot.ParseFromString(SnapshotBytes()));
        benchmark::DoNotOptimize(snapshot);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SnapshotBytes().size()));
}

BENCHMARK(BM_Encode_Project);
BENCHMARK(BM_Encode_Raw);
BENCHMARK(BM_Decode_Project);
BENCHMARK(BM_Decode_Raw);

}  // namespace
