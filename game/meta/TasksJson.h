#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

class Tasks;
struct RewardCatalogues;

// The JSON form of the task catalogue in content/: the four task lists and the two chest tracks,
// field names as keys, enumerations as numbers, rewards and vaults by id ("RewardIds",
// "GachaRewardIds"). Pictures are not part of it.
namespace TasksJson {

nlohmann::ordered_json Write(const Tasks& tasks);
// The catalogue with its rewards looked up in `catalogues`; what the strict reader refuses throws a
// ContentError (see ContentReader.h).
std::shared_ptr<Tasks> Read(const nlohmann::json& doc, const RewardCatalogues& catalogues);
// The same from text; a refusal is logged and gives null.
std::shared_ptr<Tasks> Parse(std::string_view text, const RewardCatalogues& catalogues);

}  // namespace TasksJson
