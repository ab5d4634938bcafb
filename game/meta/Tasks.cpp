/*
 * Tracks progress on the catalogue's tasks and decides when their menu badges should be lit.
 * SetupTasks joins the four designer lists with the server's records in AllClientTasks, keyed by
 * GUID, and must run before progress can be recorded. UpdateTask raises the counts there at once
 * and sends each change, which the failure callback takes back. The badge checks only read: they
 * compare counts with goals, and currency balances with chest thresholds.
 */
#include "game/meta/Tasks.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/ui/MenuManager.h"
#include "protobuf/wallet.pb.h"

std::optional<std::unordered_map<std::string, std::shared_ptr<ActiveTask>>> Tasks::AllClientTasks;

namespace {

constexpr int32_t kMainMenuAchievementType = protos::MainMenuAchievement;

// Returns null alike for a table not built yet, an unknown GUID and an empty entry, so callers
// need only one test.
const ActiveTask* FindActive(const std::string& guid) {
    if (!Tasks::AllClientTasks) return nullptr;
    auto it = Tasks::AllClientTasks->find(guid);
    return it == Tasks::AllClientTasks->end() ? nullptr : it->second.get();
}

// Reaching the goal exactly is enough: 5 of 5 is ready until the task is claimed.
bool ReadyToClaim(const ActiveTask& active, const Task& task) { return !active.Claimed && active.Qty >= task.Goal; }

// Counts stop at the ends of the 64-bit range instead of wrapping.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both values have the same sign, so the sign of b tells which end
    // was passed: the maximum plus 1 stays the maximum.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // The test is reversed from the addition, since taking away a negative value can only overflow
    // upward: the maximum minus -1 stays the maximum.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

void Tasks::SetupTasks() {
    // Starting from an empty table drops earlier counts, so a task without a server record stays
    // at 0 and unclaimed. Where two tasks share a GUID, the later one in the order of the lists
    // below takes the entry.
    AllClientTasks.emplace();
    for (const auto* list : {&Dailies, &Weeklies, &Achievements, &MainMenuAchievements})
        for (const TaskPtr& task : *list)
            if (task) AllClientTasks->insert_or_assign(task->taskGUID, std::make_shared<ActiveTask>(task));

    AchievementsDict.clear();
    for (const TaskPtr& task : Achievements)
        if (task) AchievementsDict[task->SpecificTask].push_back(task);
    // CheckAchievementRedBadging treats the first unclaimed task of a chain as the next goal, so
    // chains must rise by goal. The stable sort keeps catalogue order among equal goals.
    for (auto& [kind, chain] : AchievementsDict) std::stable_sort(chain.begin(), chain.end(), TaskGoalComparer());

    MainMenuAchievementsList = MainMenuAchievements;
    std::stable_sort(MainMenuAchievementsList.begin(), MainMenuAchievementsList.end(), TaskGoalComparer());

    // Without server records the table is still complete, with all counts at 0.
    if (!SessionData::AllTasksData) return;
    for (const protos::ProtoTask& record : SessionData::AllTasksData->all_tasks()) {
        auto it = AllClientTasks->find(record.taskguid());
        // Records whose GUID is not in the catalogue are skipped.
        if (it == AllClientTasks->end() || !it->second) continue;
        it->second->Qty = record.count();
        it->second->Claimed = record.claimed() != 0;
    }
}

void Tasks::UpdateTask(protos::ProtoSpecificTask task, int64_t changeValue) {
    UpdateTaskList(Dailies, task, changeValue);
    UpdateTaskList(Weeklies, task, changeValue);
    UpdateTaskList(Achievements, task, changeValue);
    UpdateTaskList(MainMenuAchievements, task, changeValue);
    // Refreshes once, after all four lists have taken the change, and not while the current state
    // is Game.
    if (App::CurState() != App::GameState::Game) MenuManager::RefreshRedBadges(false);
}

// One event can raise several tasks of a list: each entry of the matching kind gains changeValue
// and sends its own request.
void Tasks::UpdateTaskList(const std::vector<TaskPtr>& list, protos::ProtoSpecificTask task, int64_t changeValue) {
    for (const TaskPtr& entry : list) {
        if (!entry || entry->SpecificTaskInt != static_cast<int32_t>(task)) continue;
        std::shared_ptr<ActiveTask> active;
        if (AllClientTasks) {
            auto it = AllClientTasks->find(entry->taskGUID);
            if (it != AllClientTasks->end()) active = it->second;
        }
        if (!active) {
            engine::Log::Error("Task {0} - {1} does not exist in dictionary.", entry->DescriptionLocKey, entry->Goal);
            return;
        }
        // Raised before the send, so the badge refresh in UpdateTask sees the new count without
        // waiting for the server.
        active->Qty = SaturatingAdd(active->Qty, changeValue);

        protos::ProtoTask request;
        request.set_taskguid(entry->taskGUID);
        request.set_type(static_cast<protos::ProtoTaskType>(entry->TaskTypeInt));
        request.set_task(entry->SpecificTask);
        request.set_goal(entry->Goal);
        // Sends the change and not the total: a task going from 4 to 6 sends 2.
        request.set_count(changeValue);
        // The rollback goes to the entry that was raised: after a reset the rebuilt table already
        // holds the server's counts.
        ServerWrapper::ServerCall<protos::ProtoTask>(
            "tasks", "updateTask", request, {}, [active, changeValue](const ServerWrapper::Error& error) {
                active->Qty = SaturatingSub(active->Qty, changeValue);
                engine::Log::Error("Server Rejected Update because: {0}", error ? error->Message() : std::string());
            });
    }
}

bool Tasks::ListReadyToClaim(const std::vector<TaskPtr>& list) {
    for (const TaskPtr& task : list) {
        if (!task) continue;
        const ActiveTask* active = FindActive(task->taskGUID);
        if (active && ReadyToClaim(*active, *task)) return true;
    }
    return false;
}

bool Tasks::CheckDailyRedBadging() const { return ListReadyToClaim(Dailies); }

bool Tasks::CheckWeeklyRedBadging() const { return ListReadyToClaim(Weeklies); }

bool Tasks::CheckAchievementRedBadging() const {
    for (const auto& [kind, chain] : AchievementsDict) {
        for (const TaskPtr& task : chain) {
            if (!task) continue;
            const ActiveTask* active = FindActive(task->taskGUID);
            if (!active) continue;
            // Claimed goals are stepped over. With goals 10, 50 and 100, the first claimed and
            // every count at 30, the loop stops at 50 as unmet and never looks at 100.
            if (active->Claimed) continue;
            // The first open achievement of a chain decides; later ones wait for it.
            if (active->Qty >= task->Goal) return true;
            break;
        }
    }
    return false;
}

bool Tasks::ChestsReadyToClaim(const ChaseRewards& track, const std::vector<bool>& claimed, int64_t balance) {
    if (claimed.empty()) return false;
    // Chests open at equal steps of a tenth of TotalCount. With 100 the thresholds are 10, 20, 30
    // and so on, so a balance of 25 with the first chest claimed makes the second one ready.
    const int64_t step = track.TotalCount / 10;
    int64_t threshold = step;
    for (size_t i = 0; i < track.Rewards.size(); ++i, threshold += step) {
        const RewardDataList& chest = track.Rewards[i];
        // An empty chest is passed over but keeps its place: if the second is empty, the third
        // still opens at three steps.
        if (chest.RewardData.empty() && chest.GachaRewards.empty()) continue;
        if (i >= claimed.size()) break;  // no flag to claim it with
        if (!claimed[i] && balance >= threshold) return true;
    }
    return false;
}

bool Tasks::CheckDailyTotalTokensRedBadging() const {
    return ChestsReadyToClaim(DailyChaseRewards, SessionData::DailyChaseTasksClaimed,
                              Wallet::Currency(protos::DAILY_CURRENCY));
}

bool Tasks::CheckWeeklyTotalTokensRedBadging() const {
    return ChestsReadyToClaim(WeeklyChaseRewards, SessionData::WeeklyChaseTasksClaimed,
                              Wallet::Currency(protos::WEEKLY_CURRENCY));
}

bool Tasks::CheckRedBadging() const {
    // The chest checks do not use AllClientTasks, so they can light the badge even before the
    // table is built.
    if (CheckDailyTotalTokensRedBadging() || CheckWeeklyTotalTokensRedBadging()) return true;
    if (!AllClientTasks) {
        engine::Log::Error("AllClientTasks Never Got Set up");
        return false;
    }
    for (const auto& [guid, active] : *AllClientTasks) {
        if (!active || !active->Task) {
            engine::Log::Error("entry.Value Got Set up with a null");
            continue;
        }
        // Main-menu achievements share the table but do not count towards this badge.
        if (active->Task->TaskTypeInt == kMainMenuAchievementType) continue;
        if (ReadyToClaim(*active, *active->Task)) return true;
    }
    return false;
}

void Tasks::OnEnable() {
    lastDailiesLength = Dailies.size();
    lastWeekliesLength = Weeklies.size();
    lastAchievementsLength = Achievements.size();
    lastMainMenuAchievementsLength = MainMenuAchievements.size();
    editorInitialized = true;
}

void Tasks::OnValidate() {
    // The first validation only records the lengths, so tasks already in the lists are not taken
    // for new slots and replaced.
    if (!editorInitialized) {
        OnEnable();
        return;
    }
    auto freshSlots = [](std::vector<TaskPtr>& list, size_t& lastLength) {
        // A list grown from 3 to 5 entries gets new tasks at indexes 3 and 4, replacing whatever
        // the added slots held, so they share no Task with older entries. A shortened list only
        // has its new length recorded.
        for (size_t i = lastLength; i < list.size(); ++i) list[i] = std::make_shared<Task>();
        lastLength = list.size();
    };
    freshSlots(Dailies, lastDailiesLength);
    freshSlots(Weeklies, lastWeekliesLength);
    freshSlots(Achievements, lastAchievementsLength);
    freshSlots(MainMenuAchievements, lastMainMenuAchievementsLength);
}
