#include "engine/io/Resources.h"

#include "engine/io/File.h"
#include "engine/io/Folders.h"

namespace engine {
namespace {

// A resource name stays inside the data folder.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ExactPath(std::string_view name) {
    if (!SafeName(name)) return std::nullopt;
    const std::string base = PathCombine(Folders::DataPath(), name);
    for (const char* ext : {"", ".json", ".txt", ".bytes"}) {
        std::string path = base + ext;
        if (FileExists(path)) return path;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Resources::PathOf(std::string_view name) {
    if (auto p = ExactPath(std::string(name) + std::string(PlatformSuffix))) return p;
    return ExactPath(name);
}

std::optional<std::string> Resources::Load(std::string_view name) {
    auto path = PathOf(name);
    return path ? ReadFile(*path) : std::nullopt;
}

std::optional<std::string> Resources::LoadExact(std::string_view name) {
    auto path = ExactPath(name);
    return path ? ReadFile(*path) : std::nullopt;
}

}  // namespace engine
