#include "game/mission/RewardJson.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/mission/ContentJson.h"
#include "game/mission/GameMaterial.h"

namespace {

using ContentJson::Read;
using ContentJson::ReadEnum;

// The export value of the sub-type: the currency, experience, character or material number;
// -1 for the kinds without one.
int32_t SubTypeServer(const RewardData& reward) {
    switch (reward.RewardType) {
        case RewardData::RewardTypes::Currency: return reward.CurrencyReward;
        case RewardData::RewardTypes::Player: return reward.PlayerReward;
        case RewardData::RewardTypes::Character: return reward.CharacterReward;
        case RewardData::RewardTypes::Material:
            return reward.GearMaterial ? static_cast<int32_t>(reward.GearMaterial->Type) : 0;
        default: return -1;
    }
}

// The kind of a stored number; numbers outside the table are no reward.
RewardData::RewardTypes KindOf(int32_t number) {
    const bool known = number >= 0 && number <= static_cast<int32_t>(RewardData::RewardTypes::None);
    return known ? static_cast<RewardData::RewardTypes>(number) : RewardData::RewardTypes::None;
}

template <class Record>
std::vector<std::shared_ptr<Record>> ParseData(std::string_view text) {
    const auto doc = nlohmann::json::parse(text);
    std::vector<std::shared_ptr<Record>> records;
    for (const auto& item : doc.at("Data")) {
        auto record = std::make_shared<Record>();
        item.get_to(*record);
        records.push_back(std::move(record));
    }
    return records;
}

template <class Record>
nlohmann::ordered_json DataJson(const std::vector<std::shared_ptr<Record>>& records) {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (const auto& record : records) {
        if (record) data.push_back(*record);
    }
    return nlohmann::ordered_json{{"Data", std::move(data)}};
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const RewardData& reward) {
    j = nlohmann::ordered_json{
        {"Id", reward.Id},
        {"RewardType", static_cast<int32_t>(reward.RewardType)},
        {"CurrencyReward", static_cast<int32_t>(reward.CurrencyReward)},
        {"PlayerReward", static_cast<int32_t>(reward.PlayerReward)},
        {"CharacterReward", static_cast<int32_t>(reward.CharacterReward)},
        {"FeatureToUnlock", reward.FeatureToUnlock},
        {"RewardTypeServer", static_cast<int32_t>(reward.RewardType)},
        {"RewardSubTypeServer", SubTypeServer(reward)},
        {"Qty", reward.Qty},
        {"StarLevel", reward.StarLevel},
    };
}

void from_json(const nlohmann::json& j, RewardData& reward) {
    Read(j, "Id", reward.Id);
    int32_t kind = static_cast<int32_t>(reward.RewardType);
    Read(j, "RewardType", kind);
    reward.RewardType = KindOf(kind);
    ReadEnum(j, "CurrencyReward", reward.CurrencyReward);
    ReadEnum(j, "PlayerReward", reward.PlayerReward);
    ReadEnum(j, "CharacterReward", reward.CharacterReward);
    Read(j, "FeatureToUnlock", reward.FeatureToUnlock);
    Read(j, "RewardTypeServer", reward.RewardTypeServer);
    Read(j, "RewardSubTypeServer", reward.RewardSubTypeServer);
    Read(j, "Qty", reward.Qty);
    Read(j, "StarLevel", reward.StarLevel);
}

void to_json(nlohmann::ordered_json& j, const GachaReward& entry) {
    const bool reward = entry.RewardType == protos::Reward;
    j = nlohmann::ordered_json{
        {"RewardType", static_cast<int32_t>(entry.RewardType)},
        {"RewardId", reward && entry.Reward ? entry.Reward->Id : entry.RewardId},
        {"GachaRewardId", !reward && entry.Gacha ? entry.Gacha->Id : entry.GachaRewardId},
        {"PickStrategy", static_cast<int32_t>(entry.PickStrategy)},
        {"WeightedIndex", entry.WeightedIndex},
        {"Rarity", static_cast<int32_t>(entry.Rarity)},
    };
}

void from_json(const nlohmann::json& j, GachaReward& entry) {
    ReadEnum(j, "RewardType", entry.RewardType);
    Read(j, "RewardId", entry.RewardId);
    Read(j, "GachaRewardId", entry.GachaRewardId);
    ReadEnum(j, "PickStrategy", entry.PickStrategy);
    Read(j, "WeightedIndex", entry.WeightedIndex);
    ReadEnum(j, "Rarity", entry.Rarity);
}

void to_json(nlohmann::ordered_json& j, const GachaRewardData& vault) {
    j = nlohmann::ordered_json{
        {"Id", vault.Id},
        {"AllRewards", vault.AllRewards},
        {"Qty", vault.Qty},
        {"FirstTimeOnly", vault.FirstTimeOnly},
    };
}

void from_json(const nlohmann::json& j, GachaRewardData& vault) {
    Read(j, "Id", vault.Id);
    Read(j, "AllRewards", vault.AllRewards);
    Read(j, "Qty", vault.Qty);
    Read(j, "FirstTimeOnly", vault.FirstTimeOnly);
}

std::optional<RewardCatalogues> RewardCatalogues::Parse(std::string_view rewardsText, std::string_view gachasText,
                                                        const GameMatList* materials) {
    RewardCatalogues catalogues;
    try {
        catalogues.Rewards->Data = ParseData<RewardData>(rewardsText);
        catalogues.Gachas->Data = ParseData<GachaRewardData>(gachasText);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("The reward catalogues could not be read: {0}", e.what());
        return std::nullopt;
    }
    catalogues.Rewards->DataCount = static_cast<int32_t>(catalogues.Rewards->Data.size());
    catalogues.Gachas->DataCount = static_cast<int32_t>(catalogues.Gachas->Data.size());
    catalogues.Gachas->Initialize();

    for (const auto& reward : catalogues.Rewards->Data) {
        if (reward->RewardType != RewardData::RewardTypes::Material) continue;
        const auto type = static_cast<GameMaterial::MatType>(reward->RewardSubTypeServer);
        reward->GearMaterial = materials ? materials->FindMatFromType(type) : nullptr;
        if (!reward->GearMaterial) {
            engine::Log::Warning("Reward {0} names material {1}, which is not in the material list.", reward->Id,
                                 reward->RewardSubTypeServer);
        }
    }
    for (const auto& vault : catalogues.Gachas->Data) {
        for (auto& entry : vault->AllRewards) {
            if (entry.RewardType == protos::Reward) entry.Reward = catalogues.FindReward(entry.RewardId, vault->Id);
            else entry.Gacha = catalogues.FindGacha(entry.GachaRewardId, vault->Id);
        }
    }
    return catalogues;
}

std::shared_ptr<RewardData> RewardCatalogues::FindReward(const std::string& id, std::string_view user) const {
    const auto& data = Rewards->Data;
    const auto it = std::find_if(data.begin(), data.end(), [&](const auto& reward) { return reward->Id == id; });
    if (it != data.end()) return *it;
    engine::Log::Warning("{0} names reward {1}, which is not in the reward catalogue.", user, id);
    return nullptr;
}

std::shared_ptr<GachaRewardData> RewardCatalogues::FindGacha(const std::string& id, std::string_view user) const {
    const auto it = Gachas->DataDict.find(id);
    if (it != Gachas->DataDict.end()) return it->second;
    engine::Log::Warning("{0} names vault {1}, which is not in the vault catalogue.", user, id);
    return nullptr;
}

std::vector<std::shared_ptr<RewardData>> RewardCatalogues::FindRewards(const std::vector<std::string>& ids,
                                                                      std::string_view user) const {
    std::vector<std::shared_ptr<RewardData>> found;
    for (const auto& id : ids) {
        if (auto reward = FindReward(id, user)) found.push_back(std::move(reward));
    }
    return found;
}

std::vector<std::shared_ptr<GachaRewardData>> RewardCatalogues::FindGachas(const std::vector<std::string>& ids,
                                                                          std::string_view user) const {
    std::vector<std::shared_ptr<GachaRewardData>> found;
    for (const auto& id : ids) {
        if (auto vault = FindGacha(id, user)) found.push_back(std::move(vault));
    }
    return found;
}

nlohmann::ordered_json RewardCatalogues::RewardsJson() const { return DataJson(Rewards->Data); }
nlohmann::ordered_json RewardCatalogues::GachasJson() const { return DataJson(Gachas->Data); }
