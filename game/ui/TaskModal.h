#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/presentation/ModalBase.h"
#include "game/ui/TaskViewInfo.h"

class AchievementTaskView;
class ActiveTask;
class DailyWeeklyTaskView;
class RedBadgeComponent;
class TaskViewBase;
class TotalTokensReward;
class UIProgressBar;
namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}

// The task modal: daily tasks, weekly tasks and achievements on three tabs, each a list of task
// rows. The daily and weekly tabs also carry a chase: the tokens their tasks pay count against a
// row of chests, each opening at a tenth of the chase's total.
class TaskModal : public engine::Cloneable<TaskModal, ModalBase> {
public:
    using TaskViewInfo = ::TaskViewInfo;
    enum Tab : int32_t { Dailies = 0, Weeklies = 1, Achievements = 2 };

    // The open modal; absent once it has closed.
    static inline engine::ObjRef<TaskModal> Instance;

    // Designer values.
    int32_t SelectedTabSize = 0;
    int32_t UnselectedTabSize = 0;
    TaskViewInfo InProgressInfo;
    TaskViewInfo ClaimableInfo;
    TaskViewInfo ClaimedInfo;
    engine::Color SelectedTabColor = engine::Color::white;
    engine::Color UnselectedTabColor = engine::Color::white;
    engine::Color ChaseTextColor = engine::Color::white;
    engine::ObjRef<Orvane::Localization::LocalizedText> TitleText;
    engine::ObjRef<engine::Text> RefreshesInText;
    engine::ObjRef<engine::Image> ChaseImage;
    std::array<engine::ObjRef<engine::Image>, 3> TabButtonImages;
    engine::ObjRef<engine::Text> ChaseText;
    engine::ObjRef<engine::Text> DailyTotalTokensText;
    engine::ObjRef<engine::Text> WeeklyTotalTokensText;
    engine::ObjRef<engine::Object> NextInText;
    std::array<engine::ObjRef<engine::Object>, 3> TabContainers;
    std::array<engine::ObjRef<engine::ScrollRect>, 3> TabScrollLists;
    engine::ObjRef<UIProgressBar> DailyTrackerProgressBar;
    engine::ObjRef<UIProgressBar> WeeklyTrackerProgressBar;
    std::vector<engine::ObjRef<TotalTokensReward>> DailyTotalTokensRewards;
    std::vector<engine::ObjRef<TotalTokensReward>> WeeklyTotalTokensRewards;
    engine::ObjRef<RedBadgeComponent> DailiesRedBadge;
    engine::ObjRef<RedBadgeComponent> WeekliesRedBadge;
    engine::ObjRef<RedBadgeComponent> AchievementsRedBadge;
    engine::ObjRef<DailyWeeklyTaskView> DailyWeeklyTaskTemplate;
    engine::ObjRef<AchievementTaskView> AchievementTaskTemplate;
    engine::ObjRef<engine::RectTransform> AchievementButtonText;

    // 0 dailies, 1 weeklies, 2 achievements, -1 the first tab with a lit badge.
    void Initialize(int32_t openToSpecificWindow);
    void SelectTab(int32_t index);
    void UpdateUI();
    // Grants, marks claimed and sends; an achievement row moves on to its chain's next task.
    void ClaimTask(std::shared_ptr<ActiveTask> task, TaskViewBase* row);
    void ClaimDailyChaseReward(int32_t index);
    void ClaimWeeklyChaseReward(int32_t index);
    void OnClose() override;

    // For the new-player pointers.
    static engine::Vector3 GetAchievementButtonPosition();
    static engine::Vector3 GetClaimButtonPosition();
    static void OpenAchievements();
    static void ClaimQuilla();

    // The refresh timer texts for a player-local time.
    static std::string DailyRefreshText(int64_t localSeconds);
    static std::string WeeklyRefreshText(int64_t localSeconds);
    // The chase line of the daily or weekly tab.
    std::string ChaseLine(bool daily) const;
    // Six upper-case hexadecimal digits: red, green, blue.
    static std::string HexRGB(const engine::Color& color);

    int32_t CurrentIndex() const { return iCurrentIndex; }
    const std::vector<engine::ObjRef<DailyWeeklyTaskView>>& DailyRows() const { return dailyTaskViews; }
    const std::vector<engine::ObjRef<DailyWeeklyTaskView>>& WeeklyRows() const { return weeklyTaskViews; }
    const std::vector<engine::ObjRef<AchievementTaskView>>& AchievementRows() const { return achievementTaskViews; }

protected:
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ClaimChase(bool daily, int32_t index);
    template <class Row>
    void SortAndPlace(std::vector<engine::ObjRef<Row>>& rows);
    void UpdateTimer();
    engine::Transform* ListContent(int32_t tab) const;

    std::vector<engine::ObjRef<DailyWeeklyTaskView>> dailyTaskViews;
    std::vector<engine::ObjRef<DailyWeeklyTaskView>> weeklyTaskViews;
    std::vector<engine::ObjRef<AchievementTaskView>> achievementTaskViews;
    int32_t iCurrentIndex = -1;
    engine::ObjRef<AchievementTaskView> quillaTaskView;
    engine::ObjRef<engine::RectTransform> ClaimButtonText;
    bool bFrameWait = false;
    bool bLayoutRebuilt = false;
    int64_t lastTimerSecond = -1;
};
