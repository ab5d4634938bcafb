/*
 * Fills one achievement row by laying two reward lists end to end over a fixed set of views, then
 * hands the task and the row's look on to the base class.
 */
#include "game/ui/AchievementTaskView.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "game/meta/Task.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/TaskViewInfo.h"

void AchievementTaskView::RemapReferences(const engine::CloneMap& map) {
    TaskViewBase::RemapReferences(map);
    for (auto& view : Rewards) map.Remap(view);
}

void AchievementTaskView::Initialize(TaskModal* owner, std::shared_ptr<ActiveTask> task) {
    size_t next = 0;
    if (task && task->Task) {
        for (const auto& reward : task->Task->Rewards) {
            if (next >= Rewards.size()) break;
            // An empty entry is passed over before the index advances, so it leaves no gap in the
            // row.
            if (!reward) continue;
            if (auto* view = Rewards[next++].Get()) {
                view->gameObject()->SetActive(true);
                view->Initialize(reward, false, -1.0f);
            }
        }
        for (const auto& gacha : task->Task->GachaRewards) {
            if (next >= Rewards.size()) break;
            if (!gacha) continue;
            if (auto* view = Rewards[next++].Get()) {
                view->gameObject()->SetActive(true);
                view->Initialize(gacha, false, -1.0f, false);
            }
        }
    }
    // With four views, two rewards and one random reward the index stands at 3, so only the last
    // view is hidden; without a task it is still 0 and all are.
    for (; next < Rewards.size(); ++next)
        if (Rewards[next]) Rewards[next]->gameObject()->SetActive(false);
    // Comes last because the move gives the task away, and the loops above still read it.
    TaskViewBase::Initialize(owner, std::move(task));
}

void AchievementTaskView::SetColors(const TaskViewInfo& look) {
    TaskViewBase::SetColors(look);
    for (const auto& view : Rewards)
        if (view && view->BackgroundImage) view->BackgroundImage->sprite = look.RewardBackgroundSprite;
}
