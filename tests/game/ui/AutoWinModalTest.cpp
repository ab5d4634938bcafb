/*
 * Opens the auto-win modal over prepared campaign data, presses its choices and checks what
 * changes in the wallet, the mission record, the daily tasks, the sent requests and the details
 * panel behind it. The fixture builds a template that is copied on spawning, so tests work on the
 * modal that OpenFromDetails or Shown returns. A run takes effect locally first; a test then
 * answers the recorded farm request by its index in the server's sent list and ticks the engine so
 * that the reply and the timed steps run. Wallet, tasks, game state and session flags are global,
 * so SetUp and TearDown put them back to known values.
 */
#include "game/ui/AutoWinModal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/Task.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/ui/RewardScrollView.h"
#include "protobuf/tasks.pb.h"
#include "tests/game/ui/CampaignScreensFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalOverlay.h"

namespace {

constexpr const char* kFarmRoute = "metagame.campaign.farmMission";

std::shared_ptr<Task> CountingTask(const std::string& guid, protos::ProtoSpecificTask kind) {
    auto task = std::make_shared<Task>();
    task->taskGUID = guid;
    task->TaskTypeInt = protos::Daily;
    task->SpecificTask = kind;
    task->SpecificTaskInt = kind;
    // Far above the five runs that a test makes at most, so the count never reaches the goal and
    // Qty shows the plain number of runs.
    task->Goal = 100;
    return task;
}

// The story mission 0 of the heroes won with three stars and seven attempts, 100 energy, and a
// daily task for each kind of run; the auto-win modal's template with its five buttons, its
// reward list and its texts.
class AutoWinModalTest : public CampaignScreensFixture {
protected:
    // The base SetUp has to come first, since it provides the modals and the campaign asset that
    // the following lines fill in.
    void SetUp() override {
        CampaignScreensFixture::SetUp();
        modals->ModalOverlayBackground = MakeModalOverlay();
        modals->AutoWinModalTemplate = Template();
        Heros().Missions[0]->NumberOfAttempts = 7;
        // Each run grants 10 gold, so the gold balance tells how many runs were paid out: 50 after
        // five.
        Heros().Missions[0]->Rewards = {{1.0f, false, 0, Currency(protos::GOLD_CURRENCY, 10)}};
        // The modal reads this same record, so a test sets the attempts used through it and sees
        // in it what a run has added.
        record = Record(*Heros().Missions[0], true, 3);
        Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 100);
        Wallet::UpdateValueFromServer(protos::GOLD_CURRENCY, 0);

        auto tasks = std::make_shared<Tasks>();
        tasks->Dailies = {CountingTask("auto", protos::AutoWinMission), CountingTask("challenges", protos::PlayChallenges)};
        tasks->SetupTasks();
        App::TaskConfig = tasks;
        // A flag left behind by an earlier test would make closing the modal lead on to the
        // level-up modal.
        SessionData::BoolDict.erase("ShowPlayerLevelUp");
    }
    void TearDown() override {
        App::SetGameState(App::GameState::TermsOfService);
        SessionData::BoolDict.erase("ShowPlayerLevelUp");
        CampaignScreensFixture::TearDown();
    }

    // The parts are wired by hand as children of one template object, so a spawned copy brings its
    // own buttons, texts and reward list along.
    static AutoWinModal* Template() {
        engine::Object* o = engine::Object::CreateTemplate("Auto-win");
        auto* modal = o->AddComponent<AutoWinModal>();
        auto button = [o](const char* name) { return TintedButton(name, o->transform()); };
        modal->OneXButton = button("1x");
        modal->ThreeXButton = button("3x");
        modal->MaxXButton = button("Max");
        modal->CloseButton = button("Close");
        modal->RefillButton = button("Refill");
        modal->MaxXButtonText = Label("Max text", modal->MaxXButton->transform());
        modal->DescriptionText = engine::Object::Create("Description", o->transform())->AddComponent<engine::Text>();
        engine::Object* list = engine::Object::Create("Rewards", o->transform());
        modal->Rewards = list->AddComponent<RewardScrollView>();
        modal->Rewards->RewardContainer =
            engine::Object::Create("Container", list->transform())->AddComponent<engine::RectTransform>();
        engine::Object* item = engine::Object::CreateTemplate("Item");
        auto* view = item->AddComponent<RewardDataView>();
        view->Quantity = engine::Object::Create("Qty", item->transform())->AddComponent<engine::Text>();
        view->Button = TintedButton("Button", item->transform());
        modal->Rewards->RewardItemTemplate = view;
        return modal;
    }

