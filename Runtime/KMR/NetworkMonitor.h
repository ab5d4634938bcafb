#pragma once

#include <cstdint>
#include <string>

// Reachability checks; on this platform the network always counts as usable.
class NetworkMonitor {
public:
    enum class NetState : std::int32_t {
        Invalid = 0,
        Usable = 1,
        PossiblyUsable = 2,
        NotUsable = 3,
        EndpointNotReachable = 4,
        MonitoringNotActive = 5,
    };

    void Initialize(const std::string& /*hostName*/, float /*fTimeBetweenPingsInSecs*/, float /*fPingTimeoutInSecs*/,
                    float /*fDelayBeforePingRetryInSecs*/) {}
    void Start() {}
    void Stop() {}
    NetState GetState() const { return NetState::Usable; }
};
