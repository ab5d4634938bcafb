#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Core/CloudSave/IPlatformCloudSaveInternal.h"
#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "Runtime/Core/Player/PlayerProfile.h"

namespace Orvane::Platform {

using PlayerProfileCallback = std::function<void(std::shared_ptr<IPlayerProfile>)>;
using PlayerProfilesCallback = std::function<void(const std::map<std::string, std::shared_ptr<IPlayerProfile>>&)>;

class IPlayerProfileManager {
public:
    virtual ~IPlayerProfileManager() = default;
    // The current profile; null when none is known.
    virtual std::shared_ptr<IPlayerProfile> PlayerProfile() const = 0;
    virtual void FetchPlayerProfile(PlayerProfileCallback success, CloudSave::CloudSaveErrorCallback error) = 0;
    virtual void FetchPublicPlayerProfiles(const std::vector<std::string>& accountIds, PlayerProfilesCallback success,
                                           CloudSave::CloudSaveErrorCallback error) = 0;
    virtual void PublishPlayerProfile(std::shared_ptr<IPlayerProfile> profile, PlayerProfileCallback success,
                                      CloudSave::CloudSaveErrorCallback error) = 0;
};

// The player's public profile: a local copy in the key-value preferences under the SDK folder's
// path + "-playerProfile", and a published copy as the public cloud-save document
// "orvane-platform-player-profile". Used on the main thread; callbacks run on the cloud-save
// client's reply thread, and an absent callback is skipped.
class PlayerProfileManager : public IPlayerProfileManager {
public:
    static constexpr std::string_view DocumentId = "orvane-platform-player-profile";

    // Loads the local copy; an absent or unreadable one leaves no profile.
    PlayerProfileManager(const std::string& storagePath,
                         std::shared_ptr<CloudSave::IPlatformCloudSaveInternal> cloudSaveClient,
                         std::shared_ptr<IPlatformIdentification> identification);

    std::shared_ptr<IPlayerProfile> PlayerProfile() const override { return playerProfile; }
    // The own account's published profile; a reply without it is error 404 "Player Profile not found".
    void FetchPlayerProfile(PlayerProfileCallback success, CloudSave::CloudSaveErrorCallback error) override;
    // Profiles by account id; when the reply repeats an account, its last document is kept.
    void FetchPublicPlayerProfiles(const std::vector<std::string>& accountIds, PlayerProfilesCallback success,
                                   CloudSave::CloudSaveErrorCallback error) override;
    // Publishes under the player's own account id, whatever the profile held; the profile becomes
    // the current one and is saved locally before the publish completes. A null profile is
    // refused with error 400 "Player Profile is null" and changes nothing.
    void PublishPlayerProfile(std::shared_ptr<IPlayerProfile> profile, PlayerProfileCallback success,
                              CloudSave::CloudSaveErrorCallback error) override;

    const std::string& StorageKey() const { return storageKey; }

private:
    std::string OwnAccountId() const;
    void LoadProfile();
    void SaveProfile() const;

    std::shared_ptr<IPlayerProfile> playerProfile;
    std::string storageKey;
    std::shared_ptr<CloudSave::IPlatformCloudSaveInternal> cloudSaveClient;
    std::shared_ptr<IPlatformIdentification> identification;
};

}  // namespace Orvane::Platform
