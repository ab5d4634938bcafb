/*
 * Resolves resource names to files under the data folder and, separately, keeps a mutex-guarded
 * registry of object templates by name. File lookups check the name, try a fixed list of
 * extensions and read the first match. Asynchronous object loads post an ordinary registry lookup
 * to the main thread and share its result with the caller's request.
 */
#include "engine/io/Resources.h"

#include <map>
#include <mutex>

#include "engine/async/MainThread.h"
#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"

namespace engine {
namespace {

// A resource name stays inside the data folder.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // Checks each part between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes because only a whole ".." counts.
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
    // The bare name comes first, so a name that already carries its extension resolves too.
    for (const char* ext : {"", ".json", ".txt", ".bytes"}) {
        std::string path = base + ext;
        if (FileExists(path)) return path;
    }
    return std::nullopt;
}

struct ObjectTemplates {
    std::mutex mutex;
    std::map<std::string, ObjRef<Object>, std::less<>> byName;
};

ObjectTemplates& Templates() {
    static ObjectTemplates templates;
    return templates;
}

}  // namespace

struct ResourceRequest::State {
    bool done = false;
    ObjRef<Object> asset;
};

// A default-constructed request has no state and so never reports done.
bool ResourceRequest::isDone() const { return state && state->done; }

Object* ResourceRequest::asset() const { return state ? state->asset.Get() : nullptr; }

void Resources::RegisterObject(std::string name, Object* templateObject) {
    std::lock_guard lock(Templates().mutex);
    Templates().byName[std::move(name)] = templateObject;
}

Object* Resources::LoadObject(std::string_view name) {
    std::lock_guard lock(Templates().mutex);
    const auto it = Templates().byName.find(name);
    return it == Templates().byName.end() ? nullptr : it->second.Get();
}

ResourceRequest Resources::LoadObjectAsync(std::string name) {
    ResourceRequest request;
    request.state = std::make_shared<ResourceRequest::State>();
    // The closure holds its own reference to the state, so the caller may drop the request before
    // the queue drains. The name is looked up when the closure runs, so a template registered in
    // the meantime is found.
    MainThread::Post([state = request.state, name = std::move(name)] {
        state->asset = LoadObject(name);
        state->done = true;
    });
    return request;
}

void Resources::ResetForTests() {
    std::lock_guard lock(Templates().mutex);
    Templates().byName.clear();
}

std::optional<std::string> Resources::PathOf(std::string_view name) {
    // "Configs/Energy" tries "Configs/Energy_Android" with every extension before the plain name
    // with any.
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
