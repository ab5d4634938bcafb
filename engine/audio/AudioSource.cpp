/*
 * Tracks playback as a play head moved by frame time, with no sound output. Play resets the head
 * and records the frame, Update advances it from the next frame on, and Stop or reaching the end
 * rewinds it.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!clip) return;
    playing = true;
    paused = false;
    playHead = 0.0f;
    startFrame = Time::frameCount;
    ++plays;
}

void AudioSource::Stop() {
    playing = false;
    paused = false;
    playHead = 0.0f;
}

void AudioSource::Pause() {
    if (playing) paused = true;
}

void AudioSource::UnPause() { paused = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float /*volumeScale*/) {
    if (shot && isActiveAndEnabled()) ++oneShots;
}

void AudioSource::SetTime(float seconds) {
    const float len = clip ? clip->length : 0.0f;
    // Clamped to the clip, so without a clip the head can only be 0.
    playHead = seconds < 0.0f ? 0.0f : (seconds > len ? len : seconds);
}

void AudioSource::Update() {
    if (!playing || paused || (AudioListener::pause && !ignoreListenerPause)) return;
    // The frame that started the clip does not move it: playback counts from the next frame,
    // whatever order the components update in.
    if (Time::frameCount == startFrame) return;
    const float len = clip ? clip->length : 0.0f;
    playHead += Time::unscaledDeltaTime * std::fabs(pitch);
    if (playHead < len) return;
    // A looping clip of zero length stops here, as fmod by 0 would give NaN.
    if (loop && len > 0.0f) {
        // Keeps the overshoot: a head at 2.5 in a 2 second clip continues at 0.5.
        playHead = std::fmod(playHead, len);
    } else {
        playing = false;
        playHead = 0.0f;
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
