#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace engine {

// Plays a video clip, headless: only the clock of the picture runs. Time advances with the
// frame's real (unscaled) time while playing; at the clip's end `loopPointReached` is raised,
// then a looping player starts over and any other stops. Stop puts the time back to 0.
class VideoPlayer final : public Cloneable<VideoPlayer> {
public:
    std::string clip;      // the clip's name
    std::string url;       // or where it is read from
    double length = 0.0;   // seconds; the content sets it (0: ends on the first frame)
    double frameRate = 30.0;
    bool isLooping = false;
    bool playOnAwake = true;
    float playbackSpeed = 1.0f;

    Event<VideoPlayer*> started;
    Event<VideoPlayer*> loopPointReached;

    bool isPlaying() const { return playing; }
    bool isPaused() const { return paused; }
    double time() const { return currentTime; }
    void SetTime(double value);
    int64_t frame() const;
    void Play();
    void Pause();
    void Stop();

    uint16_t audioTrackCount = 1;
    float GetDirectAudioVolume(uint16_t track) const;
    void SetDirectAudioVolume(uint16_t track, float volume);

protected:
    void OnEnable() override {
        if (playOnAwake) Play();
    }
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    bool playing = false;
    bool paused = false;
    double currentTime = 0.0;
    std::vector<float> volumes;
};

}  // namespace engine
