#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Core/Runtime/AccountProviderType.h"
#include "Core/Runtime/PlayerLoginData.h"
#include "Runtime/Core/Utilities/Exception.h"
#include "engine/async/Task.h"

// A failed account-recovery request: carries the connection's error as its message and inner
// error.
class AccountRecoveryException : public Orvane::Platform::Exception {
public:
    explicit AccountRecoveryException(const Orvane::Platform::ExceptionPtr& cause)
        : Exception(cause ? cause->Message() : std::string(), cause) {}
};

// The game server's records of which social provider account belongs to which game account.
// Sends straight on the game-server connection of the current SDK build (not through the
// gateway); a failed request faults the task with AccountRecoveryException. Stateless.
class AccountRecoveryService {
public:
    static constexpr const char* AssociateToProviderRoute = "metagame.accountRecovery.associatePlayerToProvider";
    static constexpr const char* DissociateProviderRoute = "metagame.accountRecovery.removePlayerProviderAssociation";
    static constexpr const char* GetByProviderIdRoute = "metagame.accountRecovery.getPlayerByProviderId";
    static constexpr const char* GetByPlayerAndProviderRoute = "metagame.accountRecovery.getPlayerByPlayerAndProvider";

    engine::Task<void> AssociateToProvider(std::string playerId, std::string provider, std::string providerId);
    engine::Task<void> DisassociateFromProvider(std::string playerId, AccountProviderType provider);
    // The linked account, or none when the server names no account (an empty or blank id).
    engine::Task<std::optional<PlayerLoginData>> GetAccountByProviderId(std::string providerId);
    engine::Task<std::optional<PlayerLoginData>> GetAccountByPlayerAndProvider(std::string playerId,
                                                                                 std::string provider);
};
