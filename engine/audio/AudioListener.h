#pragma once

namespace engine {

// Process-wide output: master volume, and pause of every source that does not ignore it.
struct AudioListener {
    static inline float volume = 1.0f;
    static inline bool pause = false;

    static void ResetForTests() {
        volume = 1.0f;
        pause = false;
    }
};

}  // namespace engine
