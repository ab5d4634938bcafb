/*
 * Plays one mission without a screen: it boots the game over the local servers, walks the menus to
 * the chosen mission, lets autoplay fight it and judges the result by the report the game server
 * received. Play runs the frame loop and calls Observe after each tick; Observe moves `stage` from
 * Booting through Choosing, Playing and Reporting to Returning and Done. A step that cannot go on
 * writes its reason into `failure`, which Play turns into exit code 1. An arena battle skips the
 * menus and the report and goes through StartArenaBattle and ObserveArena. Boot has to come before
 * Play, and Shutdown last.
 */
#include "apps/game/HeadlessRun.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "Core/Runtime/GameInitializer.h"
#include "Runtime/Core/OrvanePlatform.h"
#include "Runtime/Core/OrvanePlatformBuilder.h"
#include "apps/game/DevServers.h"
#include "apps/game/LocalAccountsFactory.h"
#include "apps/game/StoryContent.h"
#include "engine/async/MainThread.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/Server.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/CampData.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/Random.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ReconnectingModal.h"
#include "game/presentation/WinModal.h"
#include "game/ui/CampaignMenu.h"
#include "game/ui/DKButton.h"
#include "game/ui/MissionDetails.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/SquadSelectUI.h"
#include "platform/quelmo/QuelmoLibrary.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/wallet.pb.h"

namespace {

// The seed of both generators: every play of the mission draws the same numbers.
constexpr uint32_t kSeed = 20261228u;

// Compared with the requests the server received and with its unserved routes, so it has to match
// the route the game calls to the letter.
constexpr const char* kCompleteMissionRoute = "metagame.campaign.completeMission";
// Frames the game gets to take a reply once its request is at the server: the completion's before
// the menu button, the inbox refresh's and the menu's own after the return.
constexpr int32_t kReplyFrames = 10;
constexpr size_t kLogLinesKept = 40;

const char* StateName(App::GameState state) {
    switch (state) {
        case App::GameState::TermsOfService: return "TermsOfService";
        case App::GameState::Splash: return "Splash";
        case App::GameState::Loading: return "Loading";
        case App::GameState::Intro: return "Intro";
        case App::GameState::MainMenu: return "MainMenu";
        case App::GameState::Game: return "Game";
        case App::GameState::Arena: return "Arena";
    }
    return "?";
}

// "GOLD_CURRENCY" -> "gold".
std::string CurrencyWord(int32_t type) {
    // Protobuf gives an empty name for a number the enum does not have; such a type is shown by
    // its number, as "currency 99".
    std::string name = protos::ProtoCurrencyType_Name(static_cast<protos::ProtoCurrencyType>(type));
    if (name.empty()) return "currency " + std::to_string(type);
    const std::string suffix = "_CURRENCY";
    // The size test keeps a name that is nothing but the suffix from becoming empty.
    if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
    // The parameter is unsigned because tolower is undefined for a negative char.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// The grants the game recorded in the mission's signature, as "150 gold, 40 xp".
std::string RewardsText(const protos::ProtoCampaignMissionSignature& signature) {
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    // Types and quantities are parallel lists. The shorter one ends the loop, so a type without
    // its quantity is left out instead of read past the end.
    for (int i = 0; i < signature.currency_reward_size() && i < signature.currency_reward_qty_size(); ++i)
        add(std::to_string(signature.currency_reward_qty(i)) + " " + CurrencyWord(signature.currency_reward(i)));
    for (int i = 0; i < signature.player_reward_size() && i < signature.player_reward_qty_size(); ++i)
        add(std::to_string(signature.player_reward_qty(i)) + (signature.player_reward(i) == protos::EXPERIENCE ? " xp" : " player"));
    return text.empty() ? "none" : text;
}

// The victory modal among the open modals, or null.
WinModal* OpenVictoryModal() {
    const ModalManager* modals = ModalManager::Instance.Get();
    if (!modals) return nullptr;
    // A defeat modal is no WinModal and gives null here, which is how the Reporting stage tells a
    // won mission's screen from a lost one's.
    for (const auto& open : modals->OpenModals())
        if (auto* victory = dynamic_cast<WinModal*>(open.Modal.Get())) return victory;
    return nullptr;
}

}  // namespace

// The order matters: the thread and the random generators are set up before the content is built,
// and the platform hook is in place before CreateApp starts the application that may use it.
void HeadlessRun::Boot(const DevServers& servers, StoryContent& content) {
    using namespace Orvane::Platform;
    // Before any game code: no platform facade survives from an earlier load.
    OrvanePlatform::ResetOnApplicationLoad();
    engine::MainThread::BindToCurrentThread();
    // The engine's generator and the game's own are separate, so both need the fixed seed for a
    // play to repeat.
    engine::Random::InitState(static_cast<int32_t>(kSeed));
    ::Orvane::Random::SetSeed(kSeed, kSeed ^ 0x9e3779b9u);
    engine::Time::targetFrameRate = 60;
    content.Build();
    auto factory = std::make_shared<LocalAccountsFactory>(servers.AccountsUrl());
    // The hook holds its own share of the factory, which keeps it alive after Boot returns, until
    // Shutdown clears the hook.
    Server::platformBuild = [factory](OrvanePlatformBuilder& builder) {
        builder.WithServiceFactory(factory);
        return builder.Build();
    };
    content.CreateApp();
}

// Runs frames without Observe, so the game can take in what is still on its way while `stage` and
// `failure` stay as they are.
void HeadlessRun::Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
        platform::quelmo::QuelmoLibrary::WaitIdle(std::chrono::milliseconds(100));
        engine::Engine::Tick(1.0f / 60.0f);
    }
}

