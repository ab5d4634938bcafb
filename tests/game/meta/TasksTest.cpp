/*
 * Exercises the task catalogue from set-up to badges. SetupTasks turns the task arrays and the
 * server's records into the static AllClientTasks table, UpdateTask raises the matching entries
 * there and sends a request for each, and a failed reply takes that change back. The task badge
 * checks read the same table, while the chest checks read claimed flags and wallet balances.
 * Because this state is static, the fixture clears it before and after a test. Server records have
 * to be in place before SetupTasks, and progress counts only once SetupTasks has run.
 */
#include "game/meta/Tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/RedBadgeManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/ui/MenuManager.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;

// Sets the kind in both SpecificTask and SpecificTaskInt so that the two agree. The description
// key is built from the stored taskGUID because guid has been moved from by then; it gives the
// error tests a predictable text, such as "Task desc_late - 7 does not exist in dictionary."
TaskPtr MakeTask(std::string guid, protos::ProtoTaskType type, protos::ProtoSpecificTask kind, int32_t goal) {
    auto task = std::make_shared<Task>();
    task->taskGUID = std::move(guid);
    task->TaskTypeInt = type;
    task->SpecificTask = kind;
    task->SpecificTaskInt = kind;
    task->Goal = goal;
    task->DescriptionLocKey = "desc_" + task->taskGUID;
    return task;
}

class TasksTest : public GameServerFixture {
protected:
    // The base fixture comes up first, then leftovers of an earlier test are dropped. The new
    // catalogue is installed after Reset because Reset clears App::TaskConfig. The main menu is
    // the starting state since badge refreshes are skipped during a mission.
    void SetUp() override {
        GameServerFixture::SetUp();
        Reset();
        catalogue = std::make_shared<Tasks>();
        App::TaskConfig = catalogue;
        App::SetGameState(App::GameState::MainMenu);
    }
    void TearDown() override {
        Reset();
        GameServerFixture::TearDown();
    }
    static void Reset() {
        Tasks::ResetForTests();
        RedBadgeManager::ResetForTests();
        MenuManager::ResetForTests();
        Wallet::ResetForTests();
        App::TaskConfig.reset();
    }

    // The server's progress record of one task.
    static void ServerHas(const std::string& guid, int64_t count, int64_t claimed) {
        if (!SessionData::AllTasksData) SessionData::AllTasksData = std::make_shared<protos::ProtoAllTasks>();
        protos::ProtoTask* record = SessionData::AllTasksData->add_all_tasks();
        record->set_taskguid(guid);
        record->set_count(count);
        record->set_claimed(claimed);
    }

    // Needs a finished SetupTasks, as the table pointer is null before that. Fetch the reference
    // again after another SetupTasks, which rebuilds the table.
    static ActiveTask& Active(const std::string& guid) { return *Tasks::AllClientTasks->at(guid); }

    // Expects each sent request to be a task update; another route marks the test as failed but
    // the loop goes on. The sending order is kept, so tests can tell the requests apart by index.
    std::vector<protos::ProtoTask> SentUpdates() const {
        std::vector<protos::ProtoTask> updates;
        for (const auto& s : server->sent) {
            EXPECT_EQ(s.route, "metagame.tasks.updateTask");
            updates.push_back(s.As<protos::ProtoTask>());
        }
        return updates;
    }

    // A home screen registered as the menu manager, with the task badge unlocked; its task badge.
    RedBadgeComponent* MakeMenu() {
        home.emplace();
        PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::Mission));
        return home->tasks;
    }

    std::optional<HomeScreen> home;
    std::shared_ptr<Tasks> catalogue;
};

// The sign of the result carries the order, as with strcmp. Two empty entries have to compare
// equal, or a sort using this comparer would get contradictory answers.
TEST(TaskGoalComparer, OrdersByGoalWithEmptyEntriesLast) {
    Task low, high;
    low.Goal = 10;
    high.Goal = 50;
    EXPECT_LT(TaskGoalComparer::Compare(&low, &high), 0);
    EXPECT_GT(TaskGoalComparer::Compare(&high, &low), 0);
    EXPECT_EQ(TaskGoalComparer::Compare(&low, &low), 0);
    EXPECT_GT(TaskGoalComparer::Compare(nullptr, &low), 0);
    EXPECT_LT(TaskGoalComparer::Compare(&high, nullptr), 0);
    EXPECT_EQ(TaskGoalComparer::Compare(nullptr, nullptr), 0);
}

