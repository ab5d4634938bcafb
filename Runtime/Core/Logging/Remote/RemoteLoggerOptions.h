/*
 * Holds the upload settings that the remote logger takes through an interface.
 */
#pragma once

#include <cstdint>

namespace Orvane::Platform {

class IRemoteLoggerOptions {
public:
    virtual ~IRemoteLoggerOptions() = default;
    virtual bool IsEnabled() const = 0;
    // Returned as configured, with no range check here; RemoteLogger reads it once, in its
    // constructor, and raises values below 1.
    virtual std::int32_t LogUploadIntervalInSeconds() const = 0;
};

// Whether the logger's records are uploaded, and the wait between two uploads.
class RemoteLoggerOptions : public IRemoteLoggerOptions {
public:
    // 5 is also what RemoteLogger falls back to without an options object.
    explicit RemoteLoggerOptions(bool isEnabled = false, std::int32_t logUploadIntervalInSeconds = 5)
        : isEnabled(isEnabled), logUploadIntervalInSeconds(logUploadIntervalInSeconds) {}

    bool IsEnabled() const override { return isEnabled; }
    std::int32_t LogUploadIntervalInSeconds() const override { return logUploadIntervalInSeconds; }

private:
    bool isEnabled;
    std::int32_t logUploadIntervalInSeconds;
};

}  // namespace Orvane::Platform
