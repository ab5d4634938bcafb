#pragma once

namespace Orvane::Platform {

// The SDK's HTTP client towards the maker's backends.
class IPlatformNetworking {
public:
    virtual ~IPlatformNetworking() = default;
};

}  // namespace Orvane::Platform
