#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/meta/Task.h"
#include "game/mission/GachaRewardData.h"
#include "protobuf/tasks.pb.h"

// The task catalogue: the designer's daily, weekly and lifelong tasks and the two chase-chest
// tracks, plus the client's copy of the player's progress. Every countable game action reports
// through `UpdateTask`; the menus ask the Check* operations whether anything is ready to claim.
class Tasks {
public:
    // The rewards of one chest.
    using RewardDataList = ::RewardDataList;
    // One chest track: chest i opens at (i + 1) * (TotalCount / 10) of the track's currency.
    struct ChaseRewards {
        int32_t TotalCount = 0;
        std::vector<RewardDataList> Rewards;  // one entry per chest, at most ten
    };

    // Designer data, in designer order.
    std::vector<TaskPtr> Dailies;
    std::vector<TaskPtr> Weeklies;
    std::vector<TaskPtr> Achievements;
    std::vector<TaskPtr> MainMenuAchievements;
    ChaseRewards DailyChaseRewards;
    ChaseRewards WeeklyChaseRewards;
    engine::SpritePtr DailyChaseImage;
    engine::SpritePtr WeeklyChaseImage;

    // Built by SetupTasks: achievement chains by kind, each by rising goal; the main-menu track.
    std::map<protos::ProtoSpecificTask, std::vector<TaskPtr>> AchievementsDict;
    std::vector<TaskPtr> MainMenuAchievementsList;

    // Every catalogue task's progress by GUID; absent until the first set-up.
    static std::optional<std::unordered_map<std::string, std::shared_ptr<ActiveTask>>> AllClientTasks;

    void SetupTasks();
    void UpdateTask(protos::ProtoSpecificTask task, int64_t changeValue);

    bool CheckRedBadging() const;
    bool CheckDailyRedBadging() const;
    bool CheckWeeklyRedBadging() const;
    bool CheckAchievementRedBadging() const;
    bool CheckDailyTotalTokensRedBadging() const;
    bool CheckWeeklyTotalTokensRedBadging() const;

    // Catalogue editing: remembers the array lengths when the asset is enabled, and gives every
    // slot added since a fresh blank task (never a copy of its neighbour, which would share its GUID).
    void OnEnable();
    void OnValidate();

    static void ResetForTests() { AllClientTasks.reset(); }

private:
    void UpdateTaskList(const std::vector<TaskPtr>& list, protos::ProtoSpecificTask task, int64_t changeValue);
    static bool ListReadyToClaim(const std::vector<TaskPtr>& list);
    static bool ChestsReadyToClaim(const ChaseRewards& track, const std::vector<bool>& claimed, int64_t balance);

    bool editorInitialized = false;
    size_t lastDailiesLength = 0;
    size_t lastWeekliesLength = 0;
    size_t lastAchievementsLength = 0;
    size_t lastMainMenuAchievementsLength = 0;
};
