#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"

namespace KMR {

// Base of every singleton component. Once the application quits, no singleton is made again.
class BaseSingleton : public engine::Component {
public:
    static void ResetForTests() { _quitting = false; }

protected:
    static inline bool _quitting = false;
};

// Full type names ("KMR.Region") come from T::FullTypeName.
template <class T>
std::string FullTypeNameOf() {
    return T::FullTypeName;
}

// One stored instance per T, found in the loaded scenes on first read.
template <class T>
class Singleton : public BaseSingleton {
public:
    static T* Instance() {
        if (!_instance) _instance = engine::FindObjectOfType<T>();
        return _instance.Get();
    }
    static bool IsValid() { return static_cast<bool>(_instance); }
    static void Clear() { _instance.Reset(); }
    // Destroys the stored instance's object at once; its destroy handler then forgets it.
    static void Reset() {
        if (T* current = _instance.Get()) engine::DestroyImmediate(current->gameObject());
    }

protected:
    static void SetInstance(T* instance) { _instance = instance; }

    void OnDestroy() override {
        // A destroyed duplicate leaves the stored instance alone.
        if (static_cast<const Component*>(_instance.Get()) == static_cast<const Component*>(this)) _instance.Reset();
        OnSingletonDestroyed();
    }
    virtual void OnSingletonDestroyed() {}

private:
    static inline engine::ObjRef<T> _instance;
};

// A singleton that makes itself on first read: a new scene object named by T's full type name.
template <class T>
class AutoCreateSingleton : public Singleton<T> {
public:
    static T* Instance() {
        if (T* found = Singleton<T>::Instance()) return found;
        Create();
        return Singleton<T>::Instance();
    }

    static void Create() {
        if (BaseSingleton::_quitting || Singleton<T>::Instance()) return;
        auto* object = engine::Object::Create(FullTypeNameOf<T>());
        Singleton<T>::SetInstance(object->template AddComponent<T>());
    }

protected:
    void OnApplicationQuit() override {
        BaseSingleton::_quitting = true;
        OnSingletonQuit();
    }
    virtual void OnSingletonQuit() {}
};

namespace detail {

// A manager refuses to exist twice and survives scene loads.
inline void CheckManager(bool alreadyValid, engine::Object* object) {
    if (alreadyValid) throw std::logic_error("Duplicated manager");
    if (object) engine::DontDestroyOnLoad(object);
}

}  // namespace detail

// A manager placed in a scene: never made on demand. The first read of Instance finds it.
template <class T>
class Manager : public Singleton<T> {
protected:
    void Awake() override {
        detail::CheckManager(Singleton<T>::IsValid(), this->gameObject());
        OnManagerCreated();
    }
    virtual void OnManagerCreated() {}
};

// An auto-created singleton with the manager's duplicate check.
template <class T>
class AutoCreateManager : public AutoCreateSingleton<T> {
protected:
    void Awake() override {
        detail::CheckManager(Singleton<T>::IsValid(), this->gameObject());
        OnManagerCreated();
    }
    virtual void OnManagerCreated() {}
};

}  // namespace KMR
