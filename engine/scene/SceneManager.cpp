/*
 * Queues scene loads by name and runs them later from ProcessPendingLoads, one RunLoad per entry.
 * The world holds the open scenes, the active scene and the build list, while the state here holds
 * the builders and the queue. For a single load the events come in the order sceneUnloaded,
 * activeSceneChanged, sceneLoaded. Scene objects carry just a handle and look their scene up on
 * each call, so a handle whose scene can't be found gives empty values.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<PendingLoad> pending;
};

SceneState& State() {
    static SceneState* state = new SceneState();
    return *state;
}

void RunLoad(const PendingLoad& load) {
    detail::World& w = detail::TheWorld();
    // Taken before anything closes, because activeSceneChanged reports it after the old scene is
    // gone.
    const Scene previous(w.activeScene);
    if (load.mode == LoadSceneMode::Single) {
        // A copy, so the loop isn't disturbed when closing a scene or a sceneUnloaded handler
        // changes the list.
        std::vector<int> open = w.loadedScenes;
        for (int handle : open) {
            detail::CloseScene(handle);
            SceneManager::sceneUnloaded.Raise(Scene(handle));
        }
    }
    const int handle = detail::OpenScene(load.name, SceneManager::GetBuildIndex(load.name));
    const Scene scene(handle);
    // An additive load takes over as active only when there is no active scene or it is no longer
    // loaded. The kNoScene test must come before the lookup, whose result is dereferenced.
    if (load.mode == LoadSceneMode::Single || w.activeScene == detail::kNoScene ||
        !detail::FindScene(w.activeScene)->loaded) {
        w.activeScene = handle;
        SceneManager::activeSceneChanged.Raise(previous, scene);
    }
    auto& builders = State().builders;
    if (auto it = builders.find(load.name); it != builders.end()) {
        // The builder runs with the new scene active so its root objects land in it.
        const int keepActive = w.activeScene;
        // Set directly, without raising activeSceneChanged, because the switch is temporary. With
        // scene 1 active and scene 3 loaded additively, the builder runs under 3 and then 1 is
        // active again.
        w.activeScene = handle;
        try {
            it->second(scene);
        } catch (const std::exception& e) {
            // A std::exception from the builder ends here, so the active scene is still restored
            // and sceneLoaded still raised. Objects made before the failure aren't removed by this
            // code.
            Log::Write(LogLevel::Error, "Building scene '" + load.name + "' failed: " + e.what());
        }
        // The builder may have closed the earlier scene, so it is looked up again before being
        // made active.
        if (detail::FindScene(keepActive) && detail::FindScene(keepActive)->loaded) w.activeScene = keepActive;
    }
    SceneManager::sceneLoaded.Raise(scene, load.mode);
}

}  // namespace

void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    State().builders[std::move(name)] = std::move(builder);
}

void SceneManager::SetBuildScenes(std::vector<std::string> names) { detail::TheWorld().buildScenes = std::move(names); }

const std::vector<std::string>& SceneManager::BuildScenes() { return detail::TheWorld().buildScenes; }

int SceneManager::GetBuildIndex(std::string_view name) {
    const auto& list = BuildScenes();
    // If a name is listed twice, the first position counts.
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildScenes().size()); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (GetBuildIndex(name) < 0 && !State().builders.contains(name)) {
        Log::Error("Scene '{0}' couldn't be loaded because it has not been added to the build settings", std::string(name));
        return;
    }
    State().pending.push_back({std::string(name), mode});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const auto& list = BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("Cannot load scene: Invalid scene index {0}", buildIndex);
        return;
    }
    // The index becomes a name right away, so changing the build list afterwards doesn't redirect
    // a queued load.
    LoadScene(list[static_cast<size_t>(buildIndex)], mode);
}

bool SceneManager::IsLoadPending() { return !State().pending.empty(); }

void SceneManager::ProcessPendingLoads() {
    // Loads queued by the loads' own hooks and handlers wait for the next tick.
    std::vector<PendingLoad> batch;
    // The swap empties the queue before any load runs, so a LoadScene call from a builder can't
    // grow the vector being looped over.
    batch.swap(State().pending);
    for (const auto& load : batch) RunLoad(load);
}

Scene SceneManager::GetActiveScene() { return Scene(detail::TheWorld().activeScene); }

bool SceneManager::SetActiveScene(Scene scene) {
    detail::World& w = detail::TheWorld();
    auto* s = detail::FindScene(scene.handle());
    // The scene of kept objects can't be made active, nor can one that isn't loaded.
    if (!s || !s->loaded || scene.handle() == w.persistentScene) return false;
    const Scene previous(w.activeScene);
    w.activeScene = scene.handle();
    // Choosing the scene that is already active succeeds without raising the event.
    if (!(previous == scene)) activeSceneChanged.Raise(previous, scene);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    // When several open scenes share a name, the first in the open list is returned.
    for (int h : detail::TheWorld().loadedScenes)
        if (detail::FindScene(h)->name == name) return Scene(h);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (int h : detail::TheWorld().loadedScenes)
        if (detail::FindScene(h)->buildIndex == buildIndex) return Scene(h);
    return Scene();
}

int SceneManager::sceneCount() { return static_cast<int>(detail::TheWorld().loadedScenes.size()); }

Scene SceneManager::GetSceneAt(int index) {
    const auto& open = detail::TheWorld().loadedScenes;
    if (index < 0 || index >= static_cast<int>(open.size())) return Scene();
    return Scene(open[static_cast<size_t>(index)]);
}

void SceneManager::ResetForTests() {
    State().pending.clear();
    State().builders.clear();
    // Handlers are cleared before the world is reset, so none from an earlier test hears of that
    // reset.
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
    detail::ResetWorld();
}

// ---- Scene ----

bool Scene::IsValid() const { return sceneHandle > 0 && detail::FindScene(sceneHandle) != nullptr; }

const std::string& Scene::name() const {
    // Gives a dead handle something lasting to refer to, since the method returns a reference.
    static const std::string none;
    auto* s = sceneHandle > 0 ? detail::FindScene(sceneHandle) : nullptr;
    return s ? s->name : none;
}

int Scene::buildIndex() const {
    auto* s = sceneHandle > 0 ? detail::FindScene(sceneHandle) : nullptr;
    return s ? s->buildIndex : -1;
}

bool Scene::isLoaded() const {
    auto* s = sceneHandle > 0 ? detail::FindScene(sceneHandle) : nullptr;
    return s && s->loaded;
}

int Scene::rootCount() const {
    auto* s = sceneHandle > 0 ? detail::FindScene(sceneHandle) : nullptr;
    return s ? static_cast<int>(s->roots.size()) : 0;
}

std::vector<Object*> Scene::GetRootGameObjects() const {
    auto* s = sceneHandle > 0 ? detail::FindScene(sceneHandle) : nullptr;
    // Returns a copy of the list, so callers may add or destroy root objects while looping over
    // it.
    return s ? s->roots : std::vector<Object*>{};
}

}  // namespace engine
