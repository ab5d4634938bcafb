/*
 * Exercises the patrol panel itself: how it counts earned periods, shows them, pays claims and
 * rushes, and starts the patrol mission. Time is measured from the last claim at 1000, and with
 * periods of 600 seconds and a cap of six a patrol is full after 3600. Claims and rushes pay out
 * at once and send a request. The reply to a claim brings the server's claim time, while a failed
 * claim or a failed or refused rush restarts the game. Tests that need a certain time during
 * set-up move the clock before Init; the others move it afterwards and tick a frame or call the
 * panel directly.
 */
#include "game/ui/PatrolUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/Task.h"
#include "game/meta/Tasks.h"
#include "game/mission/Consts.h"
#include "game/ui/MenuManager.h"
#include "game/ui/SquadSelectUI.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/common.pb.h"
#include "protobuf/core.pb.h"
#include "tests/game/ui/PatrolFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAttribution.h"

namespace {

class PatrolUITest : public PatrolFixture {
protected:
    // The panel set up at that patrol level, as the campaign keeper does.
    void SetUpAt(size_t completed) {
        // The level has to be in place before Init reads it. The clock is left alone here, so a
        // test chooses for itself whether the set-up sees the old or the new time.
        CompleteMissions(completed);
        panel->Init(0, 0);
    }
    int32_t Count(int32_t& cap) const { return panel->CountPossiblePatrolClaims(cap); }
    int64_t Gold() const { return Wallet::Currency(protos::GOLD_CURRENCY); }
};

TEST_F(PatrolUITest, CountsWholePeriodsStrictlyAfterTheClaimUpToTheCap) {
    SetUpAt(1);
    struct Case { int64_t now; int32_t count; };
    // A period counts only once its last second has passed: 600 seconds after the claim, at 1600,
    // give 0 and 601 give 1. Likewise 3600 seconds give 5 and 3601 give 6, after which the cap
    // holds. A clock before the claim, at 999, gives 0 and not a negative count.
    const Case cases[] = {
        {999, 0}, {1600, 0}, {1601, 1}, {2200, 1}, {2201, 2}, {4600, 5}, {4601, 6}, {99999, 6},
    };
    for (const Case& c : cases) {
        SetNow(c.now);
        // Starts at a value the panel never returns as a cap, so the check below also proves that
        // the call wrote it.
        int32_t cap = -1;
        EXPECT_EQ(Count(cap), c.count) << c.now;
        EXPECT_EQ(cap, 6);
    }
}

TEST_F(PatrolUITest, WithoutAPeriodNothingIsEverEarnedOrFull) {
    // Set before the panel is set up, so that Init as well as the frame step has to cope with a
    // zero period.
    asset->IdleRewardDuration = 0;
    SetUpAt(2);
    SetNow(50000);
    for (int i = 0; i < 3; ++i) Tick();  // the frame step takes no remainder of a zero period
    int32_t cap = -1;
    EXPECT_EQ(Count(cap), 0);
    EXPECT_EQ(cap, 0);
    // Zero earned out of a cap of zero must not pass for full, although the two numbers are equal.
    EXPECT_FALSE(panel->IsPatrolClaimFull());
    int32_t ticks = -1;
    // -99 is the answer when no further period is coming; a full patrol gives the same one below.
    EXPECT_EQ(panel->GetSecondsTillNextPatrolTick(ticks), -99);
    EXPECT_EQ(ChestState(), 0);
}

TEST_F(PatrolUITest, TheCountdownShowsTheNextPeriodAndReadersSeeOneSecondLess) {
    SetUpAt(1);
    // Exactly 600 seconds after the claim the label has run down to zero but the period does not
    // count yet. One second later it counts, and the label starts over at 599 seconds, 9M 59S.
    SetNow(1600);
    Tick();
    EXPECT_EQ(panel->ClaimTimerText->text, "in: 0M 0S");
    SetNow(1601);
    Tick();
    EXPECT_EQ(panel->ClaimTimerText->text, "in: 9M 59S");
    // The label shows 599 while the field read by others holds 598, one second less.
    EXPECT_EQ(panel->DurationTillNextClaim, 598);
    Tick();  // the same second: no tick
    EXPECT_EQ(panel->DurationTillNextClaim, 598);
    int32_t ticks = 0;
    // The result is 1, the 601 - 600 seconds since the last whole period, and not the 599 on the
    // label. The argument receives the number of whole periods.
    EXPECT_EQ(panel->GetSecondsTillNextPatrolTick(ticks), 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(panel->ClaimTimerContainer->activeSelf());

    // The patrol filled at 4600, and 5300 is 700 seconds later, more than the 600 of one period.
    SetNow(5300);  // full for more than a period: the timer goes
    Tick();
    EXPECT_FALSE(panel->ClaimTimerContainer->activeSelf());
    EXPECT_EQ(panel->GetSecondsTillNextPatrolTick(ticks), -99);
    EXPECT_EQ(ticks, 6);
}

TEST_F(PatrolUITest, TheChestFillsWithTheEarnedShare) {
    SetUpAt(1);
    struct Case { int64_t now; int state; bool full; };
    // Earned out of six: none and two give state 1, three and five give state 2, all six give
    // state 3. State 1 thus covers an empty chest too; state 0 appears when there is no period at
    // all.
    const Case cases[] = {{1200, 1, false}, {2201, 1, false}, {2801, 2, false}, {4001, 2, false}, {4601, 3, true}};
    for (const Case& c : cases) {
        SetNow(c.now);
        panel->Init(0, 0);
        EXPECT_EQ(ChestState(), c.state) << c.now;
        EXPECT_EQ(panel->IsPatrolClaimFull(), c.full) << c.now;
    }
}

TEST_F(PatrolUITest, SetUpShowsTheCurrentPatrolLevel) {
    struct Case {
        size_t completed;
        int32_t missionId;
        const char* name;
    };
    // With every mission completed the last one stays current.
    const Case cases[] = {{1, 1, "P1"}, {3, 3, "P3"}, {4, 3, "P3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed);
        // The registration is cleared and both flags are raised so that the checks below can only
        // pass if this Init set them again, whatever the case before it left.
        App::Menu.PatrolUI = nullptr;
        SessionData::IsTutorialMission = true;
        SessionData::IsResumingGame = true;
        SetUpAt(c.completed);
        EXPECT_EQ(App::Menu.PatrolUI.Get(), panel);
        EXPECT_FALSE(SessionData::IsTutorialMission);
        EXPECT_FALSE(SessionData::IsResumingGame);
        EXPECT_EQ(panel->MissionId, c.missionId);
        EXPECT_EQ(panel->Mission, patrol->Missions[static_cast<size_t>(c.missionId)]);
        // The panel keeps the hash as a signed number; the cast lets a value above the signed
        // range compare equal.
        EXPECT_EQ(static_cast<uint32_t>(panel->PatrolHash),
                  CampaignManager::GetMissionHashCode(*patrol, c.missionId));
        EXPECT_EQ(panel->PatrolName->text, c.name);
        EXPECT_EQ(panel->PatrolStartCost->text, "");
        EXPECT_EQ(panel->QuickEarningsCost->text, std::string(Consts::InlineEnergyIcon) + " 10");
        EXPECT_TRUE(panel->QuickEarningsBox->activeSelf());
    }
    // The first argument is the longest survival in seconds: 125 is 2 * 60 + 5. Zero means there
    // is no record yet and gives the other text.
    panel->Init(125, 0);
    EXPECT_EQ(panel->LongestDuration->text, "Longest Survival: 2m 5s");
    panel->Init(0, 0);
    EXPECT_EQ(panel->LongestDuration->text, "New Level!");
}

TEST_F(PatrolUITest, BeforeTheFirstPatrolMissionTheClaimAndTheRushAreHidden) {
    SetNow(2000);
    PlayerLocks::SetLocksFromServer(0);  // a new player
    SetUpAt(0);
    EXPECT_FALSE(panel->ClaimButton->gameObject()->activeSelf());
    EXPECT_FALSE(panel->QuickEarningsBox->activeSelf());
    EXPECT_EQ(panel->QuickEarningsCost->text, "");
    EXPECT_EQ(panel->MissionId, 0);
    // The claim container shows only once the new-player flow is over.
    EXPECT_FALSE(panel->ClaimNowContainer->activeSelf());
    // Finishing the tutorial does not reach the panel by itself here; the visibility check has to
    // run again.
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::TutorialCompleted));
    panel->CheckIfChestShouldBeVisible();
    EXPECT_TRUE(panel->ClaimNowContainer->activeSelf());
}

TEST_F(PatrolUITest, SetUpWithoutTheCampaignKeeperLogsAndGoesOn) {
    // The panel must still register itself with the menu, and a count must give 0 without touching
    // the absent campaign.
    CampaignManager::Instance = nullptr;
    LogCapture log;
    panel->Init(0, 0);
    EXPECT_TRUE(log.Contains("Tried to set up patrol before campaign object is ready."));
    EXPECT_EQ(App::Menu.PatrolUI.Get(), panel);
    int32_t cap = -1;
    EXPECT_EQ(Count(cap), 0);
}

TEST_F(PatrolUITest, BeforeItsSetUpThePanelCountsNothing) {
    SessionData::ServerPlayerData.reset();  // no start-up data yet
    panel->ClaimNowText->gameObject()->SetActive(false);
    LogCapture log;
    // Each frame gets a new second, since work done once a second would not run again within the
    // same one.
    for (int64_t s = 0; s < 3; ++s) {
        SetNow(5000 + s);
        Tick();
    }
    EXPECT_FALSE(SessionData::ServerPlayerData);
    EXPECT_FALSE(log.Contains("No Last Claimed Set from Server."));
}

TEST_F(PatrolUITest, AMissingClaimTimeStartsTheFirstPeriodNow) {
    // Zero stands for no claim time. The clock is set before the set-up because Init stores the
    // current time in its place, which leaves the whole first period of 600 seconds to run.
    Player().set_last_patrol_claimed(0);
    SetNow(7000);
    LogCapture log;
    SetUpAt(1);
    EXPECT_TRUE(log.Contains("No Last Claimed Set from Server."));
    EXPECT_EQ(Player().last_patrol_claimed(), 7000);
    EXPECT_EQ(panel->ClaimTimerText->text, "in: 10M 0S");
}

TEST_F(PatrolUITest, ThePatrolNoticeIsDueWhenThePatrolFillsAndDroppedOnceFull) {
    App::NotificationsConfig.PatrolTitle = "Claim!";
    App::NotificationsConfig.PatrolMessage = "Come back";
    SetNow(1500);
    SetUpAt(1);
    ASSERT_TRUE(NotificationSystem::PatrolNotification);
    EXPECT_EQ(NotificationSystem::PatrolNotification->Campaign, "Patrol");
    EXPECT_EQ(NotificationSystem::PatrolNotification->Title, "Claim!");
    EXPECT_EQ(NotificationSystem::PatrolNotification->Message, "Come back");
    // The patrol is full at 1000 + 3600 = 4600, and 4600 - 1500 = 3100 seconds remain.
    EXPECT_EQ(NotificationSystem::PatrolNotification->SecondsTill, 3100.0);

    // At 4600 only five periods count, but no seconds remain until the patrol is full, and that is
    // enough to drop the notice.
    SetNow(4600);
    panel->Init(0, 0);
    EXPECT_FALSE(NotificationSystem::PatrolNotification);
}

TEST_F(PatrolUITest, ACoinBumpsTheChestWhichShrinksBack) {
    SetUpAt(1);
    panel->CoinLandedInChest();
    EXPECT_FLOAT_EQ(panel->fChestScale, 1.2f);
    Tick();
    // The bump sets the scale field at once, and the image follows with the next frame, already
    // shrunk by that frame's share. After 40 more frames it rests at 1.0 and the animation flag is
    // off.
    EXPECT_NEAR(panel->ChestImage->transform()->localScale.x, 1.2f - 0.2f * kFrame, 1e-5f);
    for (int i = 0; i < 40; ++i) Tick();
    EXPECT_FLOAT_EQ(panel->ChestImage->transform()->localScale.x, 1.0f);
    EXPECT_FALSE(panel->bChestAnimating);
}

// ---- claiming

TEST_F(PatrolUITest, AClaimGrantsEveryEarnedPeriodAndReportsThePeriod) {
    SetUpAt(2);  // P2: 15 gold and 4 gems per period
    SetNow(2300);  // two periods
    panel->ClaimPatrol();

    // The rewards are in the wallet before the server has answered.
    EXPECT_EQ(Gold(), 30);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 8);
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].title, "Reward");
    EXPECT_EQ(modals->RewardModals()[0].rewards.size(), 2u);

    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.patrol.claim"});
    const auto signature = server->sent[0].As<protos::ProtoCampaignMissionSignature>();
    ASSERT_TRUE(signature.has_missionid());
    // The campaign field of the signature carries the period length of 600 seconds, not a
    // campaign; the mission and type fields stay 0.
    EXPECT_EQ(signature.missionid().campaign(), 600);
    EXPECT_EQ(signature.missionid().mission(), 0);
    EXPECT_EQ(signature.missionid().type(), 0);
    EXPECT_EQ(SentValues("PatrolClaimed", "amount"), std::vector<std::string>{"2"});
    // The event names the mission one below the current level: 1 at level 2, just as a rush at
    // level 1 reports 0.
    EXPECT_EQ(SentValues("PatrolClaimed", "mission"), std::vector<std::string>{"1"});

    protos::ProtoGeneric reply;
    // The server's claim time replaces the panel's own guess, which was 2200.
    reply.set_int64_val(2250);
    server->Reply(0, reply);
    Tick();
    EXPECT_EQ(Player().last_patrol_claimed(), 2250);
}

