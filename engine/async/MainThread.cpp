#include "engine/async/MainThread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct QueueState {
    std::mutex mutex;
    std::deque<MainThread::Work> items;
    std::thread::id mainId = std::this_thread::get_id();
};

QueueState& State() {
    static QueueState state;
    return state;
}

}  // namespace

void MainThread::Post(Work work) {
    std::lock_guard lock(State().mutex);
    State().items.push_back(std::move(work));
}

void MainThread::Dispatch(Work work) {
    if (IsMainThread()) work(); else Post(std::move(work));
}

bool MainThread::IsMainThread() {
    std::lock_guard lock(State().mutex);
    return State().mainId == std::this_thread::get_id();
}

void MainThread::BindToCurrentThread() {
    std::lock_guard lock(State().mutex);
    State().mainId = std::this_thread::get_id();
}

void MainThread::Drain() {
    std::deque<Work> batch;
    {
        std::lock_guard lock(State().mutex);
        batch.swap(State().items);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("Exception on main thread queue: {0}", e.what());
        } catch (...) {
            Log::Error("Exception on main thread queue: unknown");
        }
    }
}

size_t MainThread::Pending() {
    std::lock_guard lock(State().mutex);
    return State().items.size();
}

void MainThread::ResetForTests() {
    std::lock_guard lock(State().mutex);
    State().items.clear();
    State().mainId = std::this_thread::get_id();
}

}  // namespace engine
