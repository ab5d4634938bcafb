/*
 * Keeps one current profile in memory and mirrors it to the preferences and to a public cloud
 * document. Construction restores the local copy; a successful fetch of the own profile or a
 * publish then replaces the profile in memory and saves it at once. Fetching the own profile is a
 * fetch of public profiles with a single id, whose reply is searched for that id. Fetching other
 * players' profiles leaves the current one untouched.
 */
#include "Runtime/Core/Player/PlayerProfileManager.h"

#include "Runtime/Core/Persistency/JsonHelpers.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"

namespace Orvane::Platform {

namespace {
// The record type, named apart from the manager's `PlayerProfile()` getter.
using ProfileRecord = PlayerProfile;
}  // namespace

PlayerProfileManager::PlayerProfileManager(const std::string& storagePath,
                                           std::shared_ptr<CloudSave::IPlatformCloudSaveInternal> cloudSaveClient,
                                           std::shared_ptr<IPlatformIdentification> identification)
    : storageKey(storagePath + "-playerProfile"),
      cloudSaveClient(std::move(cloudSaveClient)),
      identification(std::move(identification)) {
    // Needs `storageKey`, which is already set here: a path of "/data/sdk" gives
    // "/data/sdk-playerProfile".
    LoadProfile();
}

// Empty when there is no identification or no player yet; asked anew for each request, so a
// changed account id is picked up.
std::string PlayerProfileManager::OwnAccountId() const {
    const auto player = identification ? identification->Player() : nullptr;
    return player ? player->AccountId() : std::string();
}

void PlayerProfileManager::FetchPlayerProfile(PlayerProfileCallback success, CloudSave::CloudSaveErrorCallback error) {
    const std::string accountId = OwnAccountId();
    // The id is captured with the request, so the reply is searched for the account that was asked
    // for. `error` is copied here because the call below moves the original away.
    auto onProfiles = [this, accountId, success = std::move(success),
                       error](const std::map<std::string, std::shared_ptr<IPlayerProfile>>& profiles) {
        const auto it = profiles.find(accountId);
        if (it == profiles.end() || !it->second) {
            // The current profile and its local copy stay as they were when the reply lacks the
            // account.
            if (error) error(std::make_shared<CloudSave::CloudSaveError>(404, "Player Profile not found"));
            return;
        }
        playerProfile = it->second;
        SaveProfile();
        if (success) success(playerProfile);
    };
    FetchPublicPlayerProfiles({accountId}, std::move(onProfiles), std::move(error));
}

void PlayerProfileManager::FetchPublicPlayerProfiles(const std::vector<std::string>& accountIds,
                                                     PlayerProfilesCallback success,
                                                     CloudSave::CloudSaveErrorCallback error) {
    auto onDocuments = [success = std::move(success)](const std::vector<CloudSave::PublicDocument<ProfileRecord>>& documents) {
        std::map<std::string, std::shared_ptr<IPlayerProfile>> profiles;
        for (const auto& document : documents) {
            // Assignment through `[]` lets a later document replace an earlier one for the same
            // account.
            profiles[document.AccountId] = std::make_shared<ProfileRecord>(document.Data);
        }
        if (success) success(profiles);
    };
    cloudSaveClient->FetchPublicDocuments<ProfileRecord>(std::string(DocumentId), accountIds,
                                                               std::move(onDocuments), std::move(error));
}

void PlayerProfileManager::PublishPlayerProfile(std::shared_ptr<IPlayerProfile> profile, PlayerProfileCallback success,
                                                CloudSave::CloudSaveErrorCallback error) {
    if (!profile) {
        if (error) error(std::make_shared<CloudSave::CloudSaveError>(400, "Player Profile is null"));
        return;
    }
    // Done before the save and the publish so that both copies carry the same id. It changes the
    // caller's own object, which is then shared as the current profile, not copied.
    profile->SetAccountID(OwnAccountId());
    playerProfile = profile;
    SaveProfile();
    auto onPublished = [this, success = std::move(success)](const CloudSave::PublishDocumentResponse&) {
        if (success) success(playerProfile);
    };
    cloudSaveClient->PublishPublicDocument<IPlayerProfile>(std::string(DocumentId), *profile, std::move(onPublished),
                                                           std::move(error));
}

void PlayerProfileManager::LoadProfile() {
    if (!engine::Prefs::HasKey(storageKey)) return;
    try {
        // Filled apart from the member: if parsing or a wrongly typed member throws halfway, no
        // partly read profile becomes current.
        auto loaded = std::make_shared<ProfileRecord>();
        nlohmann::ordered_json::parse(engine::Prefs::GetString(storageKey)).get_to(*loaded);
        playerProfile = std::move(loaded);
    } catch (const std::exception& error) {
        // An unreadable local copy is as good as none; the next fetch or publish replaces it.
        engine::Log::Warning("[Player] The local player profile {0} could not be read and is discarded: {1}",
                             storageKey, Orvane::Persistency::Json::UnreadableReason(error));
    }
}

void PlayerProfileManager::SaveProfile() const {
    if (!playerProfile) return;
    engine::Prefs::SetString(storageKey, LocalProfileJson(*playerProfile).dump());
}

}  // namespace Orvane::Platform