// Goes from the outside in: the connection is closed first, while the engine can still tick, then
// the engine stops, then the platform is disposed and the static owners let go.
void HeadlessRun::Shutdown() {
    using namespace Orvane::Platform;
    if (auto facade = OrvanePlatform::SharedInstance())
        if (auto connection = facade->MetagameConnection()) connection->Disconnect(false);
    // A few frames for the game to handle the disconnect before the engine quits.
    Settle(3);
    engine::Engine::Quit();
    engine::Engine::Shutdown();
    // Asked for again, since frames and the quit have run in between; with no shared instance left
    // there is nothing to dispose.
    if (auto facade = OrvanePlatform::SharedInstance()) facade->Dispose();
    // The SDK's services go now, while what they hold on to still stands, not among the
    // process's static destructors.
    App::OrvanePlatform.reset();
    App::SetGameServerConnection(nullptr);
    GameInitializer::Analytics.reset();
    GameInitializer::Adjust.reset();
    GameInitializer::Singular.reset();
    GameInitializer::Notifications.reset();
    GameInitializer::Purchases.reset();
    Server::gameInitializer.reset();
    // Drops the hook's share of the factory made in Boot.
    Server::platformBuild = nullptr;
}

// Keeps the tail of the log for Fail and counts restarts. A restart is known only by this text in
// the log, so rewording that message in the game would blind Play to it.
void HeadlessRun::NoteLogLine(const std::string& line) {
    std::lock_guard lock(logMutex);
    if (line.find("**** RESET GAME ****") != std::string::npos) ++gameResets;
    lastLines.push_back(line);
    if (lastLines.size() > kLogLinesKept) lastLines.pop_front();
}

