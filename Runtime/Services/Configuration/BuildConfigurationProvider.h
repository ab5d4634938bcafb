/*
 * Declares a configuration provider that gets its reading, logging and clock services through the
 * constructor and shares their ownership. GetScopes is the entry point and goes through ReadScope
 * for names that aren't blank, while the folder given at construction applies to each read.
 */
#pragma once

#include <memory>
#include <string>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Configuration/ConfigurationTimestamp.h"
#include "Runtime/Services/Configuration/IConfigurationProvider.h"
#include "Runtime/Services/Configuration/ResourcesUtils.h"

namespace Orvane::Platform::Configuration {

// Configuration files shipped among the built-in resources, "<scope>.json" in one folder per
// environment. Answers at once on the caller's thread.
class BuildConfigurationProvider : public IConfigurationProvider {
public:
    BuildConfigurationProvider(std::string folder, std::shared_ptr<Logging::IPlatformLogger> logger,
                               std::shared_ptr<IResourcesUtils> resources,
                               std::shared_ptr<IConfigurationTimestamp> timestamp);

    ConfigSource GetConfigSource() const override { return ConfigSource::ResourceJsonFiles; }
    engine::Task<GetScopesResponse> GetScopes(const ScopeNames& scopes, const GetScopesArguments& args) override;
    const std::string& Folder() const { return folder; }

private:
    // Adds either the scope or one error to the response. The caller must have dropped blank
    // names, since the file name is built straight from the scope name.
    void ReadScope(const std::string& scope, GetScopesResponse& response) const;

    std::string folder;
    std::shared_ptr<Logging::IPlatformLogger> logger;
    std::shared_ptr<IResourcesUtils> resources;
    std::shared_ptr<IConfigurationTimestamp> timestamp;
};

}  // namespace Orvane::Platform::Configuration
