/*
 * Keeps one shared dispatcher in a function-local slot and ties it to an engine frame hook, which
 * steps it through Update. Two locks split the shared state: one guards the slot, the other the
 * pending list. The list being run and the re-entry flag have no lock, so Update must stay on one
 * thread.
 */
#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"

#include <exception>
#include <string>

#include "engine/async/Routines.h"
#include "engine/log/Log.h"

namespace Quelmo {
namespace {

struct InstanceSlot {
    std::shared_ptr<MainQueueDispatcher> instance;
    int frameHook = 0;
};

InstanceSlot& Slot() {
    static InstanceSlot slot;
    return slot;
}

std::mutex& SlotMutex() {
    static std::mutex m;
    return m;
}

void LogItemFault(const std::string& what) {
    engine::Log::Write(engine::LogLevel::Error, "Exception ocurred on dispatcher list: " + what);
}

}  // namespace

std::shared_ptr<MainQueueDispatcher> MainQueueDispatcher::Instance() {
    std::lock_guard lock(SlotMutex());
    InstanceSlot& slot = Slot();
    if (!slot.instance) {
        slot.instance = std::make_shared<MainQueueDispatcher>();
        // The hook captures a weak pointer, so the engine's hook list does not keep the dispatcher
        // alive and a late hook call does nothing.
        std::weak_ptr<MainQueueDispatcher> weak = slot.instance;
        slot.frameHook = engine::Routines::AddFrameHook([weak] {
            if (auto dispatcher = weak.lock()) dispatcher->Update();
        });
    }
    return slot.instance;
}

void MainQueueDispatcher::Dispatch(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

void MainQueueDispatcher::Update() {
    if (updating) return;  // an item stepping the dispatcher again would rerun this frame's list
    {
        std::lock_guard lock(mutex);
        running.clear();
        // The swap also hands the emptied vector back to pending, so its storage can be reused.
        running.swap(pending);
    }
    updating = true;
    for (auto& work : running) {
        try {
            work();
        } catch (const std::exception& e) {
            LogItemFault(e.what());
        } catch (...) {
            LogItemFault("unknown exception");
        }
    }
    running.clear();
    updating = false;
}

size_t MainQueueDispatcher::Pending() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

void MainQueueDispatcher::ResetForTests() {
    std::lock_guard lock(SlotMutex());
    InstanceSlot& slot = Slot();
    // Zero means that no hook was ever added.
    if (slot.frameHook != 0) engine::Routines::RemoveFrameHook(slot.frameHook);
    slot = InstanceSlot{};
}

}  // namespace Quelmo
