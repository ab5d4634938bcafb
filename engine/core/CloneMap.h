#pragma once

#include <unordered_map>

#include "engine/core/ObjRef.h"

namespace engine {

// While an object is instantiated: every original object and component of the copied hierarchy
// mapped to its copy. A component's `RemapReferences` uses it to point references that led into
// the original hierarchy at the matching part of the copy; references to anything outside stay.
class CloneMap {
public:
    void Add(const EngineObject* original, EngineObject* copy) { map[original] = copy; }

    EngineObject* Find(const EngineObject* original) const {
        auto it = map.find(original);
        return it == map.end() ? nullptr : it->second;
    }
    // The copy of `original`, or `original` itself when it lies outside the copied hierarchy.
    template <class T>
    T* Resolve(T* original) const {
        if (!original) return nullptr;
        if (auto* copy = Find(original)) return static_cast<T*>(copy);
        return original;
    }
    template <class T>
    void Remap(T*& reference) const { reference = Resolve(reference); }
    template <class T>
    void Remap(ObjRef<T>& reference) const {
        if (T* p = reference.Get()) reference = ObjRef<T>(Resolve(p));
    }

private:
    std::unordered_map<const EngineObject*, EngineObject*> map;
};

}  // namespace engine
