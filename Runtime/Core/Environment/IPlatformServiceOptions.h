#pragma once

#include <memory>

#include "Runtime/Core/Environment/OrvanePlatformOptions.h"

namespace Orvane::Platform {

// An optional service's options that carry the SDK's core options, written by the builder.
class IPlatformServiceOptions {
public:
    virtual ~IPlatformServiceOptions() = default;
    virtual const std::shared_ptr<IOrvanePlatformOptions>& Options() const = 0;
    virtual void SetOptions(std::shared_ptr<IOrvanePlatformOptions> value) = 0;
};

}  // namespace Orvane::Platform
