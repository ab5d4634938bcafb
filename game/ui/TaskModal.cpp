/*
 * Runs the task window with its three tabs: daily tasks, weekly tasks and achievement chains, the
 * first two with token chests. Initialize builds the rows, refreshes everything through UpdateUI
 * and opens a tab; Update then settles the list layout once and keeps the reset countdown going. A
 * claim grants its rewards locally, sends the server request without waiting for the answer, and
 * ends in UpdateUI, which sorts the rows and sets the badges again. The static functions act on
 * Instance, the modal initialized last and not yet closed.
 */
#include "game/ui/TaskModal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/Task.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/AchievementTaskView.h"
#include "game/ui/DKButton.h"
#include "game/ui/DailyWeeklyTaskView.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ScrollRectExtensions.h"
#include "game/ui/TaskClaim.h"
#include "game/ui/TaskOrderComparer.h"
#include "game/ui/TotalTokensReward.h"
#include "game/ui/UIProgressBar.h"
#include "protobuf/common.pb.h"
#include "protobuf/wallet.pb.h"
#include "protocol/MessageFamily.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int32_t kTabCount = 3;

// A missing table and an unknown GUID both give null, which MakeRow turns into no row and
// ClaimTask into an error.
std::shared_ptr<ActiveTask> FindActive(const Task& task) {
    if (!Tasks::AllClientTasks) return nullptr;
    const auto found = Tasks::AllClientTasks->find(task.taskGUID);
    return found == Tasks::AllClientTasks->end() ? nullptr : found->second;
}

// The first task of the chain not yet claimed; the last one when all are.
TaskPtr OpenTaskOfChain(const std::vector<TaskPtr>& chain, bool lastWhenAllClaimed) {
    TaskPtr last;
    for (const TaskPtr& task : chain) {
        if (!task) continue;
        // Set before the claimed test, so after a full pass it is the chain's last non-null task.
        last = task;
        const auto active = FindActive(*task);
        // A task missing from AllClientTasks is passed over like a claimed one: with the first
        // claimed, the second missing and the third unclaimed, the third is returned.
        if (active && !active->Claimed) return task;
    }
    return lastWhenAllClaimed ? last : nullptr;
}

void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Division rounding down, where C++ rounds toward zero: for -1 and 86400 it gives -1 instead of 0,
// so a second before 1970 still falls in the right day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

// Points a copied modal's references at the copy's own objects. A new reference member needs a
// line here too, or the copy would go on using the original's object.
void TaskModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(TitleText);
    map.Remap(RefreshesInText);
    map.Remap(ChaseImage);
    for (auto& image : TabButtonImages) map.Remap(image);
    map.Remap(ChaseText);
    map.Remap(DailyTotalTokensText);
    map.Remap(WeeklyTotalTokensText);
    map.Remap(NextInText);
    for (auto& container : TabContainers) map.Remap(container);
    for (auto& list : TabScrollLists) map.Remap(list);
    map.Remap(DailyTrackerProgressBar);
    map.Remap(WeeklyTrackerProgressBar);
    for (auto& chest : DailyTotalTokensRewards) map.Remap(chest);
    for (auto& chest : WeeklyTotalTokensRewards) map.Remap(chest);
    map.Remap(DailiesRedBadge);
    map.Remap(WeekliesRedBadge);
    map.Remap(AchievementsRedBadge);
    map.Remap(DailyWeeklyTaskTemplate);
    map.Remap(AchievementTaskTemplate);
    map.Remap(AchievementButtonText);
}

// Picks the parent for a tab's rows: the scroll list's content, else the tab container, else the
// modal itself. `tab` indexes the arrays unchecked, so it must be a valid tab number.
engine::Transform* TaskModal::ListContent(int32_t tab) const {
    const auto& list = TabScrollLists[static_cast<size_t>(tab)];
    if (list && list->content) return list->content->transform();
    const auto& container = TabContainers[static_cast<size_t>(tab)];
    return container ? container->transform() : transform();
}

namespace {

template <class Row>
Row* MakeRow(const engine::ObjRef<Row>& rowTemplate, engine::Transform* parent, TaskModal* modal,
             std::shared_ptr<ActiveTask> task) {
    if (!rowTemplate || !task) return nullptr;
    Row* row = engine::Instantiate(*rowTemplate, parent);
    if (!row) return nullptr;
    // Switched on explicitly, so that a template kept hidden still yields a visible row.
    row->gameObject()->SetActive(true);
    row->Initialize(modal, std::move(task));
    // The handler holds a checked reference, so a tap after the row is destroyed does nothing.
    if (row->Button) row->Button->OnTouchUpSubscribe([ref = engine::ObjRef<Row>(row)] {
        if (ref) ref->ClaimTask();
    });
    return row;
}

}  // namespace

