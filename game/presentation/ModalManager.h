#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

// Shows, queues and closes the game's modals.
class ModalManager : public engine::Cloneable<ModalManager> {
public:
    // The first manager created; absent once its object has been destroyed.
    static engine::ObjRef<ModalManager> Instance;

    // Closes every open modal, then runs `onAllClosed` (may be empty); with none open it runs at once.
    void CloseAllModals(std::function<void()> onAllClosed);

    // The more-energy modal, which sets itself up when created.
    void SpawnMoreEnergyModal() { RecordSpawn("SpawnMoreEnergyModal"); }

    // The spawn operations asked for, in order, each by its operation's name.
    const std::vector<std::string>& Spawned() const { return spawned; }
    // How many times every modal was closed.
    int AllModalsClosed() const { return allModalsClosed; }

protected:
    void Awake() override;

    // Every spawn operation notes itself here.
    void RecordSpawn(std::string operation) { spawned.push_back(std::move(operation)); }

private:
    std::vector<std::string> spawned;
    int allModalsClosed = 0;
};
