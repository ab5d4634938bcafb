/*
 * Draws one task row and handles its button. Initialize binds the row to its modal and task, then
 * UpdateUI derives one of three states from the claimed flag and the quantity, and takes the
 * matching look from the modal. A press in ClaimTask reads the same two values again: a complete
 * task is handed to the modal to be claimed, while a running one closes the modal and opens the
 * screen the task points to.
 */
#include "game/ui/TaskViewBase.h"

#include <algorithm>
#include <string>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/Task.h"
#include "game/mission/AllCampData.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/CampaignMenu.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/TaskClaim.h"
#include "game/ui/TaskModal.h"
#include "game/ui/TaskViewInfo.h"
#include "game/ui/UIProgressBar.h"

namespace {

void PlayCommon(CommonAudio::CommonAudioEnums id) {
    if (SFXManager::Instance) SFXManager::Instance->Play(id);
}

void SetColor(const engine::ObjRef<engine::Image>& image, const engine::Color& color) {
    if (image) image->color = color;
}

// The color and font material belong to the Text component beside the localized text, so they are
// set through it; null means there is nothing to style.
engine::Text* LabelOf(const engine::ObjRef<Orvane::Localization::LocalizedText>& text) {
    return text ? text->GetComponent<engine::Text>() : nullptr;
}

// The story campaign's code name; a number without a campaign gives its digits.
std::string StoryCampaignName(int32_t type) {
    static constexpr const char* kNames[] = {"Heros", "Villains", "Birds", "Tutorial", "Patrol"};
    if (type >= 0 && type < static_cast<int32_t>(std::size(kNames))) return kNames[type];
    return std::to_string(type);
}

}  // namespace

// Task is left out because it is a shared record, not an engine reference. An engine reference
// added to the row needs a line here too.
void TaskViewBase::RemapReferences(const engine::CloneMap& map) {
    map.Remap(BackgroundImage);
    map.Remap(HeaderImage);
    map.Remap(HeaderText);
    map.Remap(ContentImage);
    map.Remap(ButtonText);
    map.Remap(ButtonImage);
    map.Remap(Button);
    map.Remap(ProgressBar);
    map.Remap(modal);
}

// The header text is set here and not in UpdateUI, so a row that moves to another task needs this
// call to show the new description.
void TaskViewBase::Initialize(TaskModal* owner, std::shared_ptr<ActiveTask> task) {
    modal = owner;
    Task = std::move(task);
    if (HeaderText && Task && Task->Task) HeaderText->SetKey(Task->Task->DescriptionLocKey);
    UpdateUI();
}

void TaskViewBase::UpdateUI() {
    if (!Task || !Task->Task || !modal) return;
    const int32_t goal = Task->Task->Goal;
    const char* key = InProgressButtonKey;
    const TaskViewInfo* look = &modal->InProgressInfo;
    // The button stays live while the task is in progress, because a press then leads to the place
    // where it can be done.
    bool interactable = true;
    // The claimed flag is tested before the quantity, since a claimed task usually still meets its
    // goal and would otherwise show as claimable.
    if (Task->Claimed) {
        key = ClaimedButtonKey;
        look = &modal->ClaimedInfo;
        interactable = false;
    } else if (Task->Qty >= goal) {
        key = ClaimableButtonKey;
        look = &modal->ClaimableInfo;
    }
    if (Button) Button->Interactable = interactable;
    if (ButtonText) ButtonText->SetKey(key);
    SetColors(*look);
    if (ProgressBar) {
        // The bar stops at the goal: 12 of 10 is shown as 10 of 10. The minimum is taken in 64
        // bits, before the conversion to float.
        ProgressBar->Init(static_cast<float>(std::min<int64_t>(Task->Qty, goal)), static_cast<float>(goal), true);
    }
}

void TaskViewBase::SetColors(const TaskViewInfo& look) {
    SetColor(BackgroundImage, look.BackgroundColor);
    SetColor(HeaderImage, look.HeaderColor);
    SetColor(ContentImage, look.ContentColor);
    if (auto* header = LabelOf(HeaderText)) header->color = look.HeaderTextColor;
    if (auto* label = LabelOf(ButtonText)) {
        label->color = look.ButtonTextColor;
        label->fontMaterial = look.ButtonTextMaterial;
    }
    if (ButtonImage) ButtonImage->sprite = look.ButtonSprite;
}

void TaskViewBase::ClaimTask() {
    if (!Task || !Task->Task) return;
    if (Task->Claimed) {
        engine::Log::Error("Trying to claim a claimed task");
        return;
    }
    // The quantity is read again at the press, so the choice between claiming and navigating
    // follows the task's present state and not the label last drawn.
    if (Task->Qty < Task->Task->Goal) {
        PlayCommon(CommonAudio::CommonAudioEnums::GeneralClick);
        if (modal) modal->OnClose();
        GoToLocation();
        return;
    }
    PlayCommon(CommonAudio::CommonAudioEnums::RewardClaim);
    // The task record outlives a row the claim rebuilds.
    const std::shared_ptr<ActiveTask> claimed = Task;
    if (modal) modal->ClaimTask(claimed, this);
    TaskClaim::SendClaimedEvent(*claimed->Task);
    // The modal may have given this row the next task of an achievement chain, so the redraw uses
    // the row's current task, while the event above reports the one that was claimed.
    UpdateUI();
}

void TaskViewBase::GoToLocation() {
    MenuManager* menu = MenuManager::Instance.Get();
    if (!menu) return;
    using Location = TaskGoToLocation;
    // MainMenu opens nothing, as closing the modal is enough. The mission cases pass a story
    // campaign index: 0, 1, 2 or 4.
    switch (Task->Task->GoToLocation) {
        case Location::Collections: menu->OpenCollectionsMenu(); break;
        case Location::MainMenu: break;
        case Location::MissionCampaignSelect: menu->OpenCampaignMenu(); break;
        case Location::HeroMission: GoToCampaignNodeOfType(0); break;
        case Location::VillainMission: GoToCampaignNodeOfType(1); break;
        case Location::BirdMission: GoToCampaignNodeOfType(2); break;
        case Location::Challenges:
            if (!PlayerLocks::AreUnlocked(PlayerLocks::Locks::Challenges))
                menu->OpenChallengesRequirementsModal();
            else
                menu->OpenChallengesMenu();
            break;
        case Location::Store: menu->OpenStoreMenu(); break;
        case Location::PatrolMission: GoToCampaignNodeOfType(4); break;
    }
}

void TaskViewBase::GoToCampaignNodeOfType(int32_t type) {
    MenuManager* menu = MenuManager::Instance.Get();
    CampaignNode* node = nullptr;
    if (menu && menu->CampaignMenu) {
        // The menu is initialized before its nodes are searched, as it may not have been opened
        // yet.
        if (!menu->CampaignMenu->Initialized) menu->CampaignMenu->Init();
        for (const auto& candidate : menu->CampaignMenu->nodes) {
            if (candidate && candidate->CampIndex() == type) {
                node = candidate.Get();
                break;
            }
        }
    }
    // A missing menu, campaign screen or matching node all end here. Past this point a node was
    // found, which also proves that menu is not null.
    if (!node) {
        engine::Log::Error("No campaign node of type {0} was found", StoryCampaignName(type));
        return;
    }
    menu->OpenCampaignMenu();
    // For a locked node the campaign screen still opens, but nothing is selected on it.
    if (!node->IsLocked()) node->Select();
}
