#pragma once

#include <cstdint>

namespace engine {

namespace detail {
class PhysicsWorld;
// Tells the physics world that the object whose first collider sits in slot `link` is now on
// `layer` (defined with the physics world).
void ObjectLayerChanged(int32_t link, int32_t layer);
}  // namespace detail

// An object's layer: reads and assigns as a plain int. The physics world keeps each collider's
// layer beside its bounds for the queries, so an assignment that changes the layer of an object
// with colliders taking part tells it, and the next query sees the new layer.
class ObjectLayer {
public:
    ObjectLayer(int32_t value = 0) : value(value) {}
    // A copy takes the value only: the physics link belongs to its own object.
    ObjectLayer(const ObjectLayer& other) : value(other.value) {}
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value; }
    ObjectLayer& operator=(int32_t layer) {
        if (layer != value) {
            value = layer;
            if (link >= 0) detail::ObjectLayerChanged(link, layer);
        }
        return *this;
    }
    operator int32_t() const { return value; }

private:
    friend class detail::PhysicsWorld;

    int32_t value;
    int32_t link = -1;  // the physics slot of the object's first collider taking part; -1 for none
};

}  // namespace engine
