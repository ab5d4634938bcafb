#include "engine/jobs/Jobs.h"

#include <sched.h>

#include <cstdint>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace engine::detail {

class JobSystem {
public:
    static constexpr int kSlots = 256;

    struct Slot {
        alignas(std::max_align_t) unsigned char storage[kJobStorage];
        void (*run)(void*, int, int) = nullptr;
        void (*destroy)(void*) = nullptr;
        TransformAccessArray* transforms = nullptr;
        int count = 0, batch = 1, batches = 0;
        int nextBatch = 0;              // guarded by queueMutex
        std::atomic<int> pending{0};    // batches not yet finished
        std::atomic<uint32_t> generation{1};
        std::atomic<bool> failed{false};
        bool used = false;              // main thread only
    };

    static JobSystem& Get() {
        // Never freed: workers may still be parked when the process ends.
        static JobSystem* system = new JobSystem();
        return *system;
    }

    JobHandle Submit(const JobDesc& d) {
        if (d.count <= 0) return {};
        if (synchronous.load() || d.now) return RunInline(d);
        int s = FreeSlot();
        if (s < 0) return RunInline(d);  // every slot busy: do the work now rather than allocate
        EnsureWorkers();
        Slot& slot = slots[size_t(s)];
        d.construct(slot.storage, d.source);
        slot.run = d.run;
        slot.destroy = d.destroy;
        slot.transforms = d.transforms;
        slot.count = d.count;
        slot.batch = std::max(1, d.batch);
        slot.batches = (d.count + slot.batch - 1) / slot.batch;
        slot.failed.store(false);
        slot.used = true;
        slot.pending.store(slot.batches, std::memory_order_release);
        const JobHandle handle(s, slot.generation.load());
        if (d.transforms) {
            d.transforms->inUse = handle;
            transformJobs.fetch_add(1);
        }
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            slot.nextBatch = 0;
            queue[queueTail % kSlots] = s;
            ++queueTail;
        }
        if (!workers.empty()) workCv.notify_all();
        return handle;
    }

    bool IsCompleted(const JobHandle& h) const {
        if (h.slot < 0) return true;
        const Slot& slot = slots[size_t(h.slot)];
        return slot.generation.load() != h.generation || slot.pending.load(std::memory_order_acquire) == 0;
    }

    void Complete(const JobHandle& h) {
        if (h.slot < 0) return;
        Slot& slot = slots[size_t(h.slot)];
        if (!slot.used || slot.generation.load() != h.generation) return;
        // Help with batches nobody has claimed yet, then wait for the rest.
        for (;;) {
            int b = -1;
            {
                std::lock_guard<std::mutex> lock(queueMutex);
                if (slot.nextBatch < slot.batches) b = slot.nextBatch++;
                if (slot.nextBatch >= slot.batches) Unqueue(h.slot);
            }
            if (b < 0) break;
            RunBatch(slot, b);
        }
        {
            std::unique_lock<std::mutex> lock(doneMutex);
            doneCv.wait(lock, [&] { return slot.pending.load(std::memory_order_acquire) == 0; });
        }
        Release(h.slot);
    }

    void CompleteAll() {
        for (int s = 0; s < kSlots; ++s)
            if (slots[size_t(s)].used) Complete(JobHandle(s, slots[size_t(s)].generation.load()));
    }

    void SetSynchronous(bool value) {
        CompleteAll();
        synchronous.store(value);
    }
    bool IsSynchronous() const { return synchronous.load(); }
    bool RunsOnOneThread() {
        if (synchronous.load()) return true;
        EnsureWorkers();
        return workers.empty();
    }

    void SetWorkerCount(int count) {
        CompleteAll();
        StopWorkers();
        wantedWorkers = count;
    }
    int WorkerCount() const {
        if (wantedWorkers >= 0) return wantedWorkers;
        // The main thread keeps one of the cores the process may run on; a worker sharing its core
        // would only add thread switches to the same work.
        return std::clamp(UsableCores() - 1, 0, 4);
    }

    bool TransformJobsInFlight() const { return transformJobs.load() > 0; }

    bool RunsNow(int items) {
        if (synchronous.load() || items > inlineLimit.load(std::memory_order_relaxed)) return false;
        EnsureWorkers();
        return !workers.empty();
    }
    void SetInlineLimit(int items) { inlineLimit.store(std::max(0, items)); }
    int InlineLimit() const { return inlineLimit.load(); }