TEST(TasksCatalogue, LengthenedArraysGetFreshBlankTasks) {
    Tasks catalogue;
    catalogue.Dailies = {MakeTask("d1", protos::Daily, protos::PlayMission, 3)};
    catalogue.OnEnable();
    catalogue.Dailies.push_back(catalogue.Dailies.back());  // the editor copies the last slot
    catalogue.Dailies.push_back(catalogue.Dailies.back());
    // Copying a slot copies the shared pointer, so at this point all three slots name the same
    // task and an edit to one would show in the others. OnValidate has to give slots 1 and 2
    // separate blank tasks and leave slot 0 alone.
    catalogue.OnValidate();
    ASSERT_EQ(catalogue.Dailies.size(), 3u);
    EXPECT_EQ(catalogue.Dailies[0]->taskGUID, "d1");
    for (size_t i = 1; i < 3; ++i) {
        ASSERT_NE(catalogue.Dailies[i], nullptr);
        EXPECT_NE(catalogue.Dailies[i], catalogue.Dailies[0]);
        EXPECT_EQ(catalogue.Dailies[i]->taskGUID, "");
    }
    EXPECT_NE(catalogue.Dailies[1], catalogue.Dailies[2]);
    catalogue.Dailies.pop_back();  // shortening keeps what is left
    catalogue.OnValidate();
    EXPECT_EQ(catalogue.Dailies[0]->taskGUID, "d1");
}

// The achievements are listed out of goal order and with an empty slot to show that set-up sorts a
// chain and skips nulls. The table holds 1 daily, 1 weekly, 4 achievements and 2 main menu tasks,
// which makes 8; neither the null nor the unknown "gone" record adds an entry.
TEST_F(TasksTest, SetUpBuildsTheTableChainsAndAppliesServerProgress) {
    catalogue->Dailies = {MakeTask("d1", protos::Daily, protos::PlayMission, 3)};
    catalogue->Weeklies = {MakeTask("w1", protos::Weekly, protos::SpendGold, 500)};
    catalogue->Achievements = {MakeTask("a100", protos::Achievement, protos::DefeatMonsters, 100),
                               MakeTask("b5", protos::Achievement, protos::DefeatBosses, 5), nullptr,
                               MakeTask("a10", protos::Achievement, protos::DefeatMonsters, 10),
                               MakeTask("a50", protos::Achievement, protos::DefeatMonsters, 50)};
    catalogue->MainMenuAchievements = {MakeTask("m9", protos::MainMenuAchievement, protos::WinMission, 9),
                                       MakeTask("m2", protos::MainMenuAchievement, protos::PlayMission, 2)};
    ServerHas("d1", 2, 0);
    ServerHas("a10", 12, 1);
    ServerHas("gone", 7, 1);  // no longer in the catalogue: ignored

    catalogue->SetupTasks();

    ASSERT_TRUE(Tasks::AllClientTasks);
    EXPECT_EQ(Tasks::AllClientTasks->size(), 8u);
    EXPECT_EQ(Active("d1").Qty, 2);
    EXPECT_FALSE(Active("d1").Claimed);
    EXPECT_EQ(Active("a10").Qty, 12);
    EXPECT_TRUE(Active("a10").Claimed);
    EXPECT_EQ(Active("w1").Qty, 0);
    EXPECT_FALSE(Active("w1").Claimed);
    EXPECT_EQ(Tasks::AllClientTasks->count("gone"), 0u);

    std::vector<std::string> chain;
    for (const TaskPtr& t : catalogue->AchievementsDict.at(protos::DefeatMonsters)) chain.push_back(t->taskGUID);
    EXPECT_EQ(chain, (std::vector<std::string>{"a10", "a50", "a100"}));
    EXPECT_EQ(catalogue->AchievementsDict.size(), 2u);
    ASSERT_EQ(catalogue->MainMenuAchievementsList.size(), 2u);
    EXPECT_EQ(catalogue->MainMenuAchievementsList[0]->taskGUID, "m2");
    EXPECT_EQ(catalogue->MainMenuAchievements[0]->taskGUID, "m9");  // the designer order is kept

    // A second start-up reply rebuilds everything from scratch.
    Active("d1").Qty = 99;
    // Without server records the old progress must not survive: d1 goes from 99 to 0. The chain
    // still has 3 entries rather than 6, so a second set-up does not append to the first.
    SessionData::AllTasksData.reset();
    catalogue->SetupTasks();
    EXPECT_EQ(Active("d1").Qty, 0);
    EXPECT_EQ(catalogue->AchievementsDict.at(protos::DefeatMonsters).size(), 3u);
}