    // Returns the campaign itself and not a copy, so changes to its missions are seen by the code
    // under test.
    CampData& Heros() const { return *asset->StoryCampaignData[0]->Campaign; }
    // Selects the mission on its tile and presses auto-win on the details panel.
    AutoWinModal* OpenFromDetails(size_t storyIndex = 0, int32_t mission = 0) {
        OpenMissions(storyIndex);
        menu->MissionMenu->nodes[static_cast<size_t>(mission)]->Select();
        menu->MissionMenu->OnAutoWinPressed();
        return Shown();
    }
    AutoWinModal* Shown() const {
        AutoWinModal* modal = nullptr;
        // Gives null when no auto-win modal is open or when another modal lies on top of it, which
        // lets callers assert on the pointer.
        return modals->IsModalOpenedAndHighest(modal) ? modal : nullptr;
    }
    static bool Visible(const engine::ObjRef<DKButton>& button) { return button->gameObject()->activeSelf(); }
    // The order is 1x, 3x, Max, Refill; the expected lists in the tests rely on it. The close
    // button is left out because it is no choice of runs.
    static std::vector<bool> Choices(const AutoWinModal& modal) {
        return {Visible(modal.OneXButton), Visible(modal.ThreeXButton), Visible(modal.MaxXButton),
                Visible(modal.RefillButton)};
    }
    static std::vector<bool> Interactable(const AutoWinModal& modal) {
        return {modal.OneXButton->Interactable, modal.ThreeXButton->Interactable, modal.MaxXButton->Interactable,
                modal.CloseButton->Interactable, modal.RefillButton->Interactable};
    }
    // Returns positions in the sent list instead of the requests, because Reply and Fail need the
    // position to know which request they answer.
    std::vector<size_t> FarmRequests() const {
        std::vector<size_t> found;
        for (size_t i = 0; i < server->sent.size(); ++i)
            if (server->sent[i].route == kFarmRoute) found.push_back(i);
        return found;
    }
    // Steps the engine in slices of 0.02 s, so timers and fades pass through their intermediate
    // states instead of jumping to the end; 0.6 s takes about 30 ticks.
    static void Pump(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.02f) engine::Engine::Tick(0.02f);
    }
    static int64_t TaskCount(const std::string& guid) { return Tasks::AllClientTasks->at(guid)->Qty; }

    std::shared_ptr<protos::ProtoPlayerMission> record;
};

