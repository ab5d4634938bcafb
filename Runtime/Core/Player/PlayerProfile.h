#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Orvane::Platform {

// A player's public profile: name, region, picture link and free metadata.
class IPlayerProfile {
public:
    virtual ~IPlayerProfile() = default;
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string value) = 0;
    virtual const std::string& AccountID() const = 0;
    virtual void SetAccountID(std::string value) = 0;
    virtual const std::string& Region() const = 0;
    virtual void SetRegion(std::string value) = 0;
    virtual const std::string& PictureURL() const = 0;
    virtual void SetPictureURL(std::string value) = 0;
    virtual const std::map<std::string, std::string>& Metadata() const = 0;
    virtual void SetMetadata(std::map<std::string, std::string> value) = 0;
};

class PlayerProfile : public IPlayerProfile {
public:
    const std::string& Name() const override { return name; }
    void SetName(std::string value) override { name = std::move(value); }
    const std::string& AccountID() const override { return accountId; }
    void SetAccountID(std::string value) override { accountId = std::move(value); }
    const std::string& Region() const override { return region; }
    void SetRegion(std::string value) override { region = std::move(value); }
    const std::string& PictureURL() const override { return pictureURL; }
    void SetPictureURL(std::string value) override { pictureURL = std::move(value); }
    const std::map<std::string, std::string>& Metadata() const override { return metadata; }
    void SetMetadata(std::map<std::string, std::string> value) override { metadata = std::move(value); }

private:
    std::string name;
    std::string region;
    std::string pictureURL;
    std::map<std::string, std::string> metadata;
    std::string accountId;
};

// The published document: "name", "region", "pictureURL", "metadata", "accountId". Reading
// accepts missing members and null texts; a member of another type is an error.
void to_json(nlohmann::ordered_json& j, const IPlayerProfile& profile);
void from_json(const nlohmann::ordered_json& j, PlayerProfile& profile);

// The local copy leaves the metadata out: "name", "region", "pictureURL", "accountId".
nlohmann::ordered_json LocalProfileJson(const IPlayerProfile& profile);

}  // namespace Orvane::Platform