TEST_F(TasksTest, ProgressRaisesEveryMatchingTaskAndSendsOneRequestEach) {
    catalogue->Dailies = {MakeTask("d", protos::Daily, protos::DefeatMonsters, 100)};
    catalogue->Weeklies = {MakeTask("w", protos::Weekly, protos::DefeatBosses, 3)};
    catalogue->Achievements = {MakeTask("a", protos::Achievement, protos::DefeatMonsters, 1000)};
    ServerHas("d", 5, 0);
    catalogue->SetupTasks();

    // One event of 40 reaches the daily and the achievement of the same kind; the weekly counts
    // another kind and stays at 0. The daily moves from 5 to 45, but its request carries the
    // change of 40, not the new total.
    catalogue->UpdateTask(protos::DefeatMonsters, 40);

    EXPECT_EQ(Active("d").Qty, 45);
    EXPECT_EQ(Active("a").Qty, 40);
    EXPECT_EQ(Active("w").Qty, 0);
    const auto updates = SentUpdates();
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].taskguid(), "d");
    EXPECT_EQ(updates[0].type(), protos::Daily);
    EXPECT_EQ(updates[0].task(), protos::DefeatMonsters);
    EXPECT_EQ(updates[0].goal(), 100);
    EXPECT_EQ(updates[0].count(), 40);
    EXPECT_EQ(updates[0].claimed(), 0);
    EXPECT_EQ(updates[1].taskguid(), "a");
    EXPECT_EQ(updates[1].type(), protos::Achievement);
    EXPECT_EQ(updates[1].goal(), 1000);
    EXPECT_EQ(updates[1].count(), 40);
}

TEST_F(TasksTest, ClaimedTasksStillCountAndAreStillSent) {
    catalogue->Dailies = {MakeTask("d", protos::Daily, protos::WatchAd, 1)};
    ServerHas("d", 1, 1);
    catalogue->SetupTasks();
    catalogue->UpdateTask(protos::WatchAd, 1);
    EXPECT_EQ(Active("d").Qty, 2);  // no cap at the goal
    EXPECT_EQ(SentUpdates().size(), 1u);
}

TEST_F(TasksTest, CountsStopAtTheEndsOfTheirRange) {
    catalogue->Achievements = {MakeTask("a", protos::Achievement, protos::SpendGems, 10)};
    ServerHas("a", std::numeric_limits<int64_t>::max() - 1, 0);
    catalogue->SetupTasks();
    catalogue->UpdateTask(protos::SpendGems, 5);
    EXPECT_EQ(Active("a").Qty, std::numeric_limits<int64_t>::max());
    // The maximum plus the minimum is exactly -1, which fits and so is not clamped. The next two
    // changes would go below the minimum and leave the count there.
    catalogue->UpdateTask(protos::SpendGems, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Active("a").Qty, -1);
    catalogue->UpdateTask(protos::SpendGems, std::numeric_limits<int64_t>::min());
    catalogue->UpdateTask(protos::SpendGems, -1);
    EXPECT_EQ(Active("a").Qty, std::numeric_limits<int64_t>::min());
    // Index 3 picks the fourth request, the one that carried -1. That change was itself swallowed
    // at the minimum, yet its rollback adds the full 1, so a rollback after clamping need not
    // restore the earlier count.
    server->Fail(3, "refused");  // rolling back the -1 moves up by one
    engine::Engine::Tick(0.016f);
    EXPECT_EQ(Active("a").Qty, std::numeric_limits<int64_t>::min() + 1);
}

