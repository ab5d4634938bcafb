#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folders the game reads and writes. Each is settable: the app points them at its install,
// a test at its own temporary folder.
//  - persistent data: writable, kept across runs (saves, SDK files, preferences);
//  - data: the read-only designer data the game ships (content/), where resources load from;
//  - shipped files ("streaming"): read-only files shipped with the app, reached by URL, either a
//    plain folder (file://) or a folder inside the package (jar:file://<package>!/assets);
//  - temporary cache: scratch space that may vanish between runs.
class Folders {
public:
    // The folder the shipped files (config/, content/) sit in: as set (the app's --root), else the
    // nearest folder above the running program that holds both, else the working folder.
    static std::string InstallRoot();
    static void SetInstallRoot(std::string path);

    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static std::string DataPath();
    static void SetDataPath(std::string path);

    // As the engine reports it: a plain path, or a "jar:" URL inside the package.
    static std::string StreamingAssetsPath();
    // Always a URL: "file://" + path, or the "jar:" URL as it stands.
    static std::string StreamingAssetsUrl();
    static void SetStreamingAssetsPath(std::string pathOrJarUrl);

    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(std::string path);

    // The preferences file (in the persistent data folder unless set).
    static std::string PrefsFile();
    static void SetPrefsFile(std::string path);

    // Back to the defaults (environment and install root).
    static void ResetForTests();
};

// The local file behind a "file://" or "jar:file://<package>!/<entry>" URL; the package of our
// stand-in is an unpacked folder. None for other schemes and malformed URLs.
std::optional<std::string> LocalPathOfUrl(std::string_view url);

// Joins two path parts with one "/".
std::string PathCombine(std::string_view a, std::string_view b);

}  // namespace engine
