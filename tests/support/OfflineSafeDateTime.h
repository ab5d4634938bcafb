#pragma once

#include <cstdint>
#include <memory>

#include "Runtime/Core/Time/SafeDateTime.h"

// Code that reads the trusted clock starts it; in tests it starts on sources that never answer,
// so nothing goes to the network. Forgets the clock again when the test ends.
class OfflineSafeDateTime {
public:
    OfflineSafeDateTime() {
        Orvane::Platform::Time::SafeDateTime::ResetForTests();
        Orvane::Platform::Time::SafeDateTimeOptions options;
        options.ntpSource = std::make_shared<Silent>();
        options.httpSource = std::make_shared<Silent>();
        options.elapsedSinceBoot = [] { return int64_t{0}; };
        Orvane::Platform::Time::SafeDateTime::Configure(std::move(options));
    }
    ~OfflineSafeDateTime() { Orvane::Platform::Time::SafeDateTime::ResetForTests(); }
    OfflineSafeDateTime(const OfflineSafeDateTime&) = delete;
    OfflineSafeDateTime& operator=(const OfflineSafeDateTime&) = delete;

private:
    class Silent : public Orvane::Platform::Time::ISafeDateTimeClock {
    public:
        bool IsReady() const override { return false; }
        void Sync() override {}
        int64_t GetServerTime() const override { return 0; }
    };
};
