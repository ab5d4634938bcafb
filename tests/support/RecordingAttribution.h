/*
 * Two independent recorders, each appending to public lists that tests read back. The remaining
 * interface methods return fixed values or do nothing.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Runtime/Services/Adjust/IAdjust.h"
#include "Runtime/Services/Singular/ISingular.h"

// The two attribution services, recording every event they are sent.
class RecordingAdjustService : public Orvane::Platform::Adjust::IAdjust {
public:
    // An empty brace gives the zero value of the enum; the level passed to the setter isn't kept.
    Orvane::Platform::PlatformLogLevel LogLevel() const override { return {}; }
    void SetLogLevel(Orvane::Platform::PlatformLogLevel) override {}
    bool IsInitialized() const override { return true; }
    platform::adjust::AdjustLogLevel AdjustOwnLogLevel() const override { return {}; }
    void LogEvent(const platform::adjust::AdjustEvent& adjustEvent) override { events.push_back(adjustEvent); }
    // Builds the event in place from the string alone, so both overloads end up in the same list
    // in call order.
    void LogEvent(const std::string& eventId) override { events.emplace_back(eventId); }
    void AppWillOpen(const std::string&) override {}

    // One token per event in sending order, with repeats kept, so a test can compare the whole
    // sequence at once.
    std::vector<std::string> Tokens() const {
        std::vector<std::string> tokens;
        for (const auto& e : events) tokens.push_back(e.eventToken);
        return tokens;
    }

    std::vector<platform::adjust::AdjustEvent> events;
};

// Plain events and revenue events go to separate lists, so the order between the two kinds isn't
// recorded.
class RecordingSingularService : public Orvane::Platform::Singular::ISingular {
public:
    struct Revenue {
        std::string name;
        std::string currency;
        double amount = 0;
    };

    std::map<std::string, std::string> GetGlobalProperties() override { return {}; }
    // Reports success without storing the property, so GetGlobalProperties stays empty afterwards.
    bool SetGlobalProperty(const std::string&, const std::string&, bool) override { return true; }
    void UnsetGlobalProperty(const std::string&) override {}
    void ClearGlobalProperties() override {}
    void SetSingularLinkHandler(Orvane::Platform::Singular::SingularLinkHandler) override {}
    void SetDeferredDeepLinkHandler(Orvane::Platform::Singular::SingularDeferredDeepLinkHandler) override {}
    void SendEvent(const std::string& name) override { names.push_back(name); }
    void SendCustomRevenueEvent(const std::string& eventName, const std::string& currency, double amount) override {
        revenues.push_back({eventName, currency, amount});
    }

    std::vector<std::string> names;
    std::vector<Revenue> revenues;
};