TEST_F(TasksTest, AFailedUpdateRollsBackOnlyItsOwnDelta) {
    LogCapture log;
    catalogue->Dailies = {MakeTask("d", protos::Daily, protos::SpendGold, 100)};
    ServerHas("d", 10, 0);
    catalogue->SetupTasks();

    catalogue->UpdateTask(protos::SpendGold, 3);
    catalogue->UpdateTask(protos::SpendGold, 5);
    EXPECT_EQ(Active("d").Qty, 18);
    // The change of 3 is accepted and the change of 5 refused, so 10 + 3 + 5 = 18 falls back to
    // 13. Subtracting the refused change, instead of restoring a saved count, keeps other updates
    // made in the meantime.
    server->ReplyNext(protos::ProtoTask());
    server->FailNext("boom");
    engine::Engine::Tick(0.016f);

    EXPECT_EQ(Active("d").Qty, 13);
    const auto errors = log.Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Server Rejected Update because: boom"), errors.end());
    EXPECT_FALSE(log.Contains("**** RESET GAME ****"));  // the game is not reset
    EXPECT_EQ(server->sent.size(), 2u);                  // and nothing is sent again
}

TEST_F(TasksTest, MissingTaskLogsAndSkipsTheRestOfItsList) {
    LogCapture log;
    catalogue->Dailies = {MakeTask("d1", protos::Daily, protos::PlayMission, 3)};
    catalogue->Achievements = {MakeTask("a1", protos::Achievement, protos::PlayMission, 10)};
    catalogue->SetupTasks();
    // Tasks added after the set-up are not in the table.
    catalogue->Dailies.insert(catalogue->Dailies.begin(), MakeTask("late", protos::Daily, protos::PlayMission, 7));

    // The late task is first in its list, so the failed lookup ends the dailies before d1 is
    // reached. The achievements are walked separately, so a1 still gets its point and its request.
    catalogue->UpdateTask(protos::PlayMission, 1);

    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Task desc_late - 7 does not exist in dictionary."});
    EXPECT_EQ(Active("d1").Qty, 0);  // after the missing one: skipped
    EXPECT_EQ(Active("a1").Qty, 1);  // other lists go on
    const auto updates = SentUpdates();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].taskguid(), "a1");
}

TEST_F(TasksTest, BeforeTheFirstSetUpProgressChangesNothing) {
    LogCapture log;
    catalogue->Dailies = {MakeTask("d1", protos::Daily, protos::WinMission, 1),
                          MakeTask("d2", protos::Daily, protos::WinMission, 2)};
    catalogue->Weeklies = {MakeTask("w1", protos::Weekly, protos::PlayMission, 1)};
    catalogue->Achievements = {MakeTask("a1", protos::Achievement, protos::WinMission, 5)};

    // With no table, a list stops at its first matching task: d1 is reported and d2 is not
    // reached. The weekly is of another kind, so it is not looked up and logs nothing.
    catalogue->UpdateTask(protos::WinMission, 1);

    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Task desc_d1 - 1 does not exist in dictionary.",
                                                       "Task desc_a1 - 5 does not exist in dictionary."}));
    EXPECT_TRUE(server->sent.empty());
    EXPECT_FALSE(Tasks::AllClientTasks);
}

TEST_F(TasksTest, MenuBadgesRefreshOnlyOutsideMissions) {
    RedBadgeComponent* tasksBadge = MakeMenu();
    catalogue->Dailies = {MakeTask("d", protos::Daily, protos::DefeatMonsters, 50)};
    catalogue->SetupTasks();

    App::SetGameState(App::GameState::Game);
    // 60 is past the goal of 50, so a refresh here would light the badge; the count and the
    // request still go through during a mission. The single point added later in the main menu is
    // enough to trigger the refresh.
    catalogue->UpdateTask(protos::DefeatMonsters, 60);
    EXPECT_EQ(Active("d").Qty, 60);
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_FALSE(tasksBadge->GetRedBadged());

    App::SetGameState(App::GameState::MainMenu);
    catalogue->UpdateTask(protos::DefeatMonsters, 1);
    EXPECT_TRUE(tasksBadge->GetRedBadged());
    EXPECT_TRUE(MenuManager::HomeRedBadgeActive());
}

struct ChainCase { int64_t counts; bool lit; };
// GoogleTest calls PrintTo to describe a parameter in its output, which keeps a failing case
// readable.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << "counts " << c.counts << (c.lit ? " lit" : " dark"); }

class AchievementChain : public TasksTest, public ::testing::WithParamInterface<ChainCase> {};

