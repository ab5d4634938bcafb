#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/mission/CampMissionData.h"

// Days on which a challenge campaign is offered.
enum class DayOfTheWeek : int32_t {
    None = 0, Sunday = 1, Monday = 2, Tuesday = 4, Wednesday = 8, Thursday = 16, Friday = 32, Saturday = 64,
};

// One campaign (designer asset): its missions in play order.
class CampData {
public:
    std::string CampaignName;
    std::vector<std::shared_ptr<CampMissionData>> Missions;
    engine::SpritePtr KeyArt;
    std::vector<::TraitRequirements> TraitRequirements;
    int32_t MinCharacters = 0;
    bool IsTutorial = false;
    int32_t MaxAttemptRefreshPerMission = 10;
    int32_t MinLevel = 0;
    std::string FlavorText;
    // Attempts come from the campaign's currency, not from the missions' attempt counts.
    bool IsChallengeCampaign = false;
    engine::SpritePtr RewardIcon;
    int32_t DaysOfTheWeek = 0;  // DayOfTheWeek bits
    int32_t DaysOfWeekInt = 0;  // export form of the days
    int32_t AttemptsPerDay = 0;
    std::string campaignDescriptionLocKey;
};
