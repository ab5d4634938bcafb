/*
 * Gathers hooks into lists by the moment they belong to, and builds the pools that read them. Each
 * list is held by shared pointer, and Build hands those pointers to new pools together with one
 * serializer. The adders return the builder so that calls can be chained. Several adders are two
 * names for the same list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <tuple>

#include "Runtime/Services/Metagame/Hooks/HookPool.h"
#include "Runtime/Services/Metagame/Hooks/IReadOnlyPlayer.h"

namespace Orvane::Platform::Metagame::Authentication {

using PlayerHookPool = Hooks::HookPool<Hooks::IReadOnlyPlayer, std::int64_t>;
using AuthenticationHookPools =
    std::tuple<std::shared_ptr<Hooks::NoArgsHookPool>, std::shared_ptr<Hooks::SingleArgHookPool<Hooks::IReadOnlyPlayer>>,
               std::shared_ptr<PlayerHookPool>, std::shared_ptr<PlayerHookPool>>;

// Through this interface only request-authenticate hooks can be added; the other adders exist on
// the concrete builder.
class IAuthenticationHooksBuilder {
public:
    virtual ~IAuthenticationHooksBuilder() = default;
    virtual IAuthenticationHooksBuilder& AddAuthenticateArgHook(Hooks::SingleArgHook<Hooks::IReadOnlyPlayer> hook) = 0;
    virtual AuthenticationHookPools Build() = 0;
};

// Collects the hooks a game runs around account creation and authentication done by the game
// server, and bundles them into four pools that share its lists.
class AuthenticationHooksBuilder : public IAuthenticationHooksBuilder {
public:
    explicit AuthenticationHooksBuilder(std::shared_ptr<Hooks::IHookSerializer> serializer)
        : serializer(std::move(serializer)) {}

    // Returns the interface, so the concrete adders cannot follow it in a chain. Call it last
    // before Build, or keep the builder in a variable.
    IAuthenticationHooksBuilder& AddAuthenticateArgHook(Hooks::SingleArgHook<Hooks::IReadOnlyPlayer> hook) override {
        requestAuthenticateHooks->push_back(std::move(hook));
        return *this;
    }
    // Request-create, request-authenticate, response-create and response-authenticate pools.
    AuthenticationHookPools Build() override {
        // The order is part of the contract: the last two pools have the same type, so swapping
        // them would still compile. Calling Build again makes new pools over the same lists, not
        // copies of the hooks.
        return {std::make_shared<Hooks::NoArgsHookPool>(requestCreateHooks, serializer),
                std::make_shared<Hooks::SingleArgHookPool<Hooks::IReadOnlyPlayer>>(requestAuthenticateHooks, serializer),
                std::make_shared<PlayerHookPool>(responseCreateHooks, serializer),
                std::make_shared<PlayerHookPool>(responseAuthenticateHooks, serializer)};
    }

    AuthenticationHooksBuilder& AddCreateArgHook(Hooks::NoArgsHook hook) { return Append(requestCreateHooks, hook); }
    AuthenticationHooksBuilder& AddRequestCreateHook(Hooks::NoArgsHook hook) {
        return Append(requestCreateHooks, hook);
    }
    // Kept on a list of its own, which no pool includes.
    AuthenticationHooksBuilder& AddRequestAuthenticateHook(Hooks::SingleArgHook<Hooks::IReadOnlyPlayer> hook) {
        return Append(secondRequestAuthenticateHooks, hook);
    }
    // Same list as AddResponseCreateHook, so adding one hook through both names stores it twice.
    AuthenticationHooksBuilder& AddCreateHook(Hooks::Hook<> hook) { return Append(responseCreateHooks, hook); }
    AuthenticationHooksBuilder& AddResponseCreateHook(Hooks::Hook<> hook) { return Append(responseCreateHooks, hook); }
    AuthenticationHooksBuilder& AddAuthenticateHook(Hooks::Hook<> hook) {
        return Append(responseAuthenticateHooks, hook);
    }
    AuthenticationHooksBuilder& AddResponseAuthenticateHook(Hooks::Hook<> hook) {
        return Append(responseAuthenticateHooks, hook);
    }

    // The reference points into a list owned by the builder, so it must not be used after the
    // builder is gone.
    const std::vector<Hooks::SingleArgHook<Hooks::IReadOnlyPlayer>>& SecondRequestAuthenticateHooks() const {
        return *secondRequestAuthenticateHooks;
    }

private:
    // Moves from the hook it is given. The adders take their hook by value and pass that copy, so
    // the caller's own object is not emptied.
    template <class List, class H>
    AuthenticationHooksBuilder& Append(const std::shared_ptr<List>& list, H& hook) {
        list->push_back(std::move(hook));
        return *this;
    }

    // The lists are created with the builder and not replaced afterwards, so Append and Build use
    // them without a null test.
    std::shared_ptr<std::vector<Hooks::NoArgsHook>> requestCreateHooks =
        std::make_shared<std::vector<Hooks::NoArgsHook>>();
    std::shared_ptr<std::vector<Hooks::Hook<>>> responseCreateHooks = std::make_shared<std::vector<Hooks::Hook<>>>();
    std::shared_ptr<std::vector<Hooks::SingleArgHook<Hooks::IReadOnlyPlayer>>> requestAuthenticateHooks =
        std::make_shared<std::vector<Hooks::SingleArgHook<Hooks::IReadOnlyPlayer>>>();
    std::shared_ptr<std::vector<Hooks::SingleArgHook<Hooks::IReadOnlyPlayer>>> secondRequestAuthenticateHooks =
        std::make_shared<std::vector<Hooks::SingleArgHook<Hooks::IReadOnlyPlayer>>>();
    std::shared_ptr<std::vector<Hooks::Hook<>>> responseAuthenticateHooks =
        std::make_shared<std::vector<Hooks::Hook<>>>();
    // Passed as it is to all four pools; the builder itself never calls it.
    std::shared_ptr<Hooks::IHookSerializer> serializer;
};

}  // namespace Orvane::Platform::Metagame::Authentication
