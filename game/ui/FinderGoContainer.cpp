/*
 * Fills a row that points to a place where something can be had, and opens that place on a press.
 * An initializer writes the texts and stores the destination in `goToLocation`; `GoTo` later works
 * from that value, plus `taskType` for a task row.
 */
#include "game/ui/FinderGoContainer.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/MenuManager.h"

void FinderGoContainer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Title);
    map.Remap(TaskDescriptionText);
}

void FinderGoContainer::InitializeTasks(protos::ProtoTaskType inTaskType, const std::string& taskDescription) {
    taskType = inTaskType;
    if (Title) {
        switch (inTaskType) {
            case protos::Achievement: Title->SetKey("Achievement Task"); break;
            case protos::Weekly: Title->SetKey("Weekly Task"); break;
            case protos::Daily: Title->SetKey("Daily Task"); break;
            default: break;  // the main-menu track keeps the template's title
        }
    }
    if (TaskDescriptionText) TaskDescriptionText->SetKey(taskDescription);
    goToLocation = GoToType::Tasks;
}

void FinderGoContainer::Initialize(GoToType location) {
    const FinderGoInfo* info = nullptr;
    switch (location) {
        case GoToType::Store: info = &StoreInfo; break;
        case GoToType::Rush: info = &RushInfo; break;
        case GoToType::Challenges: info = &ChallengeInfo; break;
        case GoToType::Gacha: info = &GachaInfo; break;
        // No texts belong to this kind here: title and description stay as they are, and
        // `taskType` keeps its last value, daily by default.
        case GoToType::Tasks: break;
    }
    if (info) {
        if (Title) Title->SetKey(info->Title);
        if (TaskDescriptionText) TaskDescriptionText->SetKey(info->Description);
    }
    goToLocation = location;
}

void FinderGoContainer::GoTo() {
    MenuManager* menu = MenuManager::Instance.Get();
    // Both managers are looked up at the time of the press; if the one needed is absent, the press
    // does nothing.
    switch (goToLocation) {
        case GoToType::Tasks:
            if (menu) menu->OpenTasksModal(static_cast<int32_t>(taskType));
            break;
        case GoToType::Store:
        case GoToType::Gacha:
            if (menu) menu->OpenStoreMenu();
            break;
        case GoToType::Rush:
            if (ModalManager::Instance) ModalManager::Instance->SpawnRushPopupModal();
            break;
        case GoToType::Challenges: break;
    }
}
