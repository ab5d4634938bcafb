/*
 * Builds clans: one constructor makes up an id and delegates to the other, which fills the fields.
 */
#include "Runtime/Services/Clans/Clan.h"

#include "Runtime/Core/Utilities/Generators.h"

namespace Orvane::Platform::Clans {

// Delegates without a maximum, so maxMembers takes its default of 0.
Clan::Clan(std::string name, Clans::PrivacySettings privacySettings, ClanMetadata metadata, std::string region,
           std::string description)
    : Clan(GuidGenerator().GenerateId(), std::move(name), privacySettings, std::move(metadata), std::move(region),
           std::move(description)) {}

// Count, owner and roster keep their defaults, 0 and empty, until the setters run.
Clan::Clan(std::string identifier, std::string name, Clans::PrivacySettings privacySettings, ClanMetadata metadata,
           std::string region, std::string description, std::int32_t maxMembers)
    : Name(std::move(name)),
      PrivacySettings(privacySettings),
      Metadata(std::move(metadata)),
      Region(std::move(region)),
      Description(std::move(description)),
      id(std::move(identifier)),
      maxMembers(maxMembers) {}

}  // namespace Orvane::Platform::Clans
