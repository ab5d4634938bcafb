#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/mission/GachaRewardData.h"
#include "protobuf/store.pb.h"

// One slot of a store section (designer asset).
struct StoreSlot {
    // Fills the export fields from the asset's name and its references.
    void PrepareExport(const std::string& assetName);

    std::string Id;
    protos::ProtoStoreSlotType SlotType = protos::ItemSlot;
    int32_t SlotTypeServer = 0;
    std::shared_ptr<::GachaRewardData> GachaRewardData;  // vault of a vault slot
    std::string GachaRewardDataId;
    protos::ProtoStoreSlotCostType CostType = protos::RewardData;
    int32_t CostTypeServer = 0;
    std::shared_ptr<RewardData> Cost;
    std::string CostId;
    std::string Sku;  // product id of a real-money slot
    std::shared_ptr<RewardData> FallbackCost;
    std::string FallbackCostId;
    int32_t MinPlayerLevel = 0;
    int32_t MaxPurchasesAllowed = 1;
    std::string ValueMultiplierText;
    int32_t NumAdWatchesAllowed = 0;
};

// One section of a store (designer asset).
struct StoreSection {
    // Fills the export fields: the id and the ids of the slots that are set, in order.
    void PrepareExport(const std::string& assetName);

    std::string Id;
    std::vector<std::shared_ptr<StoreSlot>> Slots;
    std::vector<std::string> SlotIds;
    int64_t Duration = 0;  // seconds
    bool AllowDuplicateItems = false;
    bool SkipCostMultiplier = false;
};

struct StoreData {
    std::string Name;
    protos::ProtoStoreLocation Location = protos::Main;
    int32_t LocationServer = 0;  // export form
    engine::SpritePtr KeyArt;
    std::vector<std::shared_ptr<StoreSection>> StoreSections;
    std::vector<std::string> StoreSectionIds;
};

// The store catalogue; carried for the content export, the game's store comes from the server.
struct StoreConfig {
    std::vector<StoreData> Stores;
    std::vector<std::shared_ptr<RewardData>> RefreshCost;  // price of each store refresh
    std::vector<std::string> RefreshCostIds;
};

struct StoreSectionConfig {
    std::string Path;
    std::vector<std::shared_ptr<StoreSection>> Sections;
    int32_t DataCount = 0;
};

struct StoreSlotConfig {
    std::string Path;
    std::vector<std::shared_ptr<StoreSlot>> Slots;
    int32_t DataCount = 0;
};
