#pragma once

#include <optional>
#include <string>

// Decides what local notices to schedule while the game is in the background. Owners keep their
// pending notices prepared here in advance.
class NotificationSystem {
public:
    // A prepared notice.
    struct CachedNotification {
        std::string Title;
        std::string Message;
        std::string Campaign;     // the notice's kind, passed to the notification service
        double SecondsTill = 0.0; // from the moment of scheduling
    };

    // Prepared by the energy timer; none while energy is full.
    static std::optional<CachedNotification> EnergyNotification;
};