TEST_F(AutoWinModalTest, TheChoicesFollowTheAttemptsLeft) {
    // A fixed choice is offered only while it is smaller than the Max choice: with 3 attempts left
    // Max already means 3x, so 3x stays hidden until 4 are left. Max itself stops at 5, as the row
    // with 7 left shows.
    struct Case { int32_t remaining; std::vector<bool> shown; int32_t maxFarm; };
    const Case cases[] = {
        {1, {false, false, true, false}, 1},
        {2, {true, false, true, false}, 2},
        {3, {true, false, true, false}, 3},
        {4, {true, true, true, false}, 4},
        {7, {true, true, true, false}, 5},
        {0, {false, false, false, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        // The record counts attempts used, not attempts left: for 2 left out of 7 it must hold 5.
        record->set_attempts(7 - c.remaining);
        modals->SpawnAutoWinModal(asset->StoryCampaignData[0]->Campaign, 0, {});
        AutoWinModal* modal = Shown();
        ASSERT_NE(modal, nullptr);
        EXPECT_NE(modal, modals->AutoWinModalTemplate.Get());  // a fresh copy, set up and shown
        EXPECT_EQ(Choices(*modal), c.shown);
        EXPECT_EQ(modal->MaxFarmRuns(), c.maxFarm);
        if (c.maxFarm > 0) {
            EXPECT_EQ(modal->MaxXButtonText->Key(), "Auto " + std::to_string(c.maxFarm) + "x");
        }
        EXPECT_EQ(modal->DescriptionText->text, c.remaining > 0
                                                    ? "Auto-win to get rewards.\n\nSelect number of attempts."
                                                    : "Refill to get more attempts!");
        // Clears the modal before the next case, so that Shown can only find the copy spawned for
        // that case.
        modals->CloseAllModals({});
    }
}

TEST_F(AutoWinModalTest, AFiveRunSpendsGrantsCountsAndReportsBeforeTheServerAnswers) {
    AutoWinModal* modal = OpenFromDetails();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modals->Spawned().back(), "SpawnAutoWinModal 0");
    EXPECT_EQ(modal->MaxXButtonText->Key(), "Auto 5x");

    modal->AutoMaxX();

    // Five runs at 6 energy each take 30 from the 100.
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 70);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 50);
    const auto reasons = SentValues("CurrencyVariation", "reason");
    ASSERT_FALSE(reasons.empty());
    EXPECT_EQ(reasons.front(), "Auto Win 5x");  // then one grant per run
    EXPECT_EQ(record->attempts(), 5);
    EXPECT_EQ(TaskCount("auto"), 5);
    // A story run moves the auto-win task alone; the challenge test below expects both tasks to
    // move.
    EXPECT_EQ(TaskCount("challenges"), 0);
    EXPECT_EQ(SentValues("SimMission", "campaignType"), std::vector<std::string>{"0"});
    EXPECT_EQ(SentValues("SimMission", "campaign"), std::vector<std::string>{"0"});
    EXPECT_EQ(SentValues("SimMission", "mission"), std::vector<std::string>{"0"});
    EXPECT_EQ(SentValues("SimMission", "value"), std::vector<std::string>{"5"});

    // Only the runs are reported; the energy spend has no request of its own.
    const auto farms = FarmRequests();
    ASSERT_EQ(farms.size(), 1u);
    // Task progress may be reported next to the runs, but a request on another route would mean
    // that the spend or the grants were sent twice.
    for (const auto& sent : server->sent) EXPECT_TRUE(sent.route == kFarmRoute || sent.route == "metagame.tasks.updateTask");
    const auto request = server->sent[farms[0]].As<protos::ProtoCampaignFarmMissionRequest>();
    EXPECT_EQ(request.campaign_identifier().type(), protos::Story);
    EXPECT_EQ(request.campaign_identifier().campaign(), 0);
    EXPECT_EQ(request.campaign_identifier().mission(), 0);
    EXPECT_EQ(request.amount(), 5);
    // Compares the two identifiers by their serialized bytes, so a difference in type, campaign or
    // mission shows up in one check.
    EXPECT_EQ(request.signature().missionid().SerializeAsString(), request.campaign_identifier().SerializeAsString());
    ASSERT_EQ(modal->GrantedRewards().size(), 1u);
    // One gold grant per run recorded in the signature.
    ASSERT_EQ(request.signature().currency_reward_size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(request.signature().currency_reward(i), protos::GOLD_CURRENCY);
        EXPECT_EQ(request.signature().currency_reward_qty(i), 10);
    }

    // Two attempts are left, the opener shows them at once, and the buttons wait for the answer.
    EXPECT_EQ(modal->RemainingAttempts(), 2);
    EXPECT_EQ(Choices(*modal), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(modal->MaxXButtonText->Key(), "Auto 2x");
    EXPECT_EQ(Details()->Attempts->Key(), "Attempts: 2/7");
    // While the report is unanswered all five buttons are locked, close included, so a second run
    // cannot start on top of this one.
    EXPECT_EQ(Interactable(*modal), std::vector<bool>(5, false));
    EXPECT_FALSE(modal->DescriptionText->gameObject()->activeSelf());  // the rewards take its place

    server->Reply(farms[0], protos::ProtoCampaignCompleteMissionResponse());
    engine::Engine::Tick(0.02f);
    ASSERT_EQ(modal->Rewards->Groups().size(), 1u);
    // The five grants of 10 gold are shown as one group of 50, although the signature lists them
    // singly.
    EXPECT_EQ(modal->Rewards->Groups()[0].Qty, 50);
    // The answer alone does not unlock the buttons: one tick later they are still locked, and they
    // come back within the next 0.6 s.
    EXPECT_EQ(Interactable(*modal), std::vector<bool>(5, false));
    Pump(0.6f);
    EXPECT_EQ(Interactable(*modal), std::vector<bool>(5, true));
}

TEST_F(AutoWinModalTest, AFailedReportLogsAndRestartsTheGame) {
    AutoWinModal* modal = OpenFromDetails();
    modal->Auto1x();
    // Capturing starts after the run and before the failure, so both messages must come from
    // handling the failed report.
    LogCapture log;
    server->Fail(FarmRequests().at(0), "boom");
    engine::Engine::Tick(0.02f);
    EXPECT_TRUE(log.Contains("Failed To Sim: boom"));
    EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
}

TEST_F(AutoWinModalTest, AStoryRunShortOfEnergyAsksForMoreAndSendsNothing) {
    // One short of the 18 that three runs cost, so the check is tested right at its edge.
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 17);
    AutoWinModal* modal = OpenFromDetails();
    // Opening the modal has already added entries to the spawn list; only what comes after this
    // count belongs to the press.
    const size_t before = modals->Spawned().size();
    modal->Auto3x();  // 3 x 6 energy
    EXPECT_EQ(SpawnedSince(before), std::vector<std::string>{"SpawnMoreEnergyModal"});
    EXPECT_EQ(modal->DescriptionText->text, "Purchase more energy to keep auto-winning!");
    EXPECT_TRUE(modal->DescriptionText->gameObject()->activeSelf());
    EXPECT_TRUE(FarmRequests().empty());
    // The refusal comes before any change, so energy, attempts and task count stay as they were.
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 17);
    EXPECT_EQ(record->attempts(), 0);
    EXPECT_EQ(TaskCount("auto"), 0);
}

