#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/mission/RewardDataConfig.h"

class GameMatList;

// The JSON form of the reward records, as the designer data in content/ holds them: field names
// as keys, enumerations as numbers, references to other records by id. Pictures are not part of it.
void to_json(nlohmann::ordered_json& j, const RewardData& reward);
void from_json(const nlohmann::json& j, RewardData& reward);
void to_json(nlohmann::ordered_json& j, const GachaReward& entry);
void from_json(const nlohmann::json& j, GachaReward& entry);
void to_json(nlohmann::ordered_json& j, const GachaRewardData& vault);
void from_json(const nlohmann::json& j, GachaRewardData& vault);

// The two reward catalogues read together, so vault entries and other records can name rewards
// and vaults by id.
struct RewardCatalogues {
    std::shared_ptr<::RewardDataConfig> Rewards = std::make_shared<::RewardDataConfig>();
    std::shared_ptr<::GachaRewardDataConfig> Gachas = std::make_shared<::GachaRewardDataConfig>();

    // Reads {"Data": [...]} of each catalogue, links the vault entries and the material rewards
    // (from `materials`), and builds the vault dictionary. Malformed text is logged and gives none;
    // an id that names nothing is logged and left unset.
    static std::optional<RewardCatalogues> Parse(std::string_view rewardsText, std::string_view gachasText,
                                                 const GameMatList* materials);

    // The catalogue's reward or vault with that id, or null after a warning naming `user`.
    std::shared_ptr<RewardData> FindReward(const std::string& id, std::string_view user) const;
    std::shared_ptr<GachaRewardData> FindGacha(const std::string& id, std::string_view user) const;
    // Each id looked up in order; ids that name nothing are left out.
    std::vector<std::shared_ptr<RewardData>> FindRewards(const std::vector<std::string>& ids, std::string_view user) const;
    std::vector<std::shared_ptr<GachaRewardData>> FindGachas(const std::vector<std::string>& ids,
                                                            std::string_view user) const;

    // Both catalogues in their JSON form.
    nlohmann::ordered_json RewardsJson() const;
    nlohmann::ordered_json GachasJson() const;
};
