#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound by name and length. Headless: no samples, only what playback needs to end on time.
class AudioClip {
public:
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int frequency = 44100,
                                             int channels = 2) {
        auto c = std::make_shared<AudioClip>();
        c->name = std::move(name);
        c->length = lengthSeconds > 0.0f ? lengthSeconds : 0.0f;
        c->frequency = frequency;
        c->channels = channels;
        return c;
    }

    std::string name;
    float length = 0.0f;  // seconds
    int frequency = 44100;
    int channels = 2;

    int samples() const { return static_cast<int>(length * static_cast<float>(frequency)); }
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
