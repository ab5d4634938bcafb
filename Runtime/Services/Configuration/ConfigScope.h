#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/Cancellation.h"

namespace Orvane::Platform::Configuration {

enum class ConfigSource : std::int32_t {
    Remote = 0,
    DiskCache = 1,
    ResourceJsonFiles = 2,  // the JSON files shipped with the application
};

// The name a source goes by in messages and tags ("Remote", "DiskCache", "ResourceJsonFiles").
std::string SourceName(ConfigSource source);

// Missing, empty or white space only.
bool IsBlank(const std::optional<std::string>& text);

// One configuration scope as fetched, cached or shipped.
class ConfigScope {
public:
    ConfigScope(std::optional<std::string> scopeName, std::optional<nlohmann::ordered_json> rawScope,
                ConfigSource configSource, std::int64_t createdAt)
        : scopeName(std::move(scopeName)), rawScope(std::move(rawScope)), configSource(configSource), createdAt(createdAt) {}

    const std::optional<std::string>& ScopeName() const { return scopeName; }
    const std::optional<nlohmann::ordered_json>& RawScope() const { return rawScope; }
    ConfigSource GetConfigSource() const { return configSource; }
    std::int64_t CreatedAt() const { return createdAt; }

    // The raw scope read into a T; the default of T when it is missing or does not fit, which
    // callers take as no configuration. The first misfit of a scope is logged.
    template <class T>
    T Parse() const {
        if (!rawScope) return T{};
        try {
            return rawScope->get<T>();
        } catch (const std::exception& error) {
            if (!unreadableLogged.exchange(true)) LogUnreadable(error);
            return T{};
        }
    }

    bool IsValid() const { return !IsBlank(scopeName) && rawScope.has_value(); }

private:
    void LogUnreadable(const std::exception& error) const;

    std::optional<std::string> scopeName;
    std::optional<nlohmann::ordered_json> rawScope;
    ConfigSource configSource;
    std::int64_t createdAt;
    mutable std::atomic<bool> unreadableLogged{false};
};

// The scopes of one fetch, by name, in the order they were added.
class Scopes {
public:
    using Map = nlohmann::ordered_map<std::string, std::shared_ptr<const ConfigScope>>;

    Scopes() = default;
    // SDK-internal.
    explicit Scopes(Map scopes) : scopes(std::move(scopes)) {}

    // None for a blank name or one that is not held.
    std::shared_ptr<const ConfigScope> GetConfigScope(const std::optional<std::string>& scopeName) const;
    std::vector<std::string> ScopesFound() const;

private:
    Map scopes;
};

// How one fetch of scopes runs.
class GetScopesArguments {
public:
    explicit GetScopesArguments(engine::CancellationToken cancellationToken = {},
                                std::optional<std::int32_t> timeoutInSeconds = std::nullopt)
        : cancellationToken(std::move(cancellationToken)), timeoutInSeconds(timeoutInSeconds) {}

    const engine::CancellationToken& CancellationToken() const { return cancellationToken; }
    const std::optional<std::int32_t>& TimeoutInSeconds() const { return timeoutInSeconds; }

    // SDK-internal.
    std::vector<std::pair<std::string, std::string>> AppFilters;
    bool SaveInDiskDisabled = false;

private:
    engine::CancellationToken cancellationToken;
    std::optional<std::int32_t> timeoutInSeconds;
};

}  // namespace Orvane::Platform::Configuration
