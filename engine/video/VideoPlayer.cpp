#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/loop/Time.h"

namespace engine {

void VideoPlayer::SetTime(double value) { currentTime = value < 0.0 ? 0.0 : (value > length ? length : value); }

int64_t VideoPlayer::frame() const { return static_cast<int64_t>(std::floor(currentTime * frameRate)); }

void VideoPlayer::Play() {
    if (playing) return;
    playing = true;
    paused = false;
    started.Raise(this);
}

void VideoPlayer::Pause() {
    if (!playing) return;
    playing = false;
    paused = true;
}

void VideoPlayer::Stop() {
    playing = false;
    paused = false;
    currentTime = 0.0;
}

float VideoPlayer::GetDirectAudioVolume(uint16_t track) const {
    return track < volumes.size() ? volumes[track] : 1.0f;
}

void VideoPlayer::SetDirectAudioVolume(uint16_t track, float volume) {
    if (track >= audioTrackCount) return;
    if (volumes.size() <= track) volumes.resize(track + 1u, 1.0f);
    volumes[track] = Mathf::Clamp01(volume);
}

void VideoPlayer::Update() {
    if (!playing) return;
    currentTime += static_cast<double>(Time::unscaledDeltaTime) * playbackSpeed;
    if (currentTime < length) return;
    if (isLooping && length > 0.0) {
        currentTime = std::fmod(currentTime, length);
        loopPointReached.Raise(this);
        return;
    }
    currentTime = length;
    playing = false;
    loopPointReached.Raise(this);
}

}  // namespace engine
