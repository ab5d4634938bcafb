#pragma once

#include <memory>
#include <string>

namespace platform::review {
class ReviewOperation;
}

// Asks the player for a store rating through the Android in-app review service, and opens the
// game's store page instead when the service refuses. Keeps no state: every call asks again.
class AppRaterManager {
public:
    // Starts the review request as a routine on the application object's frame loop.
    void TriggerNativeAppRaterFlow();

    // The store's details page of the game: "market://details?id=" + the application identifier.
    static std::string StorePageUrl();

private:
    static void LogOutcome(const platform::review::ReviewOperation& operation);
};