private:
    JobSystem() = default;

    JobHandle RunInline(const JobDesc& d) {
        alignas(std::max_align_t) unsigned char storage[kJobStorage];
        d.construct(storage, d.source);
        try {
            d.run(storage, 0, d.count);
        } catch (const std::exception& e) {
            Log::Error("A job failed: {0}", std::string(e.what()));
        } catch (...) {
            Log::Error("A job failed: {0}", std::string("unknown exception"));
        }
        d.destroy(storage);
        return {};
    }

    int FreeSlot() {
        for (int i = 0; i < kSlots; ++i) {
            const int s = (nextFree + i) % kSlots;
            Slot& slot = slots[size_t(s)];
            // A finished job nobody completed gives its slot back here.
            if (slot.used && slot.pending.load(std::memory_order_acquire) == 0 && !Queued(s)) Release(s);
            if (!slot.used) {
                nextFree = (s + 1) % kSlots;
                return s;
            }
        }
        return -1;
    }

    bool Queued(int s) {
        std::lock_guard<std::mutex> lock(queueMutex);
        for (size_t i = queueHead; i < queueTail; ++i)
            if (queue[i % kSlots] == s) return true;
        return false;
    }

    // Drops a slot from the queue (queueMutex held).
    void Unqueue(int s) {
        for (size_t i = queueHead; i < queueTail; ++i) {
            if (queue[i % kSlots] != s) continue;
            for (size_t j = i; j > queueHead; --j) queue[j % kSlots] = queue[(j - 1) % kSlots];
            ++queueHead;
            return;
        }
    }

    void RunBatch(Slot& slot, int b) {
        const int begin = b * slot.batch;
        const int end = std::min(slot.count, begin + slot.batch);
        try {
            slot.run(slot.storage, begin, end);
        } catch (...) {
            slot.failed.store(true);
        }
        if (slot.pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            { std::lock_guard<std::mutex> lock(doneMutex); }
            doneCv.notify_all();
        }
    }

    void Release(int s) {
        Slot& slot = slots[size_t(s)];
        if (!slot.used) return;
        if (slot.failed.load()) Log::Error("A job failed: {0}", std::string("an exception was thrown in Execute"));
        slot.destroy(slot.storage);
        if (slot.transforms) {
            slot.transforms = nullptr;
            transformJobs.fetch_sub(1);
        }
        slot.used = false;
        slot.generation.fetch_add(1);
    }

    // The cores this process may run on, which a CPU mask can hold below the machine's.
    static int UsableCores() {
        cpu_set_t mask;
        if (sched_getaffinity(0, sizeof(mask), &mask) == 0) return CPU_COUNT(&mask);
        return static_cast<int>(std::thread::hardware_concurrency());
    }

    // With no workers, a job waits in the queue for the thread that completes it.
    void EnsureWorkers() {
        if (workersStarted) return;
        workersStarted = true;
        stopping = false;
        const int n = WorkerCount();
        for (int i = 0; i < n; ++i) workers.emplace_back([this] { WorkerLoop(); });
    }

    void StopWorkers() {
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            stopping = true;
        }
        workCv.notify_all();
        for (auto& t : workers) t.join();
        workers.clear();
        workersStarted = false;
        stopping = false;
    }

    void WorkerLoop() {
        for (;;) {
            Slot* slot = nullptr;
            int b = -1;
            {
                std::unique_lock<std::mutex> lock(queueMutex);
                workCv.wait(lock, [&] { return stopping || queueHead != queueTail; });
                if (stopping) return;
                const int s = queue[queueHead % kSlots];
                slot = &slots[size_t(s)];
                b = slot->nextBatch++;
                if (slot->nextBatch >= slot->batches) ++queueHead;
            }
            RunBatch(*slot, b);
        }
    }

    std::array<Slot, kSlots> slots;
    std::array<int, kSlots> queue{};
    size_t queueHead = 0, queueTail = 0;  // guarded by queueMutex
    std::mutex queueMutex;
    std::condition_variable workCv;
    std::mutex doneMutex;
    std::condition_variable doneCv;
    std::vector<std::thread> workers;
    bool stopping = false;
    bool workersStarted = false;
    int wantedWorkers = -1;
    int nextFree = 0;
    std::atomic<bool> synchronous{false};
    std::atomic<int> transformJobs{0};
    std::atomic<int> inlineLimit{Jobs::DefaultInlineLimit};
};

JobHandle Submit(const JobDesc& desc) { return JobSystem::Get().Submit(desc); }
bool RunsOnOneThread() { return JobSystem::Get().RunsOnOneThread(); }
bool RunsNow(int items) { return JobSystem::Get().RunsNow(items); }

namespace {

// Numbers the builds, so a transform's marks count only in the build that wrote them. Main thread
// only, like the marks themselves.
uint64_t lastBuild = 0;

}  // namespace