TEST_F(PatrolUITest, ASecondClaimBeforeTheReplyGrantsNothingAgain) {
    SetUpAt(2);
    SetNow(2300);
    panel->ClaimPatrol();
    // The claim time moves on by the two paid periods, 1000 + 2 * 600, and not to the current
    // 2300. The 100 seconds already spent on the third period are kept.
    EXPECT_EQ(Player().last_patrol_claimed(), 2200);  // the two periods are spent at once
    int32_t cap = 0;
    EXPECT_EQ(Count(cap), 0);
    panel->ClaimPatrol();
    EXPECT_EQ(Gold(), 30);
    EXPECT_EQ(server->sent.size(), 1u);

    // A full patrol has stopped earning: the next period starts from the claim.
    SetNow(9000);
    panel->ClaimPatrol();
    EXPECT_EQ(Player().last_patrol_claimed(), 9000);
    EXPECT_EQ(Gold(), 30 + 6 * 15);
}

TEST_F(PatrolUITest, AFailedClaimPutsTheClaimTimeBackAndRestartsTheGame) {
    SetUpAt(2);
    SetNow(2300);
    panel->ClaimPatrol();
    LogCapture log;
    server->Fail(0, "timeout");
    Tick();
    // The claim had moved the time to 2200; the failure restores the value from before it, ahead
    // of the restart.
    EXPECT_EQ(Player().last_patrol_claimed(), kLast);
    EXPECT_TRUE(log.Contains("Error Claiming Patrol Resetting :: timeout"));
    EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
}