TEST_F(AutoWinModalTest, NoMoreRunsThanAreLeftAreTaken) {
    // Leaves one attempt of seven. With 100 energy in the wallet the 18 for three runs could be
    // paid, so only the attempts can stop the press.
    record->set_attempts(6);
    AutoWinModal* modal = OpenFromDetails();
    ASSERT_FALSE(Visible(modal->ThreeXButton));
    modal->Auto3x();  // a hidden choice pressed anyway
    EXPECT_TRUE(FarmRequests().empty());
    EXPECT_EQ(record->attempts(), 6);
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 100);
}

// Three units of the challenge currency at a cost of 1 pay for three runs; afterwards the balance
// and the number handed to the callback are both 0.
TEST_F(AutoWinModalTest, AChallengeRunSpendsItsOwnCurrencyAndCountsAsChallengesPlayed) {
    const auto challenge = asset->ChallengeCampaignData[0];
    CampMissionData& mission = *challenge->Campaign->Missions[1];
    mission.EnergyCost = 1;
    Record(mission, true, 3);
    Wallet::UpdateValueFromServer(protos::CHALLENGE2_ENERGY, 3);
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 0);  // no energy pre-check for a challenge
    Details()->Populate(challenge, 1, false);
    // Starts at -1 because 0 is the expected result, and a callback that never ran must not pass
    // for it.
    int32_t reported = -1;
    modals->SpawnAutoWinModal(challenge->Campaign, 1, [&](int32_t remaining) { reported = remaining; });
    AutoWinModal* modal = Shown();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->MaxXButtonText->Key(), "Auto 3x");

    modal->AutoMaxX();
    EXPECT_EQ(Wallet::Currency(protos::CHALLENGE2_ENERGY), 0);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(TaskCount("auto"), 3);
    EXPECT_EQ(TaskCount("challenges"), 3);
    const auto request = server->sent[FarmRequests().at(0)].As<protos::ProtoCampaignFarmMissionRequest>();
    EXPECT_EQ(request.campaign_identifier().type(), protos::Challenge);
    EXPECT_EQ(request.campaign_identifier().campaign(), challenge->CampIndex());
    EXPECT_EQ(request.campaign_identifier().mission(), 1);
    // Out of plays: no refill for a challenge.
    EXPECT_EQ(Choices(*modal), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(modal->DescriptionText->text, "Out of attempts!\n\nCome back tomorrow for more tries.");
}

TEST_F(AutoWinModalTest, RefillOpensTheRefreshAndItsCompletionShowsTheNewAttempts) {
    // All seven attempts are used, which is the state in which Refill is the one choice on show.
    record->set_attempts(7);
    record->set_reset_strike(2);
    AutoWinModal* modal = OpenFromDetails();
    const size_t before = modals->Spawned().size();
    modal->Refill();
    EXPECT_EQ(SpawnedSince(before), std::vector<std::string>{"SpawnRefreshAttemptsModal 7 40"});

    record->set_attempts(0);  // what a bought refresh does
    modal->DescriptionText->gameObject()->SetActive(false);  // as after an earlier run
    // Reads the record again, so 7 minus 0 used gives 7 left, and updates the details panel behind
    // the modal as well as the modal's own buttons and text.
    modal->RefreshAttemptsUI();
    EXPECT_TRUE(modal->DescriptionText->gameObject()->activeSelf());
    EXPECT_EQ(modal->RemainingAttempts(), 7);
    EXPECT_EQ(Choices(*modal), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(modal->DescriptionText->text, "Auto-win to get rewards.\n\nSelect number of attempts.");
    EXPECT_EQ(Details()->Attempts->Key(), "Attempts: 7/7");
}

TEST_F(AutoWinModalTest, CloseFadesTheRewardsOutOnceThenHandsOverToAPendingLevelUp) {
    App::SetGameState(App::GameState::MainMenu);
    SessionData::BoolDict["ShowPlayerLevelUp"] = true;
    AutoWinModal* modal = OpenFromDetails();
    modal->Auto1x();
    server->Reply(FarmRequests().at(0), protos::ProtoCampaignCompleteMissionResponse());
    Pump(1.0f);
    const size_t before = modals->Spawned().size();
    // The reference turns false once the modal object is destroyed, so it can still be tested when
    // the raw pointer no longer may be used.
    const engine::ObjRef<AutoWinModal> handle(modal);

    modal->OnClose();
    // The second press falls into the running fade and must change nothing; a repeated hand-over
    // would show as a second level-up entry in the spawn list.
    modal->OnClose();
    EXPECT_TRUE(modal->WaitingToClose());
    EXPECT_TRUE(modals->IsModalOpen());
    Pump(1.0f);
    EXPECT_EQ(SpawnedSince(before), std::vector<std::string>{"SpawnPlayerLevelUpModal"});
    Pump(1.0f);
    EXPECT_FALSE(handle);
}

}  // namespace
