#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes the whole file or nothing: the bytes go to a temporary file beside the target, are
// flushed to the disk, and the temporary file is renamed over the target. On any failure the
// old file is left as it was, the temporary file is removed, and the result is false. Missing
// parent folders are created. Temporary files of the same target that a killed writer left
// behind (its process gone, or this process with no such write running) are removed first.
bool AtomicWrite(const std::string& path, std::string_view bytes);
// The same, the new file getting the permission bits `mode` (less the process umask) from its
// creation on: 0600 keeps a file with account data readable by the owner only.
bool AtomicWrite(const std::string& path, std::string_view bytes, unsigned mode);

// The whole file, or none when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::string& path);
// The same, telling why there is none in the system's words ("No such file or directory",
// "Permission denied", "Is a directory").
std::optional<std::string> ReadFile(const std::string& path, std::string& reason);

bool FileExists(const std::string& path);
// Removes a file; true when it is gone afterwards (also when it never existed).
bool DeleteFile(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool CreateFolder(const std::string& path);

// For tests of crash safety: asked before each file change takes effect (the rename of an
// atomic write, a deletion) with the target's path. While it answers false the process acts as
// killed at that point: the change does not happen, an atomic write leaves its temporary file
// behind, and both report failure. None (the default) lets every change through.
using FileChangeGate = std::function<bool(const std::string& path)>;
void SetFileChangeGate(FileChangeGate gate);

// For tests of a full or failing disk: asked before an atomic write puts its bytes down, with the
// target's path. While it answers true the disk acts as full: half the bytes reach the temporary
// file, the write then fails (ENOSPC), the temporary file is removed and the target is left as it
// was. None (the default) lets every write through.
using WriteFault = std::function<bool(const std::string& path)>;
void SetWriteFault(WriteFault fault);

}  // namespace engine
