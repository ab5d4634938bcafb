#pragma once

#include "Runtime/Services/Clans/Clan.h"

namespace Orvane::Platform::Clans {

// A clan's privacy as the backend stores it: two flags.
struct DecodedPrivacySettings {
    bool AllowApplication = false;
    bool AutoJoin = false;
};

// Translates between the public privacy setting and the backend's two flags.
class ClansUtils {
public:
    // Public: both flags; Private: applications only; any other value: neither.
    static DecodedPrivacySettings DecodePrivacySettings(PrivacySettings settings) {
        switch (settings) {
            case PrivacySettings::Public: return {true, true};
            case PrivacySettings::Private: return {true, false};
        }
        return {false, false};
    }

    // Public only when both flags are set.
    static PrivacySettings EncodeIntoPrivacySettings(DecodedPrivacySettings flags) {
        return flags.AllowApplication && flags.AutoJoin ? PrivacySettings::Public : PrivacySettings::Private;
    }
};

}  // namespace Orvane::Platform::Clans
