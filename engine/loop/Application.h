#pragma once

namespace engine {

// Process-wide application switches and states, as the platform reports them.
struct Application {
    static inline bool runInBackground = false;
    static inline bool isFocused = true;
    static inline bool isPaused = false;
    static inline bool isQuitting = false;

    static void ResetForTests() {
        runInBackground = false;
        isFocused = true;
        isPaused = false;
        isQuitting = false;
    }
};

}  // namespace engine
