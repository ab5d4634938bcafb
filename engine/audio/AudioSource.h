#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip. Playback runs on frame time, unscaled (a paused game still hears its menus):
// each frame after the one Play was called in moves the play head by the frame's unscaled step
// times |pitch|. A looping source wraps; any other stops at the clip's end, so isPlaying turns
// false in the frame the clip runs out. A source on a switched-off object stops.
//
// The source's instance id (GetInstanceID, never 0) is what code hands out as a play handle.
class AudioSource final : public Cloneable<AudioSource> {
public:
    AudioClipPtr clip;
    float pitch = 1.0f;
    float volume = 1.0f;  // 0..1, clamped on set
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    bool ignoreListenerPause = false;

    void SetVolume(float value) { volume = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    // Starts the clip from its start (again when already playing). Without a clip, or on a
    // source that is switched off, nothing plays (the latter with a warning).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, without touching the source's clip (counted only).
    void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1.0f);

    bool isPlaying() const { return playing; }
    float time() const { return playHead; }
    void SetTime(float seconds);
    int32_t playCount() const { return plays; }
    int32_t oneShotCount() const { return oneShots; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    float playHead = 0.0f;
    int32_t startFrame = -1;
    int32_t plays = 0;
    int32_t oneShots = 0;
    bool playing = false;
    bool paused = false;
};

}  // namespace engine
