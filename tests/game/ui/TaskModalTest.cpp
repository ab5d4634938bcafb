/*
 * Checks the task window: refresh timers, choice of tab, row order, chase line, token chests and
 * the achievement chain. The timer, colour and ranking tests call static functions without a
 * fixture, while the others spawn the modal from a template built by hand. In those, catalogue,
 * progress and tokens are put in place before the modal opens, and the views are read afterwards.
 * Claims are followed through the wallet, the session flags and the requests and events that were
 * sent.
 */
#include "game/ui/TaskModal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/Wallet.h"
#include "game/ui/AchievementTaskView.h"
#include "game/ui/DKButton.h"
#include "game/ui/DailyWeeklyTaskView.h"
#include "game/ui/TaskOrderComparer.h"
#include "game/ui/TotalTokensReward.h"
#include "protobuf/tasks.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/game/ui/TaskFixture.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;

// 2024-01-01 was a Monday.
constexpr int64_t kMonday20240101 = 1704067200;
constexpr int64_t kDay = 86400;

// The text counts to the next Monday at local midnight. From one day upwards it shows whole days
// rounded down, so Wednesday noon, with 4.5 days left, reads "4 days". Below one day it becomes a
// clock with two-digit hours. Monday midnight itself shows the full 7 days, not zero.
TEST(TaskModalTimers, TheWeeklyTimerCountsToTheMondayAfterTheLocalIsoWeek) {
    struct Case { int64_t local; const char* text; };
    // The December cases lie in the last week of 2023, so the Monday they count to is already in
    // the next year.
    const Case cases[] = {
        {kMonday20240101, "7 days"},
        {kMonday20240101 - 3 * 3600 - 25 * 60 - 7, "03:25:07"},  // Sunday 31 December, last day
        {kMonday20240101 - kDay - 1, "1 day"},                    // Saturday 30 December, 23:59:59
        {kMonday20240101 - 4 * kDay, "4 days"},                   // Thursday 28 December
        {kMonday20240101 + 2 * kDay + 12 * 3600, "4 days"},       // Wednesday 3 January, noon
        {kMonday20240101 + 6 * kDay + 1, "23:59:59"},             // Sunday 7 January
    };
    for (const auto& c : cases) EXPECT_EQ(TaskModal::WeeklyRefreshText(c.local), c.text) << c.local;
}

// The target is the next local midnight: 20:30 leaves 3:30:00 and one second before midnight
// leaves 0:00:01. Midnight itself starts a full day at 24:00:00 instead of showing zero.
TEST(TaskModalTimers, TheDailyTimerShowsHoursWithoutALeadingZero) {
    EXPECT_EQ(TaskModal::DailyRefreshText(kMonday20240101 + 20 * 3600 + 30 * 60), "3:30:00");
    EXPECT_EQ(TaskModal::DailyRefreshText(kMonday20240101), "24:00:00");
    EXPECT_EQ(TaskModal::DailyRefreshText(kMonday20240101 - 1), "0:00:01");
}

// Each channel is scaled to 255 and rounded: 0.5 gives 127.5, which becomes 128 or hex 80. Values
// outside 0 to 1 are clamped, so 2 reads FF and -1 reads 00. Alpha is left out, as the 0.2 in the
// first case shows.
TEST(TaskModalChase, TheColourIsSixUpperCaseHexDigits) {
    EXPECT_EQ(TaskModal::HexRGB({1.0f, 0.5f, 0.0f, 0.2f}), "FF8000");
    EXPECT_EQ(TaskModal::HexRGB({0.0f, 0.6705882f, 0.9372549f, 1.0f}), "00ABEF");
    EXPECT_EQ(TaskModal::HexRGB({2.0f, -1.0f, 0.0f, 1.0f}), "FF0000");
}

