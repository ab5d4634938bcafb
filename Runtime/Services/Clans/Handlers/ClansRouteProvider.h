#pragma once

#include <string>
#include <utility>

#include "Runtime/Core/Networking/HTTPMethod.h"

namespace Orvane::Platform::Clans::Handlers {

// One route of a clans backend: the method and the complete URL.
struct ServiceRoute {
    Networking::HTTPMethod Method = Networking::HTTPMethod::Unknown;
    std::string Path;

    friend bool operator==(const ServiceRoute&, const ServiceRoute&) = default;
};

// Every route is `Host` + ":" + `Port` + its path; the port is always written out. Each id is
// percent-encoded as one path segment with ":" and "@" kept, so GUIDs and the tenant id pass as
// they are and no id can change the route. Immutable after construction.
class RouteProviderBase {
public:
    static constexpr const char* DefaultPort = "443";

    RouteProviderBase(std::string host, std::string port) : host(std::move(host)), port(std::move(port)) {}

    const std::string& Host() const { return host; }
    const std::string& Port() const { return port; }
    std::string GetRoutePrefix() const { return host + ":" + port; }

protected:
    static std::string Segment(const std::string& id);
    ServiceRoute Route(Networking::HTTPMethod method, const std::string& path) const {
        return {method, GetRoutePrefix() + path};
    }

private:
    std::string host;
    std::string port;
};

class IClansRouteProvider {
public:
    virtual ~IClansRouteProvider() = default;

    virtual ServiceRoute RetrievePlayer(const std::string& gameId, const std::string& playerId) const = 0;
    virtual ServiceRoute UpsertPlayer(const std::string& gameId, const std::string& playerId) const = 0;
    virtual ServiceRoute CreateClan(const std::string& gameId) const = 0;
    virtual ServiceRoute UpdateClan(const std::string& gameId, const std::string& clanId) const = 0;
    virtual ServiceRoute GetClanById(const std::string& gameId, const std::string& clanId) const = 0;
    // The search term goes in the query, not the path.
    virtual ServiceRoute SearchClans(const std::string& gameId, const std::string& term) const = 0;
    virtual ServiceRoute JoinClan(const std::string& gameId, const std::string& clanId) const = 0;
    virtual ServiceRoute LeaveClan(const std::string& gameId, const std::string& clanId) const = 0;
    virtual ServiceRoute RemoveMember(const std::string& gameId, const std::string& clanId) const = 0;
    virtual ServiceRoute PromoteMember(const std::string& gameId, const std::string& clanId) const = 0;
    virtual ServiceRoute DemoteMember(const std::string& gameId, const std::string& clanId) const = 0;
    virtual ServiceRoute TransferOwnership(const std::string& gameId, const std::string& clanId) const = 0;
    virtual ServiceRoute ApproveMembership(const std::string& gameId, const std::string& clanId) const = 0;
    virtual ServiceRoute DenyMembership(const std::string& gameId, const std::string& clanId) const = 0;
    virtual ServiceRoute GetGameConfig(const std::string& gameId) const = 0;
};

// The clans backend's routes.
class ClansRouteProvider : public RouteProviderBase, public IClansRouteProvider {
public:
    // "https://" and the clans host of the deployment configuration.
    static std::string DefaultHost();

    using RouteProviderBase::RouteProviderBase;

    ServiceRoute RetrievePlayer(const std::string& gameId, const std::string& playerId) const override;
    ServiceRoute UpsertPlayer(const std::string& gameId, const std::string& playerId) const override;
    ServiceRoute CreateClan(const std::string& gameId) const override;
    ServiceRoute UpdateClan(const std::string& gameId, const std::string& clanId) const override;
    ServiceRoute GetClanById(const std::string& gameId, const std::string& clanId) const override;
    ServiceRoute SearchClans(const std::string& gameId, const std::string& term) const override;
    ServiceRoute JoinClan(const std::string& gameId, const std::string& clanId) const override;
    ServiceRoute LeaveClan(const std::string& gameId, const std::string& clanId) const override;
    ServiceRoute RemoveMember(const std::string& gameId, const std::string& clanId) const override;
    ServiceRoute PromoteMember(const std::string& gameId, const std::string& clanId) const override;
    ServiceRoute DemoteMember(const std::string& gameId, const std::string& clanId) const override;
    ServiceRoute TransferOwnership(const std::string& gameId, const std::string& clanId) const override;
    ServiceRoute ApproveMembership(const std::string& gameId, const std::string& clanId) const override;
    ServiceRoute DenyMembership(const std::string& gameId, const std::string& clanId) const override;
    ServiceRoute GetGameConfig(const std::string& gameId) const override;

private:
    std::string Game(const std::string& gameId) const { return "/games/" + Segment(gameId); }
    std::string ClanPath(const std::string& gameId, const std::string& clanId) const {
        return Game(gameId) + "/clans/" + Segment(clanId);
    }
};

class IRecommendationsRouteProvider {
public:
    virtual ~IRecommendationsRouteProvider() = default;
    // The filter goes in the body, not the path.
    virtual ServiceRoute RecommendClan(const std::string& gameId) const = 0;
};

// The clan recommendation service's one route.
class RecommendationsRouteProvider : public RouteProviderBase, public IRecommendationsRouteProvider {
public:
    // "https://" and the clan recommendation host of the deployment configuration.
    static std::string DefaultHost();

    using RouteProviderBase::RouteProviderBase;

    ServiceRoute RecommendClan(const std::string& gameId) const override;
};

}  // namespace Orvane::Platform::Clans::Handlers
