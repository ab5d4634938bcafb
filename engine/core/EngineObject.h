#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

// Shared by an engine object and every handle to it; cleared when the object is destroyed, so a
// handle can tell a destroyed object from a live one without touching its memory.
struct LifeToken {
    std::atomic<bool> alive{true};
};

// Base of everything the engine owns and hands out by handle: objects and their components.
// Each has a unique, non-zero instance id for the life of the process.
class EngineObject {
public:
    virtual ~EngineObject();

    int32_t GetInstanceID() const { return instanceId; }
    // True once the engine has destroyed the object (its memory may already be reused, so this
    // is only meaningful through a handle that holds the token).
    bool IsDestroyed() const { return !token->alive.load(std::memory_order_acquire); }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token; }

protected:
    EngineObject();
    // A copy is a new object: new id, new life.
    EngineObject(const EngineObject&);
    EngineObject& operator=(const EngineObject&) = delete;

private:
    int32_t instanceId;
    std::shared_ptr<LifeToken> token;
};

}  // namespace engine
