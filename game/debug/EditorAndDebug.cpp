/*
 * Deletes local files and stored settings for the debug menu. The wipes share DeleteFilesIn, which
 * clears a folder one level deep and logs what it cannot delete, and EnvironmentDataFolder, whose
 * empty result the callers take as nothing to do. ResetGameData is ResetOnly followed by quitting,
 * so ResetOnly by itself leaves the game running.
 */
#include "game/debug/EditorAndDebug.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/App.h"

namespace {

namespace fs = std::filesystem;

// Deletes the regular files directly in `folder` (subfolders are not entered), except `keep`.
void DeleteFilesIn(const std::string& folder, const std::string& keep = {}) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        engine::Log::Warning("Could not list {0}: {1}", folder, error.message());
        return;
    }
    // This form of increment reports failure through `error` instead of throwing. On failure the
    // iterator becomes the end iterator, so the loop stops and the error is logged below.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const std::string path = engine::PathCombine(folder, it->path().filename().string());
        // A plain text comparison: `keep` must be built with the same PathCombine from the same
        // folder, or the file would be deleted.
        if (!keep.empty() && path == keep) continue;
        if (!fs::remove(it->path(), entryError) || entryError)
            engine::Log::Error("Could not delete {0}: {1}", path, entryError.message());
    }
    if (error) engine::Log::Warning("Could not list all of {0}: {1}", folder, error.message());
}

// The SDK's data folder of the current environment; empty without an SDK.
std::string EnvironmentDataFolder() {
    if (!App::OrvanePlatform) return {};
    return engine::PathCombine(
        engine::Folders::PersistentDataPath(),
        Orvane::Platform::PlatformEnvironmentExtension::StorageFolderName(App::OrvanePlatform->Environment()));
}

}  // namespace

void EditorAndDebug::ResetGameData() {
    ResetOnly();
    engine::Engine::Quit();
}

void EditorAndDebug::ResetOnly() {
    engine::Prefs::DeleteAll();
    const std::string root = engine::Folders::PersistentDataPath();
    DeleteFilesIn(root, engine::PathCombine(root, "DeviceSDKInfo.json"));
    // This folder lies inside the root, and the pass above does not enter subfolders, so it needs
    // a pass of its own.
    if (const std::string sdkFolder = EnvironmentDataFolder(); !sdkFolder.empty()) DeleteFilesIn(sdkFolder);
    PlayerManager::DeleteProgressionData();
    LoadSaveProgress::DeleteSaveData();
    engine::Log::Info("Game Data Cleared");
}

void EditorAndDebug::NewPlayer() {
    const std::string account = engine::PathCombine(engine::Folders::PersistentDataPath(), "account.json");
    std::error_code error;
    // A legacy record ends the job here, even when deleting it fails; the environment's files are
    // touched only when there is none.
    if (fs::is_regular_file(account, error)) {
        if (!fs::remove(account, error) || error)
            engine::Log::Error("Could not delete {0}: {1}", account, error.message());
        return;
    }
    if (const std::string sdkFolder = EnvironmentDataFolder(); !sdkFolder.empty()) DeleteFilesIn(sdkFolder);
}

void EditorAndDebug::StopPlay() { engine::Engine::Quit(); }
