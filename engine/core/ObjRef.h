#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/EngineObject.h"

namespace engine {

// Thrown when code reaches through a handle whose object has been destroyed.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A weak handle to an object or component: a destroyed object counts as absent. Its test turns
// false as soon as the object is destroyed (at once for DestroyImmediate, at the end of the frame
// for Destroy), and `Get()` then returns null.
template <class T>
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    ObjRef(T* object) : ptr(object), token(object ? object->lifeToken() : nullptr) {
        static_assert(std::is_base_of_v<EngineObject, T>, "ObjRef holds engine objects and components");
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjRef(const ObjRef<U>& other) : ptr(other.Get()), token(other.Get() ? other.Get()->lifeToken() : nullptr) {}

    explicit operator bool() const { return ptr && token->alive.load(std::memory_order_acquire); }
    T* Get() const { return *this ? ptr : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset() { ptr = nullptr; token.reset(); }

    // Compare by the live object: two handles to destroyed objects are equal (both absent).
    friend bool operator==(const ObjRef& a, const ObjRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const ObjRef& a, std::nullptr_t) { return !a; }
    friend bool operator==(const ObjRef& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        if (!*this) throw MissingReferenceError(ptr ? "The object has been destroyed" : "The reference is empty");
        return ptr;
    }

    T* ptr = nullptr;
    std::shared_ptr<LifeToken> token;
};

}  // namespace engine
