#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"
#include "game/mission/ConfigAssets.h"
#include "game/mission/ContentLibrary.h"

class App;
class HUDBase;
class PickupManager;
class SceneManagerBase;
namespace engine {
class EventSystem;
}

// The headless game's content: the designer data of the data folder (configuration assets,
// campaigns, missions, the roster, enemies, rounds, pickups, maps and the scenes' values), and the
// builders of the scenes the road passes through ("MainMenu" and the mission scenes "Game",
// "Runner", "Defense" and "Arena") over it. Every scene, the boot scene included, carries a
// modal manager with the reconnecting and game-error modals; the main menu's adds its prompts.
// The controls the road taps (the campaign buttons, the battle and ready buttons, the autoplay
// button) are bound to their handlers here, as the scenes' designer data binds them, and the taps
// reach them through one UI event system kept across scene loads. Loaded once per process; the scene
// builders read it for as long as the game runs.
class StoryContent {
public:
    // Reads the designer files of the data folder; false with `error` set to the first refusal
    // ("<file>: <field path>: <reason>"), and then nothing of them may be played.
    bool Load(std::string& error);
    // Makes the kept roster holder and the open boot scene's modal manager, and registers the
    // scene builders.
    void Build();
    // The application object with the loaded configuration assets as its designer fields.
    App* CreateApp() const;

    // A mission the menus offer: its file's plain name, its title and where it stands.
    struct Playable {
        std::string Name;   // "first_contact"
        std::string Title;  // "First Contact (Outbreak)"
        int32_t CampIndex = 0;
        int32_t MissionKey = 0;
        bool Challenge = false;  // of a challenge campaign rather than a story one
    };
    // The missions of the story campaigns other than the tutorial, then those of the challenge
    // campaigns, in campaign and play order.
    std::vector<Playable> PlayableMissions() const;
    // The name of the mission scenes' autoplay button.
    static const char* const AutoplayButtonName;

    // The arena battles of the content, in file order.
    const std::vector<ArenaBattle>& ArenaBattles() const { return library.ArenaBattles; }

private:
    void BuildRoster();
    void BuildMainMenu() const;
    void BuildGameScene();
    void BuildRunnerScene();
    void BuildDefenseScene();
    void BuildArenaScene();
    // What every mission scene has over its scene manager and HUD: the end modals, the squads,
    // the camera, the map holder and the scene root, with the scene's designer values.
    void BuildMissionScene(const char* name, SceneManagerBase& scene, PickupManager& pickups, HUDBase* hud);

    ConfigAssets configs;
    ContentLibrary library;
    engine::ObjRef<engine::EventSystem> uiEvents;
};
