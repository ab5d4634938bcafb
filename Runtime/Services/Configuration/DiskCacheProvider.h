#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Configuration/ConfigurationTimestamp.h"
#include "Runtime/Services/Configuration/FileUtils.h"
#include "Runtime/Services/Configuration/IConfigurationProvider.h"
#include "Runtime/Services/Configuration/ThreadUtils.h"

namespace Orvane::Platform::Configuration {

// A game version of two to four dot-separated numbers; 1.2 and 1.2.0 are different versions.
struct GameVersion {
    std::vector<std::int32_t> Components;

    // None for text that is no such version.
    static std::optional<GameVersion> Parse(const std::string& text);
    friend bool operator==(const GameVersion&, const GameVersion&) = default;
};

// The encrypted files the disk cache writer keeps, one per scope. Reads on a pool thread and
// always completes on the main thread. A file of another game version is deleted when read.
class DiskCacheProvider : public IConfigurationProvider {
public:
    DiskCacheProvider(std::shared_ptr<IPlatformIdentification> identification, std::string folder,
                      std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<IFileUtils> fileUtils,
                      std::shared_ptr<IThreadUtils> threadUtils, std::shared_ptr<IConfigurationTimestamp> timestamp);

    ConfigSource GetConfigSource() const override { return ConfigSource::DiskCache; }
    engine::Task<GetScopesResponse> GetScopes(const ScopeNames& scopes, const GetScopesArguments& args) override;
    const std::string& Folder() const { return state->folder; }

private:
    // What a running read needs, shared so that it outlives the provider.
    struct State {
        std::string folder;
        std::shared_ptr<Logging::IPlatformLogger> logger;
        std::shared_ptr<IFileUtils> fileUtils;
        std::shared_ptr<IThreadUtils> threadUtils;
        std::shared_ptr<IConfigurationTimestamp> timestamp;
        std::optional<GameVersion> currentVersion;

        void ReadScope(const std::string& scope, GetScopesResponse& response) const;
        bool IsOtherVersion(const nlohmann::ordered_json& stored) const;
    };
    static engine::Task<GetScopesResponse> Read(std::shared_ptr<const State> state, ScopeNames scopes);

    std::shared_ptr<const State> state;
};

}  // namespace Orvane::Platform::Configuration