// A modal built as the designer wires it: one row template of each kind, the three badges and
// three daily chests.
class TaskModalTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        Object* root = Object::CreateTemplate("Task modal");
        auto* modal = root->AddComponent<TaskModal>();
        modal->DailyWeeklyTaskTemplate = Row<DailyWeeklyTaskView>("Daily row");
        modal->AchievementTaskTemplate = Row<AchievementTaskView>("Achievement row");
        modal->TitleText = MakeLocalizedLabel("Title", root->transform());
        modal->ChaseText = Object::Create("Chase", root->transform())->AddComponent<engine::Text>();
        modal->ChaseTextColor = {1.0f, 0.5f, 0.0f, 1.0f};
        modal->DailiesRedBadge = Badge("Dailies", root);
        modal->WeekliesRedBadge = Badge("Weeklies", root);
        modal->AchievementsRedBadge = Badge("Achievements", root);
        // The index ties a chest to its entry in the chase rewards and in the claimed flags, so it
        // must match the chest's position in this list.
        for (int i = 0; i < 3; ++i) {
            Object* chestObject = Object::Create("Chest " + std::to_string(i), root->transform());
            auto* chest = chestObject->AddComponent<TotalTokensReward>();
            chest->Index = i;
            chest->IsDailiesChase = true;
            chest->TokenCountText = Object::Create("Count", chestObject->transform())->AddComponent<engine::Text>();
            chest->Button = Object::Create("Button", chestObject->transform())->AddComponent<DKButton>();
            modal->DailyTotalTokensRewards.emplace_back(chest);
        }
        modals->TaskModalTemplate = modal;
        // A claim writes its flag by chest index, and the base fixture leaves these lists empty,
        // so they need their size before a chest is tapped.
        SessionData::DailyChaseTasksClaimed.assign(10, false);
        SessionData::WeeklyChaseTasksClaimed.assign(10, false);
    }
    // The static instance is cleared before the base fixture resets the modal manager, so it does
    // not carry a modal over into the next test.
    void TearDown() override {
        TaskModal::Instance = nullptr;
        TaskFixture::TearDown();
    }

    // Serves both row kinds, because each view type has the same three fields. The row is a
    // template of its own and not a child of the modal.
    template <class T>
    static T* Row(const char* name) {
        Object* o = Object::CreateTemplate(name);
        auto* row = o->AddComponent<T>();
        row->Button = Object::Create("Button", o->transform())->AddComponent<DKButton>();
        row->ButtonText = MakeLocalizedLabel("Button text", o->transform());
        row->HeaderText = MakeLocalizedLabel("Header", o->transform());
        return row;
    }
    static RedBadgeComponent* Badge(const char* name, Object* parent) {
        return Object::Create(name, parent->transform())->AddComponent<RedBadgeComponent>();
    }

    // Tab 0 is dailies, 1 weeklies and 2 achievements; -1 leaves the choice to the modal. The
    // result is the static instance, which is null when no modal opened, so tests assert on it
    // first.
    TaskModal* Open(int32_t tab) {
        modals->SpawnTaskModal(tab);
        return TaskModal::Instance.Get();
    }
    // The row's task is the active one with its progress, and the task inside that is the
    // catalogue entry that holds the GUID.
    static std::vector<std::string> Order(const std::vector<engine::ObjRef<DailyWeeklyTaskView>>& rows) {
        std::vector<std::string> guids;
        for (const auto& row : rows) guids.push_back(row->Task->Task->taskGUID);
        return guids;
    }
};

TEST_F(TaskModalTest, RowsSortCompleteFirstThenByProgressThenByKindWithClaimedLast) {
    catalogue->Dailies = {MakeTask("claimed", protos::Daily, protos::LoginDays, 1),
                          MakeTask("half", protos::Daily, protos::PlayMission, 2),
                          MakeTask("threeQuarters", protos::Daily, protos::SpendGold, 4),
                          MakeTask("missionDone", protos::Daily, protos::PlayMission, 1),
                          MakeTask("loginDone", protos::Daily, protos::LoginDays, 1),
                          MakeTask("unranked", protos::Daily, protos::WatchAd, 2)};
    // Progress writes to the active tasks that this call creates from the catalogue, so it has to
    // run first.
    catalogue->SetupTasks();
    // Unfinished rows compare by ratio and not by count: 3 of 4 is 0.75 and comes before 1 of 2 at
    // 0.5. The two finished rows are level, so their kind decides and login goes before mission.
    // The claimed row is finished as well, yet it goes last.
    Progress("claimed", 1, true);
    Progress("half", 1);
    Progress("threeQuarters", 3);
    Progress("missionDone", 1);
    Progress("loginDone", 1);
    Progress("unranked", 1);  // the same ratio as "half", ranked after it
    TaskModal* modal = Open(0);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(Order(modal->DailyRows()),
              (std::vector<std::string>{"loginDone", "missionDone", "threeQuarters", "half", "unranked", "claimed"}));
    // The button text follows the state of the row: "Claim" when complete, "Find" while
    // unfinished, "Done" once claimed. A claimed row also has its button disabled.
    EXPECT_EQ(modal->DailyRows()[0]->ButtonText->Key(), "Claim");
    EXPECT_EQ(modal->DailyRows()[3]->ButtonText->Key(), "Find");
    EXPECT_EQ(modal->DailyRows()[5]->ButtonText->Key(), "Done");
    EXPECT_FALSE(modal->DailyRows()[5]->Button->Interactable);
}

