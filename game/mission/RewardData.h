#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "protobuf/campaign.pb.h"
#include "protobuf/character_id.pb.h"
#include "protobuf/player.pb.h"
#include "protobuf/wallet.pb.h"

class GameMaterial;
namespace protos {
class ProtoReward;
}

// A reward record: designer asset, or made at run time. Granting it is the one way a reward
// reaches the player.
class RewardData {
public:
    enum class RewardTypes : int32_t { Currency = 0, Player = 1, Character = 2, Material = 3, Unlock = 4, None = 5 };

    // A pending extra mission reward (a pickup), shown with the mission results.
    struct AdditionalRewardData {
        int32_t qty = 0;
        RewardTypes type = RewardTypes::None;
        protos::ProtoCurrencyType currencyType = protos::UNSPECIFIED_CURRENCY;
        int32_t matType = 0;
        protos::ProtoCharacterId charId = protos::Char_Id_None;
    };

    // A record of a server reward, granting nothing: kind, server type and sub-type, quantity.
    static std::shared_ptr<RewardData> ConvertFromProtoReward(const protos::ProtoReward& reward);

    // Grants Qty x multiplier by kind and records currencies and experience in the signature.
    void Grant(protos::ProtoCampaignMissionSignature& signature, int32_t multiplier, bool updateServer,
               const std::string& reason, int32_t starLevel);

    std::string Id;  // the asset's name
    RewardTypes RewardType = RewardTypes::Currency;
    protos::ProtoCurrencyType CurrencyReward = protos::UNSPECIFIED_CURRENCY;
    protos::ProtoPlayerReward PlayerReward = protos::UNSPECIFIED;
    protos::ProtoCharacterId CharacterReward = protos::Char_Id_None;
    int32_t FeatureToUnlock = 0;               // PlayerLocks bits
    const GameMaterial* GearMaterial = nullptr;  // designer asset, not owned
    int32_t RewardTypeServer = 0;
    int32_t RewardSubTypeServer = 0;
    int32_t Qty = 0;
    int32_t StarLevel = 0;
};

// A mission reward with its chance and conditions (designer asset).
class MissionRewardData {
public:
    float RewardChance = 1.0f;
    bool FirstTimeOnly = false;
    int32_t StarLevel = 0;
    std::shared_ptr<RewardData> Reward;
};
