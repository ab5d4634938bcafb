#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/mission/AllCampData.h"
#include "game/ui/MenuBase.h"

// One mission tile of a mission list.
class MissionNode {
public:
    // False for a hard-locked tile, which keeps its state.
    bool InternalHighlight(bool bSelected) {
        if (hardLock) return false;
        selected = bSelected;
        return true;
    }

    // Designer references: the mission's title and key art.
    engine::ObjRef<Orvane::Localization::LocalizedText> Title;
    engine::ObjRef<engine::Image> KeyArt;

    int32_t missionIndex = 0;
    bool hardLock = false;
    bool selected = false;
};

// The mission list of one story campaign.
class MissionMenu : public engine::Cloneable<MissionMenu, MenuBase> {
public:
    // The mission list screen last initialized.
    static engine::ObjRef<MissionMenu> Instance;

    // Rebuilds the tiles for the campaign.
    void Init(std::shared_ptr<AllCampData::CampaignStorageData> inCampaign, bool inFromDeeplink);
    // Selects the tile at the index; the list snaps to it.
    void Highlight(int32_t index);

    std::vector<MissionNode> nodes;
    std::shared_ptr<AllCampData::CampaignStorageData> campaign;
    bool bFromDeeplink = false;
    int32_t iSnapToIdx = -1;
};

// The mission list of one challenge campaign.
class ChallengeMissionMenu : public engine::Cloneable<ChallengeMissionMenu, MenuBase> {
public:
    void Init(std::shared_ptr<AllCampData::CampaignStorageData> inCampaign);
    void Highlight(int32_t index);

    std::vector<MissionNode> nodes;
    std::shared_ptr<AllCampData::CampaignStorageData> campaign;
    int32_t iSnapToIdx = -1;
};

// The challenges screen: the challenge campaigns of the day.
class ChallengesMenu : public engine::Cloneable<ChallengesMenu, MenuBase> {
public:
    // Today's challenges, in content order; kept while the player's day is unchanged.
    void SetCurrentDayChallenges();
    // Any of today's challenges can be played: a run is left and the roster meets its traits.
    bool ShouldRedBadge();

    int32_t currentDay = 0;  // DayOfTheWeek bit; 0 before the first use
    std::vector<std::shared_ptr<AllCampData::ChallengeStorageData>> currentDayChallenges;

    // Prepares the screen once the application has its start-up data.
    void AwakeInit() { bAwakeInitDone = true; }

    bool bAwakeInitDone = false;
};
