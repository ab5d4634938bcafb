#pragma once

#include <cstdint>
#include <string>

#include "engine/async/Routine.h"
#include "engine/events/Event.h"

namespace KMR::Core::Ntp {

// The utility library's HTTP time source. Sync hands back the request routine for the caller to
// step; failures are logged as warnings.
class HTTPClock {
public:
    // Throws std::invalid_argument unless the address is https (plain http only on loopback).
    explicit HTTPClock(std::string url = "https://time.orvane.com/");

    engine::Routine Sync();

    bool Ready = false;
    int64_t ServerTime = 0;  // Unix milliseconds
    engine::Event<> OnReady;

private:
    std::string url;
};

}  // namespace KMR::Core::Ntp
