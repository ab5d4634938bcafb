#pragma once

#include <cstdint>
#include <optional>

namespace Orvane::Platform::Networking {

// Per-call networking settings; an unset value falls back to its default when read. Nothing is
// checked: 0 and negative numbers are kept as given.
struct PlatformNetworkingOptions {
    PlatformNetworkingOptions() = default;
    PlatformNetworkingOptions(std::optional<std::int32_t> requestTimeoutInSeconds,
                              std::optional<std::int32_t> exponentialBackoffRetryIntervalInSeconds,
                              std::optional<std::int32_t> exponentialBackoffMaxAttempts)
        : RequestTimeoutInSeconds(requestTimeoutInSeconds),
          ExponentialBackoffRetryIntervalInSeconds(exponentialBackoffRetryIntervalInSeconds),
          ExponentialBackoffMaxAttempts(exponentialBackoffMaxAttempts) {}

    // All three unset.
    static PlatformNetworkingOptions Default() { return {}; }

    PlatformNetworkingOptions& SetRequestTimeoutInSeconds(std::int32_t value) {
        RequestTimeoutInSeconds = value;
        return *this;
    }
    PlatformNetworkingOptions& SetExponentialBackoffRetryIntervalInSeconds(std::int32_t value) {
        ExponentialBackoffRetryIntervalInSeconds = value;
        return *this;
    }
    PlatformNetworkingOptions& SetExponentialBackoffMaxAttempts(std::int32_t value) {
        ExponentialBackoffMaxAttempts = value;
        return *this;
    }

    // 30 when unset; 0 means no time-out.
    std::int32_t TimeoutSeconds() const { return RequestTimeoutInSeconds.value_or(30); }
    // 1 when unset.
    std::int32_t RetryIntervalSeconds() const { return ExponentialBackoffRetryIntervalInSeconds.value_or(1); }
    // 5 when unset; counts every attempt, the first included.
    std::int32_t MaxAttempts() const { return ExponentialBackoffMaxAttempts.value_or(5); }

    std::optional<std::int32_t> RequestTimeoutInSeconds;
    std::optional<std::int32_t> ExponentialBackoffRetryIntervalInSeconds;
    std::optional<std::int32_t> ExponentialBackoffMaxAttempts;

    friend bool operator==(const PlatformNetworkingOptions&, const PlatformNetworkingOptions&) = default;
};

}  // namespace Orvane::Platform::Networking
