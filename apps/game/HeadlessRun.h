#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "game/mission/App.h"

class DKButton;
class DevServers;
class StoryContent;
struct ArenaBattle;

// One headless play of a story mission (the first one unless `ChooseMission` names another): the
// game boots against the local servers, logs in, takes its start-up data and opens the main menu.
// A scripted player then taps what a player would: the campaign button, the mission tile, the
// details panel's battle button, the squad select's ready button, the HUD's autoplay button and,
// once the mission is reported, the victory modal's menu button, which brings the main menu back.
// The player only taps: the menus select, spend and start. A lost mission is a failed play, and
// so is a game reset or a route the local game server does not serve. It prints one line per game
// state and one for the mission's end, then the summary with the balances after the return.
// Everything is bounded: a play that does not finish within its frame and time limits stops with
// the reason. A login that fails is retried by the game's own reconnecting modal; one that has not
// come after `maxLoginSeconds` stops the play with what the servers answered.
class HeadlessRun {
public:
    struct Limits {
        int32_t maxFrames = 60 * 60 * 5;  // five minutes of game time at 60 frames a second
        double maxWallSeconds = 60.0;
        // Game time for the login: the boot's attempt and the reconnecting modal's first three
        // retries, 15 s apart.
        float maxLoginSeconds = 50.0f;
    };

    // The engine's start and the application object, whose boot builds the SDK with the account
    // manager on the local account backend of `servers`; `content` makes the scenes.
    static void Boot(const DevServers& servers, StoryContent& content);
    // Disconnects, ends the engine and releases the SDK's services while what they hold on to
    // still stands.
    static void Shutdown();

    HeadlessRun(DevServers& servers, Limits limits) : servers(servers), limits(limits) {}

    // 0 once the mission is won, reported to the game server as won and its summary printed;
    // otherwise the reason is printed and the result is non-zero.
    int Play();

    // Plays mission `missionKey` of the story (or, with `challenge`, the challenge) campaign of
    // index `campIndex` instead of the first story mission.
    void ChooseMission(int32_t campIndex, int32_t missionKey, bool challenge = false) {
        chosenCampaign = campIndex;
        chosenMission = missionKey;
        chosenChallenge = challenge;
    }

    // Plays the arena battle `battle` (kept by the content, which outlives the play) instead of a
    // campaign mission.
    void ChooseArenaBattle(const ArenaBattle& battle) { chosenBattle = &battle; }

    // Keeps the engine log's last lines (every thread may write), to show with a failure.
    void NoteLogLine(const std::string& line);

    // The mission's whole seconds and the squad's kills as the game counted them at its end.
    int32_t PlayedSeconds() const { return playedSeconds; }
    int32_t PlayedKills() const { return playedKills; }

    // Why the play stopped; empty after a success.
    const std::string& Failure() const { return failure; }
    // Lets the library thread finish and the main thread take what it handed over, `frames` times.
    static void Settle(int frames);

private:
    enum class Stage { Booting, Choosing, Playing, Reporting, Returning, Done };

    // One frame's look at the game: prints what changed and takes the player's next step.
    void Observe();
    // Prints the application's game state when it differs from the last one printed.
    void ShowState();
    // The menu road to the battle, one tap a frame: the story campaign's button, the mission's
    // tile, the battle button, then the squad select's ready button. False once it failed.
    bool ChooseStoryMission();
    // The challenge campaign's mission list, opened as its button on the challenges screen does.
    bool SelectChallengeMission();
    // A tap on the button through the UI event system; false, with the failure set, when the
    // button is absent or not interactable (`what` names it).
    bool Tap(DKButton* button, const char* what);
    // The arena's road: the squad of the roster's unlocked characters against the chosen battle's
    // opponent, watched to the end of the fight and its results delay.
    bool StartArenaBattle();
    void ObserveArena();
    void ReportArena();
    bool Report();
    int Fail(const std::string& why);
    std::string Waiting() const;
    // What the servers answered to a login that never completed.
    std::string LoginFault() const;

    DevServers& servers;
    Limits limits;
    int32_t chosenCampaign = -1;  // -1: the campaign screen's first button
    int32_t chosenMission = 0;
    bool chosenChallenge = false;
    const ArenaBattle* chosenBattle = nullptr;
    int32_t fightSeconds = 0;  // of the arena fight, as its HUD counted them
    int32_t knockouts = 0;     // opponents down when the fight ended
    Stage stage = Stage::Booting;
    std::optional<App::GameState> shownState;
    int32_t menuStep = 0;  // the next tap of the menu road
    bool autoplayPressed = false;
    bool endShown = false;
    bool endedWon = false;  // how the mission ended, as the game saw it
    std::string playedMission = "?";
    std::string playedCampaign = "?";
    int32_t playedSeconds = 0;
    int32_t playedKills = 0;
    int32_t reportFrames = 0;
    int32_t returnFrames = 0;
    float loginWait = 0.0f;  // game time spent waiting for the first login
    std::string failure;

    mutable std::mutex logMutex;
    std::deque<std::string> lastLines;
    // Game resets logged, and those the reconnecting modals seen so far account for: each one
    // resets the connection and then the game once.
    int32_t gameResets = 0;
    int32_t connectionResets = 0;
    int32_t seenReconnectingModal = 0;  // instance id of the last one
};