// Returns 0 when the road reached Done without a failure, and 1 through Fail when a step failed or
// the frames or the real time ran out.
int HeadlessRun::Play() {
    // Game time moves by this step whatever the real time: 3600 frames are 60 s of game.
    const float dt = 1.0f / 60.0f;
    const auto started = std::chrono::steady_clock::now();
    Observe();  // the state the application object boots into
    for (int32_t frame = 0; frame < limits.maxFrames; ++frame) {
        // Whatever the game-server library is doing lands before the frame that takes it.
        platform::quelmo::QuelmoLibrary::WaitIdle(std::chrono::milliseconds(100));
        engine::Engine::Tick(dt);
        Observe();
        {
            // With one reconnecting modal seen and one reset logged, 1 > 1 is false and the play
            // goes on; a second reset without a new modal makes it 2 > 1 and ends it.
            std::lock_guard lock(logMutex);
            // A reset the reconnecting modal started is the recovery of a lost connection.
            if (gameResets > connectionResets) failure = "the game restarted after a failed server call";
        }
        // Tested before Done, because a lost arena battle sets both and has to count as failed.
        if (!failure.empty()) return Fail(failure);
        if (stage == Stage::Done) return 0;
        // The frame limit alone does not bound the real time, as a frame may wait on the library
        // or sleep.
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        if (elapsed.count() > limits.maxWallSeconds)
            return Fail(engine::Format("no end after {0:0} s of real time, {1}", limits.maxWallSeconds, Waiting()));
        // Outside the mission the game mostly waits on its servers: give their threads the time.
        if (stage != Stage::Playing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Fail(engine::Format("no end after {0} frames, {1}", limits.maxFrames, Waiting()));
}

// Prints a state only when it differs from the last one shown. Observe calls it again after a
// start, so the state set there gets its line before another tick can replace it.
void HeadlessRun::ShowState() {
    const App::GameState state = App::CurState();
    if (shownState == state) return;
    shownState = state;
    std::printf("state: %s\n", StateName(state));
    std::fflush(stdout);
}

// One look at the game between two frames. It changes the stage at most once per call; on a
// failure it sets `failure` and Play stops after this frame.
void HeadlessRun::Observe() {
    ShowState();
    if (const ReconnectingModal* modal = ReconnectingModal::Instance.Get()) {
        // The same modal is seen again on later frames; its instance id makes it count once, while
        // the next lost connection's modal counts anew.
        if (modal->GetInstanceID() != seenReconnectingModal) {
            seenReconnectingModal = modal->GetInstanceID();
            std::lock_guard lock(logMutex);
            ++connectionResets;
        }
    }
    const App::GameState state = App::CurState();
    switch (stage) {
        case Stage::Booting:
            // The wait adds up game time, not real time: at Play's step a limit of 30 s is about
            // 1800 frames. Once the login is through, only Play's own limits apply.
            if (!ServerWrapper::ServerReady) {
                loginWait += engine::Time::deltaTime;
                if (loginWait > limits.maxLoginSeconds) {
                    failure = LoginFault();
                    return;
                }
            }
            // The state alone is not enough: the menu steps use both managers without testing them
            // again.
            if (state == App::GameState::MainMenu && CampaignManager::Instance && MenuManager::Instance) {
                if (chosenBattle) {
                    if (!StartArenaBattle()) return;
                    stage = Stage::Playing;
                    ShowState();  // the start has left the menu
                    break;
                }
                stage = Stage::Choosing;
            }
            break;
        case Stage::Choosing:
            // One menu step per frame, so the screen a tap opens gets a tick before the next step
            // reads it.
            if (!ChooseStoryMission()) return;
            if (App::CurState() != App::GameState::MainMenu) {
                stage = Stage::Playing;
                ShowState();  // the start has left the menu
            }
            break;
        case Stage::Playing: {
            // An arena battle stays in this stage until ObserveArena sets Done; it sends no
            // mission report to wait for.
            if (chosenBattle) {
                ObserveArena();
                break;
            }
            GameManager* root = GameManager::Instance.Get();
            SquadsManager* squads = SquadsManager::Instance.Get();
            // The HUD's autoplay button, pressed once the squad stands in the field.
            if (GameManager::InitComplete && squads && !autoplayPressed) {
                // Set before the tap, so the button gets a single press; a failed one ends the
                // play.
                autoplayPressed = true;
                engine::Object* button = engine::Object::Find(StoryContent::AutoplayButtonName);
                if (!Tap(button ? button->GetComponent<DKButton>() : nullptr, "the HUD's autoplay button")) return;
                // A tap that landed does not prove the mode changed, so the mode itself is
                // checked.
                if (!squads->AutoPlayMode) failure = "autoplay did not switch on";
            }
            // `endShown` makes this run once, which fixes the result at the moment the mission
            // ends.
            if (root && root->MissionEnded && !endShown) {
                endShown = true;
                // Any other end state counts as lost.
                endedWon = root->CurEndState == GameManager::EndState::DelayAfterWin;
                // As played: back in the menu the selection moves on to the next mission.
                if (const auto& mission = SessionData::CurrentMission) {
                    playedMission = mission->MissionName;
                    if (mission->MissionData) playedSeconds = static_cast<int32_t>(mission->MissionData->CurMissionTime);
                }
                if (squads) playedKills = squads->GetTotalPlayersKills();
                if (const auto& campaign = SessionData::CampaignData; campaign && campaign->Campaign)
                    playedCampaign = campaign->Campaign->CampaignName;
                std::printf("mission: %s\n", endedWon ? "won" : "lost");
                std::fflush(stdout);
            }
            const ModalManager* modals = ModalManager::Instance.Get();
            // An open modal after the end is taken as the result screen; Reporting looks for the
            // victory modal there.
            if (endShown && modals && !modals->OpenModals().empty()) stage = Stage::Reporting;
            break;
        }
        case Stage::Reporting:
            if (servers.GameServer().Requests(kCompleteMissionRoute).empty()) break;
            // Counts only frames on which the request is already at the server: the first nine
            // break here and the tenth goes on.
            if (++reportFrames < kReplyFrames) break;
            // The victory modal's menu button; a lost mission stops here with its defeat modal.
            if (WinModal* victory = OpenVictoryModal()) {
                // Report is put off until the menu is back, so the summary can show the balances.
                victory->GoToMenu();
                stage = Stage::Returning;
            } else if (Report()) {
                // Reached without a victory modal. For a lost mission Report prints the summary,
                // sets `failure` and returns false, so the play ends there.
                stage = Stage::Done;
            }
            break;
        case Stage::Returning:
            // Back in the main menu once its initialised handler ran; then its first replies land.
            if (App::CurState() != App::GameState::MainMenu || !App::IsInitialized || !MenuManager::Instance) break;
            // Counts only frames on which the menu is ready, again going on at the tenth, so the
            // wallet can take the replies before Report reads it.
            if (++returnFrames < kReplyFrames) break;
            if (Report()) stage = Stage::Done;
            break;
        case Stage::Done: break;
    }
}

// Presses a button through the event system, as a player would, so a hidden or disabled one fails
// the play. Null counts as not shown, which lets callers pass on a failed lookup. True means the
// click was delivered, not that it had its effect; callers check that themselves. `what` begins
// the failure text.
bool HeadlessRun::Tap(DKButton* button, const char* what) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!button || !button->gameObject()->activeInHierarchy()) {
        failure = engine::Format("{0} is not shown", what);
        return false;
    }
    if (!button->Interactable) {
        failure = engine::Format("{0} cannot be pressed", what);
        return false;
    }
    if (!events || !events->Click(button->gameObject())) {
        failure = engine::Format("the tap on {0} reached nothing", what);
        return false;
    }
    return true;
}

