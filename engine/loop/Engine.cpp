#include "engine/loop/Engine.h"

#include <exception>
#include <memory>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/async/Routines.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/SystemInfo.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

struct Phase {
    int id;
    TickPhase phase;
    Engine::PhaseHandler handler;
    bool live;
};

struct LoopState {
    // Boxed so a handler keeps its address while handlers are added during a phase.
    std::vector<std::unique_ptr<Phase>> phases;
    int nextPhaseId = 1;
    bool inTick = false;
    bool quitRequested = false;
    int phaseDepth = 0;
};

LoopState& State() {
    static LoopState* state = new LoopState();
    return *state;
}

void RunPhase(TickPhase which, float dt) {
    LoopState& s = State();
    ++s.phaseDepth;
    const size_t n = s.phases.size();
    for (size_t i = 0; i < n; ++i) {
        Phase* p = s.phases[i].get();
        if (!p->live || p->phase != which) continue;
        // Removal during the phase only marks the entry, so the handler outlives its own call.
        try {
            p->handler(dt);
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Error, std::string("Exception in a frame phase handler: ") + e.what());
        } catch (...) {
            Log::Write(LogLevel::Error, "Exception in a frame phase handler");
        }
    }
    --s.phaseDepth;
    if (s.phaseDepth == 0) std::erase_if(s.phases, [](const auto& p) { return !p->live; });
}

template <class Fn>
void ForEachComponent(Fn&& fn) {
    const auto& reg = detail::ComponentRegistry();
    const size_t n = reg.size();
    for (size_t i = 0; i < n && i < reg.size(); ++i) {
        Component* c = reg[i];
        if (c) fn(c);
    }
}

// Start hooks of the listed components that are due, in registration order. The list's size is
// re-read so components created by Start hooks start in this pass too.
void StartNewComponents() {
    detail::World& w = detail::TheWorld();
    const auto& reg = w.registry;
    bool anyStarted = false;
    for (size_t k = 0; k < w.toStart.size(); ++k) {
        const size_t r = w.toStart[k];
        Component* c = r < reg.size() ? reg[r] : nullptr;
        if (c && detail::Lifecycle::NeedsStart(c)) {
            detail::Lifecycle::CallStart(c);
            anyStarted = true;
        }
    }
    if (!anyStarted) return;
    std::erase_if(w.toStart, [&reg](size_t r) {
        return r >= reg.size() || !reg[r] || detail::Lifecycle::Started(reg[r]);
    });
}

// One hook over the components of `list` that run, in registration order. Components registered
// during the pass are not started yet, so the pass ends at the list's size when it began.
template <class Call>
void RunPass(const std::vector<size_t>& list, Call call) {
    const auto& reg = detail::TheWorld().registry;
    const size_t n = list.size();
    for (size_t k = 0; k < n && k < list.size(); ++k) {
        const size_t r = list[k];
        Component* c = r < reg.size() ? reg[r] : nullptr;
        if (c && detail::Lifecycle::Runs(c)) call(c);
    }
}

}  // namespace

void Engine::Tick(float dt) {
    LoopState& s = State();
    if (s.inTick) {
        Log::Error("Engine::Tick called from inside a tick; ignored");
        return;
    }
    s.inTick = true;
    detail::tFrameThread = true;
    if (!(dt > 0.0f)) dt = 0.0f;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::unscaledTime += dt;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    SceneManager::ProcessPendingLoads();

    StartNewComponents();
    MainThread::Drain();
    RunPass(detail::TheWorld().updaters, detail::Lifecycle::CallUpdate);
    Routines::Step(Time::deltaTime);
    RunPhase(TickPhase::Routines, Time::deltaTime);
    RunPass(detail::TheWorld().lateUpdaters, detail::Lifecycle::CallLateUpdate);
    RunPhase(TickPhase::EndOfFrame, Time::deltaTime);
    detail::FlushDeferredDestroys();
    detail::CompactRegistry();
    s.inTick = false;
}

bool Engine::InTick() { return State().inTick; }

int Engine::AddPhaseHandler(TickPhase phase, PhaseHandler handler) {
    LoopState& s = State();
    const int id = s.nextPhaseId++;
    s.phases.push_back(std::make_unique<Phase>(Phase{id, phase, std::move(handler), true}));
    return id;
}

void Engine::RemovePhaseHandler(int id) {
    LoopState& s = State();
    for (auto& p : s.phases)
        if (p->id == id) p->live = false;
    if (s.phaseDepth == 0) std::erase_if(s.phases, [](const auto& p) { return !p->live; });
}

void Engine::SetFocus(bool hasFocus) {
    Application::isFocused = hasFocus;
    ForEachComponent([hasFocus](Component* c) {
        if (detail::Lifecycle::Awoken(c) && c->isActiveAndEnabled()) detail::Lifecycle::CallFocus(c, hasFocus);
    });
}

void Engine::SetPause(bool paused) {
    Application::isPaused = paused;
    ForEachComponent([paused](Component* c) {
        if (detail::Lifecycle::Awoken(c) && c->isActiveAndEnabled()) detail::Lifecycle::CallPause(c, paused);
    });
}

void Engine::Quit() {
    if (State().quitRequested) return;
    Application::isQuitting = true;
    State().quitRequested = true;
    ForEachComponent([](Component* c) {
        if (detail::Lifecycle::Awoken(c) && c->isActiveAndEnabled()) detail::Lifecycle::CallQuit(c);
    });
}

bool Engine::QuitRequested() { return State().quitRequested; }

void Engine::Shutdown() {
    detail::DestroyAllObjects();
    detail::CompactRegistry();
    // No frame drains the queue any more: what it holds is dropped while what it uses still exists.
    MainThread::Discard();
}

void Engine::PumpFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Tick(dt);
}

bool Engine::PumpUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Tick(dt);
    }
    return pred();
}

void Engine::ResetForTests() {
    LoopState& s = State();
    SceneManager::ResetForTests();
    s.phases.clear();
    s.quitRequested = false;
    s.inTick = false;
    s.phaseDepth = 0;
    // The calling thread runs the frames from here, as the game's main thread does from its
    // first tick: its transform reads keep world values whether or not an earlier test ticked.
    detail::tFrameThread = true;
    Time::ResetForTests();
    Application::ResetForTests();
    SystemInfo::ResetForTests();
    MainThread::ResetForTests();
    Routines::ResetForTests();
}

}  // namespace engine