TEST(TaskOrderComparer, RanksKindsByTheTableAndMissingRowsLast) {
    // A lower rank sorts earlier. A kind that is not in the table gets the largest 32-bit signed
    // value, which is why the WatchAd row above comes after the PlayMission row with the same
    // progress.
    EXPECT_EQ(TaskOrderComparer::TaskTypeOrder(protos::LoginDays), 0);
    EXPECT_EQ(TaskOrderComparer::TaskTypeOrder(protos::BeatPatrol), 11);
    EXPECT_EQ(TaskOrderComparer::TaskTypeOrder(protos::WinMission), 240);
    EXPECT_EQ(TaskOrderComparer::TaskTypeOrder(protos::WinMissionFirstTime), 2147483647);
    EXPECT_EQ(TaskOrderComparer::TaskTypeOrder(protos::WatchAd), 2147483647);
    EXPECT_EQ(TaskOrderComparer::Compare(nullptr, nullptr), 1);
}

TEST_F(TaskModalTest, TabMinusOneOpensTheFirstTabWithALitBadge) {
    struct Case { bool daily; bool achievement; int32_t tab; const char* title; };
    // With only the achievement complete the modal opens on tab 2. With nothing complete it falls
    // back to tab 0, and with both complete the dailies win because their tab comes first.
    const Case cases[] = {{false, true, 2, "Achievements"}, {false, false, 0, "Dailies"}, {true, true, 0, "Dailies"}};
    for (const auto& c : cases) {
        catalogue->Dailies = {MakeTask("d", protos::Daily, protos::PlayMission, 1)};
        catalogue->Achievements = {MakeTask("a", protos::Achievement, protos::DefeatMonsters, 10)};
        catalogue->SetupTasks();
        // Progress is either zero or the full goal, so a badge is lit exactly when its task is
        // ready to claim.
        Progress("d", c.daily ? 1 : 0);
        Progress("a", c.achievement ? 10 : 0);
        modals->SpawnTaskModal(-1);
        TaskModal* modal = TaskModal::Instance.Get();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->CurrentIndex(), c.tab);
        EXPECT_EQ(modal->TitleText->Key(), c.title);
        // Closes the modal and runs a tick before the next round, so that each round spawns its
        // own modal and chooses the tab anew.
        modals->CloseAllModals({});
        engine::Engine::Tick(0.0f);
    }
}

TEST_F(TaskModalTest, TheChaseLineNamesItsTotalAndTheLastChestsCharacter) {
    catalogue->WeeklyChaseRewards.TotalCount = 300;
    auto shards = std::make_shared<RewardData>();
    shards->RewardType = RewardData::RewardTypes::Character;
    shards->CharacterReward = static_cast<protos::ProtoCharacterId>(1);
    // The character is taken from the last of the ten entries; the other nine stay empty and must
    // not matter. The FF8000 in the expected text is the chase colour set on the template.
    catalogue->WeeklyChaseRewards.Rewards.resize(10);
    catalogue->WeeklyChaseRewards.Rewards.back().RewardData = {shards};
    TaskModal* modal = Open(1);
    ASSERT_NE(modal, nullptr);
    const std::string name = protos::EnumConstantName(static_cast<protos::ProtoCharacterId>(1));
    EXPECT_EQ(modal->ChaseText->text,
              "Earn <color=#FF8000>300</color> Weekly Tokens\nto claim <color=#FF8000>" + name + "</color> shards!");
}

