#pragma once

#include <memory>

#include "Runtime/Core/Networking/NameValueCollection.h"

namespace Orvane::Platform::Logging {
class IPlatformLogger;
}

namespace Orvane::Platform::Networking {

// Mirrors the platform headers to the Java side, which sends requests of its own.
class IPlatformNetworkingBinding {
public:
    virtual ~IPlatformNetworkingBinding() = default;
    virtual std::shared_ptr<Logging::IPlatformLogger> Logger() const = 0;
    virtual void SetLogger(std::shared_ptr<Logging::IPlatformLogger> value) = 0;
    // May throw what the Java side throws.
    virtual void SetPlatformHeader(const NameValueCollection& headers) = 0;
};

// Over the static setPlatformHeaderFromJSON of com.orvaneworks.platform.core.PlatformNetworking.
class PlatformNetworkingAndroidBinding : public IPlatformNetworkingBinding {
public:
    std::shared_ptr<Logging::IPlatformLogger> Logger() const override { return logger; }
    void SetLogger(std::shared_ptr<Logging::IPlatformLogger> value) override { logger = std::move(value); }
    // One JSON object of each header's first value.
    void SetPlatformHeader(const NameValueCollection& headers) override;

private:
    std::shared_ptr<Logging::IPlatformLogger> logger;
};

}  // namespace Orvane::Platform::Networking
