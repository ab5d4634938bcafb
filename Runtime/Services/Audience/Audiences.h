#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Networking/IPlatformNetworking.h"

namespace Orvane::Platform::Audience {

// Client of the live-ops evaluation endpoint.
class AudiencesClient {
public:
    AudiencesClient(std::int32_t gameId, std::string playerId, std::string url, std::string apiToken,
                    std::shared_ptr<IPlatformNetworking> networking)
        : gameId(gameId),
          playerId(std::move(playerId)),
          url(std::move(url)),
          apiToken(std::move(apiToken)),
          networking(std::move(networking)) {}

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
};

// The player's audiences. Holds the client it is given.
class Audiences : public IAudiences {
public:
    explicit Audiences(std::shared_ptr<AudiencesClient> client) : client(std::move(client)) {}
    const std::shared_ptr<AudiencesClient>& Client() const { return client; }

private:
    std::shared_ptr<AudiencesClient> client;
};

}  // namespace Orvane::Platform::Audience
