#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Services/Configuration/ConfigScope.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Configuration {

// The error types a fetch of scopes reports, as the texts the telemetry and the messages carry.
struct ConfigurationErrorType {
    static constexpr const char* InvalidScopeArgument = "InvalidScopeArgument";
    static constexpr const char* ProviderNotFound = "ProviderNotFound";
    static constexpr const char* TimeoutException = "TimeoutException";
    static constexpr const char* UnexpectedException = "UnexpectedException";
    static constexpr const char* InternetNotReachable = "InternetNotReachable";
    static constexpr const char* RemoteRequestFailed = "RemoteRequestFailed";
    static constexpr const char* DeserializationFailedOnRemote = "DeserializationFailedOnRemote";
    static constexpr const char* RemoteBadResponse = "RemoteBadResponse";
    static constexpr const char* ScopeNotFoundOnRemote = "ScopeNotFoundOnRemote";
    static constexpr const char* DirectoryNotFound = "DirectoryNotFound";
    static constexpr const char* FileNotFound = "FileNotFound";
    static constexpr const char* DeserializationFailedOnDiskCache = "DeserializationFailedOnDiskCache";
    static constexpr const char* GameVersionDoesNotMatch = "GameVersionDoesNotMatch";
    static constexpr const char* ScopeNotFoundOnDiskCache = "ScopeNotFoundOnDiskCache";
    static constexpr const char* DeserializationFailedOnResourceJsonFile = "DeserializationFailedOnResourceJsonFile";
    static constexpr const char* ScopeNotFoundOnResourceJsonFiles = "ScopeNotFoundOnResourceJsonFiles";
};

// One problem of a fetch: what went wrong, its type, the scope concerned ("UnspecifiedScope"
// when none) and the provider that saw it.
struct ErrorMetadata {
    std::string Message;
    std::string ErrorType;
    std::string ScopeName;
    std::string ConfigProvider;

    friend bool operator==(const ErrorMetadata&, const ErrorMetadata&) = default;
};

// What one provider, or a whole fetch, found: scopes by name and the problems met. Not
// synchronised: one provider fills it at a time.
class GetScopesResponse {
public:
    std::vector<std::shared_ptr<const ConfigScope>> ConfigScopes() const;
    std::vector<ErrorMetadata> Errors() const { return errors; }
    std::vector<std::string> ScopesFound() const;
    // "[type:'message']" per error, one a line.
    std::string ErrorMessages() const;
    std::vector<std::string> ErrorTypes() const;
    const Scopes::Map& ConfigScopesMap() const { return scopes; }

    void SetError(std::string errorMessage, std::string errorType, std::string scopeName, std::string configProvider);
    void SetErrors(const std::vector<ErrorMetadata>& errorsMetadata);
    // Each scope under its own name; a later scope of a name replaces the earlier one.
    void SetScopes(const std::vector<std::shared_ptr<const ConfigScope>>& configScopes);
    void SetScope(const std::string& scope, std::shared_ptr<const ConfigScope> configScope);

    // A new response filled by `operation`, as an already completed task.
    template <class F>
    static engine::Task<GetScopesResponse> AsTaskCompleted(F&& operation) {
        GetScopesResponse response;
        std::forward<F>(operation)(response);
        return engine::FromResult(std::move(response));
    }

private:
    Scopes::Map scopes;
    std::vector<ErrorMetadata> errors;
};

// The configuration backend's answer: a JSON object of each scope's JSON object by name, read
// from "configurations"; none when the answer has no such member.
struct GetScopesApiResponse {
    std::optional<nlohmann::ordered_json> Configurations;
};

void from_json(const nlohmann::ordered_json& j, GetScopesApiResponse& response);
void to_json(nlohmann::ordered_json& j, const GetScopesApiResponse& response);

}  // namespace Orvane::Platform::Configuration
