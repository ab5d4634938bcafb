#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Runtime/Core/Persistency/FilePersistency.h"
#include "Runtime/Core/Player/FileSaver.h"
#include "Runtime/Core/Player/IPlatformPlayer.h"
#include "Runtime/Core/Player/PlayerNativeBinding.h"
#include "Runtime/Core/Player/PreferencesProvider.h"
#include "Runtime/Core/Security/TokenProtector.h"
#include "Runtime/Core/Utilities/Generators.h"

namespace Orvane::Platform {

// The SDK's local identity of the player: account id, private and public ids, display name,
// authentication token and ban state. Cached in "player_data.json" in the SDK folder, with the
// token protected at rest. Getters, the setters and `UpdatePlayer` are safe from any thread.
class PlatformPlayer : public IPlatformPlayer, public IPlatformPrivatePlayer {
public:
    static constexpr std::string_view PlayerSaveFilename = "player_data.json";
    static constexpr std::string_view LegacyCorePlayerIdKey = "KMR.Core.PlayerProfile.PlayerId";
    static constexpr std::string_view LegacyPlayerProfilePlayerIdKey = "Orvane.PlayerProfile.PlayerId";

    // Loads the cached record (when allowed) or generates and saves a new one. A custom account
    // id bypasses the cache. A missing storage path is the persistent data folder; missing
    // adapters are a `FileSaver` on "player_data.json" there, `GuidGenerator` and
    // `PreferencesProvider`.
    PlatformPlayer(std::optional<std::string> customAccountId, std::optional<std::string> persistentStoragePath,
                   bool allowCachedPlayer, std::shared_ptr<Persistency::IFilePersistency> accountPersistence,
                   std::shared_ptr<IFileSaver> fileSaver = nullptr, std::shared_ptr<IIdGenerator> idGenerator = nullptr,
                   std::shared_ptr<IPreferencesProvider> preferencesProvider = nullptr);

    std::string Name() const override;
    std::string PrivatePlayerId() const override;
    // The account id; the stored public id only differs in a dirty record, which loading fixes.
    std::string PublicPlayerId() const override;
    std::string AccountId() const override;
    std::optional<std::string> AuthenticationToken() const override;
    std::chrono::system_clock::time_point BannedUntil() const override;
    std::optional<std::string> BanReason() const override;

    // SDK-internal; they change the record in memory, the next save writes them.
    void SetAuthenticationToken(std::optional<std::string> value);
    void SetBannedUntil(std::chrono::system_clock::time_point value);
    void SetBanReason(std::optional<std::string> value);

    // Takes the account's id (as account and public id), ban and token, and saves.
    void UpdatePlayer(const Account::IPlayerAccount& account) override;

    // "PlatformPlayer: AccountId=…, Name=…, BannedUntil=…, BanReason=…"; never the token.
    std::string ToString() const;

private:
    struct Record {
        std::string name;
        std::string accountId;
        std::string privateId;
        std::string publicId;
        std::optional<std::string> authenticationToken;
        std::chrono::system_clock::time_point bannedUntil{};
        std::optional<std::string> banReason;
    };

    bool TryLoadCachedRecord();
    void GenerateRecord(const std::optional<std::string>& customAccountId);
    std::string GenerateAccountId();
    void SaveLocked();

    std::unique_ptr<IPlayerNativeBinding> nativeBinding;
    std::shared_ptr<IFileSaver> fileSaver;
    std::shared_ptr<Persistency::IFilePersistency> accountPersistence;
    std::shared_ptr<IIdGenerator> idGenerator;
    std::shared_ptr<IPreferencesProvider> preferencesProvider;
    Security::TokenProtector tokenProtector;

    mutable std::mutex mutex;
    Record record;
};

}  // namespace Orvane::Platform
