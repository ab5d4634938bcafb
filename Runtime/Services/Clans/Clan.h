#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Platform::Clans {

enum class PrivacySettings : std::int32_t { Public = 0, Private = 1 };

// How a join request ended: let in at once, or waiting for an officer.
enum class JoinClanResult : std::int32_t { Approved = 0, PendingApproval = 1 };

enum class OrderSettings : std::int32_t { SlotsAvailable = 0 };

using ClanMetadata = std::map<std::string, std::string>;

struct ClanMember {
    std::int32_t MembershipLevel = 0;
    // "MembershipLevelString is deprecated, please use MembershipLevelTitle instead."
    std::string MembershipLevelString;
    std::string MembershipLevelTitle;
    std::string MemberID;
    std::string MemberName;
    std::string ApproverID;
    std::string ApproverName;
};

// A clan. Id, owner, roster, count and capacity are the SDK's to write.
class Clan {
public:
    // A new random id.
    Clan(std::string name, Clans::PrivacySettings privacySettings, ClanMetadata metadata, std::string region,
         std::string description);
    Clan(std::string identifier, std::string name, Clans::PrivacySettings privacySettings, ClanMetadata metadata,
         std::string region, std::string description, std::int32_t maxMembers = 0);

    const std::string& Id() const { return id; }
    std::int32_t MembershipCount() const { return membershipCount; }
    const std::string& OwnerID() const { return ownerID; }
    const std::string& OwnerName() const { return ownerName; }
    const std::vector<ClanMember>& Roster() const { return roster; }
    std::int32_t MaxMembers() const { return maxMembers; }

    // SDK-internal.
    void SetId(std::string value) { id = std::move(value); }
    void SetMembershipCount(std::int32_t value) { membershipCount = value; }
    void SetOwnerID(std::string value) { ownerID = std::move(value); }
    void SetOwnerName(std::string value) { ownerName = std::move(value); }
    void SetRoster(std::vector<ClanMember> value) { roster = std::move(value); }
    void SetMaxMembers(std::int32_t value) { maxMembers = value; }

    std::string Name;
    Clans::PrivacySettings PrivacySettings = Clans::PrivacySettings::Public;
    ClanMetadata Metadata;
    std::string Region;
    std::string Description;

private:
    std::string id;
    std::int32_t membershipCount = 0;
    std::string ownerID;
    std::string ownerName;
    std::vector<ClanMember> roster;
    std::int32_t maxMembers = 0;
};

// Collects a new clan's settings; calls chain and a later call replaces an earlier value.
class ClanBuilder {
public:
    explicit ClanBuilder(std::string name) : name(std::move(name)) {}

    ClanBuilder& WithRegion(std::string value) { region = std::move(value); return *this; }
    ClanBuilder& WithDescription(std::string value) { description = std::move(value); return *this; }
    ClanBuilder& WithMetadata(ClanMetadata value) { metadata = std::move(value); return *this; }
    ClanBuilder& WithPrivacySettings(PrivacySettings value) { privacySettings = value; return *this; }

    // A clan with a new random id.
    Clan Build() const { return Clan(name, privacySettings, metadata, region, description); }
    Clan Build(std::string identifier) const {
        return Clan(std::move(identifier), name, privacySettings, metadata, region, description);
    }

private:
    std::string region;
    std::string description;
    ClanMetadata metadata;
    std::string name;
    PrivacySettings privacySettings = PrivacySettings::Public;
};

// A search of clans by name. The clan service pages on with the id it last received.
class ClanQuery {
public:
    std::string Name;
    std::int32_t Limit = 0;
    OrderSettings OrderBy = OrderSettings::SlotsAvailable;

    // SDK-internal.
    const std::string& LastReceivedId() const { return lastReceivedId; }
    void SetLastReceivedId(std::string value) { lastReceivedId = std::move(value); }

private:
    std::string lastReceivedId;
};

}  // namespace Orvane::Platform::Clans