// Takes a tab number, or -1 to choose a tab by the red badges; another number out of range selects
// no tab. Meant to run once per modal: rows are appended to the view lists, which are not cleared
// here, so a second call would double them.
void TaskModal::Initialize(int32_t openToSpecificWindow) {
    Instance = this;
    if (ModalManager::Instance && ModalManager::Instance->SafeAreaResizer && ChaseImage) {
        ModalManager::Instance->SafeAreaResizer->ManualRefreshRect(ChaseImage->GetComponent<engine::RectTransform>(),
                                                                  ::SafeAreaResizer::Top);
    }
    const Tasks* config = App::TaskConfig.get();
    if (config) {
        for (const TaskPtr& task : config->Dailies)
            if (task)
                if (auto* row = MakeRow(DailyWeeklyTaskTemplate, ListContent(Dailies), this, FindActive(*task)))
                    dailyTaskViews.emplace_back(row);
        for (const TaskPtr& task : config->Weeklies)
            if (task)
                if (auto* row = MakeRow(DailyWeeklyTaskTemplate, ListContent(Weeklies), this, FindActive(*task)))
                    weeklyTaskViews.emplace_back(row);
        for (const auto& [kind, chain] : config->AchievementsDict) {
            // One row stands for a whole chain. It shows the first open task, or the last task
            // when all are claimed, so a finished chain stays in the list.
            const TaskPtr shown = OpenTaskOfChain(chain, true);
            if (!shown) continue;
            auto* row = MakeRow(AchievementTaskTemplate, ListContent(Achievements), this, FindActive(*shown));
            if (!row) continue;
            achievementTaskViews.emplace_back(row);
            // This row is remembered for GetClaimButtonPosition and ClaimQuilla, which work on it
            // from outside the modal.
            if (shown->SpecificTask == protos::PlayMission) {
                quillaTaskView = row;
                ClaimButtonText = row->ButtonText ? row->ButtonText->GetComponent<engine::RectTransform>() : nullptr;
            }
        }
    }
    for (auto* chests : {&DailyTotalTokensRewards, &WeeklyTotalTokensRewards}) {
        for (auto& chest : *chests) {
            if (!chest) continue;
            // The back reference is set before Initialize, so the chest already has its modal
            // while it sets itself up.
            chest->TaskModal = this;
            chest->Initialize();
            if (chest->Button) chest->Button->OnTouchUpSubscribe([ref = chest] {
                if (ref) ref->OnTap();
            });
        }
    }
    // Has to come before the tab choice, because it sets the red badges that the choice reads.
    UpdateUI();

    // The first badged tab wins, in the order dailies, weeklies, achievements. With weeklies and
    // achievements both badged, weeklies opens; with no badge, dailies does.
    if (openToSpecificWindow == -1) {
        if (DailiesRedBadge && DailiesRedBadge->GetRedBadged())
            openToSpecificWindow = Dailies;
        else if (WeekliesRedBadge && WeekliesRedBadge->GetRedBadged())
            openToSpecificWindow = Weeklies;
        else if (AchievementsRedBadge && AchievementsRedBadge->GetRedBadged())
            openToSpecificWindow = Achievements;
        else
            openToSpecificWindow = Dailies;
    }
    if (openToSpecificWindow >= 0 && openToSpecificWindow < kTabCount) SelectTab(openToSpecificWindow);
}

