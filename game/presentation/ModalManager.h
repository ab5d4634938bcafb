#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/meta/OfferManager.h"

// Shows, queues and closes the game's modals.
class ModalManager : public engine::Cloneable<ModalManager> {
public:
    // The first manager created; absent once its object has been destroyed.
    static engine::ObjRef<ModalManager> Instance;

    // Closes every open modal, then runs `onAllClosed` (may be empty); with none open it runs at once.
    void CloseAllModals(std::function<void()> onAllClosed);

    // The more-energy modal, which sets itself up when created.
    void SpawnMoreEnergyModal() { RecordSpawn("SpawnMoreEnergyModal"); }

    // The special-offer modal for the offer; the debug override has no effect.
    void SpawnSpecialOfferModal(const OfferManager::OfferPtr& offer, bool debugOverride);

    // The spawn operations asked for, in order, each by its operation's name.
    const std::vector<std::string>& Spawned() const { return spawned; }
    // How many times every modal was closed.
    int AllModalsClosed() const { return allModalsClosed; }
    // The offers of the special-offer modals asked for, in order.
    const std::vector<OfferManager::OfferPtr>& SpecialOffers() const { return specialOffers; }

protected:
    void Awake() override;

    // Every spawn operation notes itself here.
    void RecordSpawn(std::string operation) { spawned.push_back(std::move(operation)); }

private:
    std::vector<std::string> spawned;
    int allModalsClosed = 0;
    std::vector<OfferManager::OfferPtr> specialOffers;
};
