#pragma once

#include <memory>
#include <string>

#include "game/combat/OrdnanceManager.h"
#include "game/mission/ConfigAssets.h"
#include "game/mission/AllCampData.h"
#include "game/mission/SurvivalMission.h"

// The headless game's own content: the first story campaign with its first mission (a short
// survival of zombie waves), the tutorial campaign the player has already finished, the two
// roster characters that fight it, the round their rifles fire, and the builders of the scenes
// the road passes through ("MainMenu" and "Game"). Built once per process; the scene builders
// read it for as long as the game runs.
class App;

class StoryContent {
public:
    static constexpr const char* CampaignName = "Outbreak";
    static constexpr const char* MissionName = "First Contact";
    static constexpr const char* EnemyName = "Zombie";
    static constexpr const char* RoundName = "Rifle Round";

    // Reads the designer files of the data folder; false with `error` set to the first refusal
    // ("<file>: <field path>: <reason>"), and then nothing of them may be played.
    bool Load(std::string& error);
    // Makes the designer data and the kept roster holder, and registers the scene builders.
    void Build();
    // The application object with the loaded configuration assets as its designer fields.
    App* CreateApp() const;

    // The first story campaign's entry and its first mission.
    std::shared_ptr<AllCampData::StoryStorageData> FirstStoryCampaign() const { return story; }

private:
    void BuildRoster();
    void BuildMission();
    void BuildCampaigns();
    void BuildMainMenu() const;
    void BuildGameScene();

    ConfigAssets configs;
    std::shared_ptr<AllCampData> campaigns;
    std::shared_ptr<AllCampData::StoryStorageData> story;
    SurvivalMission firstMission;
    SurvivalMission tutorialMission;
    OrdnanceList rounds;
};
