/*
 * Plain holder of start-up choices: the constructor moves its arguments into private members, and
 * the const getters expose them without any setter.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Core/Utilities/Result.h"

namespace Orvane::Platform::Configuration {

// Switches the configuration manager on. Read-only once made.
class ConfigurationOptions {
public:
    using InitializedCallback = std::function<void(const Result<>&)>;

    // Every parameter has a default, so this is also the default constructor; explicit keeps a
    // bare callback from silently converting into options.
    explicit ConfigurationOptions(InitializedCallback initialized = nullptr,
                                  std::optional<std::string> defaultScope = std::nullopt,
                                  bool disableFetchOnInit = false, float defaultTimeoutInSeconds = 3.0f)
        : disableFetchOnInit(disableFetchOnInit),
          initialized(std::move(initialized)),
          defaultScope(std::move(defaultScope)),
          defaultTimeoutInSeconds(defaultTimeoutInSeconds) {}

    bool DisableFetchOnInit() const { return disableFetchOnInit; }
    // Empty when no callback was given, so test it before calling: invoking an empty std::function
    // throws std::bad_function_call.
    const InitializedCallback& Initialized() const { return initialized; }
    // nullopt means no scope was named, which differs from an empty name.
    const std::optional<std::string>& DefaultScope() const { return defaultScope; }
    // SDK-internal.
    float DefaultTimeoutInSeconds() const { return defaultTimeoutInSeconds; }

private:
    bool disableFetchOnInit;
    InitializedCallback initialized;
    std::optional<std::string> defaultScope;
    float defaultTimeoutInSeconds;
};

}  // namespace Orvane::Platform::Configuration
