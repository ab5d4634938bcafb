#include "game/mission/RewardData.h"

#include "engine/core/Narrow.h"
#include "engine/log/Log.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/Wallet.h"
#include "game/mission/GameMaterial.h"
#include "protobuf/reward.pb.h"

namespace {

const char* KindName(RewardData::RewardTypes type) {
    switch (type) {
        case RewardData::RewardTypes::Currency: return "Currency";
        case RewardData::RewardTypes::Player: return "Player";
        case RewardData::RewardTypes::Character: return "Character";
        case RewardData::RewardTypes::Material: return "Material";
        case RewardData::RewardTypes::Unlock: return "Unlock";
        case RewardData::RewardTypes::None: return "None";
    }
    return "None";
}

// Qty x multiplier, held to 32 bits: a designer value times a claim count never wraps around.
int32_t AmountOf(int32_t qty, int32_t multiplier) {
    return engine::NarrowClamped<int32_t>(static_cast<int64_t>(qty) * multiplier, "Reward amount");
}

}  // namespace

void RewardData::Grant(protos::ProtoCampaignMissionSignature& signature, int32_t multiplier, bool updateServer,
                       const std::string& reason, int32_t starLevel) {
    StarLevel = starLevel;
    const int32_t amount = AmountOf(Qty, multiplier);
    switch (RewardType) {
        case RewardTypes::Currency:
            if (CurrencyReward != protos::UNSPECIFIED_CURRENCY && CurrencyReward != protos::COUNT_CURRENCY) {
                Wallet::Earn(CurrencyReward, amount, updateServer, reason);
                signature.add_currency_reward(CurrencyReward);
                signature.add_currency_reward_qty(amount);
                return;
            }
            break;
        case RewardTypes::Player:
            if (PlayerReward == protos::EXPERIENCE) {
                if (PlayerManager::Instance) PlayerManager::Instance->GrantXP(amount, updateServer);
                signature.add_player_reward(1);
                signature.add_player_reward_qty(amount);
                return;
            }
            break;
        case RewardTypes::Character:
            if (CharacterReward != protos::Char_Id_None) {
                // the roster refuses a zero amount itself; a negative one is no grant at all
                if (PlayerManager::Instance && amount >= 0) {
                    PlayerManager::Instance->IncreaseShards(CharacterReward, static_cast<uint32_t>(amount), true);
                }
                return;
            }
            break;
        case RewardTypes::Material:
            if (GearMaterial) {
                GearInventory::GainItem(*GearMaterial, amount, true);
                return;
            }
            break;
        case RewardTypes::Unlock:
            return;
        case RewardTypes::None:
            break;
    }
    engine::Log::Error("There is no {0} subcategory set! Please update the {1} RewardData.", KindName(RewardType), Id);
}

std::shared_ptr<RewardData> RewardData::ConvertFromProtoReward(const protos::ProtoReward& reward) {
    auto data = std::make_shared<RewardData>();
    data->RewardTypeServer = reward.reward_type();
    data->RewardSubTypeServer = reward.reward_sub_type();
    data->Qty = engine::NarrowClamped<int32_t>(reward.quantity(), "Reward quantity");
    const bool known = reward.reward_type() >= 0 && reward.reward_type() <= static_cast<int32_t>(RewardTypes::Unlock);
    data->RewardType = known ? static_cast<RewardTypes>(reward.reward_type()) : RewardTypes::None;
    switch (data->RewardType) {
        case RewardTypes::Currency: data->CurrencyReward = static_cast<protos::ProtoCurrencyType>(reward.reward_sub_type()); break;
        case RewardTypes::Player: data->PlayerReward = static_cast<protos::ProtoPlayerReward>(reward.reward_sub_type()); break;
        case RewardTypes::Character: data->CharacterReward = static_cast<protos::ProtoCharacterId>(reward.reward_sub_type()); break;
        default: break;
    }
    return data;
}
