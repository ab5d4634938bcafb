#include "Runtime/Services/Clans/Handlers/ClansRouteProvider.h"

#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Core/Networking/RequestUri.h"

namespace Orvane::Platform::Clans::Handlers {

using Networking::HTTPMethod;

std::string RouteProviderBase::Segment(const std::string& id) { return Networking::PercentEncodePathSegment(id, ":@"); }

std::string ClansRouteProvider::DefaultHost() {
    return "https://" + Networking::PlatformServices::CurrentHosts().ClansHost;
}

ServiceRoute ClansRouteProvider::RetrievePlayer(const std::string& gameId, const std::string& playerId) const {
    return Route(HTTPMethod::Get, Game(gameId) + "/players/" + Segment(playerId));
}
ServiceRoute ClansRouteProvider::UpsertPlayer(const std::string& gameId, const std::string& playerId) const {
    return Route(HTTPMethod::Put, Game(gameId) + "/players/" + Segment(playerId));
}
ServiceRoute ClansRouteProvider::CreateClan(const std::string& gameId) const {
    return Route(HTTPMethod::Post, Game(gameId) + "/clans");
}
ServiceRoute ClansRouteProvider::UpdateClan(const std::string& gameId, const std::string& clanId) const {
    return Route(HTTPMethod::Put, ClanPath(gameId, clanId));
}
ServiceRoute ClansRouteProvider::GetClanById(const std::string& gameId, const std::string& clanId) const {
    return Route(HTTPMethod::Get, ClanPath(gameId, clanId));
}
ServiceRoute ClansRouteProvider::SearchClans(const std::string& gameId, const std::string&) const {
    return Route(HTTPMethod::Get, Game(gameId) + "/clans/search");
}
ServiceRoute ClansRouteProvider::JoinClan(const std::string& gameId, const std::string& clanId) const {
    return Route(HTTPMethod::Post, ClanPath(gameId, clanId) + "/memberships/application");
}
ServiceRoute ClansRouteProvider::LeaveClan(const std::string& gameId, const std::string& clanId) const {
    return Route(HTTPMethod::Post, ClanPath(gameId, clanId) + "/leave");
}
ServiceRoute ClansRouteProvider::RemoveMember(const std::string& gameId, const std::string& clanId) const {
    return Route(HTTPMethod::Post, ClanPath(gameId, clanId) + "/memberships/delete");
}
ServiceRoute ClansRouteProvider::PromoteMember(const std::string& gameId, const std::string& clanId) const {
    return Route(HTTPMethod::Post, ClanPath(gameId, clanId) + "/memberships/promote");
}
ServiceRoute ClansRouteProvider::DemoteMember(const std::string& gameId, const std::string& clanId) const {
    return Route(HTTPMethod::Post, ClanPath(gameId, clanId) + "/memberships/demote");
}
ServiceRoute ClansRouteProvider::TransferOwnership(const std::string& gameId, const std::string& clanId) const {
    return Route(HTTPMethod::Post, ClanPath(gameId, clanId) + "/transfer-ownership");
}
ServiceRoute ClansRouteProvider::ApproveMembership(const std::string& gameId, const std::string& clanId) const {
    return Route(HTTPMethod::Post, ClanPath(gameId, clanId) + "/memberships/application/approve");
}
ServiceRoute ClansRouteProvider::DenyMembership(const std::string& gameId, const std::string& clanId) const {
    return Route(HTTPMethod::Post, ClanPath(gameId, clanId) + "/memberships/application/deny");
}
ServiceRoute ClansRouteProvider::GetGameConfig(const std::string& gameId) const {
    return Route(HTTPMethod::Get, Game(gameId));
}

std::string RecommendationsRouteProvider::DefaultHost() {
    return "https://" + Networking::PlatformServices::CurrentHosts().ClanRecommendationHost;
}

ServiceRoute RecommendationsRouteProvider::RecommendClan(const std::string& gameId) const {
    return Route(HTTPMethod::Post, "/clans/games/" + Segment(gameId) + "/recommend");
}

}  // namespace Orvane::Platform::Clans::Handlers
