/*
 * Builds the identity of the running game and keeps it on storage. The constructor loads the
 * stored record or generates a new one, then counts the session, then saves, and that order
 * matters because each step works on the members the one before it filled. Later account updates
 * change the player record in place, notify subscribers and save again. The service persists the
 * whole record through StoredRecord and RestoreRecord, while the binding separately keeps the
 * first install and supplies ids from legacy records.
 */
#include "Runtime/Core/Identification/PlatformIdentification.h"

#include <limits>
#include <stdexcept>

#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Core/Utilities/PlatformConstants.h"
#include "Runtime/Core/Utilities/TextForm.h"
#include "engine/log/Log.h"

namespace Orvane::Platform {

namespace {

// A value of 0 gives the Unix epoch, 1970-01-01 00:00:00 UTC, not an empty date.
std::chrono::system_clock::time_point FromUnixSeconds(std::int64_t seconds) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

// Takes a legacy record's id, and its time when it has one.
void TakeLegacy(InstallInfo& into, const InstallInfo& legacy) {
    // The id is taken even when the legacy record has no time; a timestamp of 0 or less leaves the
    // one already in place.
    into.gameInstallId = legacy.gameInstallId;
    if (legacy.gameInstallTimestamp > 0) into.gameInstallTimestamp = legacy.gameInstallTimestamp;
}

}  // namespace

PlatformIdentification::PlatformIdentification(
    std::string projectId, PlatformEnvironment environment, std::shared_ptr<IPlatformPlayer> player,
    std::shared_ptr<TrackingTransparency::ITrackingTransparency> trackingTransparency,
    std::optional<PlatformIdentificationOptions> options, std::shared_ptr<IIdentificationService> service,
    std::shared_ptr<IGameData> gameData, std::shared_ptr<IDateGenerator> dateGenerator,
    std::shared_ptr<IIdGenerator> idGenerator, std::optional<std::string> legacyZarvoId,
    std::shared_ptr<IIdentificationBinding> binding)
    : gameTokenId(std::move(projectId)),
      environment(environment),
      options(options ? std::move(*options) : PlatformIdentificationOptions()),
      trackingTransparency(std::move(trackingTransparency)),
      player(std::move(player)) {
    // In this body the bare names are the parameters, which hide the members. The parameter
    // options has been moved from by now, so the file name and folder must be read through
    // this->options.
    this->service = service ? std::move(service)
                            : std::make_shared<IdentificationService>(this->options.PlatformIdentificationFileName(),
                                                                      this->options.StoragePath());
    this->gameData = gameData ? std::move(gameData) : std::make_shared<GameData>();
    this->dateGenerator = dateGenerator ? std::move(dateGenerator) : std::make_shared<DateGenerator>();
    this->idGenerator = idGenerator ? std::move(idGenerator) : std::make_shared<GuidGenerator>();
    this->binding = binding ? std::move(binding) : std::make_shared<IdentificationAndroidBinding>(std::move(legacyZarvoId));

    // Tests the member, since the parameter player was moved into it in the initializer list. It
    // must run before LoadOrGenerate, which puts this player into new installs.
    if (!this->player) throw std::invalid_argument("Value cannot be null. (Parameter 'player')");

    engine::Log::Info("[Identification] Platform running for TenantID " + TenantId());
    accountLog = playerUpdated.Subscribe([](const std::shared_ptr<IPlatformPlayer>& updated) {
        engine::Log::Info("[Identification] Player's AccountID is now " + (updated ? updated->AccountId() : ""));
    });

    // UpdateSession needs the count and times set here, and the final Save writes the live player
    // and the new session count over whatever was stored before.
    LoadOrGenerate();
    UpdateSession();
    Save();
}

// Unlike the other collaborators, the consent service gets no default, so without one the id is
// empty.
std::string PlatformIdentification::AdId() const {
    return trackingTransparency ? trackingTransparency->AdvertisementId() : std::string();
}

std::string PlatformIdentification::TenantId() const {
    return gameTokenId + ":" + PlatformEnvironmentExtension::ToLowercaseString(environment);
}

std::chrono::system_clock::time_point PlatformIdentification::CurrentSessionStartDate() const {
    return FromUnixSeconds(currentSessionStartTimestamp);
}

std::chrono::system_clock::time_point PlatformIdentification::PreviousSessionStartDate() const {
    return FromUnixSeconds(lastSessionStartTimestamp);
}

// The start is kept in whole seconds but the clock reading is finer: a start of 100 s read at
// 102.750 s gives 2750 ms.
std::chrono::milliseconds PlatformIdentification::SessionDuration() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(dateGenerator->Now() -
                                                                 FromUnixSeconds(currentSessionStartTimestamp));
}

