#pragma once

#include <memory>
#include <string>

#include "Runtime/Services/Adjust/IAdjust.h"
#include "Runtime/Services/Analytics/IAnalytics.h"
#include "Runtime/Services/Singular/ISingular.h"

// The platform set-up object: builds the platform SDK and holds the game's connection handlers.
// Created once per process by the gateway holder.
class GameInitializer {
public:
    GameInitializer();

    // Builds the platform SDK again.
    void SetupOrvanePlatform();
    // Sends the start event.
    void StartGame();
    // Disconnects the game-server connection (not forceful) and releases it.
    void StopGame();

    // Hands the event unchanged to the platform analytics service; without one nothing is sent.
    static void SendZarvoEvent(const std::string& eventId,
                               const Orvane::Platform::Analytics::AnalyticsParameters& attributes, bool oneTime);
    // The analytics service of the current platform SDK build; null before the first build.
    static inline std::shared_ptr<Orvane::Platform::Analytics::IAnalytics> Analytics;

    // An event with that token through the attribution service; without one nothing is sent.
    static void SendAdjustEvent(const std::string& token);
    // The event name through the second attribution service; without one nothing is sent.
    static void SendSingularEvent(const std::string& name);
    // The two attribution services of the current platform SDK build; null before the first build.
    static inline std::shared_ptr<Orvane::Platform::Adjust::IAdjust> Adjust;
    static inline std::shared_ptr<Orvane::Platform::Singular::ISingular> Singular;
};
