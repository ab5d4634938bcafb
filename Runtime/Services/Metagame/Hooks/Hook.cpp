/*
 * Keeps a process-wide table of callable methods by type and name, and binds hooks to its entries.
 * Methods must be added before a Hook naming them is constructed, since the lookup happens once,
 * in the constructor. One mutex guards the table.
 */
#include "Runtime/Services/Metagame/Hooks/Hook.h"

#include <stdexcept>

#include "engine/text/Format.h"

namespace Orvane::Platform::Metagame::Hooks {

namespace {

struct Registry {
    std::mutex mutex;
    // Methods are kept in lists that only grow, so a found method stays valid until a reset.
    std::unordered_map<std::type_index, std::vector<std::unique_ptr<HookMethodRegistry::Method>>> methods;
};

// Created on first use, so methods can be registered during static initialization in any order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void HookMethodRegistry::Add(std::type_index type, Method method) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.methods[type].push_back(std::make_unique<Method>(std::move(method)));
}

// Names are compared exactly, and of two methods with the same name the one added first is found.
// The pointer is used after the lock is released.
const HookMethodRegistry::Method* HookMethodRegistry::Find(std::type_index type, const std::string& name) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.methods.find(type);
    if (it == registry.methods.end()) return nullptr;
    for (const auto& method : it->second) {
        if (method->Name == name) return method.get();
    }
    return nullptr;
}

void HookMethodRegistry::ResetForTests() {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.methods.clear();
}

Hook<void>::Hook(std::shared_ptr<void> target, std::type_index targetType, std::string methodName)
    : target(std::move(target)), methodName(std::move(methodName)), method(nullptr) {
    // Reads the member because the parameter of the same name has been moved from. A null target
    // skips the lookup and throws the same exception as an unknown name.
    if (this->target != nullptr) method = HookMethodRegistry::Find(targetType, this->methodName);
    if (method == nullptr) throw std::invalid_argument("Provided hook method doesn't exist");
}

namespace detail {

void ThrowFirstArgument(const std::type_info& expected) {
    throw std::invalid_argument(engine::Format("First method argument must be of type {0}", DemangledTypeName(expected)));
}

void ThrowSingleArgument() { throw std::invalid_argument("This hook only accepts a single, predefined argument"); }

void ThrowNoArguments() { throw std::invalid_argument("This hook only accepts methods without arguments"); }

}  // namespace detail

}  // namespace Orvane::Platform::Metagame::Hooks
