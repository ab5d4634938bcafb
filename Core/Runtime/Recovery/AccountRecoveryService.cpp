/*
 * Builds the protobuf requests that link, unlink and look up provider accounts, and sends them
 * over the game-server connection. All four calls go through one helper, which turns a missing
 * connection or a failed outcome into the service's own exception. The two lookups then pass the
 * reply through a shared conversion that separates a found account from none.
 */
#include "Core/Runtime/Recovery/AccountRecoveryService.h"

#include <algorithm>
#include <cctype>

#include "game/mission/App.h"
#include "protobuf/account_recovery.pb.h"
#include "protobuf/common.pb.h"
#include "server/protos/create_account_response.pb.h"

using Orvane::Platform::Result;

namespace {

template <class Reply, class Message>
engine::Task<Reply> Send(const char* route, const Message& request) {
    // Runs inside the coroutine, so a missing connection faults the task like a failed request
    // does. The request is held by reference across the wait: callers must await at once and keep
    // it alive, as the methods below do with their locals.
    auto connection = App::GameServerConnection();
    if (!connection) {
        throw AccountRecoveryException(Orvane::Platform::MakeException<Orvane::Platform::InvalidOperationException>(
            "There is no game-server connection."));
    }
    Result<Reply> outcome = co_await connection->template Request<Reply>(route, request);
    if (!outcome.IsSuccessful()) throw AccountRecoveryException(outcome.Exception());
    co_return outcome.Value();
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::optional<PlayerLoginData> FoundAccount(const protos::CreateAccountResponse& reply) {
    // A blank id is the normal answer for "no such link", not an error, so it gives an empty
    // optional instead of throwing. The security token is copied without a check.
    if (IsBlank(reply.id())) return std::nullopt;
    PlayerLoginData player;
    player.Id = reply.id();
    player.SecurityToken = reply.security_token();
    return player;
}

}  // namespace

engine::Task<void> AccountRecoveryService::AssociateToProvider(std::string playerId, std::string provider,
                                                               std::string providerId) {
    protos::ProtoAssociatePlayerToProviderRequest request;
    request.set_playerid(playerId);
    request.set_provider(provider);
    request.set_providerid(providerId);
    // The reply's content is not read; the link counts as made when the request succeeds.
    co_await Send<protos::ProtoGenericResponse>(AssociateToProviderRoute, request);
}

engine::Task<void> AccountRecoveryService::DisassociateFromProvider(std::string playerId, AccountProviderType provider) {
    protos::ProtoRemovePlayerProviderAssociationRequest request;
    request.set_playerid(playerId);
    request.set_provider(ToString(provider));
    co_await Send<protos::ProtoGenericResponse>(DissociateProviderRoute, request);
}

engine::Task<std::optional<PlayerLoginData>> AccountRecoveryService::GetAccountByProviderId(std::string providerId) {
    protos::ProtoGetPlayerProviderByProviderIdRequest request;
    request.set_providerid(providerId);
    co_return FoundAccount(co_await Send<protos::CreateAccountResponse>(GetByProviderIdRoute, request));
}

engine::Task<std::optional<PlayerLoginData>> AccountRecoveryService::GetAccountByPlayerAndProvider(std::string playerId,
                                                                                                   std::string provider) {
    // The same message type as in DisassociateFromProvider; the route is what makes this a lookup,
    // so the two routes must not be mixed up.
    protos::ProtoRemovePlayerProviderAssociationRequest request;
    request.set_playerid(playerId);
    request.set_provider(provider);
    co_return FoundAccount(co_await Send<protos::CreateAccountResponse>(GetByPlayerAndProviderRoute, request));
}
