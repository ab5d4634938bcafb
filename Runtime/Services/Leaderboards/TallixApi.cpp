/*
 * Holds the connection settings of the leaderboard client and builds the parts of its URLs that do
 * not depend on a metadata type.
 */
#include "Runtime/Services/Leaderboards/TallixApi.h"

#include <utility>

#include "Runtime/Core/Networking/PlatformServices.h"

namespace Orvane::Platform::Leaderboards {

TallixApi::TallixApi(std::shared_ptr<IPlatformNetworking> networking, engine::Task<bool> isAuthenticated,
                     std::optional<std::string> baseUrl)
    : _networking(std::move(networking)),
      _isAuthenticated(std::move(isAuthenticated)),
      baseUrl(baseUrl.value_or("https://" + Networking::PlatformServices::CurrentHosts().LeaderboardsHost)) {}

// The id is percent-encoded as one path segment, so a slash inside it cannot add a level to the
// path.
std::string TallixApi::BoardUrl(const std::string& leaderboardId) const {
    return baseUrl + "/l/" + Networking::PercentEncodePathSegment(leaderboardId);
}

// {"a", "b"} becomes "a,b"; an empty list gives an empty string.
std::string TallixApi::JoinIds(const std::vector<std::string>& entityIds) {
    std::string joined;
    for (size_t i = 0; i < entityIds.size(); ++i) {
        if (i > 0) joined += ",";
        joined += entityIds[i];
    }
    return joined;
}

}  // namespace Orvane::Platform::Leaderboards
