/*
 * Fills in the file name and folder for the stored identification when the caller leaves them out.
 */
#include "Runtime/Core/Environment/PlatformIdentificationOptions.h"

#include "engine/io/Folders.h"

namespace Orvane::Platform {

std::string PlatformIdentificationOptions::DefaultStoragePath() { return engine::Folders::PersistentDataPath(); }

// Only an absent optional takes its default; a present but empty string is kept. The persistent
// folder is looked up only when no path is given.
PlatformIdentificationOptions::PlatformIdentificationOptions(std::optional<std::string> fileName,
                                                             std::optional<std::string> storagePath)
    : fileName(fileName ? std::move(*fileName) : std::string(DefaultIdentificationFileName)),
      storagePath(storagePath ? std::move(*storagePath) : DefaultStoragePath()) {}

}  // namespace Orvane::Platform
