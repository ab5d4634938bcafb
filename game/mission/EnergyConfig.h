#pragma once

#include <cstdint>

// Designer tuning of campaign energy: every CampaignEnergyGrantDuration seconds after the last
// collection the server grants CampaignEnergyGrant energy; no grants accrue while the energy is
// at or above CampaignEnergyCap.
struct EnergyConfig {
    int32_t CampaignEnergyGrant = 1;
    int32_t CampaignEnergyGrantDuration = 900;
    int32_t CampaignEnergyCap = 30;
};

// An empty designer record kept for the content export.
struct EnergyConfigData {};