void PlatformIdentification::LoadOrGenerate() {
    std::optional<std::string> text;
    try {
        text = service->FetchIdentificationData();
    } catch (const std::exception& e) {
        // An unreadable file is treated as a corrupt one.
        engine::Log::Info("[Identification] Error when loading data: " + std::string(e.what()));
        engine::Log::Error("[Identification] Failed to load stored data. Generating new identification data.");
        // Nothing has been restored yet, so new installs are made with the player given to the
        // constructor.
        Generate();
        return;
    }
    if (!text) {
        engine::Log::Info("[Identification] No data found on storage. Generating new identification data.");
        Generate();
        return;
    }
    engine::Log::Info("[Identification] Loading stored data.");
    // Held before loading because RestoreRecord replaces the player member with the stored copy;
    // without it the caller's record would be lost.
    const std::shared_ptr<IPlatformPlayer> live = player;
    if (!service->LoadIdentificationData(*text, *this)) {
        engine::Log::Error("[Identification] Failed to load stored data. Generating new identification data.");
        Generate();
        return;
    }
    // The result only decides whether an error is logged; the loaded values stay in use either
    // way.
    if (!service->VerifyIdentificationData(*this)) engine::Log::Error("[Identification] Data verification failed.");
    CorrectInstallIds();
    // The stored copy was only the record of the last run; the live record is the player.
    player = live;
}

// Each call draws a fresh id from the generator, so two installs that should share an id must be
// copies of one result. The install shares the player object, so later account updates show in it
// too.
InstallInfo PlatformIdentification::NewInstall(std::int64_t installTimestamp) {
    return InstallInfo(player, std::string(PLATFORM_VERSION), gameData->Version(), binding->BuildNumber(),
                       idGenerator->GenerateId(), installTimestamp);
}

void PlatformIdentification::Generate() {
    const std::int64_t now = dateGenerator->NowUnixTimeInSeconds();
    lastSessionStartTimestamp = now;
    currentSessionStartTimestamp = now;
    // UpdateSession raises this to 1 right afterwards, which is what makes IsFirstSession true.
    sessionCount = 0;

    // The binding still knows a first install although no usable file was found. The current
    // install gets a new id, so with a stored id A and a new id B IsReinstall is true. Gaps in the
    // stored record are filled from the new install; if its id was empty, both share B and
    // IsReinstall is false.
    if (std::optional<InstallInfo> stored = binding->GetFirstInstallInfo()) {
        firstInstall = std::move(*stored);
        currentInstall = NewInstall(now);
        firstInstall.UpdateNullValues(currentInstall);
        return;
    }
    currentInstall = NewInstall(now);
    // Copied, not generated again, so both installs start with the same id and do not count as a
    // reinstall. Legacy records, applied next, may still give them different ids.
    firstInstall = currentInstall;
    const std::optional<InstallInfo> legacyInstall = binding->GetLegacyInstallInfo();
    const std::optional<InstallInfo> legacyFirstInstall = binding->GetLegacyFirstInstallInfo();
    if (legacyFirstInstall) TakeLegacy(firstInstall, *legacyFirstInstall);
    if (legacyInstall) TakeLegacy(currentInstall, *legacyInstall);
}

