#pragma once

#include <string>

#include "Runtime/Services/Configuration/FileUtils.h"

namespace Orvane::Platform::Configuration {

// Reads JSON objects shipped among the built-in resources; called on the main thread.
class IResourcesUtils {
public:
    virtual ~IResourcesUtils() = default;
    // The resource at directory joined with the file name less its extension, as a JSON object;
    // a missing resource comes back as `FileNotFoundException`. Never throws.
    virtual JsonReadResult TryRead(const std::string& directory, const std::string& fileName) const = 0;
};

class ResourcesUtils : public IResourcesUtils {
public:
    JsonReadResult TryRead(const std::string& directory, const std::string& fileName) const override;
};

}  // namespace Orvane::Platform::Configuration
