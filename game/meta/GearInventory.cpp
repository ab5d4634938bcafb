/*
 * Keeps owned gear quantities in a local map that gains and spends change at once, while the same
 * changes add up in a queue that EndOfFrameUpdate sends as one request. Initialize has to run
 * before InitGearInventory, because it loads the legacy entries that the latter may migrate and
 * also empties the live map and the queue. Legacy entries are keyed by name hash, the live map and
 * the queue by material type, and the material list links the two.
 */
#include "game/meta/GearInventory.h"

#include <string>

#include "engine/core/Narrow.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/App.h"
#include "game/ui/MenuManager.h"
#include "protocol/MessageFamily.h"

namespace {

// Quantities stay within 32 bits; a sum past the range stops at its end.
std::int32_t Clamp32(std::int64_t value) { return engine::NarrowClamped<std::int32_t>(value, "Material quantity"); }

// Adds in 64 bits so the sum is exact before clamping: 2147483647 + 1 stays at 2147483647 instead
// of overflowing.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) { return Clamp32(static_cast<std::int64_t>(a) + b); }

std::int32_t TypeOf(const GameMaterial& gear) { return static_cast<std::int32_t>(gear.Type); }

void Apply(std::map<std::int32_t, std::int32_t>& into, const protos::ProtoGearInventory& inv) {
    // Overwrites instead of adding, so applying the same list twice is harmless; materials absent
    // from the list keep their quantity.
    for (const auto& entry : inv.gearlist()) into[entry.gear_material()] = entry.quantity();
}

}  // namespace

void GearInventory::Initialize() {
    cache.clear();
    gearInventory.clear();
    protoGearInventory.clear();
    updateQueue.clear();
    // Entries are numbered from 0 and the first gap ends the scan. If "GearInventory0" holds 77,
    // the quantity is read from "GearInventory0-77", or is 0 when that key is absent.
    for (int n = 0;; ++n) {
        const std::string key = std::string(preferenceKey) + std::to_string(n);
        if (!engine::Prefs::HasKey(key)) break;
        const std::int32_t hash = engine::Prefs::GetInt(key);
        cache.push_back(hash);
        gearInventory[hash] = engine::Prefs::GetInt(key + "-" + std::to_string(hash), 0);
    }
}

void GearInventory::InitGearInventory(const protos::ProtoPlayer& player, const protos::ProtoGearInventory& inv) {
    if (player.gear_inventory_initialized()) {
        Apply(protoGearInventory, inv);
        return;
    }
    if (!cache.empty() && !PlayerManager::Instance) {
        // Without the material list the legacy entries cannot be named; sending an empty
        // migration would lose them for good, so it waits for a start-up reply that can.
        engine::Log::Warning("Legacy gear inventory kept: no material list to migrate it with");
        return;
    }
    protos::ProtoInitializeGearInventoryRequest request;
    protos::ProtoGearInventory& legacy = *request.mutable_inventory();
    // With no legacy entries the request still goes out, carrying an empty inventory.
    if (!cache.empty()) {
        for (const auto& material : PlayerManager::Instance->Materials.List) {
            if (!material) continue;
            const std::int32_t hash = material->GetHash().GetHashCode();
            for (std::int32_t cached : cache) {
                // Cached hashes that match no listed material are left out of the migration.
                if (cached != hash) continue;
                auto* entry = legacy.add_gearlist();
                entry->set_gear_material(TypeOf(*material));
                entry->set_quantity(gearInventory[hash]);
            }
        }
        // Shows the migrated quantities locally without waiting for the reply, which is only
        // logged.
        Apply(protoGearInventory, legacy);
    }
    ServerWrapper::ServerCall<protos::ProtoInitializeGearInventoryResponse>(
        "gear_inventory", "initializeGearInventory", request,
        [](const protos::ProtoInitializeGearInventoryResponse& reply) {
            engine::Log::Info("initializeGearInventory Response: {0}", protos::ToIndentedJsonText(reply));
        },
        [](const ServerWrapper::Error& error) {
            engine::Log::Error("initializeGearInventory Error: {0}", error ? error->Message() : std::string());
        });
}