// Clamping holds each channel to two hex digits, so six digits and the terminator fit the buffer.
// Channels 1, 0.5 and 0 give "FF8000", as 127.5 rounds up to 128.
std::string TaskModal::HexRGB(const engine::Color& color) {
    auto byte = [](float channel) {
        return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

std::string TaskModal::ChaseLine(bool daily) const {
    const Tasks* config = App::TaskConfig.get();
    if (!config) return {};
    const Tasks::ChaseRewards& chase = daily ? config->DailyChaseRewards : config->WeeklyChaseRewards;
    std::string character;
    // The name comes from the first reward of the last chest in the chase; if that is missing, it
    // stays empty and the line is still built.
    if (!chase.Rewards.empty() && !chase.Rewards.back().RewardData.empty() && chase.Rewards.back().RewardData.front())
        character = protos::EnumConstantName(chase.Rewards.back().RewardData.front()->CharacterReward);
    const std::string colour = HexRGB(ChaseTextColor);
    // With a total of 100, the daily line reads "Earn 100 Daily Tokens", then on a second line "to
    // claim", the name and "shards!". The number and the name are both wrapped in the chase
    // colour.
    return "Earn <color=#" + colour + ">" + std::to_string(chase.TotalCount) +
           (daily ? "</color> Daily Tokens\nto claim <color=#" : "</color> Weekly Tokens\nto claim <color=#") + colour +
           ">" + engine::Format("{0}</color> shards!", character);
}

void TaskModal::SelectTab(int32_t index) {
    // A bad index leaves the current tab as it was.
    if (index < 0 || index >= kTabCount) return;
    iCurrentIndex = index;
    for (int32_t tab = 0; tab < kTabCount; ++tab) SetShown(TabContainers[static_cast<size_t>(tab)].Get(), tab == index);
    // The countdown and the chase picture and text belong to dailies and weeklies, so the
    // achievements tab hides them.
    const bool chaseTab = index != Achievements;
    if (TitleText) TitleText->SetKey(index == Achievements ? "Achievements" : (index == Weeklies ? "Weeklies" : "Dailies"));
    SetShown(RefreshesInText ? RefreshesInText->gameObject() : nullptr, chaseTab);
    SetShown(NextInText.Get(), chaseTab);
    SetShown(ChaseImage ? ChaseImage->gameObject() : nullptr, chaseTab);
    SetShown(ChaseText ? ChaseText->gameObject() : nullptr, chaseTab);
    if (chaseTab) {
        const bool daily = index == Dailies;
        if (ChaseImage && App::TaskConfig)
            ChaseImage->sprite = daily ? App::TaskConfig->DailyChaseImage : App::TaskConfig->WeeklyChaseImage;
        if (ChaseText) ChaseText->SetText(ChaseLine(daily));
        // Forgets the last second so that UpdateTimer writes at once. Otherwise a switch from
        // dailies to weeklies within the same second would leave the daily countdown showing until
        // the next one.
        lastTimerSecond = -1;
        UpdateTimer();
    }
    for (int32_t tab = 0; tab < kTabCount; ++tab) {
        engine::Image* image = TabButtonImages[static_cast<size_t>(tab)].Get();
        if (!image) continue;
        const bool selected = tab == index;
        image->color = selected ? SelectedTabColor : UnselectedTabColor;
        if (auto* rect = image->GetComponent<engine::RectTransform>()) {
            // Only the height marks the selected tab; the width is carried over.
            rect->SetSizeDelta({rect->sizeDelta().x, static_cast<float>(selected ? SelectedTabSize : UnselectedTabSize)});
        }
    }
}

template <class Row>
void TaskModal::SortAndPlace(std::vector<engine::ObjRef<Row>>& rows) {
    // The sort is stable, so rows that compare equal keep their order and do not swap places at
    // each refresh. The comparer receives null for a row that no longer exists.
    std::stable_sort(rows.begin(), rows.end(), [](const engine::ObjRef<Row>& x, const engine::ObjRef<Row>& y) {
        return TaskOrderComparer::Compare(x.Get(), y.Get()) < 0;
    });
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        // The position in the sorted list becomes the position under the parent, which is what
        // moves the row on screen.
        rows[i]->transform()->SetSiblingIndex(static_cast<int>(i));
        rows[i]->UpdateUI();
    }
}

// Runs at the end of Initialize and after each claim. The token counts are read from the wallet
// anew, so whatever a claim has just granted shows here.
void TaskModal::UpdateUI() {
    const int64_t daily = Wallet::Currency(protos::DAILY_CURRENCY);
    const int64_t weekly = Wallet::Currency(protos::WEEKLY_CURRENCY);
    if (DailyTotalTokensText) DailyTotalTokensText->SetText(std::to_string(daily));
    if (WeeklyTotalTokensText) WeeklyTotalTokensText->SetText(std::to_string(weekly));
    if (const Tasks* config = App::TaskConfig.get()) {
        if (DailyTrackerProgressBar)
            DailyTrackerProgressBar->Init(static_cast<float>(daily),
                                          static_cast<float>(config->DailyChaseRewards.TotalCount), true);
        if (WeeklyTrackerProgressBar)
            WeeklyTrackerProgressBar->Init(static_cast<float>(weekly),
                                           static_cast<float>(config->WeeklyChaseRewards.TotalCount), true);
    }
    SortAndPlace(dailyTaskViews);
    SortAndPlace(weeklyTaskViews);
    SortAndPlace(achievementTaskViews);
    for (auto* chests : {&DailyTotalTokensRewards, &WeeklyTotalTokensRewards})
        for (auto& chest : *chests)
            if (chest && chest->gameObject()->activeSelf()) chest->UpdateUI();

    // Stands before the config test below, so these badges are refreshed even without a task
    // config.
    MenuManager::RefreshRedBadges(false);
    const Tasks* config = App::TaskConfig.get();
    if (!config) return;
    // Either of two checks lights a daily or weekly badge, one for the tasks and one for the total
    // tokens; achievements have just the one check.
    if (DailiesRedBadge)
        DailiesRedBadge->SetRedBadge(config->CheckDailyRedBadging() || config->CheckDailyTotalTokensRedBadging());
    if (WeekliesRedBadge)
        WeekliesRedBadge->SetRedBadge(config->CheckWeeklyRedBadging() || config->CheckWeeklyTotalTokensRedBadging());
    if (AchievementsRedBadge) AchievementsRedBadge->SetRedBadge(config->CheckAchievementRedBadging());
}

void TaskModal::Update() {
    if (!bLayoutRebuilt) {
        // The first Update only notes that a frame has passed and the second does the work, once.
        // The layout is rebuilt before scrolling, so that ScrollToTop works with the content's
        // final height.
        if (!bFrameWait) {
            bFrameWait = true;
        } else {
            bLayoutRebuilt = true;
            for (int32_t tab = 0; tab < kTabCount; ++tab) {
                engine::ScrollRect* list = TabScrollLists[static_cast<size_t>(tab)].Get();
                if (!list) continue;
                if (list->content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list->content.Get());
                ScrollRectExtensions::ScrollToTop(list);
            }
        }
    }
    UpdateTimer();
}

void TaskModal::UpdateTimer() {
    if (iCurrentIndex != Dailies && iCurrentIndex != Weeklies) return;
    const int64_t now = engine::Clock::UtcNowSeconds();
    // Update calls this each frame, but the text is rebuilt only when the UTC second changes.
    if (now == lastTimerSecond) return;
    lastTimerSecond = now;
    const int64_t local = StaticUtils::GetPlayersLocalTime();
    if (RefreshesInText)
        RefreshesInText->SetText(iCurrentIndex == Dailies ? DailyRefreshText(local) : WeeklyRefreshText(local));
}

// Counts down to the next local midnight. At 23:00 the second of the day is 82800, which leaves
// 3600 and gives "1:00:00"; at midnight exactly a full day is left, shown as "24:00:00", so the
// text never reaches zero.
std::string TaskModal::DailyRefreshText(int64_t localSeconds) {
    const int64_t left = kSecondsPerDay - (localSeconds - FloorDiv(localSeconds, kSecondsPerDay) * kSecondsPerDay);
    return engine::Format("{0}:{1:00}:{2:00}", left / 3600, left / 60 % 60, left % 60);
}

// Counts down to the next local Monday at midnight. On Thursday, day 0, the weekday is 3 and 0 - 3
// + 7 leaves 4 days at midnight. On Sunday, day 3, at noon the weekday is 6, the target is day 4
// and 43200 seconds remain, shown as "12:00:00".
std::string TaskModal::WeeklyRefreshText(int64_t localSeconds) {
    const int64_t day = FloorDiv(localSeconds, kSecondsPerDay);
    // Day 0 (1970-01-01) was a Thursday: three days after the Monday that starts its ISO week.
    const int64_t weekday = ((day + 3) % 7 + 7) % 7;
    const int64_t left = (day - weekday + 7) * kSecondsPerDay - localSeconds;
    if (left < kSecondsPerDay) return engine::Format("{0:00}:{1:00}:{2:00}", left / 3600, left / 60 % 60, left % 60);
    // Whole days are rounded down: 47 hours left reads "1 day" and 48 hours "2 days".
    const int64_t days = left / kSecondsPerDay;
    return engine::Format("{0} day{1}", days, days >= 2 ? "s" : "");
}

// Progress is not compared with the goal here, so the caller must pass a completed task. `row` may
// be null; it is needed only to move an achievement row on to its next task.
void TaskModal::ClaimTask(std::shared_ptr<ActiveTask> task, TaskViewBase* row) {
    if (!task || !task->Task || !FindActive(*task->Task)) {
        engine::Log::Error("Task does NOT exist in AllClientTasks dictionary.");
        UpdateUI();
        return;
    }
    // `task` is held by value, so this reference stays valid even when the row is given another
    // task below.
    const Task& record = *task->Task;
    TaskClaim::GrantLocally(record.Rewards, record.GachaRewards, "Claim Task", "Claim Task Gacha");
    // Must be set before the chain is searched, since OpenTaskOfChain would otherwise return this
    // same task again.
    task->Claimed = true;
    // No callback is needed on acceptance, as the grant and the claimed mark are already in place.
    TaskClaim::SendClaimTask(record, nullptr);
    if (record.TaskTypeInt == protos::Achievement && row && App::TaskConfig) {
        const auto chain = App::TaskConfig->AchievementsDict.find(record.SpecificTask);
        if (chain != App::TaskConfig->AchievementsDict.end()) {
            // With false the search gives null once the whole chain is claimed, and the row then
            // stays on the task just claimed.
            if (const TaskPtr next = OpenTaskOfChain(chain->second, false)) {
                if (auto active = FindActive(*next)) row->Initialize(this, std::move(active));
            }
        }
    }
    UpdateUI();
}

void TaskModal::ClaimDailyChaseReward(int32_t index) { ClaimChase(true, index); }

void TaskModal::ClaimWeeklyChaseReward(int32_t index) { ClaimChase(false, index); }

// `index` is the chest's position in the chase's reward list and is sent to the server unchanged,
// so the two must agree on the order.
void TaskModal::ClaimChase(bool daily, int32_t index) {
    const Tasks* config = App::TaskConfig.get();
    if (!config) return;
    const Tasks::ChaseRewards& chase = daily ? config->DailyChaseRewards : config->WeeklyChaseRewards;
    if (index < 0 || static_cast<size_t>(index) >= chase.Rewards.size()) {
        engine::Log::Error("No chest {0} in the chase", index);
        return;
    }
    const RewardDataList& chest = chase.Rewards[static_cast<size_t>(index)];
    const char* reason = daily ? "Claim Daily Chase" : "Claim Weekly Chase";
    TaskClaim::GrantLocally(chest.RewardData, chest.GachaRewards, reason, reason);
    if (ModalManager::Instance)
        ModalManager::Instance->SpawnRewardModal(chest.RewardData, &chest.GachaRewards, "Reward", true, nullptr);
    protos::ProtoGeneric request;
    request.set_int32_val(index);
    // The empty success handler means that a reply is ignored whatever it says; only a failed call
    // resets the game. The analytics event below does not wait for it either.
    ServerWrapper::ServerCall<protos::ProtoGeneric>(
        "tasks", daily ? "claimDailyChaseReward" : "claimWeeklyChaseReward", request, {},
        [](const ServerWrapper::Error& error) { TaskClaim::ClaimFailed(error ? error->Message() : std::string()); });
    AnalyticsWrapper(AnalyticsStrings::TaskChestClaimed)
        .AddParameters(AnalyticsStrings::ValueAttribute, index)
        .AddParameters(AnalyticsStrings::TaskTypeAttribute, daily ? "Daily" : "Weekly")
        .AddRewardsString(TaskClaim::RewardTexts(chest.RewardData))
        .Send();
    UpdateUI();
}

void TaskModal::OnClose() {
    // Cleared only when it still names this modal, so an old modal closing late does not drop a
    // newer one that has taken its place.
    if (Instance.Get() == this) Instance = nullptr;
    ModalBase::OnClose();
}

void TaskModal::OnDestroy() {
    // Covers a modal that is destroyed without OnClose having run.
    if (Instance.Get() == this) Instance = nullptr;
}

// Gives a default vector when no modal is open or the text is missing, which a caller cannot tell
// from a real position of the same value.
engine::Vector3 TaskModal::GetAchievementButtonPosition() {
    if (!Instance || !Instance->AchievementButtonText) return {};
    return Instance->AchievementButtonText->transform()->position();
}

engine::Vector3 TaskModal::GetClaimButtonPosition() {
    // ClaimButtonText is set only when Initialize built a PlayMission row that has a button text.
    if (!Instance || !Instance->ClaimButtonText) return {};
    return Instance->ClaimButtonText->transform()->position();
}

void TaskModal::OpenAchievements() {
    if (Instance) Instance->SelectTab(Achievements);
}

void TaskModal::ClaimQuilla() {
    // Taken once up front, because OnClose clears Instance.
    TaskModal* modal = Instance.Get();
    if (!modal || !modal->quillaTaskView) {
        engine::Log::Error("No Quilla task to claim");
        return;
    }
    // Only a complete task is claimed; the row's button would otherwise lead away from the pointer.
    const auto& task = modal->quillaTaskView->Task;
    // With a goal of 3 and a quantity of 2 nothing is claimed, yet the modal still closes below.
    if (task && task->Task && !task->Claimed && task->Qty >= task->Task->Goal) modal->quillaTaskView->ClaimTask();
    modal->OnClose();
}
