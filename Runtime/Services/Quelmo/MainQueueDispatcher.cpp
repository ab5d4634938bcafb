#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace Quelmo {
namespace {

std::shared_ptr<MainQueueDispatcher>& Slot() {
    static std::shared_ptr<MainQueueDispatcher> instance;
    return instance;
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
    if (!Slot()) Slot() = std::make_shared<MainQueueDispatcher>();
    return Slot();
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
    Slot().reset();
}

}  // namespace Quelmo
