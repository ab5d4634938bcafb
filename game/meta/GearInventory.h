#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "game/mission/GameMaterial.h"
#include "protobuf/gear_inventory.pb.h"
#include "protobuf/player.pb.h"

// How many of each gear material the player owns. Grants and spends change the quantities at
// once and are queued; the queue leaves for the game server as one batch at the end of the frame.
// Older builds kept the inventory in the preferences; a player the server has never given an
// inventory has that legacy inventory migrated once. Main thread only.
class GearInventory {
public:
    static constexpr std::string_view preferenceKey = "GearInventory";

    // Empties everything and reads the legacy inventory from the preferences.
    static void Initialize();

    // Applies the start-up reply's inventory, or, while the server says it was never
    // initialised, sends the legacy inventory to it.
    static void InitGearInventory(const protos::ProtoPlayer& player, const protos::ProtoGearInventory& inv);

    static void GainItem(const GameMaterial& gear, std::int32_t qty, bool updateServer);
    static void GainItem(std::int32_t gearId, std::int32_t qty, bool updateServer);

    // Whether at least `qty` is owned; `outQty` is the owned quantity. Changes nothing.
    static bool HasItem(const GameMaterial& gear, std::int32_t qty, std::int32_t& outQty);
    // Spends `qty` when enough is owned.
    static bool UseItem(const GameMaterial& gear, std::int32_t qty);
    static bool LookupItem(const GameMaterial& gear, std::int32_t qty, std::int32_t& outQty, bool spend,
                           bool updateServer);

    // Adds `qty` to the change queued for a material.
    static void SaveUpdated(std::int32_t gearId, std::int32_t qty);

    // Sends the queued changes, one entry per material. The queue waits while the gateway is not
    // ready, so changes made before the login or during a reconnection are not lost.
    static void EndOfFrameUpdate();

    static const std::map<std::int32_t, std::int32_t>& Inventory() { return protoGearInventory; }
    static const std::map<std::int32_t, std::int32_t>& Queued() { return updateQueue; }
    static const std::map<std::int32_t, std::int32_t>& LegacyInventory() { return gearInventory; }
    static const std::vector<std::int32_t>& LegacyKeys() { return cache; }

    static void ResetForTests();

private:
    static void RefreshBadgesOutsideMission();

    static inline std::map<std::int32_t, std::int32_t> protoGearInventory;
    static inline std::map<std::int32_t, std::int32_t> updateQueue;
    // Legacy inventory: material name hash to quantity.
    static inline std::map<std::int32_t, std::int32_t> gearInventory;
    // Legacy name hashes in the order of their preference keys.
    static inline std::vector<std::int32_t> cache;
};
