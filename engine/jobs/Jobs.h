#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/jobs/JobHandle.h"
#include "engine/jobs/TransformAccess.h"

namespace engine {

namespace detail {

inline constexpr size_t kJobStorage = 192;

// A type-erased job: `construct` copies the job into a slot's storage, `run` executes the
// indices [begin, end) of it, `destroy` ends the copy.
struct JobDesc {
    const void* source = nullptr;
    void (*construct)(void* dst, const void* src) = nullptr;
    void (*run)(void* job, int begin, int end) = nullptr;
    void (*destroy)(void* job) = nullptr;
    int count = 0;
    int batch = 1;
    TransformAccessArray* transforms = nullptr;
    bool now = false;  // run on the scheduling thread inside Submit
};

JobHandle Submit(const JobDesc& desc);

template <class Box>
JobDesc Describe(const Box& box, int count, int batch, TransformAccessArray* transforms) {
    static_assert(sizeof(Box) <= kJobStorage, "job data is too large; keep buffers behind pointers or spans");
    static_assert(alignof(Box) <= alignof(std::max_align_t), "job data is over-aligned");
    JobDesc d;
    d.source = &box;
    d.construct = [](void* dst, const void* src) { new (dst) Box(*static_cast<const Box*>(src)); };
    d.run = [](void* job, int begin, int end) { static_cast<Box*>(job)->Run(begin, end); };
    d.destroy = [](void* job) { static_cast<Box*>(job)->~Box(); };
    d.count = count;
    d.batch = batch;
    d.transforms = transforms;
    return d;
}

template <class T>
struct SingleBox {
    T job;
    void Run(int, int) { job.Execute(); }
};

template <class T>
struct ParallelBox {
    T job;
    void Run(int begin, int end) {
        for (int i = begin; i < end; ++i) job.Execute(i);
    }
};

// Runs whole hierarchy groups: [begin, end) are group numbers, each group's entries in list order
// along its chain from `first` through `next`. The loop works from local copies, so the job's
// calls out of line leave them in registers.
template <class T>
struct TransformBox {
    T job;
    Transform* const* items;
    const int* first;
    const int* next;
    void Run(int begin, int end) {
        const T work = job;
        Transform* const* const entries = items;
        const int* const heads = first;
        const int* const links = next;
        Transform::PositionWrites writes;
        for (int g = begin; g < end; ++g) {
            int i = heads[g];  // every group has a first entry
            do {
                if (Transform* t = entries[i]) work.Execute(i, TransformAccess(t, writes));
                i = links[i];
            } while (i >= 0);
        }
    }
};

// Runs the entries [begin, end) of a list in list order, as one thread runs a whole list: the
// entries of one hierarchy keep their order, and the rest touch other transforms.
template <class T>
struct ListBox {
    T job;
    Transform* const* items;
    void Run(int begin, int end) {
        const T work = job;
        Transform* const* const entries = items;
        Transform::PositionWrites writes;
        for (int i = begin; i < end; ++i)
            if (Transform* t = entries[i]) work.Execute(i, TransformAccess(t, writes));
    }
};

// True when scheduled jobs run on one thread (synchronous mode, or no workers), so a transform
// list needs no grouping.
bool RunsOnOneThread();
// True when a parallel job over `items` entries is run at once on the scheduling thread rather
// than handed to the workers (see Jobs::SetInlineLimit).
bool RunsNow(int items);

// Groups the entries of a list by hierarchy before a schedule (main thread).
struct TransformGroups {
    // Fills the list's grouping scratch and returns the number of groups.
    static int Build(TransformAccessArray& a);
    // Readies a list for a run in list order and returns its length.
    static int Ungrouped(TransformAccessArray& a);
    static Transform* const* Items(const TransformAccessArray& a) { return a.items.data(); }
    static const int* First(const TransformAccessArray& a) { return a.first.data(); }
    static const int* Next(const TransformAccessArray& a) { return a.next.data(); }
};

}  // namespace detail

// The engine's worker jobs. A job is a copyable struct whose `Execute` does the work; it reaches
// its data through pointers or spans into the caller's buffers, which nobody else touches until
// the job is completed. The usual shape is to schedule at the end of one pass and complete at the
// start of the next.
//
// In synchronous mode (for tests) a job runs to its end inside Schedule.
class Jobs {
public:
    // A single job: `void Execute()`. While workers run and the inline limit is above 0, it runs
    // inside Schedule.
    template <class T>
    static JobHandle Schedule(const T& job) {
        const detail::SingleBox<T> box{job};
        detail::JobDesc d = detail::Describe(box, 1, 1, nullptr);
        d.now = detail::RunsNow(1);
        return detail::Submit(d);
    }
    // `void Execute(int index)` for every index below count, in batches spread over the workers.
    template <class T>
    static JobHandle ScheduleParallelFor(const T& job, int count, int batchSize = 64) {
        const detail::ParallelBox<T> box{job};
        detail::JobDesc d = detail::Describe(box, count, batchSize, nullptr);
        d.now = detail::RunsNow(count);
        return detail::Submit(d);
    }
    // `void Execute(int index, TransformAccess transform)` for every transform of the list. An
    // empty list schedules nothing (the handle is already complete). Entries of one hierarchy
    // run on one worker in list order (see TransformAccessArray); `batchSize` counts hierarchies.
    template <class T>
    static JobHandle ScheduleParallelForTransform(const T& job, TransformAccessArray& transforms, int batchSize = 64) {
        const bool now = detail::RunsNow(transforms.length());
        if (now || detail::RunsOnOneThread()) {
            const int count = detail::TransformGroups::Ungrouped(transforms);
            const detail::ListBox<T> box{job, detail::TransformGroups::Items(transforms)};
            detail::JobDesc d = detail::Describe(box, count, count, &transforms);
            d.now = now;
            return detail::Submit(d);
        }
        const int groups = detail::TransformGroups::Build(transforms);
        const detail::TransformBox<T> box{job, detail::TransformGroups::Items(transforms),
                                          detail::TransformGroups::First(transforms),
                                          detail::TransformGroups::Next(transforms)};
        return detail::Submit(detail::Describe(box, groups, batchSize, &transforms));
    }

    // Completes every scheduled job.
    static void CompleteAll();
    // Synchronous mode runs each job inside Schedule. Switching completes every job first.
    static void SetSynchronous(bool value);
    static bool IsSynchronous();
    // Worker threads; a negative count (the default) takes one fewer than the cores the process may
    // run on, at most 4. With none, a job runs on the thread that completes it. Takes effect once
    // running jobs are completed.
    static void SetWorkerCount(int count);
    static int WorkerCount();
    // While workers run, a parallel job over at most this many entries (or transforms) runs at
    // once on the scheduling thread, as in synchronous mode: waking the workers and handing out
    // its batches would cost more than its light per-entry work. A single job counts as one entry.
    // 0 hands every job to the workers.
    static constexpr int DefaultInlineLimit = 4096;
    static void SetInlineLimit(int items);
    static int InlineLimit();
    // True while any job over a transform list is scheduled and not completed.
    static bool TransformJobsInFlight();
};

}  // namespace engine