// ---- rushing

TEST_F(PatrolUITest, ARushWithoutTheEnergyOpensTheEnergyRefillAndChangesNothing) {
    SetUpAt(1);
    // One short of the 10 energy a rush costs.
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 9);
    panel->ClaimRushEarnings();
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnMoreEnergyModal"});
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 9);
    EXPECT_EQ(Player().rush_claimed_count(), 0);
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(PatrolUITest, ARushSpendsEnergyUnreportedAndGrantsItsPeriods) {
    SetUpAt(1);  // P1: 15 gold and 3 gems per period; a rush is 1800 / 600 = 3 periods
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 25);
    panel->ClaimRushEarnings();

    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 15);
    EXPECT_EQ(Gold(), 45);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 9);
    EXPECT_EQ(Player().rush_claimed_count(), 1);
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.patrol.quickEarn"});
    // A rush sends the same message type as a claim but leaves the mission identifier unset.
    EXPECT_FALSE(server->sent[0].As<protos::ProtoCampaignMissionSignature>().has_missionid());
    EXPECT_EQ(SentValues("CurrencyVariation", "reason").front(), "Rush Patrol");
    EXPECT_EQ(SentValues("PatrolQuickEarn", "amount"), std::vector<std::string>{"3"});
    EXPECT_EQ(SentValues("PatrolQuickEarn", "mission"), std::vector<std::string>{"0"});
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].title, "Reward");

    protos::ProtoGeneric accepted;
    // The flag is what counts as acceptance: a reply that arrives with false restarts the game
    // just like a failed request.
    accepted.set_bool_val(true);
    LogCapture log;
    server->Reply(0, accepted);
    Tick();
    EXPECT_FALSE(log.Contains("**** RESET GAME ****"));
}

