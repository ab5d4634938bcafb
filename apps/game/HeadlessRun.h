#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "game/mission/App.h"

class DevServers;

// One headless play of a story mission (the first one unless `ChooseMission` names another): the
// game boots against the local servers, logs
// in, takes its start-up data, opens the main menu, starts the mission the way the campaign menu
// does, plays it on autoplay until its end modal and reports the result; a lost mission is a
// failed play. It prints one line per game state and one for the mission's end, then the summary.
// Everything is bounded: a play that does not finish within its frame and time limits stops with
// the reason.
class HeadlessRun {
public:
    struct Limits {
        int32_t maxFrames = 60 * 60 * 5;  // five minutes of game time at 60 frames a second
        double maxWallSeconds = 60.0;
    };

    HeadlessRun(DevServers& servers, Limits limits) : servers(servers), limits(limits) {}

    // 0 once the mission is won, reported to the game server as won and its summary printed;
    // otherwise the reason is printed and the result is non-zero.
    int Play();

    // Plays mission `missionKey` of the story campaign of index `campIndex` instead of the first.
    void ChooseMission(int32_t campIndex, int32_t missionKey) {
        chosenCampaign = campIndex;
        chosenMission = missionKey;
    }

    // Keeps the engine log's last lines (every thread may write), to show with a failure.
    void NoteLogLine(const std::string& line);

private:
    enum class Stage { Booting, Playing, Reporting, Done };

    // One frame's look at the game: prints what changed and takes the player's next step.
    void Observe();
    // Prints the application's game state when it differs from the last one printed.
    void ShowState();
    // The campaign menu's road to the battle: the story campaign's button, the mission's tile, the
    // squad of the roster's unlocked characters, then the start.
    bool ChooseStoryMission();
    bool SelectStoryMission();
    bool StartBattle();
    bool Report();
    int Fail(const std::string& why);
    std::string Waiting() const;

    DevServers& servers;
    Limits limits;
    int32_t chosenCampaign = -1;  // -1: the campaign screen's first button
    int32_t chosenMission = 0;
    Stage stage = Stage::Booting;
    std::optional<App::GameState> shownState;
    bool autoplayPressed = false;
    bool endShown = false;
    bool endedWon = false;  // how the mission ended, as the game saw it
    int32_t reportFrames = 0;
    std::string failure;

    mutable std::mutex logMutex;
    std::deque<std::string> lastLines;
    bool gameReset = false;
};
