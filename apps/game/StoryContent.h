#pragma once

#include <memory>
#include <string>

#include "game/combat/OrdnanceManager.h"
#include "game/mission/AllCampData.h"
#include "game/mission/SurvivalMission.h"

// The headless game's own content: the first story campaign with its first mission (a short
// survival of zombie waves), the tutorial campaign the player has already finished, the two
// roster characters that fight it, the round their rifles fire, and the builders of the scenes
// the road passes through ("MainMenu" and "Game"). Every scene, the boot scene included, carries a
// modal manager with the reconnecting and game-error modals. Built once per process; the scene
// builders read it for as long as the game runs.
class StoryContent {
public:
    static constexpr const char* CampaignName = "Outbreak";
    static constexpr const char* MissionName = "First Contact";
    static constexpr const char* EnemyName = "Zombie";
    static constexpr const char* RoundName = "Rifle Round";

    // Makes the designer data, the kept roster holder and the open boot scene's modal manager, and
    // registers the scene builders.
    void Build();

    // The first story campaign's entry and its first mission.
    std::shared_ptr<AllCampData::StoryStorageData> FirstStoryCampaign() const { return story; }

private:
    void BuildRoster();
    void BuildMission();
    void BuildCampaigns();
    void BuildMainMenu() const;
    void BuildGameScene();

    std::shared_ptr<AllCampData> campaigns;
    std::shared_ptr<AllCampData::StoryStorageData> story;
    SurvivalMission firstMission;
    SurvivalMission tutorialMission;
    OrdnanceList rounds;
};
