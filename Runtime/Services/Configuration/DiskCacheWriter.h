#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/IPlatformLogger.h"
#include "Runtime/Services/Configuration/ConfigScope.h"
#include "Runtime/Services/Configuration/FileUtils.h"
#include "Runtime/Services/Configuration/ThreadUtils.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Configuration {

class IDiskCacheWriter {
public:
    virtual ~IDiskCacheWriter() = default;
    // Writes each scope to its file; the caller does not wait, and a failure never reaches it.
    virtual engine::Task<void> SaveScopes(std::vector<std::shared_ptr<const ConfigScope>> configScopes) = 0;
    // Deletes the whole cache folder of this environment and player.
    virtual engine::Task<void> DeleteDirectory() = 0;
};

// Writes fetched scopes into the disk cache, one encrypted file named as the scope holding
// {"rawScope": the scope, "version": the game version}. File work runs on a pool thread.
class DiskCacheWriter : public IDiskCacheWriter {
public:
    DiskCacheWriter(std::string folder, std::optional<std::string> gameVersion,
                    std::shared_ptr<Logging::IPlatformLogger> logger, std::shared_ptr<IFileUtils> fileUtils,
                    std::shared_ptr<IThreadUtils> threadUtils);

    ConfigSource GetConfigSource() const { return ConfigSource::DiskCache; }
    engine::Task<void> SaveScopes(std::vector<std::shared_ptr<const ConfigScope>> configScopes) override;
    engine::Task<void> DeleteDirectory() override;
    const std::string& Folder() const { return state->folder; }

private:
    // What a running save needs, shared so that it outlives the writer.
    struct State {
        std::string folder;
        std::optional<std::string> gameVersion;
        std::shared_ptr<Logging::IPlatformLogger> logger;
        std::shared_ptr<IFileUtils> fileUtils;
        std::shared_ptr<IThreadUtils> threadUtils;

        void Save(const ConfigScope& scope) const;
    };
    static engine::Task<void> Save(std::shared_ptr<const State> state,
                                   std::vector<std::shared_ptr<const ConfigScope>> configScopes);
    static engine::Task<void> Delete(std::shared_ptr<const State> state);

    std::shared_ptr<const State> state;
};

}  // namespace Orvane::Platform::Configuration
