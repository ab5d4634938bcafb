#pragma once

// Engine-internal state shared by core, scene and loop. Not for game code.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine::detail {

inline constexpr int kNoScene = 0;
inline constexpr int kTemplateScene = -1;

inline constexpr unsigned kStartHook = 1;
inline constexpr unsigned kUpdateHook = 2;
inline constexpr unsigned kLateUpdateHook = 4;

struct SceneData {
    int handle = kNoScene;
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
    std::vector<Object*> roots;
};

struct PendingDestroy {
    Object* object = nullptr;
    Component* component = nullptr;
    std::shared_ptr<LifeToken> token;
};

struct World {
    std::vector<Component*> registry;  // registration order; null where removed
    size_t removedInRegistry = 0;
    // Registry positions, in registration order, that each per-frame pass visits: components not
    // yet started, with an Update, with a LateUpdate. A component whose class keeps Component's
    // empty hooks has nothing to do in a pass and is left out of its list. A position whose
    // component is gone reads null until the registry is compacted and the lists rebuilt.
    std::vector<size_t> toStart;
    std::vector<size_t> updaters;
    std::vector<size_t> lateUpdaters;
    std::vector<PendingDestroy> pendingDestroys;
    int destroyDepth = 0;               // >0 while an immediate destroy runs hooks
    std::vector<PendingDestroy> nestedDestroys;

    std::map<int, SceneData> scenes;    // every scene ever opened, by handle
    std::vector<int> loadedScenes;      // open scenes in load order (the persistent one excluded)
    int activeScene = kNoScene;
    int persistentScene = kNoScene;     // created on first DontDestroyOnLoad
    int nextSceneHandle = 1;
    std::vector<std::string> buildScenes;
    bool openingBootScene = false;
};

World& TheWorld();

// Puts the world back to a single empty boot scene, destroying every object first.
void ResetWorld();
// Destroys every object of every scene, the kept and template ones included.
void DestroyAllObjects();
SceneData* FindScene(int handle);
// Opens a new empty scene and returns its handle (not made active).
int OpenScene(const std::string& name, int buildIndex);
// Destroys the scene's root objects and marks it closed.
void CloseScene(int handle);
void FlushDeferredDestroys();
void CompactRegistry();

// Hook dispatch with the engine's exception policy (logged, then carry on).
struct Lifecycle {
    static void RefreshActive(Object* object);
    static void DestroyObjectNow(Object* object);
    static void DestroyComponentNow(Component* component);
    static void CallStart(Component* c);
    static void CallUpdate(Component* c);
    static void CallLateUpdate(Component* c);
    static void CallFocus(Component* c, bool value);
    static void CallPause(Component* c, bool value);
    static void CallQuit(Component* c);
    // Read here rather than through isActiveAndEnabled so the per-frame passes test them inline.
    static bool ActiveAndEnabled(const Component* c) {
        return c->owner && c->owner->isActiveInHierarchy && c->isEnabled && !c->destroyed;
    }
    static bool NeedsStart(const Component* c) { return !c->started && c->awoken && ActiveAndEnabled(c); }
    static bool Runs(const Component* c) { return c->started && ActiveAndEnabled(c); }
    static bool Started(const Component* c) { return c->started; }
    // Which of Start, Update and LateUpdate the component's class overrides (kStartHook, ...).
    static unsigned FrameHooks(Component* c);
    // Adds a newly registered component to the lists of the passes it takes part in.
    static void Enlist(Component* c, size_t registryIndex);
    static bool Awoken(const Component* c) { return c->awoken; }
    static int RootScene(const Object* o);
    static void SetRootScene(Object* o, int handle);
    // After the registry is compacted: renumbers its components and rebuilds the pass lists.
    static void Reindex();
    static std::unique_ptr<Component> Clone(const Component* c) { return c->CloneComponent(); }
    static void AttachCopy(Object* o, std::unique_ptr<Component> c) { o->Attach(std::move(c), false); }
    static void Remap(Component* c, const CloneMap& map);
    // Moves a freshly built copy from the template area to its place and runs its hooks.
    static void Place(Object* root, Transform* parent);
    static bool IsDestroyPending(const Component* c) { return c->destroyPending; }
    static void MarkDestroyPending(Component* c) { c->destroyPending = true; }
    static void MarkDestroyPending(Object* o) { o->destroyPending = true; }
    static void MoveToPersistentScene(Object* o);
};

}  // namespace engine::detail