int TransformGroups::Ungrouped(TransformAccessArray& a) {
    a.inUse.Complete();
    return static_cast<int>(a.items.size());
}

int TransformGroups::Build(TransformAccessArray& a) {
    a.inUse.Complete();
    const size_t n = a.items.size();
    if (n == 0) return 0;

    // The scratch only grows: a shorter list leaves the rest as it is rather than zeroing it again.
    const auto atLeast = [](std::vector<int>& v, size_t size) {
        if (v.size() < size) v.resize(size);
    };
    atLeast(a.next, n);
    atLeast(a.first, n);
    atLeast(a.last, n);

    // Each build has two numbers: a transform carries the first when listed and the second once
    // it keys a group, whose number is then in `group`. So the pass that marks the list writes no
    // group, and a key's group is read only for its later entries.
    lastBuild += 2;
    const uint64_t listed = lastBuild - 1;
    const uint64_t keyed = lastBuild;
    for (Transform* t : a.items)
        if (t) t->groupBuild = listed;

    // An entry's key is its highest listed ancestor (itself when none is listed): every entry
    // that reads or writes the same listed transform shares a key, and a key is one group.
    // Groups are numbered as their first entries come; they touch disjoint transforms, so their
    // order changes no result. Each group's entries are chained in list order, the order the job
    // runs them in: the first in `first`, the last so far in `last`, each to the next in `next`.
    // The loop reads and writes through local pointers, which stay in registers.
    Transform* const* const items = a.items.data();
    int* const first = a.first.data();
    int* const last = a.last.data();
    int* const next = a.next.data();
    const int count = static_cast<int>(n);
    int groups = 0;
    for (int i = 0; i < count; ++i) {
        next[i] = -1;
        Transform* key = items[i];
        // Up the objects rather than through Transform::parent(), which is the same walk out of line.
        if (const Object* o = key ? key->gameObject() : nullptr)
            for (o = o->parent(); o; o = o->parent())
                if (o->transform()->groupBuild - listed < 2) key = o->transform();  // listed or keyed
        // An empty entry, skipped when the job runs, is a group of its own.
        const int g = key && key->groupBuild == keyed ? key->group : -1;
        if (g < 0) {
            if (key) {
                key->groupBuild = keyed;
                key->group = groups;
            }
            first[groups] = last[groups] = i;
            ++groups;
        } else {
            next[last[g]] = i;
            last[g] = i;
        }
    }
    return groups;
}

}  // namespace engine::detail

namespace engine {

namespace {

// The live lists, linked through the lists themselves (main thread). A plain pointer, so lists at
// namespace scope in any file may register and leave in any order.
TransformAccessArray* firstList = nullptr;

}  // namespace

void TransformAccessArray::Register() {
    nextList = firstList;
    if (firstList) firstList->prevList = this;
    firstList = this;
}

void TransformAccessArray::Unregister() {
    if (prevList) prevList->nextList = nextList;
    else firstList = nextList;
    if (nextList) nextList->prevList = prevList;
    prevList = nextList = nullptr;
}

void TransformAccessArray::Forget(const Transform* t) {
    // The destructor has completed every job over a list, so no worker reads an entry changed here.
    for (TransformAccessArray* list = firstList; list; list = list->nextList)
        std::replace(list->items.begin(), list->items.end(), const_cast<Transform*>(t), static_cast<Transform*>(nullptr));
}

void TransformAccessArray::Reserve(size_t capacity) {
    items.reserve(capacity);
    next.reserve(capacity);
    first.reserve(capacity);
    last.reserve(capacity);
}

void JobHandle::CompleteScheduled() {
    detail::JobSystem::Get().Complete(*this);
    slot = -1;
}

bool JobHandle::IsCompleted() const { return detail::JobSystem::Get().IsCompleted(*this); }

void Jobs::CompleteAll() { detail::JobSystem::Get().CompleteAll(); }
void Jobs::SetSynchronous(bool value) { detail::JobSystem::Get().SetSynchronous(value); }
bool Jobs::IsSynchronous() { return detail::JobSystem::Get().IsSynchronous(); }
void Jobs::SetWorkerCount(int count) { detail::JobSystem::Get().SetWorkerCount(count); }
int Jobs::WorkerCount() { return detail::JobSystem::Get().WorkerCount(); }
void Jobs::SetInlineLimit(int items) { detail::JobSystem::Get().SetInlineLimit(items); }
int Jobs::InlineLimit() { return detail::JobSystem::Get().InlineLimit(); }
bool Jobs::TransformJobsInFlight() { return detail::JobSystem::Get().TransformJobsInFlight(); }

}  // namespace engine
