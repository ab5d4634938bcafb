#pragma once

#include <cstdint>
#include <vector>

// Alliance tuning; carried for the content export, not read by the game.
struct AllianceConfig {
    struct PowerRange {
        int64_t Min = 0;
        int64_t Max = 0;
    };

    int32_t UnlockLevel = 0;
    int32_t MaxMembers = 0;
    int32_t AllianceToPlayerInviteTTL = 0;
    int32_t PlayerToAllianceInviteTTL = 0;
    std::vector<PowerRange> RecommendedSearchPowerRanges;
};

// Feature switches of the content export; the live toggles come from the start-up reply.
struct FeatureTogglesConfig {
    struct AccountRecoveryToggles {
        bool AndroidEnabled = false;
        bool IOSEnabled = false;
        bool GooglePlayGamesEnabled = false;
        bool FacebookEnabled = false;
        bool AppleIDEnabled = false;
    };

    AccountRecoveryToggles AccountRecovery;
};
