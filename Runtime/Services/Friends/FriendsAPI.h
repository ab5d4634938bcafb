#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/Friends/FriendEntities.h"
#include "Runtime/Services/Friends/FriendsModels.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Friends {

// The friends backend, one operation per route. Each waits for the authentication gate, sends
// one request and ends on the main thread in a result; nothing is thrown to the caller.
class IFriendsAPI {
public:
    virtual ~IFriendsAPI() = default;
    virtual engine::Task<Result<FriendshipStarted>> ClaimToken(std::string token) = 0;
    virtual engine::Task<Result<std::string>> CreateToken() = 0;
    virtual engine::Task<Result<Paginated<Relationships>>> ListAllRelationships(std::string nextCursor) = 0;
    virtual engine::Task<Result<>> CreateRelationshipInvite(std::string destinationAccountId) = 0;
    virtual engine::Task<Result<FriendshipStarted>> AcceptRelationshipInvite(std::string destinationAccountId) = 0;
    virtual engine::Task<Result<>> CancelRelationshipInvite(std::string destinationAccountId) = 0;
    virtual engine::Task<Result<>> RejectRelationshipInvite(std::string destinationAccountId) = 0;
};

// Requests go through the SDK's HTTP client with its defaults (time-out, retries, platform
// headers). Only a 200 without a network error succeeds; an answer body that is missing or does
// not read counts as an empty answer.
class FriendsAPI : public IFriendsAPI {
public:
    // Without `baseUrl` the backend is "https://" and the deployment's friends host.
    FriendsAPI(std::shared_ptr<IPlatformNetworking> networking, engine::Task<bool> authenticated,
               std::optional<std::string> baseUrl = std::nullopt);

    engine::Task<Result<FriendshipStarted>> ClaimToken(std::string token) override;
    engine::Task<Result<std::string>> CreateToken() override;
    engine::Task<Result<Paginated<Relationships>>> ListAllRelationships(std::string nextCursor) override;
    engine::Task<Result<>> CreateRelationshipInvite(std::string destinationAccountId) override;
    engine::Task<Result<FriendshipStarted>> AcceptRelationshipInvite(std::string destinationAccountId) override;
    engine::Task<Result<>> CancelRelationshipInvite(std::string destinationAccountId) override;
    engine::Task<Result<>> RejectRelationshipInvite(std::string destinationAccountId) override;

    // None for a 200 without a network error (`data` is then the answer), else the failure named
    // by the status: "bad request", "unauthorized", "not found", "internal server error" or
    // "unexpected error: " and the status.
    template <class T>
    static ExceptionPtr HandleResponse(Networking::IPlatformNetworkResponse<T>& response, T& data) {
        if (!response.Error && response.StatusCode == 200) {
            data = response.Data;
            return nullptr;
        }
        data = T();
        return FailureOf(response.StatusCode);
    }

    static ExceptionPtr FailureOf(std::int32_t statusCode);

private:
    const engine::Task<bool> _authenticated;
    const std::shared_ptr<IPlatformNetworking> _networking;
    const std::string baseUrl;
};

}  // namespace Orvane::Platform::Friends