// a10 is claimed in each case, so a50 is the first open one and its goal decides: 60 lights the
// badge, 40 does not. With 9 the claimed a10 is still passed over although its count is below its
// goal, because the claimed flag is what closes a task.
TEST_P(AchievementChain, OnlyTheFirstOpenAchievementDecides) {
    const ChainCase c = GetParam();
    catalogue->Achievements = {MakeTask("a100", protos::Achievement, protos::PlayChallenges, 100),
                               MakeTask("a10", protos::Achievement, protos::PlayChallenges, 10),
                               MakeTask("a50", protos::Achievement, protos::PlayChallenges, 50)};
    ServerHas("a10", c.counts, 1);
    ServerHas("a50", c.counts, 0);
    ServerHas("a100", c.counts, 0);
    catalogue->SetupTasks();
    EXPECT_EQ(catalogue->CheckAchievementRedBadging(), c.lit);
}

INSTANTIATE_TEST_SUITE_P(Counts, AchievementChain,
                         ::testing::Values(ChainCase{60, true}, ChainCase{40, false}, ChainCase{100, true},
                                           ChainCase{9, false}));

TEST_F(TasksTest, AnOpenEarlierAchievementHidesALaterReadyOne) {
    catalogue->Achievements = {MakeTask("a10", protos::Achievement, protos::ObtainStars, 10),
                               MakeTask("a50", protos::Achievement, protos::ObtainStars, 50)};
    ServerHas("a10", 5, 0);
    ServerHas("a50", 60, 0);  // counts are per task; the first one is still open
    // a10 stands at 5 of 10 and unclaimed, so the search ends there and a50, at 60 of 50, is not
    // considered.
    catalogue->SetupTasks();
    EXPECT_FALSE(catalogue->CheckAchievementRedBadging());
}

TEST_F(TasksTest, DailyAndWeeklyBadgesNeedAnUnclaimedTaskAtItsGoal) {
    catalogue->Dailies = {MakeTask("d1", protos::Daily, protos::PlayMission, 3),
                          MakeTask("d2", protos::Daily, protos::SpendGold, 10)};
    catalogue->Weeklies = {MakeTask("w1", protos::Weekly, protos::PlayMission, 20)};
    ServerHas("d1", 3, 1);  // done but claimed
    ServerHas("d2", 9, 0);
    ServerHas("w1", 20, 0);
    catalogue->SetupTasks();
    EXPECT_FALSE(catalogue->CheckDailyRedBadging());
    EXPECT_TRUE(catalogue->CheckWeeklyRedBadging());
    // d1 is at its goal but claimed and d2 is one short, so the daily badge was dark. Raising d2
    // from 9 to 10 is enough without a new set-up, because the check reads the live table.
    Active("d2").Qty = 10;
    EXPECT_TRUE(catalogue->CheckDailyRedBadging());
}

TEST_F(TasksTest, OverallBadgeLeavesTheMainMenuTrackOut) {
    LogCapture log;
    // This first check runs before SetupTasks, so it logs an error and answers false instead of
    // reading the missing table.
    EXPECT_FALSE(catalogue->CheckRedBadging());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"AllClientTasks Never Got Set up"});

    catalogue->MainMenuAchievements = {MakeTask("m", protos::MainMenuAchievement, protos::PlayMission, 1)};
    catalogue->Achievements = {MakeTask("a", protos::Achievement, protos::PlayMission, 2)};
    ServerHas("m", 1, 0);
    ServerHas("a", 1, 0);
    catalogue->SetupTasks();
    EXPECT_FALSE(catalogue->CheckRedBadging());
    Active("a").Qty = 2;
    EXPECT_TRUE(catalogue->CheckRedBadging());
    Active("a").Claimed = true;
    EXPECT_FALSE(catalogue->CheckRedBadging());
}

TEST_F(TasksTest, ChestsStayDarkBeforeTheFirstStartUpReply) {
    Tasks::RewardDataList chest;
    chest.RewardData.push_back(nullptr);
    catalogue->DailyChaseRewards.TotalCount = 10;
    catalogue->DailyChaseRewards.Rewards = {chest};
    catalogue->WeeklyChaseRewards = catalogue->DailyChaseRewards;
    EXPECT_FALSE(catalogue->CheckDailyTotalTokensRedBadging());
    EXPECT_FALSE(catalogue->CheckWeeklyTotalTokensRedBadging());
}

