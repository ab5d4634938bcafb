#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior : uint8_t { StopEmittingAndClear = 0, StopEmitting = 1 };
// What happens once a system has stopped and its last particle is gone.
enum class ParticleSystemStopAction : uint8_t { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

// Receives the stop of a particle system on the same object whose stop action is Callback.
class ParticleSystemStoppedReceiver {
public:
    virtual ~ParticleSystemStoppedReceiver() = default;
    virtual void OnParticleSystemStopped() = 0;
};

// A particle emitter simulated by count only: particles are born at the emission rate (plus
// bursts and Emit calls) and live startLifetime seconds. Nothing is drawn.
//
// Play starts (or resumes) it; a non-looping system stops emitting after `duration`. It is
// playing until it has stopped emitting and its last particle is gone; then the stop action runs
// (for Callback: OnParticleSystemStopped of every receiver on the object, then `stoppedCallback`),
// at the system's next step, so a system stopped and cleared while its object is switched off
// reports nothing.
class ParticleSystem final : public Cloneable<ParticleSystem> {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float simulationSpeed = 1.0f;
        int32_t maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        Color startColor = Color::white;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        int32_t burstCount = 0;  // particles at the start of each cycle
    };

    MainModule main;
    EmissionModule emission;
    std::function<void()> stoppedCallback;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances by t seconds (as frames would).
    void Simulate(float t, bool withChildren = true);

    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    bool isPaused() const { return paused; }
    bool isStopped() const { return !playing && !paused; }
    int32_t particleCount() const { return static_cast<int32_t>(ages.size()); }
    bool IsAlive() const { return playing || !ages.empty(); }
    float time() const { return elapsed; }
    int32_t stopReports() const { return reports; }

protected:
    void Awake() override;
    // playOnAwake starts the system here, at its first frame, so code that adds the component can
    // still set it up.
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    template <class Fn>
    void ForSystems(bool withChildren, Fn&& fn);
    void Step(float dt);
    void Spawn(int count);
    void Finish();
    void Report();

    std::vector<float> ages;  // seconds lived, one per particle
    float elapsed = 0.0f;
    float emitCarry = 0.0f;
    bool playing = false;
    bool emitting = false;
    bool paused = false;
    bool reportPending = false;
    int32_t reports = 0;
};

}  // namespace engine
