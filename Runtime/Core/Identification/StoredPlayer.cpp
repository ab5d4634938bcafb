/*
 * Fills a player record from stored values and prints it.
 */
#include "Runtime/Core/Identification/StoredPlayer.h"

#include "Runtime/Core/Utilities/PlatformConstants.h"

namespace Orvane::Platform {

StoredPlayer::StoredPlayer(std::string name, std::string accountId, std::string privateId, std::string publicId,
                           std::optional<std::string> banReason)
    : name(std::move(name)),
      accountId(std::move(accountId)),
      privateId(std::move(privateId)),
      publicId(std::move(publicId)),
      banReason(std::move(banReason)) {}

// The private and public ids are left out of the text. A missing ban reason prints like an empty
// one, and the ban end is the zero date.
std::string StoredPlayer::ToString() const {
    return "PlatformPlayer: AccountId=" + accountId + ", Name=" + name +
           ", BannedUntil=" + DateExtensions::ToISO8601String(BannedUntil()) + ", BanReason=" + banReason.value_or("");
}

}  // namespace Orvane::Platform
