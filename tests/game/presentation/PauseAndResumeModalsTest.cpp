/*
 * Checks the pause menu and the prompt that offers to resume a stored mission, together with the
 * calls they make to the modal manager. That manager has no templates here, so its spawns are
 * merely recorded and the tests compare the record. For the prompt, a squad is filled and stored
 * through LoadSaveProgress first, and the prompt then reads it back. Mode, locks, session data and
 * application state are static, so the fixture sets or resets them around the tests.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/PauseModal.h"
#include "game/presentation/ResumeGameModal.h"
#include "game/ui/BattlefieldManager.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/SaveStateFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// Gives the store step a small piece of mission data to write, so that saving works without a real
// mission.
class SavedMission : public GameMissionBase {
public:
    std::string GetSaveData() const override { return R"({"fMissionTime":1.0})"; }
};

// A regular mission with a local squad, the modal manager recording its spawns.
class PauseAndResumeModals : public SaveStateFixture {
protected:
    void SetUp() override {
        SaveStateFixture::SetUp();
        ModalManager::ResetForTests();
        PlayerLocks::ResetForTests();
        SessionData::ResetForTests();
        App::ResetForTests();
        // Set for each test because the mode is static and some of the tests switch it to Runner
        // or Defense.
        GameManager::Mode = GameManager::GameMode::Game;
        engine::Object::Create("Game")->AddComponent<GameManager>();
        // The manager holds the address of the fixture's own mission, so it must not be used after
        // the fixture has gone.
        engine::Object::Create("Missions")->AddComponent<MissionManager>()->CurMission = &mission;
        squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
        engine::Object::Create("Maps")->AddComponent<MapManager>();
        // The instance is available as soon as the component has been added on the line above, so
        // the order of these two lines matters.
        MapManager::Instance->CurMap = engine::Object::Create("Map")->AddComponent<MapBase>();
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
    }
    void ResetMore() override {
        BattlefieldManager::ResetForTests();
        CampaignManager::ResetForTests();
        MapManager::ResetForTests();
        ModalManager::ResetForTests();
        PlayerLocks::ResetForTests();
        SessionData::ResetForTests();
        App::ResetForTests();
    }

    PauseModal* Pause() {
        auto* pause = engine::Object::Create("Pause")->AddComponent<PauseModal>();
        // Walks over the addresses of the eight fields and gives each its own object. New objects
        // are active, so a note found inactive later was hidden by Init.
        for (engine::Object** note :
             {&pause->Weapon2ndCharText, &pause->Weapon3rdCharText, &pause->Weapon4thCharText, &pause->Weapon5thCharText,
              &pause->Passive2ndCharText, &pause->Passive3rdCharText, &pause->Passive4thCharText,
              &pause->Passive5thCharText})
            *note = engine::Object::Create("Note");
        pause->HomeButton = engine::Object::Create("Home");
        return pause;
    }
    // The home screen's backdrop with its walking patrol shown.
    static BattlefieldManager* Backdrop() {
        auto* backdrop = engine::Object::Create("Backdrop")->AddComponent<BattlefieldManager>();
        // The patrol starts out active. A successful resume has to hide it, and a failed one has
        // to leave it alone.
        backdrop->PatrolContainer = engine::Object::Create("Patrol");
        return backdrop;
    }
    // Goes in through QueueModal, so the manager knows the prompt and can close it. No pictures or
    // attempts text are wired, as the tests that use it look at the outcome and not at the
    // display.
    ResumeGameModal* QueuedPrompt() {
        auto* prompt = engine::Object::Create("Resume")->AddComponent<ResumeGameModal>();
        modals->QueueModal(prompt);
        return prompt;
    }
    // The notes go in as second, third, fourth and fifth member, and true means the note is
    // visible, that is, the squad has no such member.
    static std::array<bool, 4> Shown(std::array<engine::Object*, 4> notes) {
        return {notes[0]->activeSelf(), notes[1]->activeSelf(), notes[2]->activeSelf(), notes[3]->activeSelf()};
    }

    TempFolder folder;
    SavedMission mission;
    SquadsManager* squads = nullptr;
    ModalManager* modals = nullptr;
};

TEST_F(PauseAndResumeModals, NotesShowTheRowsOfMembersTheSquadLacks) {
    FillSquads(*squads, {{"a", "b", "c"}});
    auto* standard = Pause();
    standard->Init();
    // With members a, b and c the notes for the second and third are hidden and those for the
    // fourth and fifth are shown.
    const std::array<bool, 4> threeMembers{false, false, true, true};
    EXPECT_EQ(Shown({standard->Weapon2ndCharText, standard->Weapon3rdCharText, standard->Weapon4thCharText,
                     standard->Weapon5thCharText}),
              threeMembers);
    EXPECT_EQ(Shown({standard->Passive2ndCharText, standard->Passive3rdCharText, standard->Passive4thCharText,
                     standard->Passive5thCharText}),
              threeMembers);
    EXPECT_FALSE(standard->HomeButton->activeSelf());

    // The runner template leaves its passive rows as the designer set them.
    GameManager::Mode = GameManager::GameMode::Runner;
    // The locks were reset in SetUp, so Home is hidden in the first half. This one is opened for
    // the second half, where Home is expected to show.
    PlayerLocks::Unlock(PlayerLocks::Locks::Collection);
    auto* runner = Pause();
    runner->Init();
    EXPECT_EQ(Shown({runner->Weapon2ndCharText, runner->Weapon3rdCharText, runner->Weapon4thCharText,
                     runner->Weapon5thCharText}),
              threeMembers);
    EXPECT_EQ(Shown({runner->Passive2ndCharText, runner->Passive3rdCharText, runner->Passive4thCharText,
                     runner->Passive5thCharText}),
              (std::array<bool, 4>{true, true, true, true}));
    EXPECT_TRUE(runner->HomeButton->activeSelf());
}

TEST_F(PauseAndResumeModals, QuitAsksFirstAndThenEndsTheMissionAsLost) {
    auto* pause = Pause();
    // The pause goes through the manager so that confirming can close it like any open modal.
    modals->QueueModal(pause);
    pause->QuitToMenu();
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(modals->GenericConfirms().size(), 1u);
    const auto& confirm = modals->GenericConfirms()[0];
    EXPECT_EQ(confirm.title, "Quit To Menu?");
    EXPECT_EQ(confirm.message, "Are you sure you want to quit your game? You will lose all progress made.");
    EXPECT_EQ(confirm.confirmButtonString, "Quit");
    EXPECT_EQ(confirm.cancelButtonString, "Cancel");
    // Cancelling has nothing to undo, since nothing happens to the mission until the confirm
    // callback runs.
    EXPECT_FALSE(confirm.cancelCallback);
    EXPECT_FALSE(confirm.disableConfirmButton);
    // Nothing may have ended the mission yet. The record can be empty at this point, so that is
    // tested before its last entry is read.
    EXPECT_TRUE(modals->Spawned().empty() || modals->Spawned().back() != "SpawnGameOverModal false false");

    // Stands for the press on Quit: it starts closing the pause and then asks for the game over
    // screen, with false for a lost mission.
    confirm.confirmCallback();
    EXPECT_TRUE(pause->bClosing);
    EXPECT_EQ(modals->Spawned().back(), "SpawnGameOverModal false false");
}

TEST_F(PauseAndResumeModals, DamageSummaryFollowsTheMode) {
    auto* pause = Pause();
    pause->OpenTotalDamageModal();
    // Anything recorded after this line belongs to Defense mode, which must pick the runner
    // version of the summary. The first call was made in Game mode and picks the regular one.
    GameManager::Mode = GameManager::GameMode::Defense;
    pause->OpenTotalDamageModal();
    pause->OpenSettingsModal();
    EXPECT_EQ(modals->Spawned(), (std::vector<std::string>{"SpawnTotalDamageModal", "SpawnRunnerTotalDamageModal",
                                                           "SpawnSettingsModal"}));
}

TEST_F(PauseAndResumeModals, ResumePromptNeedsAValidSaveAndCountsAttempts) {
    // Nothing has been stored yet, so Init must return false. No text or picture is wired, so it
    // has to give up before it touches them.
    auto* empty = engine::Object::Create("Resume")->AddComponent<ResumeGameModal>();
    EXPECT_FALSE(empty->Init(3));

    // The squad is filled before storing, because the prompt takes its characters from the saved
    // record.
    FillSquads(*squads, {{"a", "b", "c"}});
    LoadSaveProgress::StoreProgress();
    // Two rows to cover the wording: singular for 1, plural for 3.
    for (const auto& [attempts, text] :
         std::vector<std::pair<int, std::string>>{{1, "1 attempt remaining"}, {3, "3 attempts remaining"}}) {
        auto* prompt = engine::Object::Create("Resume")->AddComponent<ResumeGameModal>();
        prompt->AttemptsText = engine::Object::Create("Attempts")->AddComponent<engine::Text>();
        // Five pictures for three stored members: indexes 0 to 2 belong to a, b and c, and those
        // from 3 on must be hidden.
        for (int i = 0; i < 5; ++i)
            prompt->CharImages.push_back(engine::Object::Create("Char")->AddComponent<engine::Image>());
        ASSERT_TRUE(prompt->Init(attempts));
        EXPECT_EQ(prompt->AttemptsText->text, text);
        EXPECT_TRUE(prompt->CharImages[2]->gameObject()->activeSelf());
        EXPECT_FALSE(prompt->CharImages[3]->gameObject()->activeSelf());
    }
}

TEST_F(PauseAndResumeModals, ResumePromptShowsThePictureOfTheOwnedCharacterOfEachStoredName) {
    FillSquads(*squads, {{"a", "b", "c"}});
    LoadSaveProgress::StoreProgress();
    auto* roster = engine::Object::Create("Players")->AddComponent<PlayerManager>();
    // One owned character: the name to match, the name of its picture and whether it is locked.
    struct Owned { std::string id; std::string picture; bool locked; };
    // The rows differ in who is owned, and the result is read for "b", the second stored name. The
    // row with "bb" shows that the whole name has to match, not just its beginning.
    struct Case { const char* what; std::vector<Owned> owned; std::string shownForB; };
    const Case cases[] = {
        {"match", {{"a", "A", false}, {"b", "B", false}}, "B"},
        {"no match keeps the designer picture", {{"a", "A", false}, {"bb", "BB", false}}, "designer"},
        {"the last of several matches wins", {{"b", "B1", false}, {"b", "B2", false}}, "B2"},
        {"a locked character is not owned", {{"b", "B", true}}, "designer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The roster is shared by all rows, so the characters of the previous row have to go
        // first.
        roster->chars.clear();
        for (const Owned& o : c.owned) {
            auto base = std::make_shared<CharBaseData>();
            base->InternalIdentifier = o.id;
            base->MainImage = engine::Sprite::Create(o.picture, {0, 0, 8, 8});
            protos::ProtoCharacter server;
            // Whether a character is locked comes from the server record, not from its base data,
            // so a record is built for each one.
            server.set_locked(o.locked);
            roster->chars.push_back(std::make_shared<CharData>(base, server));
        }
        auto* prompt = engine::Object::Create("Resume")->AddComponent<ResumeGameModal>();
        for (int i = 0; i < 5; ++i) {
            prompt->CharImages.push_back(engine::Object::Create("Char")->AddComponent<engine::Image>());
            // A known picture in every slot, so that one left untouched can be told from one that
            // was replaced.
            prompt->CharImages.back()->sprite = engine::Sprite::Create("designer", {0, 0, 8, 8});
        }
        ASSERT_TRUE(prompt->Init(2));
        // Pictures follow the stored order a, b, c, so index 1 is "b".
        EXPECT_EQ(prompt->CharImages[1]->sprite->name, c.shownForB);
        EXPECT_EQ(prompt->CharImages[2]->sprite->name, "designer");  // "c" is owned by nobody
    }
}

TEST_F(PauseAndResumeModals, AFailedRestoreClosesThePromptAndStaysInTheMenu) {
    App::SetGameState(App::GameState::MainMenu);
    BattlefieldManager* backdrop = Backdrop();
    ResumeGameModal* prompt = QueuedPrompt();
    // No progress was stored in this test, so the restore has nothing to work with and fails.
    prompt->OnResumeGame();
    // Closing marks the object for destruction, and the mark can be read without running a frame.
    EXPECT_TRUE(prompt->gameObject()->IsDestroyPending());
    EXPECT_EQ(App::CurState(), App::GameState::MainMenu);
    EXPECT_FALSE(SessionData::IsResumingGame);
    EXPECT_TRUE(backdrop->PatrolContainer->activeSelf());
}

TEST_F(PauseAndResumeModals, ASuccessfulResumeHidesThePatrolAndLoadsTheMission) {
    auto asset = std::make_shared<AllCampData>();
    auto story = std::make_shared<AllCampData::StoryStorageData>();
    story->CampaignType = AllCampData::StoryCampaign::Heros;
    story->Campaign = std::make_shared<CampData>();
    story->Campaign->Missions.push_back(std::make_shared<CampMissionData>());
    asset->StoryCampaignData.push_back(story);
    engine::Object* campaigns = engine::Object::Create("Campaigns");
    // The manager is switched on after its asset is in place. The test fills StoryCampaignData but
    // later reads StoryCampaigns, which it never fills itself, so it relies on this activation
    // having happened.
    campaigns->SetActive(false);
    campaigns->AddComponent<CampaignManager>()->CampaignsSO = asset;
    campaigns->SetActive(true);
    // Campaign, mission and key describe what is being played. They have to be set before
    // StoreProgress, so that the save can lead back to the same mission.
    SessionData::CampaignData = asset->StoryCampaigns[0];
    SessionData::CurrentMission = asset->StoryCampaigns[0]->Campaign->Missions[0];
    SessionData::IntDict["MissionKey"] = 0;
    FillSquads(*squads, {{"a", "b"}});
    LoadSaveProgress::StoreProgress();
    // Set after storing, so that finding it false later shows that resuming cleared it.
    SessionData::IsTutorialMission = true;

    App::SetGameState(App::GameState::MainMenu);
    BattlefieldManager* backdrop = Backdrop();
    ResumeGameModal* prompt = QueuedPrompt();
    prompt->OnResumeGame();
    EXPECT_FALSE(backdrop->PatrolContainer->activeSelf());
    EXPECT_TRUE(SessionData::IsResumingGame);
    EXPECT_FALSE(SessionData::IsTutorialMission);
    // Leaving the menu for Loading is the sign that the restore was accepted. The failed case
    // stays in MainMenu.
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
    EXPECT_TRUE(prompt->gameObject()->IsDestroyPending());
}

TEST_F(PauseAndResumeModals, CancelAbandonsTheMissionAsLostWithoutAnimation) {
    auto* prompt = engine::Object::Create("Resume")->AddComponent<ResumeGameModal>();
    modals->QueueModal(prompt);
    prompt->OnCancel();
    // The first logged value is false for a lost mission, as after Quit in the pause menu. The
    // second is true here and false there, which is how the two ways out differ.
    EXPECT_EQ(modals->Spawned().back(), "SpawnGameOverModal false true");
    EXPECT_TRUE(prompt->bClosing);
}

}  // namespace
