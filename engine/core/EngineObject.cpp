/*
 * Hands out ids from one shared atomic counter and ties each life token's flag to its object's
 * lifetime, copies included.
 */
#include "engine/core/EngineObject.h"

namespace engine {
namespace {

int32_t NextInstanceId() {
    static std::atomic<int32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

EngineObject::EngineObject() : instanceId(NextInstanceId()), token(std::make_shared<LifeToken>()) {}

EngineObject::EngineObject(const EngineObject&) : EngineObject() {}

EngineObject::~EngineObject() { token->alive.store(false, std::memory_order_release); }

}  // namespace engine
