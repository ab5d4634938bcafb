/*
 * Saves scopes as encrypted files and deletes the folder that holds them. Both public calls hand
 * the shared state to a static coroutine, which hops to a pool thread, does its file work there
 * and hops back to the main thread before completing. How a scope's write went is told to the log,
 * not to the caller.
 */
#include "Runtime/Services/Configuration/DiskCacheWriter.h"

#include <utility>

#include "Runtime/Services/Configuration/IConfigurationProvider.h"

namespace Orvane::Platform::Configuration {

DiskCacheWriter::DiskCacheWriter(std::string folder, std::optional<std::string> gameVersion,
                                 std::shared_ptr<Logging::IPlatformLogger> logger,
                                 std::shared_ptr<IFileUtils> fileUtils, std::shared_ptr<IThreadUtils> threadUtils)
    : state(std::make_shared<const State>(
          State{std::move(folder), std::move(gameVersion), std::move(logger), std::move(fileUtils), std::move(threadUtils)})) {}

engine::Task<void> DiskCacheWriter::SaveScopes(std::vector<std::shared_ptr<const ConfigScope>> configScopes) {
    // With nothing to save, no thread switch happens and the folder is not created.
    if (configScopes.empty()) return engine::CompletedTask();
    return Save(state, std::move(configScopes));
}

engine::Task<void> DiskCacheWriter::DeleteDirectory() { return Delete(state); }

// Both parameters are taken by value so that the coroutine frame owns them: after the first
// suspension the caller's list may be gone, and a reference would dangle.
engine::Task<void> DiskCacheWriter::Save(std::shared_ptr<const State> state,
                                         std::vector<std::shared_ptr<const ConfigScope>> configScopes) {
    co_await state->threadUtils->SwitchToThreadPool();
    if (state->fileUtils->CreateDirectoryIfNotExists(state->folder)) state->logger->LogDebug("Created " + state->folder);
    for (const auto& scope : configScopes) {
        // This check is also the precondition of `State::Save`, which dereferences the raw scope
        // unchecked.
        if (scope && scope->RawScope()) state->Save(*scope);
    }
    co_await state->threadUtils->SwitchToMainThread();
}

// The scope is immutable once fetched, so writing it needs no lock against other readers.
void DiskCacheWriter::State::Save(const ConfigScope& scope) const {
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    stored["rawScope"] = *scope.RawScope();
    // Without a game version the member is still written, as JSON null.
    stored["version"] = gameVersion ? nlohmann::ordered_json(*gameVersion) : nlohmann::ordered_json();
    const std::string name = scope.ScopeName().value_or("");
    // A failed write is only logged, so the loop in the static `Save` goes on: if the second of
    // three scopes fails, the third is still written.
    if (const auto failure = fileUtils->TryWriteEncrypted(folder, name, stored)) {
        logger->LogError(SourcePrefix(ConfigSource::DiskCache) + "TryWriteEncoded Failed. Exception: " + failure->ToString());
    } else {
        logger->LogInfo(SourcePrefix(ConfigSource::DiskCache) + "Stored config of scope " + name);
    }
}

engine::Task<void> DiskCacheWriter::Delete(std::shared_ptr<const State> state) {
    co_await state->threadUtils->SwitchToThreadPool();
    state->fileUtils->DeleteDirectory(state->folder);
    state->logger->LogInfo("[Configuration] Disk Cache Cleaned");
    co_await state->threadUtils->SwitchToMainThread();
}

}  // namespace Orvane::Platform::Configuration
