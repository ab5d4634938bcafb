#pragma once

#include <stdexcept>
#include <string>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjRef.h"
#include "engine/io/Resources.h"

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

namespace detail {

// The part shared by the singletons that make themselves on first read: Self::Create() makes the
// missing instance, and the application's quit stops any further making.
template <class T, class Self>
class MadeOnFirstRead : public Singleton<T> {
public:
    static T* Instance() {
        if (T* found = Singleton<T>::Instance()) return found;
        Self::Create();
        return Singleton<T>::Instance();
    }

protected:
    void OnApplicationQuit() override {
        BaseSingleton::_quitting = true;
        OnSingletonQuit();
    }
    virtual void OnSingletonQuit() {}
};

// A manager refuses to exist twice and survives scene loads.
inline void CheckManager(bool alreadyValid, engine::Object* object) {
    if (alreadyValid) throw std::logic_error("Duplicated manager");
    if (object) engine::DontDestroyOnLoad(object);
}

// Adds the manager's duplicate check to a singleton kind.
template <class T, class Kind>
class ManagerOf : public Kind {
protected:
    void Awake() override {
        CheckManager(Singleton<T>::IsValid(), this->gameObject());
        OnManagerCreated();
    }
    virtual void OnManagerCreated() {}
};

}  // namespace detail

// A singleton that makes itself on first read: a new scene object named by T's full type name.
template <class T>
class AutoCreateSingleton : public detail::MadeOnFirstRead<T, AutoCreateSingleton<T>> {
public:
    static void Create() {
        if (BaseSingleton::_quitting || Singleton<T>::Instance()) return;
        auto* object = engine::Object::Create(FullTypeNameOf<T>());
        Singleton<T>::SetInstance(object->template AddComponent<T>());
    }
};

// A singleton that makes itself on first read: a copy of the scene object template (engine
// resource) named by T's full type name, which carries the designer's values.
template <class T>
class AutoLoadSingleton : public detail::MadeOnFirstRead<T, AutoLoadSingleton<T>> {
public:
    // Nothing when quitting, when an instance exists, or when the template or its T is missing.
    static void Create() {
        if (BaseSingleton::_quitting || Singleton<T>::Instance()) return;
        StoreCopyOf(engine::Resources::LoadObject(FullTypeNameOf<T>()));
    }

    // The same load in the background, for the frame loop to run: the copy is made once the
    // template has loaded, a later frame. Unlike Create it makes the copy also when quitting or
    // when an instance exists.
    static engine::Routine CreateAsync() {
        std::string name = FullTypeNameOf<T>();
        if (name.empty()) name = "empty";
        const engine::ResourceRequest request = engine::Resources::LoadObjectAsync(name);
        // The wait holds only a plain pointer, since g++ 12 may destroy a co_yield operand's
        // captures twice; the request lives in this frame.
        const engine::ResourceRequest* const loading = &request;
        co_yield engine::WaitUntil([loading] { return loading->isDone(); });
        StoreCopyOf(request.asset());
    }

private:
    static void StoreCopyOf(const engine::Object* templateObject) {
        const T* component = templateObject ? templateObject->GetComponent<T>() : nullptr;
        if (!component) return;
        T* copy = engine::Instantiate(*component);
        if (!copy) return;
        copy->gameObject()->name = FullTypeNameOf<T>();
        Singleton<T>::SetInstance(copy);
    }
};

// A manager placed in a scene: never made on demand. The first read of Instance finds it.
template <class T>
class Manager : public detail::ManagerOf<T, Singleton<T>> {};

// An auto-created singleton with the manager's duplicate check.
template <class T>
class AutoCreateManager : public detail::ManagerOf<T, AutoCreateSingleton<T>> {};

// An auto-loaded singleton with the manager's duplicate check.
template <class T>
class AutoLoadManager : public detail::ManagerOf<T, AutoLoadSingleton<T>> {};

}  // namespace KMR
