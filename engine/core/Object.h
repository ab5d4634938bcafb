#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/ObjRef.h"
#include "engine/core/ObjectLayer.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace detail { struct Lifecycle; }

// An object in a scene: a name, an active flag, a place in the hierarchy and its components
// (the transform first). The engine owns every object; code holds raw pointers for the moment or
// `ObjRef`s across frames, and ends an object with `Destroy` / `DestroyImmediate`.
//
// Templates are objects outside every scene (the designer data that pools and spawners copy):
// they are never active in the hierarchy, receive no hooks and are not found by the searches.
class Object final : public EngineObject {
public:
    // A new root object in the active scene, or a child of `parent` (keeping local values 0/1).
    static Object* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    // A new template object, outside every scene.
    static Object* CreateTemplate(std::string name);
    // The first active object of that name in the loaded scenes, or null.
    static Object* Find(std::string_view name);

    ~Object() override;

    std::string name;
    ObjectLayer layer;
    std::string tag = "Untagged";

    Transform* transform() const { return ownTransform; }
    Object* parent() const { return parentObject; }
    const std::vector<Object*>& children() const { return childObjects; }
    void SetParent(Object* newParent, bool worldPositionStays = true);
    // Counts the moves of objects to new parents, so a cache of which objects are roots knows
    // when to look again.
    static uint64_t HierarchyVersion() { return hierarchyVersion; }

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    // Runs OnEnable / OnDisable (and a first Awake) on this object and its descendants whose
    // hierarchy state changes.
    void SetActive(bool value);
    bool isTemplate() const;
    // The scene the object lives in (invalid for templates).
    Scene scene() const;
    bool CompareTag(std::string_view value) const { return tag == value; }
    // Destroy has been called and the object goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>,
                      "AddComponent takes a component type other than Transform");
        auto* raw = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(raw), true);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (Component* c : componentList)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : componentList)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Object* child : childObjects)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parentObject)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<Component*>& components() const { return componentList; }

private:
    friend struct detail::Lifecycle;
    friend class Transform;
    Object(std::string name);

    void Attach(std::unique_ptr<Component> component, bool runHooks);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !isActiveInHierarchy) return;
        for (Component* c : componentList)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        for (Object* child : childObjects) child->CollectInChildren(out, includeInactive);
    }

    static inline uint64_t hierarchyVersion = 0;

    Transform* ownTransform = nullptr;
    Object* parentObject = nullptr;
    std::vector<Object*> childObjects;
    std::vector<Component*> componentList;  // owned; the transform first
    int sceneHandle = 0;                    // of the root's scene; 0 while detached
    bool isActiveSelf = true;
    bool isActiveInHierarchy = false;
    bool destroyPending = false;
    bool destroying = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

// A deep copy of `original` with its children and components (new instance ids); the copy's
// name gains "(Clone)". Under `parent` the copy keeps the original's local values; without one it
// becomes a root of the active scene. Hooks run once the whole copy is in place.
Object* Instantiate(const Object& original, Transform* parent = nullptr);
Object* Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                    Transform* parent = nullptr);
// As Instantiate, filling `map` with every original part and its copy.
Object* InstantiateMapped(const Object& original, Transform* parent, CloneMap& map);
// Copies the component's whole object and returns the matching component of the copy (null when
// that component could not be copied).
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate copies objects or components");
    if (!original.gameObject()) return nullptr;
    CloneMap map;
    if (!InstantiateMapped(*original.gameObject(), parent, map)) return nullptr;
    return dynamic_cast<T*>(map.Find(&original));
}

// Destroys at the end of the current tick (or of the next one when called between ticks):
// hooks run then and handles turn false then.
void Destroy(Object* object);
void Destroy(Component* component);
// Destroys at once: OnDisable and OnDestroy run now and handles turn false now.
void DestroyImmediate(Object* object);
void DestroyImmediate(Component* component);
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(Object* object);

// Components of type T on objects active in the loaded scenes (templates never count), in
// registration order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

namespace detail {
// Every live component in registration order (null where one was removed this tick).
const std::vector<Component*>& ComponentRegistry();
bool IsFindable(const Component* c, bool includeInactive);
}  // namespace detail

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Component* c : detail::ComponentRegistry())
        if (c && detail::IsFindable(c, includeInactive))
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : detail::ComponentRegistry())
        if (c && detail::IsFindable(c, includeInactive))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

}  // namespace engine
