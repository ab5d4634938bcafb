#include "game/ui/MainMenuTasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/Wallet.h"
#include "game/ui/DKButton.h"
#include "game/ui/MainMenuTaskProgressSection.h"
#include "protobuf/tasks.pb.h"
#include "tests/game/ui/TaskFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;

// The home screen's track with two main-menu achievements: goal 5 (100 gold), then goal 12.
class MainMenuTasksTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        // WonLastMission is static and outlives a track, so static state is reset before this
        // test's track exists.
        MainMenuTasks::ResetForTests();
        // The larger goal is listed first, yet the tests expect m1 to be shown first, so the
        // track's order must not depend on list position.
        catalogue->MainMenuAchievements = {MakeTask("m2", protos::MainMenuAchievement, protos::WinMission, 12),
                                           MakeTask("m1", protos::MainMenuAchievement, protos::WinMission, 5, 100)};
        catalogue->SetupTasks();

        green = engine::Sprite::Create("Green", {0, 0, 4, 4});
        gold = engine::Sprite::Create("Gold", {0, 0, 4, 4});
        Object* sectionTemplate = Object::CreateTemplate("Section");
        auto* section = sectionTemplate->AddComponent<MainMenuTaskProgressSection>();
        section->ProgressImage = sectionTemplate->AddComponent<engine::Image>();
        section->GreenSprite = green;
        // The fixture keeps this same sprite, because Seen recognises a gold section by comparing
        // its sprite with it.
        section->GoldSprite = gold;

        Object* root = Object::Create("Track");
        track = root->AddComponent<MainMenuTasks>();
        track->ProgressSectionTemplate = section;
        track->ProgressSectionContainer = Object::Create("Sections", root->transform())->transform();
        track->ProgressContainerTrans = Object::Create("Bump", root->transform())->transform();
        track->InProgressContainer = Object::Create("InProgress", root->transform());
        track->ClaimableContainer = Object::Create("Claimable", root->transform());
        track->ProgressText = Object::Create("Text", root->transform())->AddComponent<engine::Text>();
        track->Button = Object::Create("Button", root->transform())->AddComponent<DKButton>();
        home->menu->MainMenuTasks = track;
    }

    struct Look {
        size_t sections = 0;
        int filled = 0;
        int goldSections = 0;
    };
    // A section counts as filled only at exactly 1.0, so one caught halfway through its fill is
    // left out.
    Look Seen() const {
        Look look{track->Sections().size(), 0, 0};
        for (const auto& s : track->Sections()) {
            if (s->ProgressImage->fillAmount() == 1.0f) ++look.filled;
            if (s->ProgressImage->sprite == gold) ++look.goldSections;
        }
        return look;
    }

    MainMenuTasks* track = nullptr;
    engine::SpritePtr green;
    engine::SpritePtr gold;
};

// The quantities are running totals, while sections, filled and text are relative to the shown
// task. The second entry spans 12 - 5 = 7 steps, so a total of 12 reads 7/7 and a total of 5 reads
// 0/7.
struct TrackCase {
    const char* name;
    int64_t firstQty;
    bool firstClaimed;
    int64_t secondQty;
    size_t sections;
    int filled;
    int goldSections;
    const char* text;
    bool claimable;
};

