#pragma once

#include <vector>

#include "game/ui/TaskViewBase.h"

class RewardDataView;

// An achievement row: its reward views show the task's rewards, then its random rewards; views
// left over are hidden.
class AchievementTaskView : public engine::Cloneable<AchievementTaskView, TaskViewBase> {
public:
    std::vector<engine::ObjRef<RewardDataView>> Rewards;

    void Initialize(TaskModal* modal, std::shared_ptr<ActiveTask> task) override;
    void SetColors(const TaskViewInfo& look) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
