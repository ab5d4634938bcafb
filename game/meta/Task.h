#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/TaskViewBase.h"
#include "protobuf/tasks.pb.h"

class RewardData;
class GachaRewardData;

// One designer task of the catalogue: a daily, weekly or lifelong goal of one countable kind.
class Task {
public:
    int32_t TaskTypeInt = 0;      // the task's list, a protos::ProtoTaskType value
    int32_t SpecificTaskInt = 0;  // copy of SpecificTask; the progress hook matches on it
    std::string taskGUID;         // identity on the server, key of the active-task table
    bool GUIDLocked = false;      // catalogue editor: SpecificTask is read-only while set
    bool Claimed = false;         // designer flag; the run-time state lives in ActiveTask
    protos::ProtoSpecificTask SpecificTask = protos::PlayMission;
    std::string DescriptionLocKey;
    TaskViewBase::TaskGoToLocation GoToLocation = TaskViewBase::TaskGoToLocation::Collections;
    int32_t Goal = 0;
    std::vector<std::shared_ptr<RewardData>> Rewards;
    std::vector<std::shared_ptr<GachaRewardData>> GachaRewards;
};

using TaskPtr = std::shared_ptr<Task>;

// The run-time state of one catalogue task.
class ActiveTask {
public:
    explicit ActiveTask(TaskPtr task) : Task(std::move(task)) {}

    TaskPtr Task;
    int64_t Qty = 0;
    bool Claimed = false;
};

// Orders tasks by rising goal; an empty entry sorts after any task.
class TaskGoalComparer {
public:
    static int Compare(const ::Task* x, const ::Task* y) {
        if (!x) return y ? 1 : 0;
        if (!y) return -1;
        return x->Goal < y->Goal ? -1 : (x->Goal > y->Goal ? 1 : 0);
    }
    bool operator()(const TaskPtr& x, const TaskPtr& y) const { return Compare(x.get(), y.get()) < 0; }
};