TEST_F(MainMenuTasksTest, ShowsTheFirstUnclaimedTaskOverItsOwnRange) {
    const TrackCase cases[] = {
        {"first entry, 3 of 5", 3, false, 3, 5, 3, 0, "3/5", false},
        {"first entry complete", 5, false, 5, 5, 5, 5, "5/5", true},
        {"second entry, 12 of 12 after 5", 5, true, 12, 7, 7, 7, "7/7", true},
        {"second entry just begun", 5, true, 5, 7, 0, 0, "0/7", false},
    };
    // One track serves every case, so Initialize must replace the old layout: going from 5
    // sections to 7 may not leave 12, and the gold of the third case has to be gone in the fourth.
    for (const auto& c : cases) {
        Progress("m1", c.firstQty, c.firstClaimed);
        Progress("m2", c.secondQty);
        track->Initialize();
        const Look look = Seen();
        EXPECT_EQ(look.sections, c.sections) << c.name;
        EXPECT_EQ(look.filled, c.filled) << c.name;
        EXPECT_EQ(look.goldSections, c.goldSections) << c.name;
        EXPECT_EQ(track->ProgressText->text, c.text) << c.name;
        // One flag decides four things together: the button, the two containers that swap places,
        // and the badge.
        EXPECT_EQ(track->Button->Interactable, c.claimable) << c.name;
        EXPECT_EQ(track->ClaimableContainer->activeSelf(), c.claimable) << c.name;
        EXPECT_EQ(track->InProgressContainer->activeSelf(), !c.claimable) << c.name;
        EXPECT_EQ(track->CheckRedBadging(), c.claimable) << c.name;
    }
}

TEST_F(MainMenuTasksTest, AllClaimedHidesTheTrack) {
    Progress("m1", 5, true);
    Progress("m2", 12, true);
    track->Initialize();
    EXPECT_FALSE(track->gameObject()->activeSelf());
    EXPECT_FALSE(track->CheckRedBadging());
}

TEST_F(MainMenuTasksTest, AFirstTimeWinFillsTheNewestSectionWhenTheCheckmarkLands) {
    Progress("m1", 5, true);
    Progress("m2", 9);  // 4 of 7
    // With a win to show, Initialize(true) holds back the newest step: a total of 9 is 9 - 5 = 4
    // steps, but 3 are filled until the checkmark lands.
    MainMenuTasks::WonLastMission = true;
    track->Initialize(true);
    EXPECT_EQ(Seen().filled, 3);
    EXPECT_EQ(track->ProgressText->text, "3/7");
    EXPECT_FALSE(track->Button->Interactable);
    ASSERT_TRUE(track->HasPendingFill());

    track->OnCheckmarkLanded();
    EXPECT_FLOAT_EQ(track->ProgressScale(), 1.3f);
    // The two ticks fall on either side of the fill time: 0.2 seconds is too early, 0.4 is past
    // it.
    engine::Engine::Tick(0.2f);
    EXPECT_EQ(Seen().filled, 3);  // a third of a second by default
    engine::Engine::Tick(0.2f);
    EXPECT_EQ(Seen().filled, 4);
    EXPECT_EQ(track->ProgressText->text, "4/7");
    EXPECT_EQ(Seen().goldSections, 0);
    EXPECT_LT(track->ProgressScale(), 1.3f);
    // Two more seconds let the bump settle, and both the track's own value and the transform must
    // return to 1.
    for (int i = 0; i < 10; ++i) engine::Engine::Tick(0.2f);
    EXPECT_FLOAT_EQ(track->ProgressScale(), 1.0f);
    EXPECT_FLOAT_EQ(track->ProgressContainerTrans->localScale.x, 1.0f);
}

TEST_F(MainMenuTasksTest, TheWinThatCompletesTheTaskTurnsEverySectionGold) {
    Progress("m1", 5, true);
    Progress("m2", 12);
    MainMenuTasks::WonLastMission = true;
    track->Initialize(true);
    track->OnCheckmarkLanded();
    // After 0.6 seconds the held-back step is in. Gold then covers the six sections filled earlier
    // as well as the new one.
    for (int i = 0; i < 3; ++i) engine::Engine::Tick(0.2f);
    EXPECT_EQ(Seen().goldSections, 7);
    EXPECT_EQ(track->ProgressText->text, "7/7");
    EXPECT_TRUE(track->Button->Interactable);
}

