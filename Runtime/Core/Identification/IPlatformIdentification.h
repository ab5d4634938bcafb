#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Account/IPlayerAccount.h"
#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Core/Identification/IInstallInfo.h"
#include "Runtime/Core/Player/IPlatformPlayer.h"
#include "engine/events/Event.h"

namespace Orvane::Platform {

// Who and what is running: the tenant, the player, the install and device, the game's bundle,
// version and build, the SDK version, and the session count and times.
class IPlatformIdentification {
public:
    virtual ~IPlatformIdentification() = default;
    // The live player record; null until one is known.
    virtual std::shared_ptr<IPlatformPlayer> Player() const = 0;
    // Raised with the player after the account manager has delivered account data.
    virtual engine::Event<std::shared_ptr<IPlatformPlayer>>& PlayerUpdated() = 0;
    // The game install id of the first install.
    virtual std::string DeviceId() const = 0;
    virtual std::string AdId() const = 0;
    virtual std::string BundleId() const = 0;
    virtual std::string GameTokenId() const = 0;
    // Project id + ":" + the environment's service text, e.g. "P:production".
    virtual std::string TenantId() const = 0;
    virtual PlatformEnvironment Environment() const = 0;
    virtual std::string PlatformVersion() const = 0;
    virtual std::string GameVersion() const = 0;
    virtual std::string GameBuildNumber() const = 0;
    // A copy of the install record; null while it is not known.
    virtual std::shared_ptr<IInstallInfo> CurrentInstall() const = 0;
    virtual std::shared_ptr<IInstallInfo> FirstInstall() const = 0;
    // True when the current install's id differs from the first install's.
    virtual bool IsReinstall() const = 0;
    virtual bool IsFirstSession() const = 0;
    virtual std::int64_t SessionCount() const = 0;
    virtual std::chrono::system_clock::time_point CurrentSessionStartDate() const = 0;
    virtual std::chrono::system_clock::time_point PreviousSessionStartDate() const = 0;
};

// The SDK's own side of identification.
class IPlatformIdentificationInternal {
public:
    virtual ~IPlatformIdentificationInternal() = default;
    // Hands fresh account data to the player record, tells `PlayerUpdated` and saves.
    virtual void UpdatePlayer(const Account::IPlayerAccount& account) = 0;
    // Time since this session started.
    virtual std::chrono::milliseconds SessionDuration() const = 0;
};

}  // namespace Orvane::Platform
