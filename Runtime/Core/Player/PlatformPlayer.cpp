#include "Runtime/Core/Player/PlatformPlayer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ios>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Core/Utilities/PlatformConstants.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace Orvane::Platform {

namespace {

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A stored member: a string, or null / absent for none; any other type is a load failure.
std::optional<std::string> ReadText(const nlohmann::ordered_json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

PlatformPlayer::PlatformPlayer(std::optional<std::string> customAccountId,
                               std::optional<std::string> persistentStoragePath, bool allowCachedPlayer,
                               std::shared_ptr<Persistency::IFilePersistency> accountPersistence,
                               std::shared_ptr<IFileSaver> fileSaver, std::shared_ptr<IIdGenerator> idGenerator,
                               std::shared_ptr<IPreferencesProvider> preferencesProvider)
    : nativeBinding(std::make_unique<PlayerAndroidBinding>()),
      accountPersistence(std::move(accountPersistence)),
      idGenerator(idGenerator ? std::move(idGenerator) : std::make_shared<GuidGenerator>()),
      preferencesProvider(preferencesProvider ? std::move(preferencesProvider)
                                              : std::make_shared<PreferencesProvider>()),
      tokenProtector(persistentStoragePath.value_or(engine::Folders::PersistentDataPath())) {
    const std::string storagePath = persistentStoragePath.value_or(engine::Folders::PersistentDataPath());
    this->fileSaver = fileSaver ? std::move(fileSaver)
                                : std::make_shared<FileSaver>(std::string(PlayerSaveFilename), storagePath);

    std::lock_guard lock(mutex);
    // A custom account id is the game's legacy login id: it always wins over the cache.
    if (allowCachedPlayer && !customAccountId && TryLoadCachedRecord()) return;
    GenerateRecord(customAccountId);
    SaveLocked();
}

bool PlatformPlayer::TryLoadCachedRecord() {
    std::string text;
    bool legacyPlainToken = false;
    Record loaded;
    try {
        if (!fileSaver->Exists() || IsBlank(text = fileSaver->Read())) {
            engine::Log::Info("[Player] No data found on storage.");
            return false;
        }
        const auto j = nlohmann::ordered_json::parse(text);
        if (!j.is_object()) throw std::invalid_argument("the stored record is not a JSON object");
        loaded.name = ReadText(j, "name").value_or("");
        loaded.accountId = ReadText(j, "accountId").value_or("");
        loaded.privateId = ReadText(j, "privateId").value_or("");
        loaded.publicId = ReadText(j, "publicId").value_or("");
        const std::optional<std::string> storedToken = ReadText(j, "authenticationToken");
        loaded.banReason = ReadText(j, "banReason");
        if (storedToken && !storedToken->empty()) {
            legacyPlainToken = !Security::TokenProtector::IsProtected(*storedToken);
            loaded.authenticationToken = tokenProtector.Unprotect(*storedToken);
            if (!loaded.authenticationToken) {
                engine::Log::Warning("[Player] The stored authentication token could not be unprotected; it is dropped.");
            }
        } else {
            loaded.authenticationToken = storedToken;
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("[Player] Failed to load data: " + std::string(e.what()));
        engine::Log::Error("[Player] Data load failed.");
        return false;
    }

    if (loaded.accountId.empty()) {
        engine::Log::Info("[Player] Error when loading data: " + std::string("Player AccountId is null or empty"));
        engine::Log::Error("[Player] Data verification failed.");
        return false;
    }

    record = std::move(loaded);
    bool saved = false;
    if (!IsBlank(record.publicId) && record.publicId != record.accountId) {
        // A record of an older version kept the account id in the public id: that one is the
        // account, and the account manager's file belongs to the other.
        record.accountId = record.publicId;
        if (accountPersistence) accountPersistence->Delete();
        SaveLocked();
        saved = true;
    }

    if (!UUIDValidator::IsValidUUID(record.accountId)) {
        engine::Log::Warning("[Player] Cached AccountID is not UUID-compliant, ignoring cache");
        record = Record{};
        return false;
    }
    // A token an older version stored in the clear is put in the protected form at once.
    if (legacyPlainToken && !saved) SaveLocked();
    return true;
}

std::string PlatformPlayer::GenerateAccountId() {
    for (const std::string_view key : {LegacyCorePlayerIdKey, LegacyPlayerProfilePlayerIdKey}) {
        if (!preferencesProvider->HasKey(std::string(key))) continue;
        std::string value = preferencesProvider->GetString(std::string(key));
        return IsBlank(value) ? idGenerator->GenerateId() : value;
    }
    return idGenerator->GenerateId();
}

void PlatformPlayer::GenerateRecord(const std::optional<std::string>& customAccountId) {
    engine::Log::Info("[Player] Generating new player data.");
    record = Record{};
    record.name = nativeBinding->PlayerName();
    record.privateId = idGenerator->GenerateId();
    record.accountId = customAccountId ? *customAccountId : GenerateAccountId();
    record.publicId = record.accountId;
}

void PlatformPlayer::SaveLocked() {
    std::string token;
    if (record.authenticationToken && !record.authenticationToken->empty()) {
        if (auto protectedToken = tokenProtector.Protect(*record.authenticationToken)) {
            token = std::move(*protectedToken);
        } else {
            // Never written in the clear: without a key the token lives in memory only.
            engine::Log::Warning("[Player] The authentication token could not be protected; it is not stored.");
        }
    }
    nlohmann::ordered_json j;
    j["name"] = record.name;
    j["accountId"] = record.accountId;
    j["privateId"] = record.privateId;
    j["publicId"] = record.publicId;
    j["authenticationToken"] = token;
    j["banReason"] = record.banReason.value_or("");
    try {
        fileSaver->Write(j.dump());
    } catch (const IOException& e) {
        engine::Log::Warning("[Player] Failed to save data due to IO error: " + e.Message());
    } catch (const std::ios_base::failure& e) {
        engine::Log::Warning("[Player] Failed to save data due to IO error: " + std::string(e.what()));
    } catch (const std::filesystem::filesystem_error& e) {
        engine::Log::Warning("[Player] Failed to save data due to IO error: " + std::string(e.what()));
    }
}

std::string PlatformPlayer::Name() const {
    std::lock_guard lock(mutex);
    return record.name;
}

std::string PlatformPlayer::PrivatePlayerId() const {
    std::lock_guard lock(mutex);
    return record.privateId;
}

std::string PlatformPlayer::PublicPlayerId() const {
    std::lock_guard lock(mutex);
    return record.accountId;
}

std::string PlatformPlayer::AccountId() const {
    std::lock_guard lock(mutex);
    return record.accountId;
}

std::optional<std::string> PlatformPlayer::AuthenticationToken() const {
    std::lock_guard lock(mutex);
    return record.authenticationToken;
}

std::chrono::system_clock::time_point PlatformPlayer::BannedUntil() const {
    std::lock_guard lock(mutex);
    return record.bannedUntil;
}

std::optional<std::string> PlatformPlayer::BanReason() const {
    std::lock_guard lock(mutex);
    return record.banReason;
}

void PlatformPlayer::SetAuthenticationToken(std::optional<std::string> value) {
    std::lock_guard lock(mutex);
    record.authenticationToken = std::move(value);
}

void PlatformPlayer::SetBannedUntil(std::chrono::system_clock::time_point value) {
    std::lock_guard lock(mutex);
    record.bannedUntil = value;
}

void PlatformPlayer::SetBanReason(std::optional<std::string> value) {
    std::lock_guard lock(mutex);
    record.banReason = std::move(value);
}

void PlatformPlayer::UpdatePlayer(const Account::IPlayerAccount& account) {
    // Read the account first: the record changes as one step, so a reader on another thread sees
    // either the old or the new record, never a mix.
    std::string id = account.Id();
    const auto bannedUntil = account.BannedUntil();
    auto banReason = account.BanReason();
    auto token = account.SecurityToken();
    std::lock_guard lock(mutex);
    record.accountId = id;
    record.publicId = std::move(id);
    record.bannedUntil = bannedUntil;
    record.banReason = std::move(banReason);
    record.authenticationToken = std::move(token);
    SaveLocked();
}

std::string PlatformPlayer::ToString() const {
    std::lock_guard lock(mutex);
    return "PlatformPlayer: AccountId=" + record.accountId + ", Name=" + record.name + ", " +
           engine::Format("BannedUntil={0}, ", DateExtensions::ToISO8601String(record.bannedUntil)) +
           "BanReason=" + record.banReason.value_or("");
}

}  // namespace Orvane::Platform
