/*
 * Answers where the program's folders are: a path that was set wins, otherwise a default is worked
 * out afresh on each call and not stored. Defaults build on one another, streaming assets on the
 * data folder, that on the install root, and the prefs file on the persistent folder, so setting
 * one also moves those derived from it that are not set themselves. One mutex guards the set
 * values. Path joining and turning file and jar URLs into local paths complete it.
 */
#include "engine/io/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

struct FolderState {
    std::mutex mutex;
    // No value means the default applies; any set value, even an empty one, replaces it.
    std::optional<std::string> root, persistent, data, streaming, temp, prefs;
};

FolderState& State() {
    static FolderState state;
    return state;
}

// A variable that is set but empty counts as missing.
std::string Env(const char* name, std::string fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::move(fallback);
}

std::string DefaultPersistent() {
    const char* home = std::getenv("HOME");
    std::string base = home && *home ? std::string(home) + "/.local/share" : std::string("/tmp");
    // The variable replaces the whole path, not just the base; without it or HOME the folder lies
    // under /tmp.
    return Env("ORVANE_PERSISTENT_DATA", base + "/Orvane/persistent");
}

// Found from the program's own location, so a binary runs the same from any working folder.
std::string DefaultRoot() {
    std::error_code error;
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (!error) {
        // A missing folder is an answer here, not a failure: the probe's own error is ignored.
        auto holds = [](const std::filesystem::path& folder) {
            std::error_code ignored;
            return std::filesystem::is_directory(folder / "content", ignored) &&
                   std::filesystem::is_directory(folder / "config", ignored);
        };
        // Climbs from the program's folder: for /opt/app/bin it tries that, /opt/app, /opt and /.
        // The stop at the root is needed because the parent of / is / again, which would loop
        // forever.
        for (; !dir.empty(); dir = dir.parent_path()) {
            if (holds(dir)) return dir.string();
            if (dir == dir.root_path()) break;
        }
    }
    // A successful call clears the error left by a failed link read, so the test below concerns
    // this call alone.
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string(".") : here.string();
}

std::string DefaultData() { return Env("ORVANE_CONTENT_DIR", PathCombine(Folders::InstallRoot(), "content")); }

// The member pointer picks the field, so one function serves all folders. The value is copied
// under the lock, and the mutex is not recursive, so a fallback that calls Get again would break
// if run while it is held.
std::string Get(std::optional<std::string> FolderState::*member, std::string (*fallback)()) {
    std::optional<std::string> v;
    {
        std::lock_guard lock(State().mutex);
        v = State().*member;
    }
    return v ? std::move(*v) : fallback();  // outside the lock: a default may build on another folder
}

void Set(std::optional<std::string> FolderState::*member, std::string value) {
    std::lock_guard lock(State().mutex);
    State().*member = std::move(value);
}

}  // namespace

// Puts a slash at the joint without doubling it: "a/" and "/b" give "a/b". A leading slash in b
// does not make it absolute, unlike joining with std::filesystem::path.
std::string PathCombine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out.append(b.front() == '/' ? b.substr(1) : b);
    return out;
}

std::string Folders::InstallRoot() { return Get(&FolderState::root, DefaultRoot); }
void Folders::SetInstallRoot(std::string path) { Set(&FolderState::root, std::move(path)); }

std::string Folders::PersistentDataPath() { return Get(&FolderState::persistent, DefaultPersistent); }
void Folders::SetPersistentDataPath(std::string path) { Set(&FolderState::persistent, std::move(path)); }

std::string Folders::DataPath() { return Get(&FolderState::data, DefaultData); }
void Folders::SetDataPath(std::string path) { Set(&FolderState::data, std::move(path)); }

std::string Folders::StreamingAssetsPath() {
    return Get(&FolderState::streaming, [] { return PathCombine(Folders::DataPath(), "StreamingAssets"); });
}
void Folders::SetStreamingAssetsPath(std::string pathOrJarUrl) { Set(&FolderState::streaming, std::move(pathOrJarUrl)); }

std::string Folders::StreamingAssetsUrl() {
    std::string p = StreamingAssetsPath();
    if (p.starts_with("jar:") || p.starts_with("file://")) return p;
    return "file://" + p;
}

std::string Folders::TemporaryCachePath() {
    // Only names the folder and does not create it; temp_directory_path throws when the system has
    // no usable one.
    return Get(&FolderState::temp, [] {
        return (std::filesystem::temp_directory_path() / "orvane-cache").string();
    });
}
void Folders::SetTemporaryCachePath(std::string path) { Set(&FolderState::temp, std::move(path)); }

std::string Folders::PrefsFile() {
    return Get(&FolderState::prefs, [] { return PathCombine(Folders::PersistentDataPath(), "prefs.json"); });
}
void Folders::SetPrefsFile(std::string path) { Set(&FolderState::prefs, std::move(path)); }

void Folders::ResetForTests() {
    // Resets the fields directly, since calling Set here would lock the same mutex twice.
    std::lock_guard lock(State().mutex);
    State().root.reset();
    State().persistent.reset();
    State().data.reset();
    State().streaming.reset();
    State().temp.reset();
    State().prefs.reset();
}

std::optional<std::string> LocalPathOfUrl(std::string_view url) {
    if (url.starts_with("file://")) {
        std::string_view rest = url.substr(7);
        if (rest.empty()) return std::nullopt;
        return std::string(rest);
    }
    if (url.starts_with("jar:file://")) {
        std::string_view rest = url.substr(11);
        // The first "!/" divides package from entry; without one, or with nothing before it, there
        // is no package to name.
        size_t bang = rest.find("!/");
        if (bang == std::string_view::npos || bang == 0) return std::nullopt;
        std::string_view package = rest.substr(0, bang);
        std::string_view entry = rest.substr(bang + 2);
        // an entry names a file inside the package, never one beside it
        for (size_t start = 0; start <= entry.size();) {
            size_t end = entry.find('/', start);
            if (end == std::string_view::npos) end = entry.size();
            if (entry.substr(start, end - start) == "..") return std::nullopt;
            start = end + 1;
        }
        return PathCombine(package, entry);
    }
    return std::nullopt;
}

}  // namespace engine
