/*
 * Reads scopes from the application's own JSON resources and returns them as one fetch answer.
 * GetScopes walks the list of names, drops the blank ones and passes the others to ReadScope,
 * which adds either a scope or an error to the shared response. A failure on one name is recorded
 * and the names after it are still read.
 */
#include "Runtime/Services/Configuration/BuildConfigurationProvider.h"

#include <utility>

namespace Orvane::Platform::Configuration {

namespace {

constexpr ConfigSource kSource = ConfigSource::ResourceJsonFiles;

}  // namespace

BuildConfigurationProvider::BuildConfigurationProvider(std::string folder,
                                                       std::shared_ptr<Logging::IPlatformLogger> logger,
                                                       std::shared_ptr<IResourcesUtils> resources,
                                                       std::shared_ptr<IConfigurationTimestamp> timestamp)
    : folder(std::move(folder)), logger(std::move(logger)), resources(std::move(resources)), timestamp(std::move(timestamp)) {}

engine::Task<GetScopesResponse> BuildConfigurationProvider::GetScopes(const ScopeNames& scopes,
                                                                     const GetScopesArguments&) {
    if (scopes.empty()) return NoScopesResponse(kSource);
    // The lambda captures the names by reference, so it has to run before GetScopes returns.
    return GetScopesResponse::AsTaskCompleted([&](GetScopesResponse& response) {
        for (const auto& scope : scopes) {
            // The blank test also covers a name without a value, which makes the dereference
            // valid.
            if (!IsBlank(scope)) ReadScope(*scope, response);
        }
    });
}

void BuildConfigurationProvider::ReadScope(const std::string& scope, GetScopesResponse& response) const {
    const std::string prefix = SourcePrefix(kSource);
    const std::string provider = SourceName(kSource);
    const std::string fileName = scope + ".json";
    // Scope "game" is looked up as "game.json". The exception is checked first; the object matters
    // only without one.
    const auto [object, exception] = resources->TryRead(folder, fileName);
    if (exception) {
        if (std::dynamic_pointer_cast<const FileNotFoundException>(exception)) {
            response.SetError(prefix + "File not found. FileName:" + fileName, ConfigurationErrorType::FileNotFound, scope,
                              provider);
        } else {
            response.SetError(prefix + "Scope '" + scope + "' deserialization Failed. Exception: " + exception->ToString(),
                              ConfigurationErrorType::DeserializationFailedOnResourceJsonFile, scope, provider);
        }
        return;
    }
    // A read can end with neither exception nor object. Returning here keeps the dereference of
    // object below valid.
    if (!object) {
        response.SetError(prefix + "Scope not found:'" + scope + "'", ConfigurationErrorType::ScopeNotFoundOnResourceJsonFiles,
                          scope, provider);
        return;
    }
    logger->LogInfo(prefix + "scope '" + scope + "' found");
    response.SetScope(scope, std::make_shared<const ConfigScope>(scope, *object, kSource, timestamp->Now()));
}

}  // namespace Orvane::Platform::Configuration
