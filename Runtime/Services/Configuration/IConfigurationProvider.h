#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Runtime/Services/Configuration/ConfigScope.h"
#include "Runtime/Services/Configuration/GetScopesResponse.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Configuration {

// The scope names of one fetch, in the caller's order; a name may be missing or blank.
using ScopeNames = std::vector<std::optional<std::string>>;

// One source of configuration scopes. A missing or broken scope is an error entry of the
// response, never a thrown exception; every entry names the provider's source.
class IConfigurationProvider {
public:
    virtual ~IConfigurationProvider() = default;
    virtual ConfigSource GetConfigSource() const = 0;
    virtual engine::Task<GetScopesResponse> GetScopes(const ScopeNames& scopes, const GetScopesArguments& args) = 0;
};

// "[Configuration][Source=<source>] ": how a provider's messages and log lines begin.
inline std::string SourcePrefix(ConfigSource source) { return "[Configuration][Source=" + SourceName(source) + "] "; }

inline constexpr const char* UnspecifiedScope = "UnspecifiedScope";

// The at-once answer of a provider asked for no scopes at all.
inline engine::Task<GetScopesResponse> NoScopesResponse(ConfigSource source) {
    return GetScopesResponse::AsTaskCompleted([source](GetScopesResponse& response) {
        response.SetError(SourcePrefix(source) + "Scopes Cannot be null or empty",
                          ConfigurationErrorType::InvalidScopeArgument, UnspecifiedScope, SourceName(source));
    });
}

}  // namespace Orvane::Platform::Configuration
