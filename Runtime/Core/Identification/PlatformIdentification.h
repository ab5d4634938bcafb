#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Runtime/Core/Account/IPlatformAccountManagerInternal.h"
#include "Runtime/Core/Environment/PlatformEnvironment.h"
#include "Runtime/Core/Environment/PlatformIdentificationOptions.h"
#include "Runtime/Core/Identification/GameData.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Identification/IdentificationBinding.h"
#include "Runtime/Core/Identification/IdentificationRecord.h"
#include "Runtime/Core/Identification/IdentificationService.h"
#include "Runtime/Core/TrackingTransparency/TrackingTransparencyService.h"
#include "Runtime/Core/Utilities/Generators.h"
#include "engine/events/Subscription.h"

namespace Orvane::Platform {

// Who and what is running. Loaded from (or first made into) its file when it is built, which
// counts one session, and saved again after every account update. Built and updated on the main
// thread; once built, the getters may be read from any thread.
class PlatformIdentification : public IPlatformIdentification, public IPlatformIdentificationInternal {
public:
    static constexpr std::string_view PLATFORM_VERSION = "1.33.1";

    // Missing pieces take defaults: an `IdentificationService` on the options' file and folder,
    // `GameData`, `DateGenerator`, `GuidGenerator`, and the Android binding with the legacy
    // analytics app id (another binding is for tests). Throws `std::invalid_argument` without a
    // player; Java failures propagate.
    PlatformIdentification(std::string projectId, PlatformEnvironment environment,
                           std::shared_ptr<IPlatformPlayer> player,
                           std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
                           std::optional<PlatformIdentificationOptions> options = std::nullopt,
                           std::shared_ptr<IIdentificationService> service = nullptr,
                           std::shared_ptr<IGameData> gameData = nullptr,
                           std::shared_ptr<IDateGenerator> dateGenerator = nullptr,
                           std::shared_ptr<IIdGenerator> idGenerator = nullptr,
                           std::optional<std::string> legacyZarvoId = std::nullopt,
                           std::shared_ptr<IIdentificationBinding> binding = nullptr);
    PlatformIdentification(const PlatformIdentification&) = delete;
    PlatformIdentification& operator=(const PlatformIdentification&) = delete;

    std::shared_ptr<IPlatformPlayer> Player() const override { return player; }
    engine::Event<std::shared_ptr<IPlatformPlayer>>& PlayerUpdated() override { return playerUpdated; }
    // The first install's id.
    std::string DeviceId() const override { return firstInstall.gameInstallId; }
    // Live from the ad-tracking consent service.
    std::string AdId() const override;
    std::string BundleId() const override { return gameData->BundleId(); }
    std::string GameTokenId() const override { return gameTokenId; }
    std::string TenantId() const override;
    PlatformEnvironment Environment() const override { return environment; }
    std::string PlatformVersion() const override { return std::string(PLATFORM_VERSION); }
    static std::string GetPlatformVersion() { return std::string(PLATFORM_VERSION); }
    std::string GameVersion() const override { return gameData->Version(); }
    std::string GameBuildNumber() const override { return binding->BuildNumber(); }
    std::shared_ptr<IInstallInfo> CurrentInstall() const override { return std::make_shared<InstallInfo>(currentInstall); }
    std::shared_ptr<IInstallInfo> FirstInstall() const override { return std::make_shared<InstallInfo>(firstInstall); }
    // The two installs' ids differ.
    bool IsReinstall() const override { return currentInstall.gameInstallId != firstInstall.gameInstallId; }
    bool IsFirstSession() const override { return sessionCount == 1; }
    std::int64_t SessionCount() const override { return sessionCount; }
    std::chrono::system_clock::time_point CurrentSessionStartDate() const override;
    // The stored session start, which stays the first session's start after the first launch.
    std::chrono::system_clock::time_point PreviousSessionStartDate() const override;

    // Throws `InvalidCastException` when the player record cannot take account data.
    void UpdatePlayer(const Account::IPlayerAccount& account) override;
    std::chrono::milliseconds SessionDuration() const override;
    // SDK-internal: every account the manager reports from now on goes to `UpdatePlayer`.
    void HookToAccountManager(Account::IPlatformAccountManagerInternal& accountManager);

    // "PlatformIdentification: Player={ … }, DeviceId=…, …, PreviousSessionStartDate=…".
    std::string ToString() const;

    // SDK-internal: the stored members, for the identification service.
    IdentificationRecord StoredRecord() const;
    void RestoreRecord(IdentificationRecord record);

private:
    void LoadOrGenerate();
    void Generate();
    void CorrectInstallIds();
    void UpdateSession();
    void Save();
    InstallInfo NewInstall(std::int64_t installTimestamp);

    engine::Event<std::shared_ptr<IPlatformPlayer>> playerUpdated;
    std::string gameTokenId;
    PlatformEnvironment environment;
    PlatformIdentificationOptions options;
    std::shared_ptr<IIdentificationService> service;
    std::shared_ptr<IIdentificationBinding> binding;
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency;
    std::shared_ptr<IDateGenerator> dateGenerator;
    std::shared_ptr<IIdGenerator> idGenerator;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<IPlatformPlayer> player;
    InstallInfo currentInstall;
    InstallInfo firstInstall;
    std::int64_t sessionCount = 0;
    std::int64_t lastSessionStartTimestamp = 0;
    std::int64_t currentSessionStartTimestamp = 0;
    engine::Subscription accountLog;
    engine::Subscription accountData;
};

}  // namespace Orvane::Platform