TEST_F(TaskModalTest, ChestsOpenAtTenthStepsAndAClaimSendsItsIndex) {
    // The step is a tenth of the total in whole numbers: 105 / 10 gives 10, so the second chest
    // needs 2 * 10 = 20 tokens. Multiplying before dividing would give 21 and fail below.
    catalogue->DailyChaseRewards.TotalCount = 105;
    catalogue->DailyChaseRewards.Rewards.resize(3);
    catalogue->DailyChaseRewards.Rewards[0].RewardData = {Gold(10)};
    catalogue->DailyChaseRewards.Rewards[1].RewardData = {Gold(20)};
    // Chest 2 has nothing: it is hidden.
    Wallet::Earn(protos::DAILY_CURRENCY, 25, false, "test");
    TaskModal* modal = Open(0);
    ASSERT_NE(modal, nullptr);
    const auto& chests = modal->DailyTotalTokensRewards;
    EXPECT_EQ(chests[0]->TokenCountText->text, "10");
    EXPECT_EQ(chests[1]->TokenCountText->text, "20");
    EXPECT_EQ(chests[1]->Threshold(), 20);
    EXPECT_FALSE(chests[2]->gameObject()->activeSelf());
    // The 25 tokens cover both thresholds, 10 and 20, so both chests are open and the second can
    // be claimed before the first.
    EXPECT_TRUE(chests[0]->CanClaim());
    EXPECT_TRUE(chests[1]->CanClaim());

    // The claim takes effect before the server has answered: the flag is set and the gold arrives
    // at once, while the request carries just the chest's index.
    chests[1]->OnTap();
    EXPECT_TRUE(SessionData::DailyChaseTasksClaimed[1]);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 20);
    EXPECT_FALSE(chests[1]->CanClaim());
    const int claim = SentOn("metagame.tasks.claimDailyChaseReward");
    ASSERT_GE(claim, 0);
    EXPECT_EQ(server->sent[static_cast<size_t>(claim)].As<protos::ProtoGeneric>().int32_val(), 1);
    EXPECT_EQ(SentValues("TaskChestClaimed", "taskType"), std::vector<std::string>{"Daily"});
    EXPECT_EQ(SentValues("TaskChestClaimed", "value"), std::vector<std::string>{"1"});
    chests[1]->OnTap();  // claimed: a preview, no second grant
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 20);
    EXPECT_EQ(modals->RewardModals().back().title, "Preview");

    LogCapture log;
    // The request is still waiting, so the failure comes after the reward was granted. It is
    // logged and the game is reset.
    server->Fail(static_cast<size_t>(claim), "gone");
    engine::Engine::Tick(0.0f);
    EXPECT_TRUE(log.Contains("Claim Task call failed to return - gone"));
    EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
}

TEST_F(TaskModalTest, ClaimingAnAchievementMovesItsRowAlongTheChainUntilDone) {
    // Both achievements are of the same kind, with goals 10 and 50, so they form one chain and
    // share one row.
    catalogue->Achievements = {MakeTask("a10", protos::Achievement, protos::DefeatMonsters, 10, 5),
                               MakeTask("a50", protos::Achievement, protos::DefeatMonsters, 50, 7)};
    catalogue->SetupTasks();
    // A count of 60 is past both goals, so the second task can be claimed as soon as the first has
    // been.
    Progress("a10", 60);
    Progress("a50", 60);
    TaskModal* modal = Open(2);
    ASSERT_NE(modal, nullptr);
    ASSERT_EQ(modal->AchievementRows().size(), 1u);
    AchievementTaskView* row = modal->AchievementRows()[0].Get();
    EXPECT_EQ(row->Task->Task->taskGUID, "a10");
    // The claim moves the same row on to the next task, which is why the pointer stays in use.
    // After the last task there is nothing to move to, so the row keeps it and reads "Done".
    row->ClaimTask();
    EXPECT_EQ(row->Task->Task->taskGUID, "a50");
    EXPECT_EQ(row->ButtonText->Key(), "Claim");
    row->ClaimTask();
    EXPECT_EQ(row->Task->Task->taskGUID, "a50");
    EXPECT_EQ(row->ButtonText->Key(), "Done");
    // The two rewards add up, 5 + 7 = 12, so each task has paid out once.
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 12);
    EXPECT_EQ(SentValues("TaskClaimed", "taskName"), (std::vector<std::string>{"DefeatMonsters", "DefeatMonsters"}));

    LogCapture log;
    // A third claim must be refused with an error and change nothing: the gold stays at 12 and no
    // third request goes out.
    row->ClaimTask();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Trying to claim a claimed task"});
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 12);
    int claims = 0;
    // Adds one for each matching route. SentOn would not do here, as it returns -1 for more than
    // one match.
    for (const auto& s : server->sent) claims += s.route == "metagame.tasks.claimTask";
    EXPECT_EQ(claims, 2);
}

TEST_F(TaskModalTest, ClosingClearsTheInstance) {
    TaskModal* modal = Open(0);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modals->Spawned().back(), "SpawnTaskModal 0");
    // Calls the handler directly, so the check covers what the modal itself clears and does not
    // depend on how the manager closes it.
    modal->OnClose();
    EXPECT_FALSE(TaskModal::Instance);
}

}  // namespace
