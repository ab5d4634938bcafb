/*
 * Labels the paused state, then asks the modal manager for the pause modal that fits the running
 * mode; without a manager only the label changes.
 */
#include "game/presentation/Pause.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "game/mission/GameManager.h"
#include "game/presentation/ModalManager.h"

void Pause::PauseButton() {
    if (PauseText) PauseText->SetKey("Paused");
    ModalManager* modals = ModalManager::Instance.Get();
    if (!modals) return;
    if (GameManager::Mode == GameManager::GameMode::Runner || GameManager::Mode == GameManager::GameMode::Defense)
        modals->SpawnRunnerPauseModal();
    else
        modals->SpawnPauseModal();
}
