#pragma once

#include <string>
#include <vector>

namespace engine {

class Object;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A handle to a loaded (or once loaded) scene. Cheap to copy; an invalid handle has handle 0.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : sceneHandle(handle) {}

    int handle() const { return sceneHandle; }
    bool IsValid() const;
    const std::string& name() const;
    // Index in the build list, -1 when the scene is not in it.
    int buildIndex() const;
    bool isLoaded() const;
    int rootCount() const;
    std::vector<Object*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.sceneHandle == b.sceneHandle; }

private:
    int sceneHandle = 0;
};

}  // namespace engine
