#include "engine/async/Routines.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct FrameWait {
    detail::FrameWaitKind kind;
    double seconds;
    double elapsed = 0;
    std::function<bool()> until;
    CancellationToken token;
    std::coroutine_handle<> handle;
    detail::FrameWaitOutcome* outcome;
};

struct FrameHook {
    int id;
    std::function<void()> run;
    bool removed = false;
};

struct RoutineEntry {
    uint64_t id;
    RoutineOwner owner;
    std::vector<Routine> stack;  // the running routine and the nested ones it waits on, innermost last
    Yield::Kind wait = Yield::Kind::NextFrame;
    double seconds = 0;
    double elapsed = 0;
    std::function<bool()> until;
    uint64_t startedAt = 0;  // the step count when the current wait began
    bool stopped = false;
    bool running = false;
};

struct SchedulerState {
    std::mutex waitsMutex;  // guards waits: tasks may start frame waits from other threads
    std::vector<FrameWait> waits;
    std::vector<FrameWait> stepping;  // reused buffers for the waits taken by the current step
    std::vector<FrameWait> carry;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    // Boxed so a hook keeps its address while hooks are added during a step. A removal during
    // a step only marks the hook: the step still runs it (it was there when the step began) and
    // the next step sweeps it before it begins, so a hook outlives its own call.
    std::mutex hooksMutex;
    std::vector<std::unique_ptr<FrameHook>> hooks;
    std::vector<FrameHook*> hookSnapshot;  // the hooks of the running steps, kept for its room
    // Steps running the hooks now: raised under the lock, lowered without it once the step's
    // hooks have run, and read under the lock by a removal on any thread.
    std::atomic<int> hookSteps{0};
    int nextHook = 1;
    uint64_t nextId = 1;
    uint64_t step = 0;
    bool inStep = false;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

void LogRoutineFault(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in routine: ") + e.what(), "at routine");
    } catch (...) {
        Log::Exception("Exception in routine: unknown", "at routine");
    }
}

// Runs segments until the routine waits on something or ends. Returns false once it has ended.
bool Advance(RoutineEntry& entry) {
    auto& s = State();
    entry.running = true;
    bool alive = true;
    try {
        for (;;) {
            Routine& top = entry.stack.back();
            if (!top.MoveNext()) {
                entry.stack.pop_back();
                if (entry.stack.empty()) {
                    alive = false;
                    break;
                }
                continue;  // a finished nested routine hands control straight back to its parent
            }
            if (entry.stopped) break;
            const Yield& y = top.Current();
            if (y.kind == Yield::Kind::Nested && y.nested && y.nested->Valid()) {
                Routine nested = std::move(*y.nested);
                entry.stack.push_back(std::move(nested));
                continue;
            }
            entry.wait = y.kind == Yield::Kind::Nested ? Yield::Kind::NextFrame : y.kind;
            entry.seconds = y.seconds;
            entry.elapsed = 0;
            entry.until = y.until;
            entry.startedAt = s.step;
            break;
        }
    } catch (...) {
        LogRoutineFault(std::current_exception());
        alive = false;
    }
    entry.running = false;
    if (!alive) entry.stopped = true;
    return alive && !entry.stopped;
}

bool OwnerAlive(const RoutineEntry& entry) { return !entry.owner.alive || entry.owner.alive(); }

void SweepStopped() {
    auto& s = State();
    std::erase_if(s.routines, [](const auto& e) { return e->stopped && !e->running; });
}

// The hooks there when the step began, in the order they were added, with one take of the lock:
// their addresses go into a kept buffer (another thread may add a hook meanwhile) and each hook
// runs outside it. Hooks removed since the last step are swept first, unless a step is running
// (a step from inside a hook takes its own part of the buffer, after this one's).
void StepFrameHooks() {
    auto& s = State();
    size_t first, last;
    {
        std::lock_guard lock(s.hooksMutex);
        if (s.hookSteps == 0) std::erase_if(s.hooks, [](const auto& h) { return h->removed; });
        if (s.hooks.empty()) return;
        ++s.hookSteps;
        first = s.hookSnapshot.size();
        for (const auto& hook : s.hooks) s.hookSnapshot.push_back(hook.get());
        last = s.hookSnapshot.size();
    }
    for (size_t i = first; i < last; ++i) {
        try {
            s.hookSnapshot[i]->run();
        } catch (const std::exception& e) {
            Log::Error("Exception in frame hook: {0}", e.what());
        } catch (...) {
            Log::Error("Exception in frame hook: unknown");
        }
    }
    s.hookSnapshot.resize(first);
    --s.hookSteps;
}

Routine FramesThenCall(std::function<void()> cb, int frames) {
    for (int i = 0; i <= frames; ++i) co_yield nullptr;
    if (cb) cb();
}

}  // namespace

namespace detail {

void AddFrameWait(FrameWaitKind kind, double seconds, std::function<bool()> until, CancellationToken token,
                  std::coroutine_handle<> h, FrameWaitOutcome* outcome) {
    auto& s = State();
    std::lock_guard lock(s.waitsMutex);
    s.waits.push_back(FrameWait{kind, seconds, 0, std::move(until), std::move(token), h, outcome});
}

}  // namespace detail

