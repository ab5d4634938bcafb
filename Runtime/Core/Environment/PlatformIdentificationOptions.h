#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Platform {

// Where the identification service keeps its record.
class PlatformIdentificationOptions {
public:
    // SDK-internal defaults.
    static constexpr std::string_view DefaultIdentificationFileName = "PLATFORM_IDENTIFICATION_STORAGE.json";
    // The application's persistent data folder, read at each call.
    static std::string DefaultStoragePath();

    // A missing file name or storage path takes its default.
    explicit PlatformIdentificationOptions(std::optional<std::string> fileName = std::nullopt,
                                           std::optional<std::string> storagePath = std::nullopt);

    const std::string& PlatformIdentificationFileName() const { return fileName; }
    const std::string& StoragePath() const { return storagePath; }

private:
    std::string fileName;
    std::string storagePath;
};

}  // namespace Orvane::Platform
