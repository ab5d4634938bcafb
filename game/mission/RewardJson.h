#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/mission/RewardDataConfig.h"

class ContentObject;
class GameMatList;

// The JSON form of the reward records, as the designer data in content/ holds them: field names
// as keys, enumerations as numbers, references to other records by id. Pictures are not part of it.
void to_json(nlohmann::ordered_json& j, const RewardData& reward);
void to_json(nlohmann::ordered_json& j, const GachaReward& entry);
void to_json(nlohmann::ordered_json& j, const GachaRewardData& vault);
// The strict readers of the same records (see ContentReader.h).
void ReadContent(ContentObject& j, RewardData& reward);
void ReadContent(ContentObject& j, GachaReward& entry);
void ReadContent(ContentObject& j, GachaRewardData& vault);

// The two reward catalogues read together, so vault entries and other records can name rewards
// and vaults by id.
struct RewardCatalogues {
    std::shared_ptr<::RewardDataConfig> Rewards = std::make_shared<::RewardDataConfig>();
    std::shared_ptr<::GachaRewardDataConfig> Gachas = std::make_shared<::GachaRewardDataConfig>();

    // Reads {"Data": [...]} of each catalogue and links the vault entries and, given `materials`,
    // the material rewards. Anything the strict reader refuses (an id that names nothing, a
    // duplicate id, a vault that holds itself) throws a ContentError naming its file. The vault
    // dictionary is left for `GachaRewardDataConfig::Initialize`.
    static RewardCatalogues Read(const nlohmann::json& rewardsDoc, std::string_view rewardsFile,
                                 const nlohmann::json& gachasDoc, std::string_view gachasFile,
                                 const GameMatList* materials);
    // The same from text, with the vault dictionary built; a refusal is logged and gives none.
    static std::optional<RewardCatalogues> Parse(std::string_view rewardsText, std::string_view gachasText,
                                                 const GameMatList* materials);

    // The catalogue's reward or vault with that id, or null after a warning naming `user`.
    std::shared_ptr<RewardData> FindReward(const std::string& id, std::string_view user) const;
    std::shared_ptr<GachaRewardData> FindGacha(const std::string& id, std::string_view user) const;
    // Each id looked up in order; ids that name nothing are left out.
    std::vector<std::shared_ptr<RewardData>> FindRewards(const std::vector<std::string>& ids, std::string_view user) const;
    std::vector<std::shared_ptr<GachaRewardData>> FindGachas(const std::vector<std::string>& ids,
                                                            std::string_view user) const;

    // The record of a catalogue with that id, or null.
    template <class Record>
    static std::shared_ptr<Record> Lookup(const std::vector<std::shared_ptr<Record>>& data, const std::string& id) {
        for (const auto& record : data) {
            if (record && record->Id == id) return record;
        }
        return nullptr;
    }

    // Both catalogues in their JSON form.
    nlohmann::ordered_json RewardsJson() const;
    nlohmann::ordered_json GachasJson() const;

    // A list of ids at `key` of `j`, each looked up; an id that names nothing is a ContentError.
    void ReadRewardIds(ContentObject& j, const char* key, std::vector<std::shared_ptr<RewardData>>& out) const;
    void ReadGachaIds(ContentObject& j, const char* key, std::vector<std::shared_ptr<GachaRewardData>>& out) const;
    // A bundle as {"RewardIds": [...], "GachaRewardIds": [...]}.
    void ReadBundle(ContentObject& j, RewardDataList& bundle) const;

private:
    void ReadRewards(const nlohmann::json& doc, const GameMatList* materials);
    void ReadGachas(const nlohmann::json& doc);
};
