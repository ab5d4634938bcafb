/*
 * Simulates particles as a list of ages and takes each system through playing, draining and
 * reporting its stop. Update scales the frame time and hands it to Step, which ages particles,
 * emits new ones and calls Finish once emission has ended and the list is empty. Finish only marks
 * the report as pending; a later Step carries out the stop action through Report. Play, Stop,
 * Pause, Clear and Simulate can reach child systems through ForSystems, while Emit acts on this
 * system alone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/loop/Time.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn&& fn) {
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Awake() { ages.reserve(static_cast<size_t>(std::max(0, main.maxParticles))); }

void ParticleSystem::Start() {
    // The playing check also protects a system paused before its first frame, since Play would
    // resume it.
    if (main.playOnAwake && !playing) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) {
        if (ps.paused) {
            ps.paused = false;
            return;
        }
        // A system that is only draining gets past this check and restarts, keeping the particles
        // it still has.
        if (ps.playing && ps.emitting) return;
        ps.playing = true;
        ps.emitting = true;
        // A restart cancels the stop action still waiting from the previous run.
        ps.reportPending = false;
        ps.elapsed = 0.0f;
        ps.emitCarry = 0.0f;
        if (ps.emission.enabled && ps.emission.burstCount > 0) ps.Spawn(ps.emission.burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& ps) {
        ps.paused = false;
        ps.emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.ages.clear();
        // With particles left, the system keeps playing and Step finishes it when the last one
        // dies.
        if (ps.playing && ps.ages.empty()) ps.Finish();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) {
        if (ps.playing) ps.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) { ps.ages.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Simulate(float t, bool withChildren) {
    // The time goes in unscaled by simulationSpeed, and a paused system still ignores it.
    ForSystems(withChildren, [t](ParticleSystem& ps) { ps.Step(t); });
}

void ParticleSystem::Spawn(int count) {
    // Clamped before the cast, because a negative limit would become a huge unsigned one.
    const size_t cap = static_cast<size_t>(std::max(0, main.maxParticles));
    for (int i = 0; i < count && ages.size() < cap; ++i) ages.push_back(0.0f);
}

void ParticleSystem::Update() {
    Step((main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * main.simulationSpeed);
}

void ParticleSystem::Step(float dt) {
    if (reportPending) {
        // Reset before Report, so a receiver that plays and stops the system again can queue a new
        // report. This branch precedes the checks below because a finished system is no longer
        // playing, and it runs even when dt is 0.
        reportPending = false;
        Report();
        return;
    }
    if (paused || !playing || dt <= 0.0f) return;

    const float life = main.startLifetime;
    // Ageing comes before emission, so particles born in this step start at 0 and are not aged by
    // it.
    std::erase_if(ages, [dt, life](float& age) {
        age += dt;
        return age >= life;
    });

    if (emitting) {
        float emitTime = dt;
        const float before = elapsed;
        elapsed += dt;
        if (!main.loop && elapsed >= main.duration) {
            // Only the part of the step inside the duration emits. With duration 5, a step of 0.5
            // from 4.75 emits for 0.25 seconds.
            emitTime = std::max(0.0f, main.duration - before);
            emitting = false;
        } else if (main.loop && main.duration > 0.0f && elapsed >= main.duration) {
            elapsed = std::fmod(elapsed, main.duration);
            if (emission.enabled && emission.burstCount > 0) Spawn(emission.burstCount);
        }
        if (emission.enabled && emission.rateOverTime > 0.0f) {
            // The fraction is carried over so that short steps keep the rate. At 10 per second, a
            // step of 0.25 gives 2.5: 2 are born and 0.5 stays, so the next step reaches 3.0 and
            // gives 3.
            emitCarry += emission.rateOverTime * emitTime;
            const int n = static_cast<int>(emitCarry);
            emitCarry -= static_cast<float>(n);
            Spawn(n);
        }
    }
    if (!emitting && ages.empty()) Finish();
}

void ParticleSystem::Finish() {
    playing = false;
    emitting = false;
    if (main.stopAction != ParticleSystemStopAction::None) reportPending = true;
}

void ParticleSystem::Report() {
    ++reports;
    Object* owner = gameObject();
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable:
            if (owner) owner->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            if (owner) Destroy(owner);
            break;
        case ParticleSystemStopAction::Callback:
            if (owner)
                // Copied: a receiver may add or remove components of the object.
                for (Component* c : std::vector<Component*>(owner->components()))
                    if (auto* r = dynamic_cast<ParticleSystemStoppedReceiver*>(c)) r->OnParticleSystemStopped();
            if (stoppedCallback) stoppedCallback();
            break;
    }
}

void ParticleSystem::OnDisable() {
    // A switched-off system stops where it is and reports nothing later.
    reportPending = false;
}

}  // namespace engine
