#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/async/Routine.h"
#include "engine/events/Event.h"

namespace KMR::Core::Ntp {

// The utility library's HTTP time source. Sync hands back the request routine for the caller to
// step; failures are logged as warnings.
class HTTPClock {
public:
    // Throws std::invalid_argument unless the address is https (plain http only on loopback).
    // None: the deployment's time service, as the SDK's own HTTP clock reads it.
    explicit HTTPClock(std::optional<std::string> url = std::nullopt);

    const std::string& Url() const { return url; }
    engine::Routine Sync();

    bool Ready = false;
    int64_t ServerTime = 0;  // Unix milliseconds
    engine::Event<> OnReady;

private:
    std::string url;
};

}  // namespace KMR::Core::Ntp
