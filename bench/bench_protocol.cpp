// The project's Encode / Decode / DecodeInto against the raw library calls they wrap, paired
// (see support/Paired.h), on the start-up snapshot, a raid record of 300 nodes (doubles in every
// node) and a 20-byte move request (two doubles); DecodeInto also into messages that already hold
// fields, against the runtime's merge into the same message. The helpers should stay within 1.1x
// of raw (DecodeInto within 1.2x), each row's "goal": Encode only looks again when the written
// bytes could hold a negative zero, decoding re-walks the input only when the runtime rejects it,
// and DecodeInto into a held message checks the bytes before it merges them in place.

#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/Paired.h"
#include "protobuf/core.pb.h"
#include "protobuf/game_room.pb.h"
#include "protobuf/raid.pb.h"
#include "protocol/MessageFamily.h"

namespace {

// The most a row's A/B may be; the ratio table shows it beside the row.
constexpr double kHelperGoal = 1.1;
constexpr double kDecodeIntoGoal = 1.2;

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

protos::ProtoRaid MakeRaid() {
    protos::ProtoRaid raid;
    raid.set_id("raid-0001");
    raid.set_name("The Long Night");
    raid.set_guild_id("guild-42");
    raid.set_root_node_id("n-0");
    for (int i = 0; i < 300; ++i) {
        auto* node = raid.add_nodes();
        node->set_id("n-" + std::to_string(i));
        node->set_name("Node " + std::to_string(i));
        node->set_template_name("template." + std::to_string(i % 12));
        node->set_pos_x(12.5 * (i % 20) + 0.25);
        node->set_pos_y(-7.75 * (i / 20) - 1.5);
        node->add_next_nodes_ids("n-" + std::to_string(i + 1));
        if (i % 3 == 0) node->add_players("p-" + std::to_string(i));
        node->set_status(i % 2 ? "available" : "blocked");
    }
    return raid;
}

protos::ProtoGameRoomMoveRequest MakeMove() {
    protos::ProtoGameRoomMoveRequest move;
    move.mutable_position()->set_x(3.25);
    move.mutable_position()->set_y(-1.5);
    return move;  // 20 bytes on the wire
}

// Encode against SerializeToString, `calls` times per batch.
void EncodePaired(benchmark::State& state, const google::protobuf::Message& message, int calls) {
    size_t sink = 0;
    paired::Run(
        state, calls,
        [&] {
            for (int i = 0; i < calls; ++i) sink += protos::Encode(message).size();
        },
        [&] {
            for (int i = 0; i < calls; ++i) {
                std::string bytes;
                message.SerializeToString(&bytes);
                sink += bytes.size();
            }
        });
    state.counters["goal"] = kHelperGoal;
    benchmark::DoNotOptimize(sink);
}

void BM_Encode_Snapshot(benchmark::State& state) { EncodePaired(state, Snapshot(), 4); }
void BM_Encode_Raid(benchmark::State& state) {
    static const protos::ProtoRaid raid = MakeRaid();
    EncodePaired(state, raid, 16);
}
void BM_Encode_Move(benchmark::State& state) {
    static const protos::ProtoGameRoomMoveRequest move = MakeMove();
    EncodePaired(state, move, 2000);
}

// Decode of the snapshot against ParseFromString into a new message.
void BM_Decode_Snapshot(benchmark::State& state) {
    size_t sink = 0;
    paired::Run(
        state, 4,
        [&] {
            for (int i = 0; i < 4; ++i) sink += protos::Decode<protos::ProtoCoreResponse>(SnapshotBytes())->player_characters_size();
        },
        [&] {
            for (int i = 0; i < 4; ++i) {
                protos::ProtoCoreResponse snapshot;
                snapshot.ParseFromString(SnapshotBytes());
                sink += snapshot.player_characters_size();
            }
        });
    state.counters["goal"] = kHelperGoal;
    benchmark::DoNotOptimize(sink);
}

// Decode of the move request against ParseFromString into a new message: the small reply, where
// what the helper adds to the runtime's parse weighs most.
void BM_Decode_Move(benchmark::State& state) {
    static const std::string bytes = MakeMove().SerializeAsString();
    constexpr int kCalls = 2000;
    double sink = 0;
    paired::Run(
        state, kCalls,
        [&] {
            for (int i = 0; i < kCalls; ++i) sink += protos::Decode<protos::ProtoGameRoomMoveRequest>(bytes)->position().x();
        },
        [&] {
            for (int i = 0; i < kCalls; ++i) {
                protos::ProtoGameRoomMoveRequest move;
                move.ParseFromString(bytes);
                sink += move.position().x();
            }
        });
    state.counters["goal"] = kHelperGoal;
    benchmark::DoNotOptimize(sink);
}

// DecodeInto a new message against MergeFromString into a new message: how the game-server
// binding decodes every reply, the start-up snapshot the largest.
void BM_DecodeInto_Snapshot(benchmark::State& state) {
    size_t sink = 0;
    paired::Run(
        state, 4,
        [&] {
            for (int i = 0; i < 4; ++i) {
                protos::ProtoCoreResponse snapshot;
                protos::DecodeInto(SnapshotBytes(), snapshot);
                sink += snapshot.player_characters_size();
            }
        },
        [&] {
            for (int i = 0; i < 4; ++i) {
                protos::ProtoCoreResponse snapshot;
                snapshot.MergeFromString(SnapshotBytes());
                sink += snapshot.player_characters_size();
            }
        });
    state.counters["goal"] = kDecodeIntoGoal;
    benchmark::DoNotOptimize(sink);
}

void BM_DecodeInto_Move(benchmark::State& state) {
    static const std::string bytes = MakeMove().SerializeAsString();
    constexpr int kCalls = 2000;
    double sink = 0;
    paired::Run(
        state, kCalls,
        [&] {
            for (int i = 0; i < kCalls; ++i) {
                protos::ProtoGameRoomMoveRequest move;
                protos::DecodeInto(bytes, move);
                sink += move.position().x();
            }
        },
        [&] {
            for (int i = 0; i < kCalls; ++i) {
                protos::ProtoGameRoomMoveRequest move;
                move.MergeFromString(bytes);
                sink += move.position().x();
            }
        });
    state.counters["goal"] = kDecodeIntoGoal;
    benchmark::DoNotOptimize(sink);
}

// DecodeInto a message that already holds fields against MergeFromString into the same message.
// The bytes set only singular fields, so every call leaves the targets as the one before did.
template <class T>
void DecodeIntoHeldPaired(benchmark::State& state, const T& held, const std::string& bytes, int calls) {
    T a = held, b = held;
    size_t sink = 0;
    paired::Run(
        state, calls,
        [&] {
            for (int i = 0; i < calls; ++i) sink += protos::DecodeInto(bytes, a) ? 1 : 0;
        },
        [&] {
            for (int i = 0; i < calls; ++i) sink += b.MergeFromString(bytes) ? 1 : 0;
        });
    if (!protos::Equals(a, b)) state.SkipWithError("DecodeInto and MergeFromString disagree");
    state.counters["goal"] = kDecodeIntoGoal;
    benchmark::DoNotOptimize(sink);
}

void BM_DecodeInto_HeldMove(benchmark::State& state) {
    protos::ProtoGameRoomMoveRequest held;
    held.mutable_position()->set_x(-8.5);
    held.mutable_position()->set_y(0.125);
    DecodeIntoHeldPaired(state, held, MakeMove().SerializeAsString(), 2000);
}

// The player's record as a reply sends it (every singular field) merged into the held one.
void BM_DecodeInto_HeldPlayer(benchmark::State& state) {
    protos::ProtoPlayer player;
    player.set_id("p-0123456789abcdef");
    player.set_name("Zed the Bolder");
    player.set_campaign_stage(12);
    player.set_last_login(1700000000);
    player.set_created_at(1690000000);
    player.set_level(43);
    player.set_xp(1250000);
    player.set_last_campaign_energy(1700000100);
    player.set_tutorial_step(9);
    player.set_is_tutorial_complete(true);
    player.set_timezone_offset(-300);
    player.set_client_major_version(1);
    player.set_client_minor_version(42);
    player.set_last_patrol_claimed(1700000200);
    player.set_daily_login_count(17);
    player.set_last_daily_login(1700000300);
    player.set_rush_claimed_count(3);
    player.set_last_rush_claimed(1700000400);
    player.set_rush_strike(2);
    player.set_avatar(7);
    player.set_gear_inventory_initialized(true);
    player.set_alliance_id("guild-42");
    player.set_total_power(987654);
    player.set_top_5_power(123456);
    player.set_locale("en-US");
    protos::ProtoPlayer held = Snapshot().player();
    DecodeIntoHeldPaired(state, held, player.SerializeAsString(), 500);
}

// A player update merged into the held start-up snapshot.
void BM_DecodeInto_HeldSnapshot(benchmark::State& state) {
    protos::ProtoCoreResponse update;
    update.mutable_player()->set_level(43);
    update.mutable_player()->set_xp(1250000);
    update.mutable_player()->set_name("Zed the Bolder");
    update.mutable_proto_energy()->set_server_time(1700000060);
    DecodeIntoHeldPaired(state, Snapshot(), update.SerializeAsString(), 200);
}

BENCHMARK(BM_Encode_Snapshot)->Name("RawPaired/Encode/snapshot")->UseManualTime();
BENCHMARK(BM_Encode_Raid)->Name("RawPaired/Encode/raid_300_nodes")->UseManualTime();
BENCHMARK(BM_Encode_Move)->Name("RawPaired/Encode/move_20_bytes")->UseManualTime();
BENCHMARK(BM_Decode_Snapshot)->Name("RawPaired/Decode/snapshot")->UseManualTime();
BENCHMARK(BM_Decode_Move)->Name("RawPaired/Decode/move_20_bytes")->UseManualTime();
BENCHMARK(BM_DecodeInto_Snapshot)->Name("RawPaired/DecodeInto/snapshot")->UseManualTime();
BENCHMARK(BM_DecodeInto_Move)->Name("RawPaired/DecodeInto/move_20_bytes")->UseManualTime();
BENCHMARK(BM_DecodeInto_HeldMove)->Name("RawPaired/DecodeInto/move_20_bytes_into_held_move")->UseManualTime();
BENCHMARK(BM_DecodeInto_HeldPlayer)->Name("RawPaired/DecodeInto/player_into_held_player")->UseManualTime();
BENCHMARK(BM_DecodeInto_HeldSnapshot)->Name("RawPaired/DecodeInto/player_update_into_held_snapshot")->UseManualTime();

}  // namespace