// Does one step of the menu road per call: 0 the campaign's button, 1 the mission's tile, 2 the
// battle button, 3 the ready button. False means `failure` is set. True means only that this step
// went through; Observe sees the start itself by the state leaving the main menu.
bool HeadlessRun::ChooseStoryMission() {
    // A challenge campaign's list is opened as the challenges screen's button does; its tile, battle
    // and ready buttons are tapped as the story list's are.
    if (chosenChallenge && menuStep == 0) {
        if (!SelectChallengeMission()) return false;
        // Step 0 is the story campaign's button, so a challenge joins the common road at the tile.
        menuStep = 1;
        return true;
    }
    MenuManager* menu = MenuManager::Instance.Get();
    MenuBase* listScreen = nullptr;
    MissionNode* tile = nullptr;
    MissionDetails* details = nullptr;
    if (chosenChallenge) {
        if (ChallengeMissionMenu* list = ChallengeMissionMenu::Instance.Get()) {
            listScreen = list;
            details = list->MissionDetails.Get();
            if (std::cmp_less(chosenMission, list->nodes.size())) tile = list->nodes[static_cast<size_t>(chosenMission)].Get();
        }
    } else if (MissionMenu* list = MissionMenu::Instance.Get()) {
        // A list without a campaign is not taken as opened: `listScreen` stays null and step 1
        // fails.
        if (list->campaign) listScreen = list;
        details = list->MissionDetails.Get();
        // An index past the end, such as 12 in a list of 10, leaves `tile` null, and step 1
        // reports the missing mission.
        if (std::cmp_less(chosenMission, list->nodes.size())) tile = list->nodes[static_cast<size_t>(chosenMission)].Get();
    }
    // The step moves on even when it fails, so each one gets a single try; a failure ends the play
    // anyway.
    switch (menuStep++) {
        case 0: {
            // The campaign screen's button of the chosen story campaign, or its first one.
            CampaignMenu* campaignScreen = menu->CampaignMenu.Get();
            CampaignNode* node = nullptr;
            if (campaignScreen) {
                for (const auto& shown : campaignScreen->nodes) {
                    // A negative `chosenCampaign` takes the first button shown; 2 takes only the
                    // one whose index is 2.
                    if (!shown || (chosenCampaign >= 0 && shown->CampIndex() != chosenCampaign)) continue;
                    node = shown.Get();
                    break;
                }
            }
            if (!node) {
                failure = "the campaign screen shows no button for the story campaign";
                return false;
            }
            if (node->IsLocked()) {
                failure = "the story campaign is locked";
                return false;
            }
            return Tap(node->Button.Get(), "the story campaign's button");
        }
        case 1: {
            // The mission list's tile; its tap fills the details panel with the mission.
            if (!listScreen || menu->TopMenu() != listScreen || !tile) {
                failure = chosenChallenge ? "the challenge campaign's mission list has no such mission"
                                          : "the story campaign's mission list has no such mission";
                return false;
            }
            if (tile->hardLock) {
                failure = "the mission's tile is locked";
                return false;
            }
            // Called directly, unlike the buttons, which go through Tap.
            tile->Select();
            return true;
        }
        case 2:
            // The battle button: the attempts and the entry cost are the panel's to check.
            if (!details) {
                failure = "the mission list has no details panel";
                return false;
            }
            if (!Tap(details->BattleButton.Get(), "the details panel's battle button")) return false;
            // The panel can refuse a delivered tap, for instance by opening a modal, so the top
            // menu is checked in the same call.
            if (menu->TopMenu() != menu->SquadSelectMenu.Get()) {
                failure = ModalManager::Instance && !ModalManager::Instance->OpenModals().empty()
                              ? "the battle button opened a modal instead of the squad select"
                              : "the battle button did not open the squad select";
                return false;
            }
            return true;
        case 3: {
            // The squad select's ready button, with the squad its first visit picked.
            SquadSelectUI* squadSelect = menu->SquadSelectMenu.Get();
            // A missing screen passes this test and is reported by Tap below as a button that is
            // not shown.
            if (squadSelect && !squadSelect->SquadReady()) {
                failure = "the roster has too few unlocked characters for the mission";
                return false;
            }
            return Tap(squadSelect ? squadSelect->ReadyButton.Get() : nullptr, "the squad select's ready button");
        }
        default:
            // The start is loading the mission scene.
            return true;
    }
}

