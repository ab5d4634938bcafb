#pragma once

// The campaign catalogue.
class AllCampData {
public:
    // One campaign entry of the catalogue.
    class CampaignStorageData;
};