void GearInventory::GainItem(const GameMaterial& gear, std::int32_t qty, bool updateServer) {
    GainItem(TypeOf(gear), qty, updateServer);
}

void GearInventory::GainItem(std::int32_t gearId, std::int32_t qty, bool updateServer) {
    // A material not owned yet starts at zero here, so a first gain needs no special case.
    auto& owned = protoGearInventory[gearId];
    owned = SaturatingAdd(owned, qty);
    if (updateServer) SaveUpdated(gearId, qty);
    RefreshBadgesOutsideMission();
}

bool GearInventory::HasItem(const GameMaterial& gear, std::int32_t qty, std::int32_t& outQty) {
    return LookupItem(gear, qty, outQty, false, true);
}

bool GearInventory::UseItem(const GameMaterial& gear, std::int32_t qty) {
    std::int32_t unused = 0;
    return LookupItem(gear, qty, unused, true, true);
}

// Serves both the query and the spend. A material with no entry fails even for a quantity of zero.
bool GearInventory::LookupItem(const GameMaterial& gear, std::int32_t qty, std::int32_t& outQty, bool spend,
                               bool updateServer) {
    const auto found = protoGearInventory.find(TypeOf(gear));
    if (found == protoGearInventory.end()) {
        outQty = 0;
        return false;
    }
    outQty = found->second;
    // Too little owned, or a plain query, ends here with the map untouched and outQty at the full
    // owned amount.
    if (found->second < qty || !spend) return found->second >= qty;
    // Negated in 64 bits because the lowest 32-bit value has no 32-bit opposite. Spending 3 of 5
    // gives a change of -3 and leaves both the map and outQty at 2.
    const std::int32_t change = Clamp32(-static_cast<std::int64_t>(qty));
    found->second = SaturatingAdd(found->second, change);
    outQty = found->second;
    if (updateServer) SaveUpdated(TypeOf(gear), change);
    RefreshBadgesOutsideMission();
    return true;
}

void GearInventory::SaveUpdated(std::int32_t gearId, std::int32_t qty) {
    // Changes to one material merge into a net amount: a gain of 5 and a spend of 3 leave 2
    // queued.
    auto& pending = updateQueue[gearId];
    pending = SaturatingAdd(pending, qty);
}

void GearInventory::EndOfFrameUpdate() {
    if (updateQueue.empty() || !ServerWrapper::ServerReady) return;
    protos::ProtoUpdateGearMaterialRequest request;
    for (const auto& [gearId, change] : updateQueue) {
        auto* entry = request.add_gear_updates();
        entry->set_gear_material(gearId);
        entry->set_quantity(change);
    }
    // The request already holds its own copy of the changes, so clearing now lets later ones start
    // a new batch without being sent twice.
    updateQueue.clear();
    ServerWrapper::ServerCall<protos::ProtoUpdateGearMaterialResponse>(
        "gear_inventory", "updateGearMaterial", request,
        [](const protos::ProtoUpdateGearMaterialResponse& reply) {
            engine::Log::Info("updateGearMaterial Response: {0}", protos::ToIndentedJsonText(reply));
        },
        [](const ServerWrapper::Error& error) {
            engine::Log::Error("updateGearMaterial Error: {0}", error ? error->Message() : std::string());
        });
}

void GearInventory::RefreshBadgesOutsideMission() {
    // Badges are left alone while a mission is being played.
    if (App::CurState() != App::GameState::Game) MenuManager::RefreshRedBadges(false);
}

void GearInventory::ResetForTests() {
    cache.clear();
    gearInventory.clear();
    protoGearInventory.clear();
    updateQueue.clear();
}