// A refused rush (true) and a failed one (false).
class PatrolRushFailure : public PatrolUITest, public ::testing::WithParamInterface<bool> {};

TEST_P(PatrolRushFailure, RestartsTheGame) {
    const bool refused = GetParam();
    SetUpAt(1);
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 25);
    panel->ClaimRushEarnings();
    LogCapture log;
    if (refused) {
        protos::ProtoGeneric reply;
        reply.set_bool_val(false);
        // A refusal brings its reason in the reply's text, and that reason ends up in the same log
        // line as a request's error.
        reply.set_string_val("no rushes left");
        server->Reply(0, reply);
    } else {
        server->Fail(0, "timeout");
    }
    Tick();
    EXPECT_TRUE(log.Contains(std::string("Error Claiming Rush Resetting :: ") +
                             (refused ? "no rushes left" : "timeout")));
    EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
}

// Bool() runs the test once with false and once with true.
INSTANTIATE_TEST_SUITE_P(RefusedOrFailed, PatrolRushFailure, ::testing::Bool());

TEST_F(PatrolUITest, ClaimsAndRushesCountForTheirTasks) {
    auto catalogue = std::make_shared<Tasks>();
    for (auto [guid, kind] : {std::pair{"claim", protos::ClaimPatrol}, std::pair{"rush", protos::RushPatrol}}) {
        auto task = std::make_shared<Task>();
        task->taskGUID = guid;
        task->TaskTypeInt = protos::Daily;
        task->SpecificTask = kind;
        task->SpecificTaskInt = kind;
        task->Goal = 5;
        catalogue->Dailies.push_back(task);
    }
    // Set up after the dailies are filled in, since the counts below are looked up by guid in the
    // shared AllClientTasks.
    catalogue->SetupTasks();
    App::TaskConfig = catalogue;
    SetUpAt(1);
    SetNow(2300);
    panel->ClaimPatrol();
    // 25 energy covers two rushes at 10 each and leaves 5.
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 25);
    panel->ClaimRushEarnings();
    panel->ClaimRushEarnings();
    // Tasks count actions, not periods: the claim at 2300 pays two periods and still adds 1.
    EXPECT_EQ(Tasks::AllClientTasks->at("claim")->Qty, 1);
    EXPECT_EQ(Tasks::AllClientTasks->at("rush")->Qty, 2);
}

