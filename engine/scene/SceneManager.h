#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Scene.h"

namespace engine {

// Scenes by name. Each scene is built by a registered builder (which creates its objects while
// the new scene is active); a scene in the build list without a builder opens empty. The build
// list fixes the build indices: "Boot" 0, "MainMenu" 1, "Intro", "Game", "Runner", "Defense",
// "Arena". The boot scene is open from the start.
//
// LoadScene only queues the load, like the engine it stands in for: the load happens at the start
// of the next tick, before its start hooks. A single load destroys the objects of every open scene
// except those kept with DontDestroyOnLoad, opens the new scene, makes it active, builds it and
// then raises `sceneLoaded(scene, mode)`. An additive load opens the scene beside the others.
class SceneManager {
public:
    using Builder = std::function<void(Scene)>;

    static void RegisterBuilder(std::string name, Builder builder);
    static void SetBuildScenes(std::vector<std::string> names);
    static const std::vector<std::string>& BuildScenes();
    static int GetBuildIndex(std::string_view name);
    static int sceneCountInBuildSettings();

    // Unknown names (neither in the build list nor with a builder) are logged and ignored.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static bool IsLoadPending();
    // Runs the queued loads; the frame driver calls it at the start of each tick.
    static void ProcessPendingLoads();

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    // Open scenes, not counting the one that holds the kept objects.
    static int sceneCount();
    static Scene GetSceneAt(int index);

    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    static inline Event<Scene> sceneUnloaded;
    static inline Event<Scene, Scene> activeSceneChanged;

    // Closes every scene, forgets builders and queued loads, restores the default build list and
    // reopens the boot scene.
    static void ResetForTests();
};

}  // namespace engine