void Routines::Step(float dt) {
    auto& s = State();
    ++s.step;
    s.inStep = true;

    StepFrameHooks();

    // Task waits first: take the ones begun before this step; new ones land in s.waits.
    {
        std::lock_guard lock(s.waitsMutex);
        s.stepping.swap(s.waits);
    }
    for (auto& w : s.stepping) {
        bool due = false;
        if (w.token.IsCancellationRequested()) {
            w.outcome->canceled = true;
            due = true;
        } else if (w.kind == detail::FrameWaitKind::NextFrame) {
            due = true;
        } else if (w.kind == detail::FrameWaitKind::Seconds) {
            w.elapsed += dt;
            due = w.elapsed >= w.seconds;
        } else {
            try {
                due = !w.until || w.until();
            } catch (...) {
                w.outcome->fault = std::current_exception();
                due = true;
            }
        }
        if (due) w.handle.resume(); else s.carry.push_back(std::move(w));
    }
    s.stepping.clear();
    {
        // Keep start order: waits carried over go before the ones begun during this step.
        std::lock_guard lock(s.waitsMutex);
        for (auto& w : s.waits) s.carry.push_back(std::move(w));
        s.waits.swap(s.carry);
        s.carry.clear();
    }

    // Owned routines, in start order; routines started during the step wait for the next one.
    const size_t count = s.routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* entry = s.routines[i].get();
        if (entry->stopped || entry->startedAt >= s.step) continue;
        if (!OwnerAlive(*entry)) {
            entry->stopped = true;
            continue;
        }
        bool due = false;
        switch (entry->wait) {
            case Yield::Kind::Seconds:
                entry->elapsed += dt;
                due = entry->elapsed >= entry->seconds;
                break;
            case Yield::Kind::Until:
                try {
                    due = !entry->until || entry->until();
                } catch (...) {
                    LogRoutineFault(std::current_exception());
                    entry->stopped = true;
                }
                break;
            default:
                due = true;
                break;
        }
        if (due && !entry->stopped) Advance(*entry);
    }
    s.inStep = false;
    SweepStopped();
}

RoutineId Routines::Start(RoutineOwner owner, Routine routine) {
    auto& s = State();
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = s.nextId++;
    entry->owner = std::move(owner);
    entry->stack.push_back(std::move(routine));
    const RoutineId id{entry->id};
    RoutineEntry* raw = entry.get();
    s.routines.push_back(std::move(entry));
    if (!OwnerAlive(*raw)) raw->stopped = true; else Advance(*raw);
    if (!s.inStep) SweepStopped();
    return id;
}

void Routines::Stop(RoutineId id) {
    auto& s = State();
    for (auto& e : s.routines)
        if (e->id == id.value) e->stopped = true;
    if (!s.inStep) SweepStopped();
}

void Routines::StopAll(const void* ownerKey) {
    auto& s = State();
    for (auto& e : s.routines)
        if (e->owner.key == ownerKey) e->stopped = true;
    if (!s.inStep) SweepStopped();
}

bool Routines::IsRunning(RoutineId id) {
    for (auto& e : State().routines)
        if (e->id == id.value) return !e->stopped && OwnerAlive(*e);
    return false;
}

size_t Routines::RunningCount() {
    size_t n = 0;
    for (auto& e : State().routines)
        if (!e->stopped) ++n;
    return n;
}

size_t Routines::PendingFrameWaits() {
    auto& s = State();
    std::lock_guard lock(s.waitsMutex);
    return s.waits.size();
}

uint64_t Routines::StepCount() { return State().step; }

int Routines::AddFrameHook(std::function<void()> hook) {
    auto& s = State();
    std::lock_guard lock(s.hooksMutex);
    s.hooks.push_back(std::make_unique<FrameHook>(FrameHook{s.nextHook, std::move(hook)}));
    return s.nextHook++;
}

void Routines::RemoveFrameHook(int id) {
    auto& s = State();
    std::lock_guard lock(s.hooksMutex);
    for (auto& h : s.hooks)
        if (h->id == id) h->removed = true;
    if (s.hookSteps == 0) std::erase_if(s.hooks, [](const auto& h) { return h->removed; });
}

void Routines::ResetForTests() {
    auto& s = State();
    s.routines.clear();
    // Tasks still waiting on a frame would never resume; free their frames. That ends their
    // tasks as cancelled, and an awaiter going on may begin a wait of its own.
    for (;;) {
        std::vector<FrameWait> dropped;
        {
            std::lock_guard lock(s.waitsMutex);
            if (s.waits.empty()) break;
            dropped.swap(s.waits);
        }
        for (auto& w : dropped) w.handle.destroy();
    }
    s.step = 0;
    s.inStep = false;
}

RoutineId WaitForFrames(std::function<void()> cb, int frames) { return WaitForFrames(RoutineOwner{}, std::move(cb), frames); }

RoutineId WaitForFrames(RoutineOwner owner, std::function<void()> cb, int frames) {
    return Routines::Start(std::move(owner), FramesThenCall(std::move(cb), std::max(frames, 0)));
}

}  // namespace engine
