/*
 * Owns the one process-wide world and the life of its scenes. Access goes through TheWorld, which
 * also opens the first scene when none is active, so callers find one in place. Teardown works in
 * rounds over copied lists, because hooks run by a destroy can change the originals. Life tokens
 * tell which copied pointers may still be used.
 */
#include "engine/core/World.h"

#include <algorithm>

namespace engine::detail {

World& TheWorld() {
    // Never freed: objects still alive at exit stay reachable instead of leaking.
    static World* world = [] {
        auto* w = new World();
        w->buildScenes = {"Boot", "MainMenu", "Intro", "Game", "Runner", "Defense", "Arena"};
        return w;
    }();
    // OpenScene calls TheWorld again while activeScene is still unset; the flag stops that inner
    // call from opening a second boot scene.
    if (world->activeScene == kNoScene && !world->openingBootScene) {
        world->openingBootScene = true;
        const bool any = !world->buildScenes.empty();
        world->activeScene = OpenScene(any ? world->buildScenes.front() : std::string("Untitled"), any ? 0 : -1);
        world->openingBootScene = false;
    }
    return *world;
}

SceneData* FindScene(int handle) {
    World& w = TheWorld();
    // Map nodes don't move on insertion, so the returned pointer survives the opening of other
    // scenes, but not the clear in ResetWorld.
    auto it = w.scenes.find(handle);
    return it == w.scenes.end() ? nullptr : &it->second;
}

int OpenScene(const std::string& name, int buildIndex) {
    World& w = TheWorld();
    int handle = w.nextSceneHandle++;
    SceneData& s = w.scenes[handle];
    s.handle = handle;
    s.name = name;
    s.buildIndex = buildIndex;
    s.loaded = true;
    w.loadedScenes.push_back(handle);
    return handle;
}

void CloseScene(int handle) {
    // Hooks of the dying objects may create more; keep going until the scene is empty.
    for (int guard = 0; guard < 64; ++guard) {
        SceneData* s = FindScene(handle);
        if (!s || s->roots.empty()) break;
        std::vector<Object*> roots = s->roots;
        std::vector<std::shared_ptr<LifeToken>> tokens;
        // Tokens are taken before the first destroy: destroying one root may also end a later one,
        // whose pointer must then not be touched.
        for (Object* r : roots) tokens.push_back(r->lifeToken());
        for (size_t i = 0; i < roots.size(); ++i)
            if (tokens[i]->alive.load()) Lifecycle::DestroyObjectNow(roots[i]);
    }
    // The entry stays in the map, so the handle still resolves, with loaded false.
    if (SceneData* s = FindScene(handle)) s->loaded = false;
    World& w = TheWorld();
    std::erase(w.loadedScenes, handle);
}

void DestroyAllObjects() {
    World& w = TheWorld();
    std::vector<int> handles;
    for (auto& [handle, data] : w.scenes)
        if (!data.roots.empty()) handles.push_back(handle);
    if (auto* t = FindScene(kTemplateScene); t && !t->roots.empty()) handles.push_back(kTemplateScene);
    for (int h : handles) {
        for (int guard = 0; guard < 64; ++guard) {
            SceneData* s = FindScene(h);
            if (!s || s->roots.empty()) break;
            std::vector<Object*> roots = s->roots;
            std::vector<std::shared_ptr<LifeToken>> tokens;
            for (Object* r : roots) tokens.push_back(r->lifeToken());
            for (size_t i = 0; i < roots.size(); ++i)
                if (tokens[i]->alive.load()) Lifecycle::DestroyObjectNow(roots[i]);
        }
    }
    w.pendingDestroys.clear();
    w.nestedDestroys.clear();
}

void ResetWorld() {
    // Must come before the scenes are cleared, as the roots are found through them.
    // nextSceneHandle is not reset, so old handles don't match new scenes.
    DestroyAllObjects();
    World& w = TheWorld();
    CompactRegistry();
    w.scenes.clear();
    w.loadedScenes.clear();
    w.persistentScene = kNoScene;
    w.buildScenes = {"Boot", "MainMenu", "Intro", "Game", "Runner", "Defense", "Arena"};
    w.activeScene = kNoScene;
    TheWorld();  // reopens the boot scene
}

void FlushDeferredDestroys() {
    World& w = TheWorld();
    for (int guard = 0; guard < 64 && !w.pendingDestroys.empty(); ++guard) {
        std::vector<PendingDestroy> batch;
        // Destroys queued by hooks land in the emptied list and run in the next round; after 64
        // rounds the rest wait for the next flush.
        batch.swap(w.pendingDestroys);
        for (auto& p : batch) {
            if (!p.token->alive.load()) continue;
            if (p.object) Lifecycle::DestroyObjectNow(p.object);
            else Lifecycle::DestroyComponentNow(p.component);
        }
    }
}

void CompactRegistry() {
    World& w = TheWorld();
    if (w.removedInRegistry == 0) return;
    // Erasing shifts positions: in [A, null, B], B moves from 2 to 1, so the position lists must
    // be rebuilt.
    std::erase(w.registry, nullptr);
    w.removedInRegistry = 0;
    Lifecycle::Reindex();
}

}  // namespace engine::detail
