#pragma once

#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

// How the device reaches the internet, as the platform reports it.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// Process-wide application switches and states, as the platform reports them.
struct Application {
    static inline bool runInBackground = false;
    static inline bool isFocused = true;
    static inline bool isPaused = false;
    static inline bool isQuitting = false;
    // Headless, the machine's own network stands in for the phone's: reachable unless a test says not.
    static inline NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    // Hands a URL to the platform to open (a store page, a web page). Headless, nothing opens:
    // the URLs are kept in order for whoever checks what the game asked for.
    static void OpenURL(const std::string& url) { openedUrls.push_back(url); }
    static inline std::vector<std::string> openedUrls;

    // The deep link the application was last opened with ("" when none), and the event the
    // platform raises, on the main thread, when a link opens the running application.
    static inline std::string absoluteURL;
    static inline Event<const std::string&> deepLinkActivated;

    // What the platform does when a link opens the application: keeps it and tells subscribers.
    static void ActivateDeepLink(const std::string& url) {
        absoluteURL = url;
        deepLinkActivated.Raise(url);
    }

    static void ResetForTests() {
        openedUrls.clear();
        absoluteURL.clear();
        deepLinkActivated.Clear();
        runInBackground = false;
        isFocused = true;
        isPaused = false;
        isQuitting = false;
        internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    }
};

}  // namespace engine
