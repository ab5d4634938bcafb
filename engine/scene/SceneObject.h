#pragma once

#include "engine/core/Object.h"

namespace engine {

// A component made on an inactive object, so its creation hook sees the designer references
// `setup` gives it, as a scene load's objects do.
template <class T, class Setup>
T* CreateWith(const char* name, Setup setup) {
    Object* object = Object::Create(name);
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    setup(*component);
    object->SetActive(true);
    return component;
}

}  // namespace engine
