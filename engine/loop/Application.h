#pragma once

#include <string>
#include <vector>

namespace engine {

// Process-wide application switches and states, as the platform reports them.
struct Application {
    static inline bool runInBackground = false;
    static inline bool isFocused = true;
    static inline bool isPaused = false;
    static inline bool isQuitting = false;

    // Hands a URL to the platform to open (a store page, a web page). Headless, nothing opens:
    // the URLs are kept in order for whoever checks what the game asked for.
    static void OpenURL(const std::string& url) { openedUrls.push_back(url); }
    static inline std::vector<std::string> openedUrls;

    static void ResetForTests() {
        openedUrls.clear();
        runInBackground = false;
        isFocused = true;
        isPaused = false;
        isQuitting = false;
    }
};

}  // namespace engine
