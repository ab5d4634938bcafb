#pragma once

#include <functional>
#include <string>
#include <vector>

// The on-screen debug menu. Parts of the game add their buttons when they start, before the menu
// has been built, so each registration is queued until the menu takes it. The menu disables
// itself at start: players never see these buttons.
class OnScreenDebug {
public:
    struct ButtonRequest {
        std::string buttonGroup;
        std::string buttonName;
        std::function<void()> listener;
        bool shouldClose = false;
    };

    static void NewButton(std::string buttonGroup, std::string buttonName, std::function<void()> listener,
                          bool shouldClose);

    // The registrations not yet taken by the menu, in order.
    static const std::vector<ButtonRequest>& QueuedButtons() { return queued; }

    static void ResetForTests() { queued.clear(); }

private:
    static inline std::vector<ButtonRequest> queued;
};
