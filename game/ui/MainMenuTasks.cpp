#include "game/ui/MainMenuTasks.h"

#include "game/meta/Task.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"

std::shared_ptr<Task> MainMenuTasks::ShownTask() {
    if (!App::TaskConfig || !Tasks::AllClientTasks) return nullptr;
    for (const auto& task : App::TaskConfig->MainMenuAchievementsList) {
        if (!task) continue;
        const auto found = Tasks::AllClientTasks->find(task->taskGUID);
        if (found == Tasks::AllClientTasks->end() || !found->second || !found->second->Claimed) return task;
    }
    return nullptr;
}

bool MainMenuTasks::CheckRedBadging() const {
    const auto task = ShownTask();
    if (!task) return false;
    const auto found = Tasks::AllClientTasks->find(task->taskGUID);
    return found != Tasks::AllClientTasks->end() && found->second && found->second->Qty >= task->Goal;
}