// Chests of 95 tokens: a step of 9, thresholds 9, 18, ..., 90.
struct ChestCase { int64_t balance; std::vector<bool> claimed; bool lit; };
void PrintTo(const ChestCase& c, std::ostream* os) {
    *os << "balance " << c.balance << ", claimed " << std::count(c.claimed.begin(), c.claimed.end(), true)
        << (c.lit ? " lit" : " dark");
}

class ChaseChests : public TasksTest, public ::testing::WithParamInterface<ChestCase> {
protected:
    // Builds a track whose chest at index emptyChest has no rewards; an index outside 0 to chests
    // - 1 leaves none empty. A single null entry is enough for a chest to count as having rewards.
    static Tasks::ChaseRewards Track(int chests, int emptyChest) {
        Tasks::ChaseRewards track;
        track.TotalCount = 95;
        for (int i = 0; i < chests; ++i) {
            Tasks::RewardDataList chest;
            if (i != emptyChest) chest.GachaRewards.push_back(nullptr);
            track.Rewards.push_back(chest);
        }
        return track;
    }
};

TEST_P(ChaseChests, AChestWithRewardsLightsAtItsThresholdUntilClaimed) {
    const ChestCase c = GetParam();
    catalogue->DailyChaseRewards = Track(10, 2);
    catalogue->WeeklyChaseRewards = Track(10, 2);
    SessionData::DailyChaseTasksClaimed = c.claimed;
    Wallet::UpdateValueFromServer(protos::DAILY_CURRENCY, c.balance);
    EXPECT_EQ(catalogue->CheckDailyTotalTokensRedBadging(), c.lit);
    EXPECT_FALSE(catalogue->CheckWeeklyTotalTokensRedBadging());  // no weekly flags yet

    // The weekly track reads its own flags and currency.
    SessionData::WeeklyChaseTasksClaimed = c.claimed;
    Wallet::UpdateValueFromServer(protos::WEEKLY_CURRENCY, c.balance);
    // Clearing the daily balance while its flags stay set shows that the daily check follows its
    // own currency and not the weekly one, which still holds c.balance.
    Wallet::UpdateValueFromServer(protos::DAILY_CURRENCY, 0);
    EXPECT_EQ(catalogue->CheckWeeklyTotalTokensRedBadging(), c.lit);
    EXPECT_FALSE(catalogue->CheckDailyTotalTokensRedBadging());
}

// Marks the first n of ten chests as claimed; n has to lie between 0 and 10 because flags[i] is
// not range checked.
std::vector<bool> ClaimedUpTo(int n) {
    std::vector<bool> flags(10, false);
    for (int i = 0; i < n; ++i) flags[i] = true;
    return flags;
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, ChaseChests,
    ::testing::Values(ChestCase{8, ClaimedUpTo(0), false},    // below the first threshold
                      ChestCase{9, ClaimedUpTo(0), true},     // chest 0 at 9
                      ChestCase{17, ClaimedUpTo(1), false},   // chest 1 needs 18
                      ChestCase{18, ClaimedUpTo(1), true},
                      ChestCase{27, ClaimedUpTo(2), false},   // chest 2 has no rewards
                      ChestCase{36, ClaimedUpTo(2), true},    // chest 3 at 36
                      ChestCase{90, ClaimedUpTo(10), false},  // all claimed
                      ChestCase{89, ClaimedUpTo(9), false},   // the last chest needs 90
                      ChestCase{90, ClaimedUpTo(9), true}));

TEST_F(TasksTest, AReadyChestLightsTheOverallBadgeEvenBeforeTheSetUp) {
    LogCapture log;
    Tasks::RewardDataList chest;
    chest.GachaRewards.push_back(nullptr);
    catalogue->WeeklyChaseRewards.TotalCount = 10;
    catalogue->WeeklyChaseRewards.Rewards = {chest};
    SessionData::WeeklyChaseTasksClaimed = std::vector<bool>(10, false);
    // A total of 10 gives a step of 1, so a balance of 1 reaches the first threshold. Were the
    // step the total divided by the one chest in the list, it would be 10 and the chest would stay
    // dark.
    Wallet::UpdateValueFromServer(protos::WEEKLY_CURRENCY, 1);
    EXPECT_TRUE(catalogue->CheckRedBadging());
    // No error is logged, so the ready chest settles the answer before the absence of the task
    // table is reported.
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