// ---- the patrol mission

TEST_F(PatrolUITest, StartingThePatrolMissionReportsItAndLoadsTheGame) {
    auto adjust = std::make_shared<RecordingAdjustService>();
    GameInitializer::Adjust = adjust;
    for (size_t completed : {size_t{1}, size_t{2}}) {
        SCOPED_TRACE(completed);
        // Requests and attribution events are cleared for each mission, the analytics events are
        // not, which is why the checks after the loop find both missions in one list.
        server->sent.clear();
        adjust->events.clear();
        SetUpAt(completed);
        // Selecting the mission comes first: starting it works from the session's current mission.
        panel->SetMissionToCurrentPatrol();
        EXPECT_EQ(SessionData::CurrentMission, patrol->Missions[completed]);
        EXPECT_EQ(SessionData::Int("MissionKey"), static_cast<int32_t>(completed));
        panel->StartPatrolMission();

        ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.campaign.startMission"});
        const auto identifier = server->sent[0].As<protos::ProtoMissionIdentifier>();
        EXPECT_EQ(identifier.type(), protos::Story);
        EXPECT_EQ(identifier.campaign(), 4);
        EXPECT_EQ(identifier.mission(), static_cast<int32_t>(completed));
        // Only the second patrol mission carries the attribution token.
        EXPECT_EQ(adjust->Tokens(), completed == 1 ? std::vector<std::string>{"r3xe7b"} : std::vector<std::string>{});
        EXPECT_EQ(App::CurState(), App::GameState::Loading);
        EXPECT_EQ(patrol->Missions[completed]->ServerCampaignMissionData->total_attempts(), 1);
    }
    EXPECT_EQ(SentValues("MissionStart", "mission"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(SentValues("MissionStart", "attemptNumber"), (std::vector<std::string>{"1", "1"}));
    // The service is a static shared by the whole test program, so it is taken out again before
    // other tests run.
    GameInitializer::Adjust.reset();
}

TEST_F(PatrolUITest, TheStartButtonWantsTheMissionsEnergyThenOpensSquadSelection) {
    engine::Object* menuObject = engine::Object::Create("Main menu");
    // The menu is built inactive and switched on only when its SquadSelectMenu is set, so it is
    // never active without one.
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<MenuManager>();
    menu->SquadSelectMenu = engine::Object::Create("Squad select", menuObject->transform())->AddComponent<SquadSelectUI>();
    menuObject->SetActive(true);
    App::Menu.MenuManager = menu;  // as the main menu registers it
    SetUpAt(1);
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 5);  // the mission costs 6
    panel->OpenSquadSelect();
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnMoreEnergyModal"});
    // The mission is selected even though the energy is short; only the step to squad selection is
    // held back.
    EXPECT_EQ(SessionData::CurrentMission, patrol->Missions[1]);
    EXPECT_FALSE(menu->SquadSelectMenu->startGameCallback);

    // Exactly the cost is enough.
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 6);
    panel->OpenSquadSelect();
    ASSERT_TRUE(menu->SquadSelectMenu->startGameCallback);
    EXPECT_TRUE(server->sent.empty());
    // Opening squad selection only stores the callback; the start request goes out when it is
    // called.
    menu->SquadSelectMenu->startGameCallback();
    EXPECT_EQ(server->Routes(), std::vector<std::string>{"metagame.campaign.startMission"});
}

TEST_F(PatrolUITest, TheStartUpSyncReportsTheEarnedPeriods) {
    SetUpAt(1);
    SetNow(2300);
    protos::ProtoCoreResponse reply;
    reply.mutable_player()->set_id("player-7");
    reply.mutable_player()->set_last_patrol_claimed(1000);
    // In protobuf, calling the mutable accessor marks a sub-message as present, so these three
    // arrive empty but set.
    reply.mutable_proto_energy();
    reply.mutable_player_tasks();
    reply.mutable_store();
    App::startupFinished = true;
    App::ResetGame(false);
    server->Reply(server->Latest(), reply);
    // The count uses the claim time from the reply: 1300 seconds from 1000 to 2300 make two whole
    // periods.
    EXPECT_EQ(SentValues("PlayerStatus", "availablePatrolRewards"), std::vector<std::string>{"2"});
}

}  // namespace