// Brings a loaded record into line with the legacy ids. Where the ids already match, the stored
// install time is kept as well, since TakeLegacy is skipped.
void PlatformIdentification::CorrectInstallIds() {
    const std::optional<InstallInfo> legacyInstall = binding->GetLegacyInstallInfo();
    const std::optional<InstallInfo> legacyFirstInstall = binding->GetLegacyFirstInstallInfo();
    if (legacyFirstInstall && legacyFirstInstall->gameInstallId != firstInstall.gameInstallId) {
        TakeLegacy(firstInstall, *legacyFirstInstall);
    }
    if (legacyInstall && legacyInstall->gameInstallId != currentInstall.gameInstallId) {
        TakeLegacy(currentInstall, *legacyInstall);
    }
    Save();
}

void PlatformIdentification::UpdateSession() {
    // Stops at the largest value, because signed overflow is undefined behaviour.
    if (sessionCount < std::numeric_limits<std::int64_t>::max()) ++sessionCount;
    // After Generate the current start is set and moves to the previous one. After a load it is
    // still 0, as RestoreRecord does not set it, so the restored previous start stays.
    if (currentSessionStartTimestamp != 0) lastSessionStartTimestamp = currentSessionStartTimestamp;
    currentSessionStartTimestamp = dateGenerator->NowUnixTimeInSeconds();
}

void PlatformIdentification::Save() {
    if (!service->StoreIdentificationData(*this)) {
        engine::Log::Warning("[Identification] Identification will run in memory-only mode. No data will be stored.");
    }
    // Runs whether or not the file was stored; Generate asks the binding for this install when the
    // file gives nothing.
    binding->SaveFirstInstallInfo(firstInstall);
}

void PlatformIdentification::UpdatePlayer(const Account::IPlayerAccount& account) {
    // A null player also yields a null pointer here, so it throws the same exception. Nothing has
    // been changed or raised by then.
    auto* privatePlayer = dynamic_cast<IPlatformPrivatePlayer*>(player.get());
    if (privatePlayer == nullptr) {
        throw InvalidCastException("Unable to cast the player record to IPlatformPrivatePlayer.");
    }
    privatePlayer->UpdatePlayer(account);
    // Subscribers get the already updated record, and are called before it is saved.
    playerUpdated.Raise(player);
    Save();
}

void PlatformIdentification::HookToAccountManager(Account::IPlatformAccountManagerInternal& accountManager) {
    // The handler holds a plain pointer to this object and must not run after its destruction. A
    // second call replaces the subscription held in accountData.
    accountData = accountManager.OnPlayerAccountDataReceived().Subscribe(
        [this](const Account::IPlayerAccount& account) { UpdatePlayer(account); });
}

// The current session start is left out, so it does not survive a restart.
IdentificationRecord PlatformIdentification::StoredRecord() const {
    return IdentificationRecord{player, currentInstall, firstInstall, sessionCount, lastSessionStartTimestamp};
}

void PlatformIdentification::RestoreRecord(IdentificationRecord record) {
    player = std::move(record.player);
    currentInstall = std::move(record.currentInstall);
    firstInstall = std::move(record.firstInstall);
    sessionCount = record.sessionCount;
    lastSessionStartTimestamp = record.lastSessionStartTimestamp;
}

std::string PlatformIdentification::ToString() const {
    return "PlatformIdentification: Player={ " + PlayerText(player) + " }, DeviceId=" + DeviceId() +
           ", AdId=" + AdId() + ", BundleId=" + BundleId() + ", CurrentInstall={ " + currentInstall.ToString() +
           " }, FirstInstall={ " + firstInstall.ToString() + " }, IsReinstall=" + TextForm(IsReinstall()) +
           ", IsFirstSession=" + TextForm(IsFirstSession()) + ", SessionCount=" + TextForm(sessionCount) +
           ", CurrentSessionStartDate=" + DateExtensions::ToISO8601String(currentSessionStartTimestamp) +
           ", PreviousSessionStartDate=" + DateExtensions::ToISO8601String(lastSessionStartTimestamp);
}

}  // namespace Orvane::Platform
