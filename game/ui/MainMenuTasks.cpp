/*
 * Runs the main menu's task track: it shows the first unclaimed task of the configured list with
 * its progress and reward, and lets the player claim it. Initialize picks the task and rebuilds
 * the sections; after a win it can hold the newest unit back in fillOnAnimation, which
 * OnCheckmarkLanded starts and PostAnimation finishes. ClaimReward grants the rewards and sends
 * the claim, whose callback raises OnMainMenuTaskClaimed; the subscription made in Start then runs
 * Initialize for the next task. Progress is read from the shared Tasks::AllClientTasks.
 */
#include "game/ui/MainMenuTasks.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/Task.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/RewardData.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/RewardClaimAnim.h"
#include "game/ui/DKButton.h"
#include "game/ui/MainMenuTaskProgressSection.h"
#include "game/ui/MenuManager.h"
#include "game/ui/TaskClaim.h"

namespace {

std::shared_ptr<ActiveTask> FindActive(const Task& task) {
    if (!Tasks::AllClientTasks) return nullptr;
    const auto found = Tasks::AllClientTasks->find(task.taskGUID);
    return found == Tasks::AllClientTasks->end() ? nullptr : found->second;
}

void SetShown(const engine::ObjRef<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// A task without an entry in AllClientTasks counts as unclaimed, so one with no progress yet can
// be shown. Null means that the tables are not there or that no unclaimed task is left, and
// Initialize then hides the object.
std::shared_ptr<Task> MainMenuTasks::ShownTask() {
    if (!App::TaskConfig || !Tasks::AllClientTasks) return nullptr;
    for (const auto& task : App::TaskConfig->MainMenuAchievementsList) {
        if (!task) continue;
        const auto active = FindActive(*task);
        if (!active || !active->Claimed) return task;
    }
    return nullptr;
}

bool MainMenuTasks::CheckRedBadging() const {
    const auto task = ShownTask();
    if (!task) return false;
    const auto active = FindActive(*task);
    return active && active->Qty >= task->Goal;
}

void MainMenuTasks::RemapReferences(const engine::CloneMap& map) {
    map.Remap(ProgressSectionContainer);
    map.Remap(InProgressContainer);
    map.Remap(ClaimableContainer);
    map.Remap(ProgressText);
    map.Remap(RewardImage);
    map.Remap(Button);
    map.Remap(Checkmark);
    map.Remap(ProgressContainerTrans);
    map.Remap(ProgressSectionTemplate);
}

void MainMenuTasks::Start() {
    if (!App::Instance) return;
    if (AutoInitialize) App::OnInitialized(this, [self = engine::ObjRef<MainMenuTasks>(this)] {
        if (self) self->Initialize();
    });
    taskClaimed.Unsubscribe();
    if (MenuManager::Instance) {
        // This handler captures a bare this, so OnDestroy has to unsubscribe it; the unsubscribe
        // above keeps a repeated Start from leaving two handlers.
        taskClaimed = MenuManager::Instance->OnMainMenuTaskClaimed.Subscribe([this] { Initialize(); });
    }
}

void MainMenuTasks::OnDestroy() {
    taskClaimed.Unsubscribe();
    if (Checkmark) Checkmark->Stop(false);
}

void MainMenuTasks::OnDisable() {
    if (Checkmark) Checkmark->Stop(false);
}

void MainMenuTasks::Initialize(bool bReturningFromMission) {
    // A fill left from an earlier call belongs to sections that BuildSections is about to destroy.
    fillOnAnimation = nullptr;
    const auto task = ShownTask();
    if (!task) {
        gameObject()->SetActive(false);
        return;
    }
    currentTaskRef = task;
    const auto& list = App::TaskConfig->MainMenuAchievementsList;
    const auto at = std::find(list.begin(), list.end(), task);
    previousTaskGoal = 0;
    // Goals are treated as running totals, and each task shows only its own stretch. With goals 3,
    // null and 8, the last task skips the null, takes 3 as its start and has 5 sections; a count
    // of 5 then shows as 2/5.
    for (auto it = at; it != list.begin();) {
        --it;
        if (*it) {
            previousTaskGoal = (*it)->Goal;
            break;
        }
    }
    currentTaskGoalVisualCount = std::max(0, task->Goal - previousTaskGoal);

    const auto active = FindActive(*task);
    const int64_t qty = active ? active->Qty : 0;
    // A count still below the previous goal (the entries' counters are kept apart) shows as none.
    const int64_t progress = std::max<int64_t>(0, qty - previousTaskGoal);
    const bool complete = active && qty >= task->Goal;

    BuildSections(progress, complete, bReturningFromMission && WonLastMission);
    ShowReward();

    // BuildSections has set this when a unit waits for the checkmark. The track then shows one
    // less and cannot be claimed until PostAnimation puts the real count up.
    if (fillOnAnimation) {
        ShowProgress(progress - 1, false);
        if (Button) Button->Interactable = false;
        return;
    }
    ShowProgress(progress, complete);
    MenuManager::RefreshRedBadges(false);
}

void MainMenuTasks::BuildSections(int64_t progress, bool complete, bool waitForCheckmark) {
    for (auto& section : progressSections)
        if (section) engine::Destroy(section->gameObject());
    progressSections.clear();
    if (!ProgressSectionTemplate) return;
    progressSections.reserve(static_cast<size_t>(currentTaskGoalVisualCount));
    for (int32_t i = 0; i < currentTaskGoalVisualCount; ++i) {
        auto* section = engine::Instantiate(*ProgressSectionTemplate, ProgressSectionContainer.Get());
        if (!section) continue;
        section->gameObject()->SetActive(true);
        progressSections.emplace_back(section);
        bool filled = false;
        bool completedLook = false;
        if (waitForCheckmark) {
            // With progress 3, sections 0 and 1 start full and section 2 starts empty with its
            // fill pending. The gold look is held back as well, even for a complete task, until
            // PostAnimation.
            if (progress == i + 1) {
                engine::ObjRef<MainMenuTaskProgressSection> pending(section);
                fillOnAnimation = [pending](MainMenuTasks* track) {
                    if (pending) pending->FillOnAnimation(track);
                };
            }
            filled = i < progress - 1;
        } else {
            filled = i < progress;
            completedLook = complete;
        }
        section->Initialize(filled, completedLook);
    }
}

// Only the first reward is pictured, by its character's main image; when a lookup fails the image
// keeps the sprite it had.
void MainMenuTasks::ShowReward() {
    if (!RewardImage || !currentTaskRef || currentTaskRef->Rewards.empty() || !currentTaskRef->Rewards.front()) return;
    if (!PlayerManager::Instance) return;
    const auto character =
        PlayerManager::Instance->GetCharBaseDataFromCharacterID(currentTaskRef->Rewards.front()->CharacterReward);
    if (character) RewardImage->sprite = character->MainImage;
}

void MainMenuTasks::ShowProgress(int64_t shown, bool claimable) {
    if (ProgressText) ProgressText->SetText(engine::Format("{0}/{1}", shown, currentTaskGoalVisualCount));
    if (Button) Button->Interactable = claimable;
    SetShown(ClaimableContainer, claimable);
    SetShown(InProgressContainer, !claimable);
}

void MainMenuTasks::TriggerAnimation(const engine::RectTransform& missionRect) {
    if (!Checkmark) return;
    Checkmark->Init(missionRect.transform()->position(), [self = engine::ObjRef<MainMenuTasks>(this)] {
        if (self) self->OnCheckmarkLanded();
    });
}

void MainMenuTasks::StopAnimation() {
    if (Checkmark) Checkmark->Stop(true);
}

void MainMenuTasks::OnCheckmarkLanded() {
    progressScaleVec.x = ProgressScaleSize;
    progressScaleVec.y = ProgressScaleSize;
    // Emptied before it runs, so a second landing finds nothing to start and the unit fills once.
    if (auto fill = std::exchange(fillOnAnimation, nullptr)) fill(this);
}

// The count is read afresh, so the text shows what the counters hold when the fill ends, the
// held-back unit included. Sections turn gold here only for a complete task.
void MainMenuTasks::PostAnimation() {
    if (!currentTaskRef) return;
    const auto active = FindActive(*currentTaskRef);
    const int64_t qty = active ? active->Qty : 0;
    const bool complete = active && qty >= currentTaskRef->Goal;
    ShowProgress(std::max<int64_t>(0, qty - previousTaskGoal), complete);
    if (!complete) return;
    for (auto& section : progressSections)
        if (section) section->ShowCompleted();
}

void MainMenuTasks::Update() {
    dt = engine::Time::deltaTime;
    if (progressScaleVec.x <= 1.0f) return;
    // Clamped so that the last shrinking frame writes exactly 1 before the early return takes
    // over. From 1.2 at a speed of 0.5, a 0.1 s frame gives 1.15.
    progressScaleVec.x = std::max(1.0f, progressScaleVec.x - ProgressScaleSpeed * dt);
    progressScaleVec.y = progressScaleVec.x;
    if (!ProgressContainerTrans) return;
    ProgressContainerTrans->localScale.x = progressScaleVec.x;
    ProgressContainerTrans->localScale.y = progressScaleVec.y;
}

void MainMenuTasks::ClaimReward() {
    if (!currentTaskRef) return;
    const auto active = FindActive(*currentTaskRef);
    if (!active) {
        engine::Log::Error("Task does NOT exist in AllClientTasks dictionary.");
        return;
    }
    // A second tap while the claim is on its way, or a tap on a task still running, would grant
    // rewards the player has not earned.
    if (active->Claimed) {
        engine::Log::Error("Trying to claim a claimed task");
        return;
    }
    if (active->Qty < currentTaskRef->Goal) {
        engine::Log::Error("Trying to claim an incomplete task");
        return;
    }
    const Task& task = *currentTaskRef;
    if (ModalManager::Instance) {
        const TaskClaim::GachaRewards gacha = task.GachaRewards;
        ModalManager::Instance->SpawnRewardModal(task.Rewards, &gacha, "Reward", true, nullptr);
    }
    TaskClaim::GrantLocally(task.Rewards, task.GachaRewards, "MainMenu Tasks", "MainMenu Tasks Gacha");
    // Set before the claim is sent: a tap during the wait hits the check above, and ShownTask
    // already passes over this task.
    active->Claimed = true;
    if (Button) Button->Interactable = false;
    TaskClaim::SendClaimedEvent(task);
    // The event raised here moves the track to the next task. The callback captures nothing and
    // looks the menu manager up again, since it may have gone by then.
    TaskClaim::SendClaimTask(task, [] {
        if (MenuManager::Instance) MenuManager::Instance->OnMainMenuTaskClaimed.Raise();
    });
}
