#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/mission/GameMaterial.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/character_id.pb.h"
#include "protobuf/player.pb.h"
#include "protobuf/wallet.pb.h"

struct BorderColor;
namespace protos {
class ProtoReward;
}

// A reward record: designer asset, or made at run time. Granting it is the one way a reward
// reaches the player.
class RewardData {
public:
    // The same numbers are the server's reward type.
    enum class RewardTypes : int32_t { Currency = 0, Player = 1, Character = 2, Material = 3, Unlock = 4, None = 5 };

    // A note of something picked up during a mission, shown with the mission results and kept in
    // the squad snapshot.
    struct AdditionalRewardData {
        int32_t qty = 0;
        engine::SpritePtr sprite;
        RewardTypes type = RewardTypes::None;
        std::shared_ptr<const ::BorderColor> borderCol;
        protos::ProtoCurrencyType currencyType = protos::UNSPECIFIED_CURRENCY;
        GameMaterial::MatType matType = GameMaterial::MatType::None;
        protos::ProtoCharacterId charId = protos::Char_Id_None;

        // Each appends one note to the session's mission notes: a shard pickup, a gear material
        // pickup and a currency pickup.
        static void AddAdditional(engine::SpritePtr sprite, RewardTypes type, int32_t quantity,
                                  protos::ProtoCharacterId charId);
        static void AddAdditional(engine::SpritePtr sprite, RewardTypes type, int32_t quantity,
                                  std::shared_ptr<const ::BorderColor> borderCol, GameMaterial::MatType matType);
        static void AddAdditional(engine::SpritePtr sprite, RewardTypes type, protos::ProtoCurrencyType currencyType,
                                  int32_t quantity);
    };

    // "Currency", "Player", ... as the kind is named in logs and hashes.
    static const char* KindName(RewardTypes type);

    // A fresh record of a server reward: kind, sub-type, quantity and picture; grants nothing.
    static std::shared_ptr<RewardData> ConvertFromProtoReward(const protos::ProtoReward& reward);

    // Grants Qty x multiplier by kind and records currencies and experience in the signature;
    // stores `starLevel` as the star level of this grant.
    void Grant(protos::ProtoCampaignMissionSignature& signature, int32_t multiplier, bool updateServer,
               std::string_view reason, int32_t starLevel);

    // Same star level and same kind and sub-type; a missing reward is never the same.
    bool IsSameReward(const RewardData* other) const;
    // Name hash of the kind and its sub-type.
    int32_t GetHashCode() const;
    // Copies what a granted list shows; not Id, FeatureToUnlock or StarLevel.
    void CopyRewardDataTo(RewardData& target) const;
    // The list's entry of the same reward grows by multiplier x Qty, else a copy with that Qty
    // and the reward's star level is appended; a missing reward adds nothing.
    static void AddToList(const RewardData* reward, std::vector<std::shared_ptr<RewardData>>& list,
                          int32_t multiplier);
    // The picture, else the material's, else none.
    engine::SpritePtr GetImage() const;
    // The log text of this reward times `multiplier`; none for a kind without a text.
    std::optional<std::string> ToStringMultiplier(int32_t multiplier) const;

    std::string Id;  // the asset's name
    engine::SpritePtr image;
    RewardTypes RewardType = RewardTypes::Currency;
    protos::ProtoCurrencyType CurrencyReward = protos::UNSPECIFIED_CURRENCY;
    protos::ProtoPlayerReward PlayerReward = protos::UNSPECIFIED;
    protos::ProtoCharacterId CharacterReward = protos::Char_Id_None;
    int32_t FeatureToUnlock = 0;                                // PlayerLocks bits
    std::shared_ptr<const GameMaterial> GearMaterial;           // designer asset
    int32_t RewardTypeServer = 0;
    int32_t RewardSubTypeServer = 0;
    int32_t Qty = 0;
    int32_t StarLevel = 0;  // of the last grant
};

// How a mission ended, as its rewards see it. The tier flags reach a tier whatever the time.
struct EventRewardFlags {
    bool success = false;
    bool Tier1 = false;
    bool Tier2 = false;
    bool Tier3 = false;
    bool Tier4 = false;
    bool Tier5 = false;
};

// A mission reward with its chance, first-time or star condition (designer asset).
class MissionRewardData {
public:
    // Decides by first time, then star level, then chance (`force` overrides only the chance) and
    // grants; true when granted.
    bool TryGrant(protos::ProtoCampaignMissionSignature& signature, bool force);
    // A uniform draw in [0, 1] below the chance.
    bool RollReward() const;

    float RewardChance = 1.0f;
    bool FirstTimeOnly = false;
    int32_t StarLevel = 0;  // above 0: a star reward
    std::shared_ptr<RewardData> Reward;
};