// Opens the mission list of the challenge with index `chosenCampaign`. Both managers must exist,
// which Booting has waited for.
bool HeadlessRun::SelectChallengeMission() {
    const auto& all = CampaignManager::Instance->CampaignsSO;
    std::shared_ptr<AllCampData::CampaignStorageData> entry;
    if (all) {
        // The search does not stop at a match, so of two entries with the same index the later one
        // is opened.
        for (const auto& challenge : all->ChallengeCampaignData)
            if (challenge && challenge->CampIndex() == chosenCampaign) entry = challenge;
    }
    if (!entry || !entry->Campaign) {
        failure = "the game has no such challenge campaign";
        return false;
    }
    MenuManager::Instance->OpenChallengeCampaign(entry);
    return true;
}

// Judges the play by what the game server received, not by what the game shows. The summary is
// printed before the last checks, so a lost or misreported mission still gets its line. False
// means `failure` is set.
bool HeadlessRun::Report() {
    const auto requests = servers.GameServer().Requests(kCompleteMissionRoute);
    protos::ProtoCampaignCompleteMissionRequest sent;
    // Exactly one report is accepted: none, a second one or one that does not parse fails the
    // play.
    if (requests.size() != 1 || !sent.ParseFromString(requests.front().body)) {
        failure = engine::Format("the game server got {0} mission report(s) instead of one it could read",
                                 requests.size());
        return false;
    }
    const auto unserved = servers.UnservedRoutes();
    for (const std::string& route : unserved)
        std::printf("note: the game asked for %s, which the local game server does not serve\n", route.c_str());
    // A report the server could not take is no reported mission.
    if (std::find(unserved.begin(), unserved.end(), kCompleteMissionRoute) != unserved.end()) {
        failure = "the local game server does not serve the mission report";
        return false;
    }
    // The balances as the player sees them back in the menu (none before a lost mission's return).
    std::string balances;
    // Only the way through the menu gives balances; otherwise the text stays empty and the summary
    // ends with the rewards.
    if (stage == Stage::Returning)
        balances = engine::Format(", balances: {0} energy, {1} gold, {2} gems", Wallet::Currency(protos::ENERGY_CURRENCY),
                                  Wallet::Currency(protos::GOLD_CURRENCY), Wallet::Currency(protos::GEM_CURRENCY));
    std::printf("summary: mission \"%s\" (%s) %s in %d s, %lld kills, rewards: %s%s\n",
                playedMission.c_str(), playedCampaign.c_str(),
                sent.victory() ? "won" : "lost", sent.time_in_seconds(),
                static_cast<long long>(sent.number_of_kills()), RewardsText(sent.signature()).c_str(), balances.c_str());
    std::fflush(stdout);
    // Every route of the road is one the local game server serves.
    if (!unserved.empty()) {
        // The failure names the first route only; the notes above have listed them all.
        failure = "the local game server does not serve " + unserved.front();
        return false;
    }
    // The play is a success only when the mission was won and the server was told so.
    if (sent.victory() != endedWon) {
        // `sent` is what the server was told and `endedWon` what Observe saw at the end of the
        // mission; a mismatch fails even a won mission.
        failure = endedWon ? "the game reported the won mission as lost" : "the game reported the lost mission as won";
        return false;
    }
    // A loss that was reported correctly still fails the play.
    if (!endedWon) {
        failure = "the mission was lost";
        return false;
    }
    return true;
}

