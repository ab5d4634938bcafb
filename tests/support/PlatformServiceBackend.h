#pragma once

#include <string>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "platform/backend/LocalHttpBackend.h"

// A local backend that stands in for one of the maker's services: the chosen host of the
// platform services names 127.0.0.1 and the backend's origin is trusted, so the SDK's requests
// to it carry the platform headers (and count as https where that is asked). The hosts and the
// trusted origins are reset when it starts and when it goes.
class PlatformServiceBackend : public platform::backend::LocalHttpBackend {
public:
    using Host = std::string Orvane::Platform::Networking::PlatformServiceHosts::*;

    ~PlatformServiceBackend() {
        Stop();
        Orvane::Platform::Networking::PlatformServices::ResetForTests();
    }

    // Starts on a port the system picks; without a host only the origin is trusted. False when
    // it could not start.
    bool StartAs(Host host = nullptr) {
        using Orvane::Platform::Networking::PlatformServices;
        if (Start() == 0) return false;
        PlatformServices::ResetForTests();
        Orvane::Platform::Networking::PlatformServiceHosts hosts;
        if (host) hosts.*host = "127.0.0.1";
        PlatformServices::Configure(hosts);
        return PlatformServices::TrustOrigin(BaseUrl());
    }
};
