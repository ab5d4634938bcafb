/*
 * Moves the application between its states and checks what follows: which modal is asked for,
 * which scene is loaded and which request is sent. The modal manager records each demand as text,
 * such as "SpawnResumeGameModal 2", and the tests compare that record. Entering the main menu
 * looks for a prompt within the SetGameState call itself, so locks, session data and the resume
 * save have to be arranged before it. While a prompt is open App::menuModalActive holds back the
 * next, and closing it can start the search again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/OfferManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/LeaderboardConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CharacterUnlockModal.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MenuOfferHandler.h"
#include "game/ui/PlayerLevelUpModal.h"
#include "protobuf/core.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/StandInApp.h"

namespace {

using Locks = PlayerLocks::Locks;

// Joins the locks into the one bit mask that SetLocksFromServer takes; an empty list gives 0.
int32_t Bits(std::initializer_list<Locks> locks) {
    int32_t bits = 0;
    for (const auto lock : locks) bits |= static_cast<int32_t>(lock);
    return bits;
}

// The application in the main menu's scene, with the modal manager recording what it is asked to
// open.
class AppMenu : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        LoadSaveProgress::ResetForTests();
        app = CreateStandInApp(server);
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        modals->ModalParent = engine::Object::Create("Modal parent")->transform();
        // Two modals get a template here, so these can be brought up and found by Shown. The
        // others leave their line in the record and nothing on screen.
        modals->PlayerLevelUpModalTemplate =
            engine::Object::CreateTemplate("Level up")->AddComponent<PlayerLevelUpModal>();
        modals->CharacterUnlockModalTemplate =
            engine::Object::CreateTemplate("Character unlock")->AddComponent<CharacterUnlockModal>();
    }
    void TearDown() override {
        LoadSaveProgress::ResetForTests();
        MetaFixture::TearDown();
    }

    // A resume save with `attempts` resumes left, written as an earlier build did (no manifest).
    static void WriteResumeSave(int attempts) {
        // A failed ASSERT in here leaves this helper and not the calling test, which then goes on
        // without a complete save.
        ASSERT_TRUE(engine::CreateFolder(LoadSaveProgress::BasePath()));
        const LoadSaveProgress::Bytes key{'1', 'a'};
        for (const int32_t part : {LoadSaveProgress::iMissionInfo, LoadSaveProgress::iMissionProgress,
                                   LoadSaveProgress::iSquadState})
            ASSERT_TRUE(LoadSaveProgress::StoreData(part, "{}", key));
        // The text is the number of attempts followed by the two characters of the key above, so
        // two attempts give "21a". This part is stored with InitialKey, while the other three use
        // the key it carries.
        ASSERT_TRUE(LoadSaveProgress::StoreData(LoadSaveProgress::iSquadNames, std::to_string(attempts) + "1a",
                                                LoadSaveProgress::InitialKey()));
    }
    static void PendingDailyReward(int32_t days) {
        // The reward counts as pending while this flag is false; a case that wants it already
        // shown sets the flag after calling this.
        SessionData::BoolDict["ShownDailyReward"] = false;
        SessionData::DailyLoginData = std::make_shared<protos::ProtoDailyLogin>();
        SessionData::DailyLoginData->set_reward(true);
        SessionData::DailyLoginData->set_days(days);
    }
    // The name of the top open modal's template; empty when none is open.
    std::string Shown() const {
        // The last entry is the top one. An entry whose modal is gone counts as none open.
        if (modals->OpenModals().empty() || !modals->OpenModals().back().Modal) return {};
        std::string name = modals->OpenModals().back().Modal->gameObject()->name;
        // A spawned copy carries its template's name with "(Clone)" behind it, so "Level
        // up(Clone)" becomes "Level up". A name without the suffix is returned whole.
        const auto clone = name.find("(Clone)");
        return clone == std::string::npos ? name : name.substr(0, clone);
    }
    // The modals asked for since `from`.
    std::vector<std::string> SpawnedSince(std::size_t from) const {
        // The record is not emptied between steps, so a caller notes its size first and passes
        // that in.
        return {modals->Spawned().begin() + static_cast<std::ptrdiff_t>(from), modals->Spawned().end()};
    }

    App* app = nullptr;
    ModalManager* modals = nullptr;
};

TEST_F(AppMenu, EnteringTheMainMenuOpensTheFirstPromptThatApplies) {
    // `arrange` sets up one situation on top of a clean state, `spawned` is the exact record
    // expected from entering the menu, and `active` tells whether a prompt is then open.
    struct Case {
        const char* name;
        std::function<void(App&)> arrange;
        std::vector<std::string> spawned;
        bool active;
        std::string shown = {};  // the modal brought up, when it has a template here
    };
    const std::vector<Case> cases = {
        {"resume save",
         [](App& a) {
             // The daily reward is pending as well, so this case also shows that the resume prompt
             // comes before it.
             PlayerLocks::SetLocksFromServer(Bits({Locks::TutorialCompleted}));
             a.DEBUG_AllowResumeGame = true;
             WriteResumeSave(2);
             PendingDailyReward(3);
         },
         {"SpawnResumeGameModal 2"}, true},
        {"spent resume save: deleted, and nothing else this time",
         [](App& a) {
             PlayerLocks::SetLocksFromServer(Bits({Locks::TutorialCompleted}));
             a.DEBUG_AllowResumeGame = true;
             WriteResumeSave(0);
             PendingDailyReward(3);
         },
         {}, false},
        {"resume prompt switched off",
         [](App&) {
             // DEBUG_AllowResumeGame stays false from the reset in the loop, so a save with
             // resumes left is passed over and the daily reward gets its turn.
             PlayerLocks::SetLocksFromServer(Bits({Locks::TutorialCompleted}));
             WriteResumeSave(2);
             PendingDailyReward(3);
         },
         {"SpawnDailyLoginModal 3"}, true},
        {"daily reward before the tutorial is done",
         [](App&) { PendingDailyReward(3); },
         {}, false},
        {"daily reward already shown, level-up",
         [](App&) {
             // The Mission lock lets the level-up through; the next case leaves it out and gets no
             // prompt.
             PlayerLocks::SetLocksFromServer(Bits({Locks::TutorialCompleted, Locks::Mission}));
             PendingDailyReward(3);
             SessionData::BoolDict["ShownDailyReward"] = true;
             SessionData::BoolDict["ShowPlayerLevelUp"] = true;
         },
         {"SpawnPlayerLevelUpModal"}, true, "Level up"},
        {"level-up before missions are unlocked",
         [](App&) {
             PlayerLocks::SetLocksFromServer(Bits({Locks::TutorialCompleted}));
             SessionData::BoolDict["ShowPlayerLevelUp"] = true;
         },
         {}, false},
        {"character unlocked",
         [](App&) {
             // TutorialCompleted is left out here, so this prompt, unlike the daily reward, does
             // not depend on it.
             PlayerLocks::SetLocksFromServer(Bits({Locks::Mission}));
             SessionData::UnlockedCharData.push_back(std::make_shared<CharData>(std::make_shared<CharBaseData>()));
         },
         {"SpawnCharacterUnlockModal"}, true, "Character unlock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one application and its static state, so everything a case can set is
        // put back before the next one is arranged. A modal or flag left over from the case before
        // would hold back the prompt expected now.
        modals->CloseAllModals({});
        SessionData::ResetForTests();
        PlayerLocks::ResetForTests();
        LoadSaveProgress::DeleteSaveData();
        app->DEBUG_AllowResumeGame = false;
        App::menuModalActive = false;
        // Starting from Loading makes the later call a real change into the main menu, not a
        // repeat of the state the last case ended in.
        App::SetGameState(App::GameState::Loading);
        c.arrange(*app);
        const auto before = modals->Spawned().size();

        App::SetGameState(App::GameState::MainMenu);

        EXPECT_EQ(SpawnedSince(before), c.spawned);
        EXPECT_EQ(App::menuModalActive, c.active);
        EXPECT_EQ(Shown(), c.shown);
    }
    // The spent save of the second case was deleted.
    int32_t attempts = 0;
    EXPECT_FALSE(LoadSaveProgress::IsGameInProgress(attempts));
}

TEST_F(AppMenu, ClosingAPromptOpensTheNextUnlessToldNot) {
    PlayerLocks::SetLocksFromServer(Bits({Locks::TutorialCompleted, Locks::Mission}));
    PendingDailyReward(5);
    SessionData::BoolDict["ShowPlayerLevelUp"] = true;

    App::SetGameState(App::GameState::MainMenu);
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnDailyLoginModal 5"});
    // Opening the reward marks it as shown, so the search after closing it passes it over and
    // reaches the level-up.
    EXPECT_TRUE(SessionData::Flag("ShownDailyReward"));
    App::CheckMainMenuModalPrompts();  // one prompt at a time
    EXPECT_EQ(modals->Spawned().size(), 1u);

    // The argument tells whether to stop: false looks for the next prompt that applies, true
    // closes this one and leaves the menu free.
    App::CloseMainMenuModalPrompt(false);
    EXPECT_EQ(SpawnedSince(1), std::vector<std::string>{"SpawnPlayerLevelUpModal"});
    EXPECT_EQ(Shown(), "Level up");
    // Like the daily reward, the level-up uses up its flag when it opens and is not asked for
    // twice.
    EXPECT_FALSE(SessionData::Flag("ShowPlayerLevelUp"));
    EXPECT_TRUE(App::menuModalActive);

    App::CloseMainMenuModalPrompt(true);
    EXPECT_FALSE(App::menuModalActive);
    EXPECT_EQ(modals->Spawned().size(), 2u);

    // Outside the main menu nothing opens.
    App::SetGameState(App::GameState::Game);
    App::CloseMainMenuModalPrompt(false);
    EXPECT_EQ(modals->Spawned().size(), 2u);
}

TEST_F(AppMenu, AnOfferIsTheLastPromptAndCountsOnlyWhenShown) {
    // Without the Mission lock, a pending reward or an unlocked character, the earlier prompts
    // have nothing to open and the search gets as far as the offer.
    PlayerLocks::SetLocksFromServer(Bits({Locks::TutorialCompleted}));
    SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    auto* offers = engine::Object::Create("Offers")->AddComponent<OfferManager>();
    App::Menu.OfferManager = offers;
    App::Menu.MenuOfferHandler = engine::Object::Create("MenuOffers")->AddComponent<MenuOfferHandler>();
    auto list = std::make_shared<protos::ProtosOffers>();
    auto* offer = list->add_offers();
    offer->set_offer_id(4);
    offer->set_unlock_location(protos::OnTrigger);
    offer->set_start_time_type(protos::Immediately);
    offer->set_duration_type(protos::ResetsDaily);
    offers->SetupOffers(list);

    App::SetGameState(App::GameState::MainMenu);
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnSpecialOfferModal"});
    EXPECT_TRUE(App::menuModalActive);

    // Shown once a session: nothing is left to show.
    App::CloseMainMenuModalPrompt(false);
    // The record still has its one line, and the flag has been cleared: a search that finds
    // nothing must not leave the menu marked as busy.
    EXPECT_EQ(modals->Spawned().size(), 1u);
    EXPECT_FALSE(App::menuModalActive);
}

TEST_F(AppMenu, SplashCompleteLoadsTheMenuForAReturningPlayerElseTheIntroOnce) {
    // FirstMissionFinished is what makes a returning player. With it the menu is loaded and no
    // tutorial step is reported; after the reset below the same call leads to the intro.
    PlayerLocks::SetLocksFromServer(Bits({Locks::FirstMissionFinished}));
    App::SplashComplete();
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
    // SplashComplete changes the state at once but leaves the scene load pending. The active scene
    // changes when the pending loads are processed, so its name can be checked after this and not
    // before.
    engine::SceneManager::ProcessPendingLoads();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_TRUE(analytics->Named("TutorialFunnelSteps").empty());

    PlayerLocks::ResetForTests();
    App::SplashComplete();
    // The second call comes before the load is processed. It must not report the opening step
    // again, which the count of 1 below checks.
    App::SplashComplete();
    engine::SceneManager::ProcessPendingLoads();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Intro");
    const auto steps = analytics->Named("TutorialFunnelSteps");
    ASSERT_EQ(steps.size(), 1u);
    const auto& parameters = steps[0].parameters;
    // Each pair is searched for anywhere in the list, so neither the order of the parameters nor
    // further ones matter.
    for (const std::pair<std::string, std::string>& p :
         {std::pair<std::string, std::string>{"startedOpeningVideo", "true"}, {"stepName", "startedOpeningVideo"}})
        EXPECT_NE(std::find(parameters.begin(), parameters.end(), p), parameters.end()) << p.first;
}

TEST_F(AppMenu, TheMissionSceneFollowsTheGameplayType) {
    using Type = GameMissionBase::GameplayType;
    GameMissionBase mission;
    SessionData::CurrentMission = std::make_shared<CampMissionData>();
    SessionData::CurrentMission->MissionData = &mission;
    struct Case {
        Type type;
        const char* scene;  // null: nothing is loaded
    };
    for (const Case c : {Case{Type::Survivor, "Game"}, Case{Type::Runner, "Runner"}, Case{Type::Defense, "Defense"},
                         Case{Type::Arena, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        mission.MissionType = c.type;
        App::LoadGameScene();
        // A type without a scene must leave no load pending. It is checked before anything is
        // processed, since the active scene would still be the one from the case before.
        ASSERT_EQ(engine::SceneManager::IsLoadPending(), c.scene != nullptr);
        if (!c.scene) continue;
        engine::SceneManager::ProcessPendingLoads();
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene);
    }
    // LoadGameScene does nothing for the Arena type; that scene has a call of its own, which does
    // not look at the mission.
    App::LoadArenaScene();
    engine::SceneManager::ProcessPendingLoads();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Arena");
}

TEST_F(AppMenu, AMissionSwitchesTheUIEventSystemOn) {
    auto* events = engine::Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Switched off first, so that the change made by the Game state can be seen and the main menu
    // is shown to leave it alone.
    events->SetEnabled(false);
    app->UIEventSystem = events;
    App::SetGameState(App::GameState::MainMenu);
    EXPECT_FALSE(events->enabled());
    App::SetGameState(App::GameState::Game);
    EXPECT_TRUE(events->enabled());
}

}  // namespace

TEST_F(AppMenu, EnteringTheMainMenuAsksForTheHomeRank) {
    PlayerLocks::SetLocksFromServer(Bits({Locks::TutorialCompleted}));
    auto config = std::make_shared<LeaderboardConfig>();
    // The board gets both an id and a type: the type marks it as the total collection power board,
    // and its id is what the request has to carry.
    config->Leaderboards.push_back({});
    config->Leaderboards.back().Id = "total";
    config->Leaderboards.back().Type = protos::Player_Total_Collection_Power;
    App::LeaderboardConfig = config;
    auto* home = engine::Object::Create("Home")->AddComponent<MenuManager>();
    home->LeaderboardMenu = engine::Object::Create("Leaderboard")->AddComponent<Leaderboard>();
    // Drops what was sent during the set-up, so that the list below holds just the requests caused
    // by entering the main menu.
    server->sent.clear();

    App::SetGameState(App::GameState::MainMenu);
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.leaderboards.getRank"});
    EXPECT_EQ(server->sent[0].As<protos::ProtoLeaderboardGetRankRequest>().leaderboard_id(), "total");
}

// A returning player's home screen waits for the start-up data to be applied and then puts the
// application in its main-menu state; a new player's leaves the state to the opening.
TEST_F(AppMenu, AReturningPlayersMenuEntersTheMainMenuOnceTheStartupDataIsApplied) {
    // The two rounds take the same steps and differ in the unlocks alone.
    for (const bool returning : {true, false}) {
        SCOPED_TRACE(returning ? "returning player" : "new player");
        // The new player has finished the tutorial but not the first mission, so the choice is
        // shown to rest on FirstMissionFinished and not on having any unlocks.
        const int32_t unlocks = returning ? Bits({Locks::FirstMissionFinished}) : Bits({Locks::TutorialCompleted});
        App::SetGameState(App::GameState::Loading);
        // The last round left the application initialized. The home screen made below has to find
        // it not ready, or there would be nothing to wait for.
        App::IsInitialized = false;
        PlayerLocks::SetLocksFromServer(unlocks);
        auto* home = engine::Object::Create("Home")->AddComponent<MenuManager>();
        EXPECT_EQ(App::CurState(), App::GameState::Loading);

        protos::ProtoCoreResponse reply;
        reply.mutable_player()->set_id("p");
        reply.mutable_proto_energy();
        // The reply repeats the unlocks set above, so applying it does not change which kind of
        // player this is.
        reply.set_player_unlocks(unlocks);
        App::SyncPlayerData(&reply);
        // Taking the reply does not change the state yet; the home screen is told in the frame
        // after it.
        EXPECT_EQ(App::CurState(), App::GameState::Loading);
        engine::Engine::PumpFrames(1);
        EXPECT_EQ(App::CurState(), returning ? App::GameState::MainMenu : App::GameState::Loading);
        // Removed at once, so that this round's home screen cannot react to the next round's data.
        engine::DestroyImmediate(home->gameObject());
    }
}
