/*
 * Holds the data of one install and gives it comparison, hashing, merging and a text form.
 * Equality and the hash cover the same six members and must change together, or equal installs
 * could hash differently. Merging fills gaps from another record, with empty text, a null player
 * and a zero timestamp counting as gaps. The text form leaves the player's part to a helper that
 * picks the text by the player's concrete type.
 */
#include "Runtime/Core/Identification/InstallInfo.h"

#include <functional>

#include "Runtime/Core/Identification/StoredPlayer.h"
#include "Runtime/Core/Player/PlatformPlayer.h"
#include "Runtime/Core/Utilities/HashCode.h"
#include "Runtime/Core/Utilities/PlatformConstants.h"
#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform {

InstallInfo::InstallInfo(std::shared_ptr<IPlatformPlayer> player, std::string platformVersion, std::string gameVersion,
                         std::string gameBuildNumber, std::string gameInstallId, std::int64_t gameInstallTimestamp)
    : player(std::move(player)),
      platformVersion(std::move(platformVersion)),
      gameVersion(std::move(gameVersion)),
      gameBuildNumber(std::move(gameBuildNumber)),
      gameInstallId(std::move(gameInstallId)),
      gameInstallTimestamp(gameInstallTimestamp) {}

std::chrono::system_clock::time_point InstallInfo::GameInstallDate() const {
    // The timestamp is whole seconds since the clock's epoch, so 0 gives the epoch itself and not
    // a missing date.
    return std::chrono::system_clock::time_point(std::chrono::seconds(gameInstallTimestamp));
}

bool InstallInfo::Equals(const IInstallInfo& other) const {
    // Players are compared by address: two separate objects with identical ids make the installs
    // unequal.
    return other.Player().get() == player.get() && other.PlatformVersion() == platformVersion &&
           other.GameVersion() == gameVersion && other.GameBuildNumber() == gameBuildNumber &&
           other.GameInstallId() == gameInstallId && other.GameInstallDate() == GameInstallDate();
}

std::int32_t InstallInfo::GetHashCode() const {
    // The player counts by identity, as in Equals.
    const auto playerHash =
        player ? static_cast<std::uint32_t>(Int64HashCode(static_cast<std::int64_t>(
                     std::hash<const void*>{}(static_cast<const void*>(player.get())))))
               : 0u;
    // Unsigned arithmetic wraps on overflow, where signed overflow would be undefined. With no
    // player the first step gives 29 * 31 + 0 = 899, and the next multiplies that by 31 before
    // adding the platform version's hash. Member order therefore affects the result.
    std::uint32_t hash = 29;
    for (const std::uint32_t member :
         {playerHash, static_cast<std::uint32_t>(TextHashCode(platformVersion)),
          static_cast<std::uint32_t>(TextHashCode(gameVersion)), static_cast<std::uint32_t>(TextHashCode(gameBuildNumber)),
          static_cast<std::uint32_t>(TextHashCode(gameInstallId)),
          static_cast<std::uint32_t>(Int64HashCode(gameInstallTimestamp))}) {
        hash = hash * 31u + member;
    }
    return static_cast<std::int32_t>(hash);
}

void InstallInfo::UpdateNullValues(const InstallInfo& other) {
    // Values already set always win: a version "1.1" stays even if `other` has "1.2". A player
    // taken over is shared with `other`, not copied.
    if (!player) player = other.player;
    if (platformVersion.empty()) platformVersion = other.platformVersion;
    if (gameVersion.empty()) gameVersion = other.gameVersion;
    if (gameBuildNumber.empty()) gameBuildNumber = other.gameBuildNumber;
    if (gameInstallId.empty()) gameInstallId = other.gameInstallId;
    if (gameInstallTimestamp == 0) gameInstallTimestamp = other.gameInstallTimestamp;
}

std::string InstallInfo::ToString() const {
    return "InstallInfo: Player={ " + PlayerText(player) + " }, PlatformVersion=" + platformVersion +
           ", GameVersion=" + gameVersion + ", GameBuildNumber=" + gameBuildNumber + ", GameInstallId=" +
           gameInstallId + ", GameInstallDate=" + DateExtensions::ToISO8601String(gameInstallTimestamp);
}

std::string PlayerText(const std::shared_ptr<IPlatformPlayer>& player) {
    if (!player) return "null";
    if (const auto* live = dynamic_cast<const PlatformPlayer*>(player.get())) return live->ToString();
    if (const auto* stored = dynamic_cast<const StoredPlayer*>(player.get())) return stored->ToString();
    const IPlatformPlayer& other = *player;
    // typeid on a reference to a polymorphic object gives its actual class, so another
    // implementation shows its own type name and not the interface's.
    return DemangledTypeName(typeid(other));
}

}  // namespace Orvane::Platform
