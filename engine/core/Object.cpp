/*
 * Runs the life of objects and components: creation, activation, reparenting, copying and
 * destruction, with the hooks each step triggers. Switching, moving and placing an object ends in
 * RefreshActive, which compares the wanted state with the stored one and walks down to the
 * children. Copies are built in a scene that is not loaded, remapped and then placed, so their
 * first hooks see a finished tree. Destroy queues its target, while DestroyImmediate goes straight
 * to the Lifecycle functions that run the last hooks and free the memory. Hooks may change what is
 * being walked, so activation and destruction loop over snapshots with life tokens.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <exception>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace detail {
namespace {

// Where a hook's exception came from; the engine keeps no deeper trace.
std::string HookStack(const Component* c, const char* hook) { return std::string("at ") + c->name() + "." + hook; }

// Turns whatever the hook throws into a log entry, so the caller's loop and bookkeeping go on. The
// destroy functions depend on this: an exception that escaped would skip their --destroyDepth, and
// every later destroy would only be queued.
template <class Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in ") + hook + " of " + c->name() + ": " + e.what(), HookStack(c, hook),
                       c->gameObject());
    } catch (...) {
        Log::Exception(std::string("Exception in ") + hook + " of " + c->name(), HookStack(c, hook), c->gameObject());
    }
}

bool Alive(const std::shared_ptr<LifeToken>& t) { return t->alive.load(std::memory_order_acquire); }

struct HeldComponent {
    Component* component;
    std::shared_ptr<LifeToken> token;
};

// Pairs each component with its token, because a hook may add or delete components and change the
// vector under a running loop. A raw pointer from the result may be used only after its token
// tests alive.
std::vector<HeldComponent> Snapshot(const std::vector<Component*>& list) {
    std::vector<HeldComponent> out;
    out.reserve(list.size());
    for (Component* c : list) out.push_back({c, c->lifeToken()});
    return out;
}

struct HeldObject {
    Object* object;
    std::shared_ptr<LifeToken> token;
};

// Lists a parent before its children: for A with children B and C, and D under B, the order is A,
// B, D, C.
void CollectSubtree(Object* o, std::vector<HeldObject>& out) {
    out.push_back({o, o->lifeToken()});
    for (Object* child : o->children()) CollectSubtree(child, out);
}

// Also false under a template root, since CreateTemplate marks that scene as not loaded.
bool SceneIsLive(int handle) {
    if (handle <= kNoScene) return false;
    SceneData* s = FindScene(handle);
    return s && s->loaded;
}

}  // namespace

// Only the root's handle counts. A child may still carry the handle it had as a root, because
// SetParent does not update it when it gains a parent.
int Lifecycle::RootScene(const Object* o) {
    while (o->parentObject) o = o->parentObject;
    return o->sceneHandle;
}

void Lifecycle::SetRootScene(Object* o, int handle) { o->sceneHandle = handle; }

// Rebuilds the three lists from nothing after positions in the registry have changed. Each slot is
// dereferenced, so the null slots that destruction leaves must be gone before this runs.
void Lifecycle::Reindex() {
    World& w = TheWorld();
    w.toStart.clear();
    w.updaters.clear();
    w.lateUpdaters.clear();
    for (size_t i = 0; i < w.registry.size(); ++i) {
        w.registry[i]->registryIndex = i;
        Enlist(w.registry[i], i);
    }
}

// Stores registry positions rather than pointers. Callers pass rising indices, which keeps each
// list in registration order. A component with none of the three frame hooks joins no list.
void Lifecycle::Enlist(Component* c, size_t registryIndex) {
    const unsigned hooks = FrameHooks(c);
    if (hooks == 0) return;
    World& w = TheWorld();
    // Start matters to a component with an Update or LateUpdate too: those wait for it.
    if (!c->started) w.toStart.push_back(registryIndex);
    if (hooks & kUpdateHook) w.updaters.push_back(registryIndex);
    if (hooks & kLateUpdateHook) w.lateUpdaters.push_back(registryIndex);
}

#if defined(__GNUC__) && !defined(__clang__)
// g++ reads the function a virtual call would reach from a bound member pointer (its documented
// extension), so a hook still at Component's own empty body can be told apart from an override.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wpmf-conversions"
unsigned Lifecycle::FrameHooks(Component* c) {
    using Hook = void (*)(Component*);
    // Each test compares the function a virtual call on c would reach with Component's own. A
    // class that overrides only Update yields just kUpdateHook.
    unsigned hooks = 0;
    if (reinterpret_cast<Hook>(c->*(&Component::Start)) != reinterpret_cast<Hook>(&Component::Start))
        hooks |= kStartHook;
    if (reinterpret_cast<Hook>(c->*(&Component::Update)) != reinterpret_cast<Hook>(&Component::Update))
        hooks |= kUpdateHook;
    if (reinterpret_cast<Hook>(c->*(&Component::LateUpdate)) != reinterpret_cast<Hook>(&Component::LateUpdate))
        hooks |= kLateUpdateHook;
    return hooks;
}
#pragma GCC diagnostic pop
#else
// Without a way to read the overriding function every component takes part in every pass.
unsigned Lifecycle::FrameHooks(Component*) { return kStartHook | kUpdateHook | kLateUpdateHook; }
#endif

// Brings the stored state in line with the object's own switch, its parent's state (or its
// scene's, for a root) and whether it is being destroyed. If nothing changed it stops at once,
// without visiting the children, whose states depend on this one.
void Lifecycle::RefreshActive(Object* o) {
    const bool parentActive = o->parentObject ? o->parentObject->isActiveInHierarchy : SceneIsLive(o->sceneHandle);
    const bool want = o->isActiveSelf && parentActive && !o->destroying;
    if (want == o->isActiveInHierarchy) return;
    // Stored before any hook runs. A component attached from an Awake below is not in the
    // snapshot, but Attach sees the object as active and runs its hooks itself.
    o->isActiveInHierarchy = want;
    auto self = o->lifeToken();
    for (auto& h : Snapshot(o->componentList)) {
        // An earlier hook may have destroyed the object or switched it back. In the second case
        // the nested RefreshActive has already handled the new state, so this outdated pass must
        // stop.
        if (!Alive(self) || o->isActiveInHierarchy != want) return;
        if (!Alive(h.token)) continue;
        Component* c = h.component;
        if (want) {
            if (!c->awoken) {
                c->awoken = true;
                Guarded(c, "Awake", [c] { c->Awake(); });
            }
            // Checked again because Awake may have changed things: SetEnabled(false) there means
            // no OnEnable, and switching off and on again has already run it, which enabledCalled
            // shows.
            if (Alive(h.token) && o->isActiveInHierarchy && c->isEnabled && !c->enabledCalled) {
                c->enabledCalled = true;
                Guarded(c, "OnEnable", [c] { c->OnEnable(); });
            }
        } else if (c->enabledCalled) {
            c->enabledCalled = false;
            Guarded(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    if (!Alive(self) || o->isActiveInHierarchy != want) return;
    std::vector<HeldObject> kids;
    for (Object* child : o->childObjects) kids.push_back({child, child->lifeToken()});
    for (auto& k : kids) {
        if (!Alive(self)) return;
        // A hook of an earlier child may have destroyed this one or moved it to another parent,
        // where SetParent has already refreshed it.
        if (Alive(k.token) && k.object->parentObject == o) RefreshActive(k.object);
    }
}

// Destroys a whole subtree in passes: mark, disable, OnDestroy, unlink, free. Memory is freed only
// after the last hook, so hooks can still reach the other objects of the subtree.
void Lifecycle::DestroyObjectNow(Object* object) {
    World& w = TheWorld();
    if (object->destroying) return;
    if (w.destroyDepth > 0) {
        // A hook of a dying object destroys something else: finish this destroy first.
        w.nestedDestroys.push_back({object, nullptr, object->lifeToken()});
        return;
    }
    ++w.destroyDepth;
    std::vector<HeldObject> subtree;
    CollectSubtree(object, subtree);
    // Marked before the first hook, so that hooks cannot bring the subtree back or extend it:
    // RefreshActive keeps it inactive, SetParent refuses to move it, and Create and Place do not
    // accept its objects as a parent.
    for (auto& h : subtree) h.object->destroying = true;
    // OnDisable on everything first, then OnDestroy, parents before children.
    for (auto& h : subtree) {
        for (auto& hc : Snapshot(h.object->componentList)) {
            Component* c = hc.component;
            if (Alive(hc.token) && c->enabledCalled) {
                c->enabledCalled = false;
                Guarded(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
        h.object->isActiveInHierarchy = false;
    }
    for (auto& h : subtree) {
        for (auto& hc : Snapshot(h.object->componentList)) {
            Component* c = hc.component;
            if (Alive(hc.token) && !c->destroyed) {
                c->destroyed = true;
                // A component that was never awoken, such as one on an object that was never
                // active, gets no OnDestroy.
                if (c->awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
        }
    }
    // Unlink the root of the subtree, then free bottom-up.
    if (Object* p = object->parentObject) {
        std::erase(p->childObjects, object);
        object->parentObject = nullptr;
    } else if (SceneData* s = FindScene(object->sceneHandle)) {
        std::erase(s->roots, object);
    }
    // Frees children before their parent. Each child's parent link is cleared first, so no object
    // points to a parent that is already gone.
    struct Free {
        static void Run(Object* o) {
            for (Object* child : o->childObjects) {
                child->parentObject = nullptr;
                Run(child);
            }
            o->childObjects.clear();
            World& w = TheWorld();
            for (Component* c : o->componentList) {
                if (c->registryIndex < w.registry.size() && w.registry[c->registryIndex] == c) {
                    // The slot is emptied instead of erased, since erasing would shift the
                    // positions held in the start and update lists. The counter records how many
                    // holes there are.
                    w.registry[c->registryIndex] = nullptr;
                    ++w.removedInRegistry;
                }
                delete c;
            }
            o->componentList.clear();
            delete o;
        }
    };
    Free::Run(object);
    --w.destroyDepth;
    // Runs the destroys that hooks asked for meanwhile. The list is swapped out first because each
    // of these may queue and drain new entries. One queued twice, or already freed with the
    // subtree, is dropped by its token.
    if (w.destroyDepth == 0 && !w.nestedDestroys.empty()) {
        std::vector<PendingDestroy> nested;
        nested.swap(w.nestedDestroys);
        for (auto& p : nested) {
            if (!Alive(p.token)) continue;
            if (p.object) DestroyObjectNow(p.object);
            else DestroyComponentNow(p.component);
        }
    }
}

// Removes one component and leaves its object in place. A Transform is refused before anything
// changes, so an object keeps its transform for as long as it lives.
void Lifecycle::DestroyComponentNow(Component* c) {
    World& w = TheWorld();
    if (c->destroyed) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Write(LogLevel::Error,
                   "Can't destroy Transform component of '" + c->name() +
                       "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                       "instead. Destroying the transform component is not allowed.",
                   c->gameObject());
        return;
    }
    if (w.destroyDepth > 0) {
        w.nestedDestroys.push_back({nullptr, c, c->lifeToken()});
        return;
    }
    // While the depth is above zero, a destroy requested by one of the hooks below is queued, so c
    // stays valid until its own hooks have returned.
    ++w.destroyDepth;
    auto token = c->lifeToken();
    if (c->enabledCalled) {
        c->enabledCalled = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // Set before OnDestroy, so a DestroyImmediate on the same component from inside that hook
    // returns at once and isActiveAndEnabled already reports false.
    c->destroyed = true;
    if (c->awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (Object* o = c->owner) std::erase(o->componentList, c);
    // A Transform never gets a registry position and keeps the default of the largest size_t,
    // which fails the range test.
    if (c->registryIndex < w.registry.size() && w.registry[c->registryIndex] == c) {
        w.registry[c->registryIndex] = nullptr;
        ++w.removedInRegistry;
    }
    delete c;
    --w.destroyDepth;
    if (w.destroyDepth == 0 && !w.nestedDestroys.empty()) {
        std::vector<PendingDestroy> nested;
        nested.swap(w.nestedDestroys);
        for (auto& p : nested) {
            if (!Alive(p.token)) continue;
            if (p.object) DestroyObjectNow(p.object);
            else DestroyComponentNow(p.component);
        }
    }
}

// Marked as started before the call, so a Start that throws still counts as done.
void Lifecycle::CallStart(Component* c) {
    c->started = true;
    Guarded(c, "Start", [c] { c->Start(); });
}
void Lifecycle::CallUpdate(Component* c) { Guarded(c, "Update", [c] { c->Update(); }); }
void Lifecycle::CallLateUpdate(Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); }
void Lifecycle::CallFocus(Component* c, bool v) { Guarded(c, "OnApplicationFocus", [c, v] { c->OnApplicationFocus(v); }); }
void Lifecycle::CallPause(Component* c, bool v) { Guarded(c, "OnApplicationPause", [c, v] { c->OnApplicationPause(v); }); }
void Lifecycle::CallQuit(Component* c) { Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); }); }

void Lifecycle::Remap(Component* c, const CloneMap& map) {
    Guarded(c, "RemapReferences", [c, &map] { c->RemapReferences(map); });
}

// Moves a finished copy from the template scene to its final place. This is the first moment it
// can become active, so its Awake and OnEnable run in here. A parent that is being destroyed is
// passed over for the active scene.
void Lifecycle::Place(Object* root, Transform* parent) {
    if (parent && parent->gameObject() && !parent->gameObject()->destroying) {
        root->SetParent(parent->gameObject(), false);
        return;
    }
    // SetParent does this unlinking itself; without a parent it has to happen here, while
    // sceneHandle still names the old scene.
    if (SceneData* t = FindScene(root->sceneHandle)) std::erase(t->roots, root);
    World& w = TheWorld();
    root->sceneHandle = w.activeScene;
    if (SceneData* s = FindScene(w.activeScene)) s->roots.push_back(root);
    RefreshActive(root);
}

// Creates the persistent scene on first use and moves a root object into it. Expects an object
// without a parent, as DontDestroyOnLoad checks.
void Lifecycle::MoveToPersistentScene(Object* o) {
    World& w = TheWorld();
    if (w.persistentScene == kNoScene) {
        int handle = w.nextSceneHandle++;
        SceneData& s = w.scenes[handle];
        s.handle = handle;
        s.name = "DontDestroyOnLoad";
        s.buildIndex = -1;
        s.loaded = true;
        w.persistentScene = handle;
    }
    if (o->sceneHandle == w.persistentScene) return;
    if (SceneData* old = FindScene(o->sceneHandle)) std::erase(old->roots, o);
    o->sceneHandle = w.persistentScene;
    FindScene(w.persistentScene)->roots.push_back(o);
    // The new scene counts as loaded, so an object that was inactive only because of its old scene
    // wakes up here.
    RefreshActive(o);
}

const std::vector<Component*>& ComponentRegistry() { return TheWorld().registry; }

// Inactive objects are accepted on request, but only in a loaded scene. The active case needs no
// scene test, as activity already depends on the root's scene.
bool IsFindable(const Component* c, bool includeInactive) {
    const Object* o = c->gameObject();
    if (!o || c->IsDestroyed() || o->IsDestroyPending() || o->isTemplate()) return false;
    if (includeInactive) return SceneIsLive(Lifecycle::RootScene(o));
    return o->activeInHierarchy();
}

}  // namespace detail

// ---- Object ----

Object::Object(std::string objectName) : name(std::move(objectName)) {
    // Attached first and without hooks, so the transform leads the component list. Its Awake comes
    // with the first RefreshActive that makes the object active.
    auto t = std::make_unique<Transform>();
    ownTransform = t.get();
    Attach(std::move(t), false);
}

Object::~Object() = default;

// The object is linked before RefreshActive, which reads the parent or the scene to decide its
// state. Without a usable parent it becomes a root of the active scene.
Object* Object::Create(std::string objectName, Transform* parent) {
    detail::World& w = detail::TheWorld();
    auto* o = new Object(std::move(objectName));
    if (parent && parent->gameObject() && !parent->gameObject()->destroying) {
        Object* p = parent->gameObject();
        o->parentObject = p;
        p->childObjects.push_back(o);
    } else {
        o->sceneHandle = w.activeScene;
        if (auto* s = detail::FindScene(w.activeScene)) s->roots.push_back(o);
    }
    detail::Lifecycle::RefreshActive(o);
    return o;
}

// The scene stays marked as not loaded, so nothing under a template root becomes active and no
// Awake runs until the object is moved elsewhere.
Object* Object::CreateTemplate(std::string objectName) {
    detail::World& w = detail::TheWorld();
    auto* o = new Object(std::move(objectName));
    o->sceneHandle = detail::kTemplateScene;
    detail::SceneData& s = w.scenes[detail::kTemplateScene];
    s.handle = detail::kTemplateScene;
    s.loaded = false;
    s.roots.push_back(o);
    return o;
}

Object* Object::Find(std::string_view objectName) {
    detail::World& w = detail::TheWorld();
    struct Search {
        static Object* Run(Object* o, std::string_view n) {
            // Drops the whole branch: children of an inactive object are inactive too, and those
            // of one waiting for destruction will go with it.
            if (!o->activeInHierarchy() || o->IsDestroyPending()) return nullptr;
            if (o->name == n) return o;
            for (Object* c : o->children())
                if (Object* f = Run(c, n)) return f;
            return nullptr;
        }
    };
    std::vector<int> handles = w.loadedScenes;
    // MoveToPersistentScene does not add its scene to loadedScenes, so it is appended here and
    // searched last.
    if (w.persistentScene != detail::kNoScene) handles.push_back(w.persistentScene);
    for (int h : handles)
        if (auto* s = detail::FindScene(h))
            for (Object* r : s->roots)
                if (Object* f = Search::Run(r, objectName)) return f;
    return nullptr;
}

bool Object::isTemplate() const { return detail::Lifecycle::RootScene(this) == detail::kTemplateScene; }

Scene Object::scene() const {
    int h = detail::Lifecycle::RootScene(this);
    return h > detail::kNoScene ? Scene(h) : Scene();
}

void Object::SetActive(bool value) {
    if (isActiveSelf == value) return;
    isActiveSelf = value;
    detail::Lifecycle::RefreshActive(this);
}

// Relinks the object and refreshes its state. An unchanged parent, a dying object or a parent from
// its own subtree leaves everything as it was; the last would close a loop that RootScene could
// never leave.
void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parentObject || destroying) return;
    for (Object* p = newParent; p; p = p->parentObject) {
        if (p == this) {
            Log::Write(LogLevel::Error, "Can't parent '" + name + "' under its own descendant", this);
            return;
        }
    }
    // World values and the root scene are read before unlinking, because they depend on the old
    // chain of parents.
    const Vector3 worldPos = ownTransform->position();
    const Quaternion worldRot = ownTransform->rotation();
    const Vector3 worldScale = ownTransform->lossyScale();
    const int oldScene = detail::Lifecycle::RootScene(this);
    if (parentObject) {
        std::erase(parentObject->childObjects, this);
    } else if (auto* s = detail::FindScene(sceneHandle)) {
        std::erase(s->roots, this);
    }
    parentObject = newParent;
    ++hierarchyVersion;
    if (newParent) {
        newParent->childObjects.push_back(this);
    } else {
        // An object that loses its parent becomes a root of the scene it was already in. Its own
        // handle may be out of date, so it is written again.
        sceneHandle = oldScene;
        if (auto* s = detail::FindScene(oldScene)) s->roots.push_back(this);
    }
    if (worldPositionStays) {
        Transform* t = ownTransform;
        Transform* p = newParent ? newParent->ownTransform : nullptr;
        t->localPosition = p ? p->InverseTransformPoint(worldPos) : worldPos;
        // World rotation is parent rotation times local rotation, so the parent's inverse on the
        // left gives the local one.
        t->localRotation = p ? Quaternion::Inverse(p->rotation()) * worldRot : worldRot;
        const Vector3 ps = p ? p->lossyScale() : Vector3::one;
        // World scale 6 under a parent scale of 2 gives local scale 3. A parent axis scaled to
        // about zero cannot be divided out, so that axis becomes 0 rather than infinite.
        auto div = [](float a, float b) { return Mathf::Abs(b) > 1e-12f ? a / b : 0.0f; };
        t->localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    detail::Lifecycle::RefreshActive(this);
}

// Takes ownership as a raw pointer, which the destroy functions later delete. With runHooks false,
// or on an inactive object, Awake is left to a later RefreshActive.
void Object::Attach(std::unique_ptr<Component> component, bool runHooks) {
    Component* c = component.release();
    c->owner = this;
    componentList.push_back(c);
    if (!dynamic_cast<Transform*>(c)) {
        detail::World& w = detail::TheWorld();
        c->registryIndex = w.registry.size();
        w.registry.push_back(c);
        detail::Lifecycle::Enlist(c, c->registryIndex);
    }
    if (runHooks && isActiveInHierarchy) {
        auto token = c->lifeToken();
        c->awoken = true;
        detail::Guarded(c, "Awake", [c] { c->Awake(); });
        if (detail::Alive(token) && isActiveInHierarchy && c->isEnabled && !c->enabledCalled) {
            c->enabledCalled = true;
            detail::Guarded(c, "OnEnable", [c] { c->OnEnable(); });
        }
    }
}

// ---- Component ----

Component::~Component() = default;

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

const std::string& Component::name() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    return owner ? owner->name : none;
}

bool Component::isActiveAndEnabled() const { return owner && owner->activeInHierarchy() && isEnabled && !destroyed; }

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // Before the component is awake and its object active, only the flag is stored, and
    // RefreshActive reads it later. Past this point enabledCalled keeps OnEnable and OnDisable
    // strictly alternating.
    if (!owner || !owner->activeInHierarchy() || !awoken || destroyed) return;
    if (value && !enabledCalled) {
        enabledCalled = true;
        detail::Guarded(this, "OnEnable", [this] { OnEnable(); });
    } else if (!value && enabledCalled) {
        enabledCalled = false;
        detail::Guarded(this, "OnDisable", [this] { OnDisable(); });
    }
}

// ---- free functions ----

namespace {

// Copies depth first and records each original with its copy in map, transforms included. Hooks
// stay silent because the copy lives in the template scene. A root "Ship" becomes "Ship(Clone)",
// while its child "Gun" keeps its name.
Object* CloneTree(const Object& original, Object* parentCopy, CloneMap& map,
                  std::vector<Component*>& copies, bool isRoot) {
    Object* copy = Object::CreateTemplate(isRoot ? original.name + "(Clone)" : original.name);
    // Built as a detached template, then moved into place by the caller.
    copy->layer = original.layer;
    copy->tag = original.tag;
    if (!original.activeSelf()) copy->SetActive(false);
    Transform* t = copy->transform();
    t->localPosition = original.transform()->localPosition;
    t->localRotation = original.transform()->localRotation;
    t->localScale = original.transform()->localScale;
    map.Add(&original, copy);
    map.Add(original.transform(), t);
    if (parentCopy) copy->SetParent(parentCopy, false);
    for (Component* c : original.components()) {
        // CreateTemplate has already given the copy a transform, whose values were set above.
        if (c == original.transform()) continue;
        std::unique_ptr<Component> cc = detail::Lifecycle::Clone(c);
        if (!cc) {
            Log::Write(LogLevel::Warning,
                       "A component of '" + original.name + "' was not copied: it has no copy hook", &original);
            continue;
        }
        Component* raw = cc.get();
        detail::Lifecycle::AttachCopy(copy, std::move(cc));
        map.Add(c, raw);
        copies.push_back(raw);
    }
    for (Object* child : original.children()) CloneTree(*child, copy, map, copies, false);
    return copy;
}

}  // namespace

Object* InstantiateMapped(const Object& original, Transform* parent, CloneMap& map) {
    std::vector<Component*> copies;
    Object* root = CloneTree(original, nullptr, map, copies, true);
    // Runs only once the whole tree is copied, since a component may refer to an object deeper
    // down or in a later branch, and before Place, so that Awake sees the final references.
    for (Component* c : copies) detail::Lifecycle::Remap(c, map);
    // Hooks run by Place may destroy the new object. The token outlives it and tells whether the
    // pointer may still be returned; if not, the caller gets null.
    auto token = root->lifeToken();
    detail::Lifecycle::Place(root, parent);
    return token->alive.load() ? root : nullptr;
}

Object* Instantiate(const Object& original, Transform* parent) {
    CloneMap map;
    return InstantiateMapped(original, parent, map);
}

Object* Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    CloneMap map;
    std::vector<Component*> copies;
    Object* root = CloneTree(original, nullptr, map, copies, true);
    for (Component* c : copies) detail::Lifecycle::Remap(c, map);
    // The pose is given in world space but stored relative to the parent. It is set before Place,
    // so Awake already finds the object where it belongs.
    if (parent) {
        root->transform()->localPosition = parent->InverseTransformPoint(position);
        root->transform()->localRotation = Quaternion::Inverse(parent->rotation()) * rotation;
    } else {
        root->transform()->localPosition = position;
        root->transform()->localRotation = rotation;
    }
    auto token = root->lifeToken();
    detail::Lifecycle::Place(root, parent);
    return token->alive.load() ? root : nullptr;
}

// Marks and queues the object; nothing is freed here. The mark makes a second call do nothing, and
// the token lets a later pass notice that the object has died in the meantime.
void Destroy(Object* object) {
    if (!object || object->IsDestroyed() || object->IsDestroyPending()) return;
    detail::Lifecycle::MarkDestroyPending(object);
    detail::TheWorld().pendingDestroys.push_back({object, nullptr, object->lifeToken()});
}

void Destroy(Component* component) {
    if (!component || component->IsDestroyed() || detail::Lifecycle::IsDestroyPending(component)) return;
    if (dynamic_cast<Transform*>(component)) {
        detail::Lifecycle::DestroyComponentNow(component);  // logs the refusal
        return;
    }
    detail::Lifecycle::MarkDestroyPending(component);
    detail::TheWorld().pendingDestroys.push_back({nullptr, component, component->lifeToken()});
}

// Acts at once, except inside a hook of something being destroyed, where DestroyObjectNow queues
// the object until that destroy has finished.
void DestroyImmediate(Object* object) {
    if (object && !object->IsDestroyed()) detail::Lifecycle::DestroyObjectNow(object);
}

void DestroyImmediate(Component* component) {
    if (component && !component->IsDestroyed()) detail::Lifecycle::DestroyComponentNow(component);
}

// Null, destroyed and template objects are ignored silently. A child is refused with a warning
// because its scene follows from its root.
void DontDestroyOnLoad(Object* object) {
    if (!object || object->IsDestroyed() || object->isTemplate()) return;
    if (object->parent()) {
        Log::Write(LogLevel::Warning, "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.",
                   object);
        return;
    }
    detail::Lifecycle::MoveToPersistentScene(object);
}

}  // namespace engine
