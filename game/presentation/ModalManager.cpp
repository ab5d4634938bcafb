#include "game/presentation/ModalManager.h"

#include "engine/log/Log.h"
#include "game/meta/SessionData.h"

engine::ObjRef<ModalManager> ModalManager::Instance;

void ModalManager::Awake() {
    if (Instance) {
        engine::Log::Warning("ModalManager has already been initialized!");
        return;
    }
    Instance = this;
}

void ModalManager::CloseAllModals(std::function<void()> onAllClosed) {
    ++allModalsClosed;
    if (onAllClosed) onAllClosed();
}

void ModalManager::SpawnUnlockFeatureModal(int32_t unlock, std::string unlockName, std::vector<engine::SpritePtr> images) {
    (void)images;
    lastUnlockFeatureBits = unlock;
    lastUnlockFeatureName = std::move(unlockName);
    RecordSpawn("SpawnUnlockFeatureModal");
}

void ModalManager::SpawnCharacterUnlockModal(float /*fDelayBeforeShowing*/) { RecordSpawn("SpawnCharacterUnlockModal"); }

void ModalManager::QueuePlayerLevelUpModal() {
    if (SessionData::Flag("ShowPlayerLevelUp")) return;
    SessionData::IntDict["PlayerLevelUpQueuedLevel"] =
        SessionData::ServerPlayerData ? SessionData::ServerPlayerData->level() : 0;
    SessionData::BoolDict["ShowPlayerLevelUp"] = true;
}
