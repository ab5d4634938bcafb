#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Services/Metagame/Hooks/Hook.h"
#include "Runtime/Services/Metagame/Hooks/IHookSerializer.h"

namespace Orvane::Platform::Metagame::Hooks {

class INoArgsHookPool {
public:
    virtual ~INoArgsHookPool() = default;
};
template <class T>
class ISingleArgHookPool {
public:
    virtual ~ISingleArgHookPool() = default;
};
template <class T, class R>
class IHookPool {
public:
    virtual ~IHookPool() = default;
};

// An ordered list of hooks and their serializer, both fixed when made. The list is shared with
// whoever made the pool, so hooks added there later show up here.
template <class H>
class HookPoolImpl {
public:
    using List = std::vector<H>;

    HookPoolImpl(std::shared_ptr<List> hooks, std::shared_ptr<IHookSerializer> serializer)
        : hooks(std::move(hooks)), serializer(std::move(serializer)) {}

    const std::shared_ptr<List>& Hooks() const { return hooks; }
    const std::shared_ptr<IHookSerializer>& Serializer() const { return serializer; }

private:
    std::shared_ptr<List> hooks;
    std::shared_ptr<IHookSerializer> serializer;
};

class NoArgsHookPool : public HookPoolImpl<NoArgsHook>, public INoArgsHookPool {
public:
    using HookPoolImpl::HookPoolImpl;
};

template <class T>
class SingleArgHookPool : public HookPoolImpl<SingleArgHook<T>>, public ISingleArgHookPool<T> {
public:
    using HookPoolImpl<SingleArgHook<T>>::HookPoolImpl;
};

template <class T, class R>
class HookPool : public HookPoolImpl<Hook<>>, public IHookPool<T, R> {
public:
    using HookPoolImpl::HookPoolImpl;
};

}  // namespace Orvane::Platform::Metagame::Hooks
