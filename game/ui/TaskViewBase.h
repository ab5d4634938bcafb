#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"

class ActiveTask;
class DKButton;
class TaskModal;
class UIProgressBar;
struct TaskViewInfo;
namespace engine {
class Image;
class Text;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}

// A row of the task screens: a task's description, progress and rewards, and one button that
// claims the task once complete or takes the player to where it can be done.
class TaskViewBase : public engine::Cloneable<TaskViewBase> {
public:
    // The screen a task row links to.
    enum class TaskGoToLocation : int32_t {
        Collections = 0,
        MainMenu = 1,
        MissionCampaignSelect = 2,
        HeroMission = 3,
        VillainMission = 4,
        BirdMission = 5,
        Challenges = 6,
        Store = 7,
        PatrolMission = 8,
    };

    static constexpr const char* ClaimedButtonKey = "Done";
    static constexpr const char* ClaimableButtonKey = "Claim";
    static constexpr const char* InProgressButtonKey = "Find";

    // Designer parts.
    engine::ObjRef<engine::Image> BackgroundImage;
    engine::ObjRef<engine::Image> HeaderImage;
    engine::ObjRef<Orvane::Localization::LocalizedText> HeaderText;
    engine::ObjRef<engine::Image> ContentImage;
    engine::ObjRef<Orvane::Localization::LocalizedText> ButtonText;
    engine::ObjRef<engine::Image> ButtonImage;
    engine::ObjRef<DKButton> Button;
    engine::ObjRef<UIProgressBar> ProgressBar;

    std::shared_ptr<ActiveTask> Task;

    virtual void Initialize(TaskModal* modal, std::shared_ptr<ActiveTask> task);
    virtual void SetColors(const TaskViewInfo& look);

    // The row's button.
    void ClaimTask();
    void UpdateUI();
    // Opens the campaign screen at the first node of that story campaign index.
    void GoToCampaignNodeOfType(int32_t type);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    void GoToLocation();

    engine::ObjRef<TaskModal> modal;
};
