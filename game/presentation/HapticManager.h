#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/presentation/HapticData.h"

// Plays the vibration patterns of the game's sounds: single vibrations, and curve patterns sent
// as one short pulse per frame. Steps every frame, paused game or not.
class HapticManager : public engine::Cloneable<HapticManager> {
public:
    // The first manager created; absent once its object has been destroyed.
    static inline engine::ObjRef<HapticManager> Instance;

    // The strength the plugin takes for an intensity in 0..1: 0 -> 4, 0.5 -> 129, 1 -> 255.
    static int32_t CalculateIntensity(float intensity);

    // Plays the phone's variant of the pattern; replaces whatever plays.
    void Play(const HapticData& haptic);
    // One vibration of `seconds`.
    void Play(float seconds, float intensity, float sharpness, bool continuous);
    // Starts the curve pass of the current pattern again over `seconds`.
    void PlayCurve(float seconds);
    void Stop();
    // Off also stops; the caller stores the preference.
    void SetEnabled(bool on);

    bool Enabled() const { return bEnabled; }
    bool Playing() const { return bPlaying; }

protected:
    void Awake() override;
    void Update() override;

private:
    void CurveStep();
    void CountdownStep();
    void StopCall();

    float dt = 0.0f;
    HapticPlatformData data;  // the last pattern played
    bool bEnabled = false;
    bool bPlaying = false;
    float fTimeRemaining = 0.0f;
    bool bUseCurve = false;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    int32_t iLoopsLeft = 0;
};