TEST_F(MainMenuTasksTest, ClaimGrantsSendsAndShowsTheNextTaskOnceAccepted) {
    CreateStandInApp(server);
    engine::Engine::Tick(0.0f);  // the track starts and follows the menu's claims
    Progress("m1", 5);
    track->Initialize();
    // The gold, the Claimed flag and the reward modal are all in place before the server answers;
    // only the move to the next task waits for it.
    track->ClaimReward();
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 100);
    EXPECT_TRUE(Active("m1").Claimed);
    ASSERT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(modals->RewardModals()[0].title, "Reward");
    auto parameters = Only("TaskClaimed");
    // Taking the smaller size keeps resize from padding a short list with empty pairs.
    parameters.resize(std::min<size_t>(parameters.size(), 4));  // then the every-event data
    EXPECT_EQ(parameters, (std::vector<std::pair<std::string, std::string>>{{"taskType", "MainMenuAchievement"},
                                                                          {"taskName", "WinMission"},
                                                                          {"value", "5"},
                                                                          {"rewards", "Gold100 (RewardData)|"}}));
    const int claim = SentOn("metagame.tasks.claimTask");
    // SentOn gives -1 when nothing went out on that route, which the cast below would turn into a
    // huge index.
    ASSERT_GE(claim, 0);
    const auto request = server->sent[static_cast<size_t>(claim)].As<protos::ProtoTask>();
    EXPECT_EQ(request.taskguid(), "m1");
    EXPECT_EQ(request.type(), protos::MainMenuAchievement);
    EXPECT_EQ(request.task(), protos::WinMission);
    EXPECT_EQ(request.goal(), 5);
    EXPECT_EQ(track->CurrentTask()->taskGUID, "m1");  // until the server accepts

    // No progress was given to m2 here and its range starts at 5, so the text must show 0 and not
    // a negative step.
    Accept(claim, true);
    EXPECT_EQ(track->CurrentTask()->taskGUID, "m2");
    EXPECT_EQ(track->ProgressText->text, "0/7");
}

TEST_F(MainMenuTasksTest, ASecondTapOrAnIncompleteTaskGrantsNothing) {
    Progress("m1", 5);
    track->Initialize();
    track->ClaimReward();
    // Capturing starts after the first claim, so Errors holds just what the second tap logs.
    LogCapture log;
    track->ClaimReward();  // the claim is still on its way
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 100);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Trying to claim a claimed task"});

    // This makes m1 unclaimed again at 4 of 5. The 100 gold checked below is still that of the
    // first claim.
    Progress("m1", 4);
    track->Initialize();
    track->ClaimReward();
    EXPECT_FALSE(Active("m1").Claimed);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 100);
}

TEST_F(MainMenuTasksTest, ARefusedClaimIsLoggedAndAFailedOneResetsTheGame) {
    Progress("m1", 5);
    track->Initialize();
    track->ClaimReward();
    LogCapture log;
    // A refusal is a proper answer: it is logged, m1 stays current and the game goes on. Only the
    // failed call further down leads to a reset.
    Accept(SentOn("metagame.tasks.claimTask"), false);
    EXPECT_TRUE(log.Contains("Claim Task call returned INVALID"));
    EXPECT_EQ(track->CurrentTask()->taskGUID, "m1");
    EXPECT_FALSE(log.Contains("**** RESET GAME ****"));

    Progress("m1", 5, true);
    Progress("m2", 12);
    track->Initialize();
    track->ClaimReward();
    // The claim of m2 is picked as the newest message, so ClaimReward must send nothing after it.
    server->Fail(static_cast<size_t>(server->sent.size() - 1), "boom");
    engine::Engine::Tick(0.0f);
    EXPECT_TRUE(log.Contains("Claim Task call failed to return - boom"));
    EXPECT_TRUE(log.Contains("**** RESET GAME ****"));
}

TEST_F(MainMenuTasksTest, AMissingTaskCannotBeClaimed) {
    track->Initialize();
    // Initialize has already made m1 the current task, so erasing it now leaves the track holding
    // a task that the claim can no longer look up.
    Tasks::AllClientTasks->erase("m1");
    LogCapture log;
    track->ClaimReward();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Task does NOT exist in AllClientTasks dictionary."});
    EXPECT_EQ(SentOn("metagame.tasks.claimTask"), -1);
}

}  // namespace
