#include "game/meta/TasksJson.h"

#include "engine/log/Log.h"
#include "game/mission/ContentJson.h"
#include "game/meta/Tasks.h"
#include "game/mission/RewardJson.h"

namespace {

using ContentJson::Read;
using ContentJson::ReadEnum;

template <class Record>
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<Record>>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) {
        if (record) ids.push_back(record->Id);
    }
    return ids;
}


std::vector<std::string> ReadIds(const nlohmann::json& j, const char* key) {
    std::vector<std::string> ids;
    Read(j, key, ids);
    return ids;
}

nlohmann::ordered_json WriteTask(const Task& task) {
    return nlohmann::ordered_json{
        {"TaskTypeInt", task.TaskTypeInt},
        {"SpecificTaskInt", task.SpecificTaskInt},
        {"taskGUID", task.taskGUID},
        {"GUIDLocked", task.GUIDLocked},
        {"Claimed", task.Claimed},
        {"SpecificTask", static_cast<int32_t>(task.SpecificTask)},
        {"DescriptionLocKey", task.DescriptionLocKey},
        {"GoToLocation", static_cast<int32_t>(task.GoToLocation)},
        {"Goal", task.Goal},
        {"RewardIds", IdsOf(task.Rewards)},
        {"GachaRewardIds", IdsOf(task.GachaRewards)},
    };
}

TaskPtr ReadTask(const nlohmann::json& j, const RewardCatalogues& catalogues) {
    auto task = std::make_shared<Task>();
    Read(j, "TaskTypeInt", task->TaskTypeInt);
    Read(j, "SpecificTaskInt", task->SpecificTaskInt);
    Read(j, "taskGUID", task->taskGUID);
    Read(j, "GUIDLocked", task->GUIDLocked);
    Read(j, "Claimed", task->Claimed);
    ReadEnum(j, "SpecificTask", task->SpecificTask);
    Read(j, "DescriptionLocKey", task->DescriptionLocKey);
    ReadEnum(j, "GoToLocation", task->GoToLocation);
    Read(j, "Goal", task->Goal);
    const std::string user = "Task " + task->taskGUID;
    task->Rewards = catalogues.FindRewards(ReadIds(j, "RewardIds"), user);
    task->GachaRewards = catalogues.FindGachas(ReadIds(j, "GachaRewardIds"), user);
    return task;
}

nlohmann::ordered_json WriteList(const std::vector<TaskPtr>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& task : list) {
        if (task) out.push_back(WriteTask(*task));
    }
    return out;
}

void ReadList(const nlohmann::json& j, const char* key, const RewardCatalogues& catalogues,
              std::vector<TaskPtr>& list) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    for (const auto& item : *it) list.push_back(ReadTask(item, catalogues));
}

nlohmann::ordered_json WriteChase(const Tasks::ChaseRewards& track) {
    nlohmann::ordered_json chests = nlohmann::ordered_json::array();
    for (const auto& chest : track.Rewards) {
        chests.push_back({{"RewardIds", IdsOf(chest.RewardData)}, {"GachaRewardIds", IdsOf(chest.GachaRewards)}});
    }
    return nlohmann::ordered_json{{"TotalCount", track.TotalCount}, {"Rewards", std::move(chests)}};
}

void ReadChase(const nlohmann::json& j, const char* key, const RewardCatalogues& catalogues,
               Tasks::ChaseRewards& track) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    Read(*it, "TotalCount", track.TotalCount);
    const auto chests = it->find("Rewards");
    if (chests == it->end() || chests->is_null()) return;
    for (const auto& chest : *chests) {
        Tasks::RewardDataList bundle;
        bundle.RewardData = catalogues.FindRewards(ReadIds(chest, "RewardIds"), key);
        bundle.GachaRewards = catalogues.FindGachas(ReadIds(chest, "GachaRewardIds"), key);
        track.Rewards.push_back(std::move(bundle));
    }
}

}  // namespace

namespace TasksJson {

nlohmann::ordered_json Write(const Tasks& tasks) {
    return nlohmann::ordered_json{
        {"Dailies", WriteList(tasks.Dailies)},
        {"Weeklies", WriteList(tasks.Weeklies)},
        {"Achievements", WriteList(tasks.Achievements)},
        {"MainMenuAchievements", WriteList(tasks.MainMenuAchievements)},
        {"DailyChaseRewards", WriteChase(tasks.DailyChaseRewards)},
        {"WeeklyChaseRewards", WriteChase(tasks.WeeklyChaseRewards)},
    };
}

std::shared_ptr<Tasks> Parse(std::string_view text, const RewardCatalogues& catalogues) {
    auto tasks = std::make_shared<Tasks>();
    try {
        const auto doc = nlohmann::json::parse(text);
        ReadList(doc, "Dailies", catalogues, tasks->Dailies);
        ReadList(doc, "Weeklies", catalogues, tasks->Weeklies);
        ReadList(doc, "Achievements", catalogues, tasks->Achievements);
        ReadList(doc, "MainMenuAchievements", catalogues, tasks->MainMenuAchievements);
        ReadChase(doc, "DailyChaseRewards", catalogues, tasks->DailyChaseRewards);
        ReadChase(doc, "WeeklyChaseRewards", catalogues, tasks->WeeklyChaseRewards);
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("The task catalogue could not be read: {0}", e.what());
        return nullptr;
    }
    return tasks;
}

}  // namespace TasksJson
