#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineObject.h"

namespace engine {

class CloneMap;
class Object;
class Transform;
namespace detail { struct Lifecycle; }

// A behaviour attached to an object. The engine calls the hooks on the main thread:
//   Awake        once, when the object is first active in the hierarchy (also when disabled)
//   OnEnable     each time the component becomes active and enabled
//   Start        once, at the start of the first tick in which it is active and enabled
//   Update       every tick, in registration order, while active and enabled and started
//   LateUpdate   every tick after the frame's routines, same rules
//   OnDisable    each time it stops being active and enabled (also before destruction)
//   OnDestroy    once, when it or its object is destroyed (only if it was awoken)
//   OnApplicationFocus / OnApplicationPause / OnApplicationQuit: broadcast to every active and
//   enabled component, objects kept across scene loads included.
// An exception thrown by a hook is logged and the engine carries on with the next component.
//
// Copies: `Instantiate` copies a component through `CloneComponent` (derive through
// `Cloneable<T>` to get it from the copy constructor), then calls `RemapReferences` on every copy
// so references into the copied hierarchy can be pointed at the copy.
class Component : public EngineObject {
public:
    ~Component() override;

    Object* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

protected:
    Component() = default;
    // A copy belongs to no object yet and has not been awoken or started.
    Component(const Component& other) : EngineObject(other), isEnabled(other.isEnabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // A new copy of this component for Instantiate; null means it cannot be copied.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
    virtual void RemapReferences(const CloneMap& /*map*/) {}

private:
    friend class Object;
    friend struct detail::Lifecycle;

    Object* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable has run without a matching OnDisable
    bool destroyed = false;
    bool destroyPending = false;
    size_t registryIndex = static_cast<size_t>(-1);
};

// Gives a component the copy hook from its copy constructor:
//   class Spinner : public engine::Cloneable<Spinner> { ... };
//   class Boss : public engine::Cloneable<Boss, EnemyBase> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;

protected:
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
