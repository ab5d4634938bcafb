#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Identification/IInstallInfo.h"
#include "Runtime/Core/Player/IPlatformPlayer.h"
#include "engine/events/Event.h"

namespace Orvane::Platform {

// Who and what is running: the project, the game's bundle and version, the installs and the
// session, and the current player.
class IPlatformIdentification {
public:
    virtual ~IPlatformIdentification() = default;
    // The current player; null until one is known.
    virtual std::shared_ptr<IPlatformPlayer> Player() const = 0;
    virtual std::string BundleId() const = 0;
    virtual std::string GameTokenId() const = 0;
    virtual std::string GameVersion() const = 0;
    // The game install id of the first install.
    virtual std::string DeviceId() const { return {}; }
    // Null while the install records are not known.
    virtual std::shared_ptr<IInstallInfo> CurrentInstall() const { return nullptr; }
    virtual std::shared_ptr<IInstallInfo> FirstInstall() const { return nullptr; }
    // True when the current install's id differs from the first install's.
    virtual bool IsReinstall() const { return false; }
    virtual std::int64_t SessionCount() const { return 0; }
    // Raised with the player after the account manager has delivered account data.
    virtual engine::Event<std::shared_ptr<IPlatformPlayer>>& PlayerUpdated() { return playerUpdated; }

protected:
    engine::Event<std::shared_ptr<IPlatformPlayer>> playerUpdated;
};

}  // namespace Orvane::Platform
