#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Networking/NameValueCollection.h"
#include "Runtime/Core/Telemetry/IHistogram.h"

namespace Orvane::Platform::Logging {
class IPlatformLogger;
}

namespace Orvane::Platform::Networking {

// One platform header as kept: the name as given and its value.
struct PlatformHeader {
    std::string Name;
    std::string Value;

    friend bool operator==(const PlatformHeader&, const PlatformHeader&) = default;
};

// The persistent platform headers by lower-cased name, in the order first set.
using PlatformHeaderMap = std::vector<std::pair<std::string, PlatformHeader>>;

// The HTTP client as the SDK's own services see it. Main thread only.
class IPlatformNetworkingInternal {
public:
    virtual ~IPlatformNetworkingInternal() = default;
    // Stores each header (several values joined with ","), replacing an entry of the same
    // lower-cased name, spelling included; with `native` also mirrors them to the Java side.
    virtual void SetPlatformHeader(const NameValueCollection& headers, bool native) = 0;
    // One header, mirrored to the Java side.
    virtual void SetPlatformHeader(const std::string& key, const std::string& value) = 0;
    virtual PlatformHeaderMap GetPlatformHeaders() const = 0;
    virtual void RemovePlatformHeader(const std::string& key) = 0;
    virtual std::shared_ptr<Telemetry::IHistogram> RequestDurationHistogram() const = 0;
    virtual void SetRequestDurationHistogram(std::shared_ptr<Telemetry::IHistogram> value) = 0;
    virtual std::shared_ptr<Logging::IPlatformLogger> Logger() const = 0;
    virtual void SetLogger(std::shared_ptr<Logging::IPlatformLogger> value) = 0;
};

}  // namespace Orvane::Platform::Networking
