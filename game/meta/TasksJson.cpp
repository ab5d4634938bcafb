/*
 * Turns the task catalogue into JSON and back. Write builds the document from the four task lists
 * and the two chest tracks, replacing rewards by their ids. Read takes the same six top-level keys
 * in turn into a fresh Tasks, resolving ids through the catalogues and carrying one set of GUIDs
 * through the four lists. Refusals travel up as ContentError, which Parse turns into a log line
 * and null. The keys are spelled separately in the writing and the reading functions, so a change
 * to one needs the same change in the other.
 */
#include "game/meta/TasksJson.h"

#include <set>
#include <string>

#include "engine/log/Log.h"
#include "game/mission/ContentReader.h"
#include "game/meta/Tasks.h"
#include "game/mission/RewardJson.h"

namespace {

// Null records are skipped, so the result can be shorter than the input; the order of the others
// is kept.
template <class Record>
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<Record>>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) {
        if (record) ids.push_back(record->Id);
    }
    return ids;
}


// The ordered JSON type keeps the keys in the sequence listed here, so the output has a stable
// layout.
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

TaskPtr ReadTask(ContentObject& j, const RewardCatalogues& catalogues) {
    auto task = std::make_shared<Task>();
    // The GUID is the one key read with Required, since ReadList tells tasks apart by it. The
    // three enumeration fields each bring their own validity check.
    j.EnumField("TaskTypeInt", task->TaskTypeInt, protos::ProtoTaskType_IsValid)
        .Field("SpecificTaskInt", task->SpecificTaskInt)
        .Required("taskGUID", task->taskGUID)
        .Field("GUIDLocked", task->GUIDLocked)
        .Field("Claimed", task->Claimed)
        .EnumField("SpecificTask", task->SpecificTask, protos::ProtoSpecificTask_IsValid)
        .Field("DescriptionLocKey", task->DescriptionLocKey)
        .EnumField("GoToLocation", task->GoToLocation,
                   ContentRead::Between(TaskViewBase::TaskGoToLocation::Collections,
                                        TaskViewBase::TaskGoToLocation::PatrolMission))
        .Field("Goal", task->Goal);
    catalogues.ReadRewardIds(j, "RewardIds", task->Rewards);
    catalogues.ReadGachaIds(j, "GachaRewardIds", task->GachaRewards);
    return task;
}

nlohmann::ordered_json WriteList(const std::vector<TaskPtr>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& task : list) {
        if (task) out.push_back(WriteTask(*task));
    }
    return out;
}

// Progress is matched to a task by its GUID, so no two tasks of the catalogue share one.
void ReadList(ContentObject& j, const char* key, const RewardCatalogues& catalogues, std::vector<TaskPtr>& list,
              std::set<std::string>& guids) {
    j.Objects(key, [&](ContentObject& item) {
        auto task = ReadTask(item, catalogues);
        // insert reports false when the GUID is already in the set. Read passes the same set for
        // each list, so a GUID "a" in Dailies also refuses an "a" in Weeklies.
        if (!guids.insert(task->taskGUID).second)
            throw ContentError(item.PathOf("taskGUID"), "a second task with the GUID \"" + task->taskGUID + "\"");
        list.push_back(std::move(task));
    });
}

// A chest's position decides when it opens, so a chest without rewards is still written, as two
// empty id lists, and later chests keep their index.
nlohmann::ordered_json WriteChase(const Tasks::ChaseRewards& track) {
    nlohmann::ordered_json chests = nlohmann::ordered_json::array();
    for (const auto& chest : track.Rewards) {
        chests.push_back({{"RewardIds", IdsOf(chest.RewardData)}, {"GachaRewardIds", IdsOf(chest.GachaRewards)}});
    }
    return nlohmann::ordered_json{{"TotalCount", track.TotalCount}, {"Rewards", std::move(chests)}};
}

void ReadChase(ContentObject& j, const char* key, const RewardCatalogues& catalogues, Tasks::ChaseRewards& track) {
    j.Object(key, [&](ContentObject& chase) {
        chase.Field("TotalCount", track.TotalCount).Objects("Rewards", [&](ContentObject& chest) {
            Tasks::RewardDataList bundle;
            catalogues.ReadBundle(chest, bundle);
            track.Rewards.push_back(std::move(bundle));
        });
        // With a TotalCount of 100 the steps are 10 apart, so the tenth chest opens at 100 and an
        // eleventh would need 110, more than the track's total.
        if (track.Rewards.size() > 10) throw ContentError(chase.PathOf("Rewards"), "more than ten chests");
    });
}

}  // namespace

namespace TasksJson {

// AchievementsDict and MainMenuAchievementsList are left out because SetupTasks builds them; Read
// does not fill them either.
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

std::shared_ptr<Tasks> Read(const nlohmann::json& doc, const RewardCatalogues& catalogues) {
    auto tasks = std::make_shared<Tasks>();
    ContentObject top(doc, "");
    std::set<std::string> guids;
    ReadList(top, "Dailies", catalogues, tasks->Dailies, guids);
    ReadList(top, "Weeklies", catalogues, tasks->Weeklies, guids);
    ReadList(top, "Achievements", catalogues, tasks->Achievements, guids);
    ReadList(top, "MainMenuAchievements", catalogues, tasks->MainMenuAchievements, guids);
    ReadChase(top, "DailyChaseRewards", catalogues, tasks->DailyChaseRewards);
    ReadChase(top, "WeeklyChaseRewards", catalogues, tasks->WeeklyChaseRewards);
    // Comes after all six keys have been read; a new top-level key has to be read above this call.
    top.Finish();
    return tasks;
}

// Both the text parsing and the catalogue reading run inside the try, but only a ContentError is
// caught; other exceptions reach the caller.
std::shared_ptr<Tasks> Parse(std::string_view text, const RewardCatalogues& catalogues) {
    try {
        return Read(ContentRead::Parse(text), catalogues);
    } catch (const ContentError& e) {
        engine::Log::Error("The task catalogue could not be read: {0}", e.what());
        return nullptr;
    }
}

}  // namespace TasksJson
