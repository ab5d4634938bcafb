#pragma once

#include <cstdint>

namespace engine {

// Frame timing, set by the frame driver at the start of each tick.
struct Time {
    static inline float deltaTime = 0.0f;          // this frame's step, scaled by timeScale
    static inline float unscaledDeltaTime = 0.0f;  // this frame's step as given to Tick
    static inline float timeScale = 1.0f;
    static inline float time = 0.0f;               // scaled time since start
    static inline float unscaledTime = 0.0f;
    static inline int32_t frameCount = 0;          // ticks so far, the current one included
    static inline int32_t targetFrameRate = -1;    // -1: as fast as the platform allows

    static void ResetForTests() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = 0.0f;
        timeScale = 1.0f;
        frameCount = 0;
        targetFrameRate = -1;
    }
};

}  // namespace engine
