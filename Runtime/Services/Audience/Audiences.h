#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Utilities/Result.h"
#include "Runtime/Services/Audience/AudienceException.h"
#include "Runtime/Services/Audience/AudienceOptions.h"
#include "engine/async/Task.h"

namespace Orvane::Platform::Audience {

// The segments the backend found for the player; absent when the reply named none.
struct EvaluateResponse {
    std::optional<std::vector<Audience>> Segments;
};

// The member "Segments" is matched without regard to case.
void to_json(nlohmann::ordered_json& j, const EvaluateResponse& response);
void from_json(const nlohmann::ordered_json& j, EvaluateResponse& response);

using AudienceList = std::optional<std::vector<Audience>>;

class IAudiencesClient {
public:
    virtual ~IAudiencesClient() = default;
    // Asks which segments the player is in, given free attributes (a JSON object).
    virtual engine::Task<Result<EvaluateResponse>> Evaluate(nlohmann::ordered_json attributes) = 0;
};

// Client of the live-ops evaluation endpoint over the SDK's HTTP client (which retries); nothing
// is logged here. The API token goes only into the "Authorization" header.
class AudiencesClient : public IAudiencesClient {
public:
    static constexpr const char* EvaluatePath = "/api/v1/segments/evaluate";

    AudiencesClient(std::int32_t gameId, std::string playerId, std::string url, std::string apiToken,
                    std::shared_ptr<IPlatformNetworking> networking)
        : gameId(gameId),
          playerId(std::move(playerId)),
          url(std::move(url)),
          apiToken(std::move(apiToken)),
          networking(std::move(networking)) {}

    // POSTs {"game_id", "player_id", "attributes"}; a call that throws while being sent faults
    // the task.
    engine::Task<Result<EvaluateResponse>> Evaluate(nlohmann::ordered_json attributes) override;

    // Only exactly 200 is a success; 400, 401, 404 and 500 have their own errors, any other status
    // (other 2xx, refusals, time-outs) is an unknown error carrying it.
    static Result<EvaluateResponse> HandlePlatformNetworkResponse(
        Networking::IPlatformNetworkResponse<EvaluateResponse>& response);

    std::int32_t GameId() const { return gameId; }
    const std::string& PlayerId() const { return playerId; }
    const std::string& Url() const { return url; }

private:
    std::int32_t gameId;
    std::string playerId;
    std::string url;
    std::string apiToken;  // a secret: never logged
    std::shared_ptr<IPlatformNetworking> networking;
};

// The audiences, as the facade hands them out.
class IAudiences {
public:
    virtual ~IAudiences() = default;
    // The player's segments for these attributes (a JSON object), or the client's error.
    virtual engine::Task<Result<AudienceList>> Fetch(nlohmann::ordered_json attributes) = 0;
};

// The player's audiences, through the client it is given.
class Audiences : public IAudiences {
public:
    explicit Audiences(std::shared_ptr<IAudiencesClient> client) : client(std::move(client)) {}

    engine::Task<Result<AudienceList>> Fetch(nlohmann::ordered_json attributes) override;

    const std::shared_ptr<IAudiencesClient>& Client() const { return client; }

private:
    std::shared_ptr<IAudiencesClient> client;
};

}  // namespace Orvane::Platform::Audience
