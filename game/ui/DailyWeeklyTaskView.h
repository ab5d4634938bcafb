#pragma once

#include "game/ui/TaskViewBase.h"

class RewardDataView;

// A daily or weekly task row: one reward view with the task's first reward.
class DailyWeeklyTaskView : public engine::Cloneable<DailyWeeklyTaskView, TaskViewBase> {
public:
    engine::ObjRef<RewardDataView> Reward;

    void Initialize(TaskModal* modal, std::shared_ptr<ActiveTask> task) override;
    void SetColors(const TaskViewInfo& look) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
