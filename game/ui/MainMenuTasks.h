#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/events/Subscription.h"

class ActiveTask;
class DKButton;
class MainMenuTaskProgressSection;
class RewardClaimAnim;
class Task;
namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The main menu's task track: it leads the player through the main-menu achievements one task at
// a time, the first one not yet claimed. Its progress is a row of sections, one per unit of the
// task's own range (from the previous entry's goal to its own), and its button claims the task
// once complete. A first-time story win sets `WonLastMission` so the mission menu can fly its
// checkmark into the track and fill the newest section; every mission end clears it first.
class MainMenuTasks : public engine::Cloneable<MainMenuTasks> {
public:
    static inline bool WonLastMission = false;

    // Designer values.
    float ProgressScaleSpeed = 1.0f;
    float ProgressScaleSize = 1.3f;
    bool AutoInitialize = false;
    engine::ObjRef<engine::Transform> ProgressSectionContainer;
    engine::ObjRef<engine::Object> InProgressContainer;
    engine::ObjRef<engine::Object> ClaimableContainer;
    engine::ObjRef<engine::Text> ProgressText;
    engine::ObjRef<engine::Image> RewardImage;  // may be absent
    engine::ObjRef<DKButton> Button;
    engine::ObjRef<RewardClaimAnim> Checkmark;
    engine::ObjRef<engine::Transform> ProgressContainerTrans;
    engine::ObjRef<MainMenuTaskProgressSection> ProgressSectionTemplate;

    void Initialize() { Initialize(false); }
    // Rebuilds the track from the active task states; after a first-time win the newest section
    // waits for the checkmark.
    void Initialize(bool bReturningFromMission);
    // The button: grants the shown task's rewards, marks it claimed and tells the server.
    void ClaimReward();
    // The shown task has reached its goal; false without task data.
    bool CheckRedBadging() const;
    // The checkmark flies from the won mission's node; landing bumps the track and fills.
    void TriggerAnimation(const engine::RectTransform& missionRect);
    void StopAnimation();
    void OnCheckmarkLanded();
    // A section has finished filling.
    void PostAnimation();

    // The first task of the catalogue's main-menu list that is not claimed yet; null when every
    // one is, or without task data.
    static std::shared_ptr<Task> ShownTask();

    const std::vector<engine::ObjRef<MainMenuTaskProgressSection>>& Sections() const { return progressSections; }
    const std::shared_ptr<Task>& CurrentTask() const { return currentTaskRef; }
    bool HasPendingFill() const { return static_cast<bool>(fillOnAnimation); }
    float ProgressScale() const { return progressScaleVec.x; }

    static void ResetForTests() { WonLastMission = false; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void BuildSections(int64_t progress, bool complete, bool waitForCheckmark);
    void ShowReward();
    void ShowProgress(int64_t shown, bool claimable);

    std::vector<engine::ObjRef<MainMenuTaskProgressSection>> progressSections;
    std::shared_ptr<Task> currentTaskRef;
    int32_t previousTaskGoal = 0;
    int32_t currentTaskGoalVisualCount = 0;
    std::function<void(MainMenuTasks*)> fillOnAnimation;
    float dt = 0.0f;
    engine::Vector3 progressScaleVec{1.0f, 1.0f, 1.0f};
    engine::ComponentSubscription taskClaimed;
};
