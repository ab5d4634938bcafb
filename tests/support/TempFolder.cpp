/*
 * Makes a uniquely named directory under the system's temporary path and, when persistent, keeps
 * the engine's data and cache paths inside it until destruction.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"

TempFolder::TempFolder(bool asPersistentData) : persistent(asPersistentData) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in this buffer, so path is copied afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path = pattern;
    if (persistent) {
        engine::Folders::SetPersistentDataPath(path + "/persistent");
        engine::Folders::SetTemporaryCachePath(path + "/cache");
        std::filesystem::create_directories(path + "/persistent");
        engine::Prefs::Reload();
    }
}

TempFolder::~TempFolder() {
    if (persistent) {
        engine::Folders::ResetForTests();
        engine::Prefs::Reload();
    }
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}
