/*
 * Adds one reward view to the base task row: the task's first reward fills it, and the row's look
 * gives it its background.
 */
#include "game/ui/DailyWeeklyTaskView.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "game/meta/Task.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/TaskViewInfo.h"

void DailyWeeklyTaskView::RemapReferences(const engine::CloneMap& map) {
    TaskViewBase::RemapReferences(map);
    map.Remap(Reward);
}

void DailyWeeklyTaskView::Initialize(TaskModal* owner, std::shared_ptr<ActiveTask> task) {
    // Has to come before the base call, which moves `task` away. A task without rewards leaves the
    // view untouched.
    if (Reward && task && task->Task && !task->Task->Rewards.empty() && task->Task->Rewards.front())
        Reward->Initialize(task->Task->Rewards.front(), false, -1.0f);
    TaskViewBase::Initialize(owner, std::move(task));
}

void DailyWeeklyTaskView::SetColors(const TaskViewInfo& look) {
    TaskViewBase::SetColors(look);
    if (Reward && Reward->BackgroundImage) Reward->BackgroundImage->sprite = look.RewardBackgroundSprite;
}
