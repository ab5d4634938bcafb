#pragma once

#include <cstdint>
#include <memory>

#include "Runtime/Core/Time/NtpClock.h"
#include "engine/events/Event.h"

namespace KMR::Core::Ntp {

// The utility library's SNTP client: the SDK's exchange, announcing success with an event and
// keeping its failures to itself.
class NtpClock {
public:
    NtpClock();
    explicit NtpClock(Orvane::Platform::Time::NtpClockOptions options);

    void Sync();

    uint16_t Port = 123;
    // Set on the main thread when an answer arrives.
    bool Ready = false;
    int64_t ServerTime = 0;  // Unix milliseconds
    engine::Event<> OnReady;

private:
    std::unique_ptr<Orvane::Platform::Time::NtpClock> exchange;
};

}  // namespace KMR::Core::Ntp
