#pragma once

#include <cstdint>

// Designer tuning of campaign energy: every CampaignEnergyGrantDuration seconds after the last
// collection the server grants CampaignEnergyGrant energy, up to CampaignEnergyCap.
struct EnergyConfig {
    int32_t CampaignEnergyGrant = 0;
    int32_t CampaignEnergyGrantDuration = 0;
    int32_t CampaignEnergyCap = 0;
};