// Tells three cases apart for a login that took too long: no login was asked for, one was accepted
// but the connection did not follow, or all were refused.
std::string HeadlessRun::LoginFault() const {
    const std::vector<int32_t> answers = servers.LoginAnswers();
    if (answers.empty()) return "the game never asked the account backend for a login";
    std::vector<int32_t> refusals;
    for (const int32_t status : answers) {
        // One accepted login is enough to put the fault after the account backend, whatever was
        // refused before it.
        if (status >= 200 && status < 300)
            return "the account backend took the login, but the game-server connection never came up";
        // Keeps each status once, in the order first seen: 503, 503, 500 becomes 503, 500.
        if (std::find(refusals.begin(), refusals.end(), status) == refusals.end()) refusals.push_back(status);
    }
    std::string statuses;
    // Three statuses read "500, 502 or 503", two read "503 or 500", and a single one stands alone.
    for (size_t i = 0; i < refusals.size(); ++i)
        statuses += (i == 0 ? "" : i + 1 == refusals.size() ? " or " : ", ") + std::to_string(refusals[i]);
    return "the account backend answered " + statuses + " to every login";
}

// Ends the message of Play's two time-outs with what the current stage was waiting for. Booting is
// split further, as the login, the start-up data and the menu come one after the other.
std::string HeadlessRun::Waiting() const {
    switch (stage) {
        case Stage::Booting:
            if (!ServerWrapper::ServerReady) return "still waiting for the login";
            if (!App::StartupFinished()) return "still waiting for the start-up data";
            return engine::Format("still waiting for the main menu (state {0})", StateName(App::CurState()));
        case Stage::Choosing: return "the menu road had not started the mission";
        case Stage::Playing: return "the mission had not ended";
        case Stage::Reporting: return "the mission result never reached the game server";
        case Stage::Returning:
            return engine::Format("the main menu had not come back (state {0})", StateName(App::CurState()));
        case Stage::Done: break;
    }
    return "done";
}

// Writes the reason and the kept log lines to stderr, apart from the state and summary lines on
// stdout, and returns the exit code for Play to pass on. It takes logMutex itself, so the caller
// must not hold it; Play's own lock ends with its inner block.
int HeadlessRun::Fail(const std::string& why) {
    std::fprintf(stderr, "game: stopped: %s\n", why.c_str());
    std::lock_guard lock(logMutex);
    if (!lastLines.empty()) std::fprintf(stderr, "game: the engine log's last lines:\n");
    for (const std::string& line : lastLines) std::fprintf(stderr, "  %s\n", line.c_str());
    return 1;
}
