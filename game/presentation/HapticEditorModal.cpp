/*
 * Clones the haptic editor under the modal manager and initialises it before queueing; without a
 * configured modal it logs an error and spawns nothing.
 */
#include "engine/log/Log.h"
#include "game/debug/HapticEditor.h"
#include "game/presentation/ModalManager.h"

void ModalManager::SpawnHapticEditorModal() {
    if (!HapticEditorModal) {
        engine::Log::Error("No haptic editor modal is set up");
        return;
    }
    HapticEditor* modal = engine::Instantiate(*HapticEditorModal.Get(), transform());
    if (!modal) return;
    modal->Init();
    QueueModal(modal);
    RecordSpawn("SpawnHapticEditorModal");
}
