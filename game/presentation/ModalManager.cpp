#include "game/presentation/ModalManager.h"

#include "engine/log/Log.h"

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

void ModalManager::SpawnSpecialOfferModal(const OfferManager::OfferPtr& offer, bool /*debugOverride*/) {
    specialOffers.push_back(offer);
    RecordSpawn("SpawnSpecialOfferModal");
}
