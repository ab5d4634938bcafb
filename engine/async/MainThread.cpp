#include "engine/async/MainThread.h"

#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

// One queued item: plain work, or the resumption of a suspended coroutine whose frame the item
// owns until it runs. Nothing else holds such a frame, so an item dropped unrun destroys it.
class Item {
public:
    explicit Item(MainThread::Work work) : work(std::move(work)) {}
    explicit Item(std::coroutine_handle<> frame) : frame(frame) {}
    Item(Item&& other) noexcept : work(std::move(other.work)), frame(std::exchange(other.frame, nullptr)) {}
    Item& operator=(Item&& other) noexcept {
        if (this != &other) {
            Drop();
            work = std::move(other.work);
            frame = std::exchange(other.frame, nullptr);
        }
        return *this;
    }
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;
    ~Item() { Drop(); }

    void Run() {
        if (frame) std::exchange(frame, nullptr).resume(); else work();
    }

private:
    void Drop() {
        if (frame) std::exchange(frame, nullptr).destroy();
    }

    MainThread::Work work;
    std::coroutine_handle<> frame;
};

struct QueueState {
    std::mutex mutex;
    std::vector<Item> items;
    // What a drain runs: swapped with items, so both keep their room and a drain allocates nothing.
    std::vector<Item> batch;
    bool draining = false;
    std::thread::id mainId = std::this_thread::get_id();
};

QueueState& State() {
    // Never destroyed: worker threads may still post while statics go away at exit, and a
    // dropped resumption destroys its frame, which must not happen after what it uses is gone.
    static QueueState* state = new QueueState();
    return *state;
}

void Push(Item item) {
    std::lock_guard lock(State().mutex);
    State().items.push_back(std::move(item));
}

}  // namespace

void MainThread::Post(Work work) { Push(Item(std::move(work))); }

void MainThread::PostResume(std::coroutine_handle<> frame) { Push(Item(frame)); }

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
    QueueState& s = State();
    // A drain from inside a drained item runs on a list of its own.
    std::vector<Item> nested;
    const bool outer = !s.draining;
    std::vector<Item>& batch = outer ? s.batch : nested;
    s.draining = true;
    {
        std::lock_guard lock(s.mutex);
        batch.swap(s.items);
    }
    for (auto& item : batch) {
        try {
            item.Run();
        } catch (const std::exception& e) {
            Log::Error("Exception on main thread queue: {0}", e.what());
        } catch (...) {
            Log::Error("Exception on main thread queue: unknown");
        }
    }
    batch.clear();
    if (outer) s.draining = false;
}

size_t MainThread::Pending() {
    std::lock_guard lock(State().mutex);
    return State().items.size();
}

void MainThread::Discard() {
    // Outside the lock: a destroyed frame cancels its task, whose awaiters may post again.
    for (;;) {
        std::vector<Item> dropped;
        {
            std::lock_guard lock(State().mutex);
            if (State().items.empty()) return;
            dropped.swap(State().items);
        }
    }
}

void MainThread::ResetForTests() {
    BindToCurrentThread();
    Discard();
}

}  // namespace engine
