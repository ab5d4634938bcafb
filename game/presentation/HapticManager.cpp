/*
 * Turns play requests into HapticFeedback::VibrateDevice calls. A plain vibration is sent once and
 * Update then counts its time down; a curve pattern sends nothing when it starts, and Update sends
 * its pulses through CurveStep. A new pattern overwrites the shared progress fields, so one
 * pattern runs at a time.
 */
#include "game/presentation/HapticManager.h"

#include <algorithm>

#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/mission/Consts.h"
#include "game/presentation/HapticFeedback.h"

namespace {

// Every frame of a curve pass sends one pulse this long, a little over one frame at 30 fps, so
// consecutive pulses join up.
constexpr float kCurvePulseSeconds = 0.033f;

}  // namespace

void HapticManager::Awake() {
    // A second manager returns before reading the preference, so it stays disabled and its Play
    // calls do nothing until SetEnabled turns it on.
    if (Instance) {
        engine::Log::Warning("HapticManager has already been initialized!");
        return;
    }
    Instance = this;
    HapticFeedback::Initialize();
    bEnabled = engine::Prefs::GetInt(Consts::HapticsEnabled, 1) == 1;
}

int32_t HapticManager::CalculateIntensity(float intensity) { return static_cast<int32_t>(intensity * 251.0f) + 4; }

void HapticManager::Play(float seconds, float intensity, float sharpness, bool continuous) {
    if (!bEnabled) return;
    HapticFeedback::VibrateDevice(seconds, CalculateIntensity(intensity), sharpness, continuous);
    fTimeRemaining = seconds;
    bUseCurve = false;
    bPlaying = true;
    iLoopsLeft = 0;
}

void HapticManager::Play(const HapticData& haptic) {
    if (!bEnabled) return;
    data = haptic.ForAndroid();
    if (data.UseCurve) {
        PlayCurve(data.VibrationTime);
    } else {
        Play(data.VibrationTime, data.Intensity, data.Sharpness, data.IsContinuous);
    }
    // Set last, because the four-argument Play resets the count to zero.
    iLoopsLeft = data.NumberOfTimesToLoop;
}

void HapticManager::PlayCurve(float seconds) {
    fCurvePos = 0.0f;
    // Progress per second: a 2 second pass gives 0.5, so a frame of 0.02 s advances it by 0.01.
    fCurveTimestep = 1.0f / seconds;
    bUseCurve = true;
    bPlaying = true;
}

void HapticManager::Stop() {
    StopCall();
    bPlaying = false;
}

void HapticManager::SetEnabled(bool on) {
    bEnabled = on;
    if (!on) Stop();
}

void HapticManager::Update() {
    if (!bPlaying || !bEnabled) return;
    dt = engine::Time::deltaTime;
    if (bUseCurve && data.IntensityCurve) {
        CurveStep();
    } else if (!data.Looping && !data.LoopForever) {
        // A looping pattern without a curve vibrates once at its start and stays "playing"
        // until the next play or stop.
        CountdownStep();
    }
}

void HapticManager::CurveStep() {
    // The unclamped position decides whether the pass is over; the clamped one keeps the curves
    // from being read past their end.
    const float position = fCurvePos + fCurveTimestep * dt;
    fCurvePos = std::min(position, 1.0f);
    const float sharpness = data.SharpnessCurve ? data.SharpnessCurve->Evaluate(fCurvePos) : data.Sharpness;
    HapticFeedback::VibrateDevice(kCurvePulseSeconds, CalculateIntensity(data.IntensityCurve->Evaluate(fCurvePos)),
                                  sharpness, data.IsContinuous);
    if (position < 1.0f) return;
    // The count holds repeats after the first pass, so 2 gives three passes.
    if (data.Looping && (data.LoopForever || iLoopsLeft >= 1)) {
        fCurvePos = 0.0f;
        if (!data.LoopForever) --iLoopsLeft;  // a count nobody reads must not run down forever
        return;
    }
    Stop();
}

void HapticManager::CountdownStep() {
    fTimeRemaining -= dt;
    if (fTimeRemaining > 0.0f) return;
    --iLoopsLeft;
    if (iLoopsLeft <= 0) Stop();
}

// Sends strength 0 directly, since CalculateIntensity turns an intensity of 0 into 4.
void HapticManager::StopCall() { HapticFeedback::VibrateDevice(0.1f, 0, 0.0f, false); }
