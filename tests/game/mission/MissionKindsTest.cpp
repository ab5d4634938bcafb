/*
 * Plays whole missions of the survival, runner and objective kinds frame by frame and checks when
 * they end, who wins, what they save and how they resume, plus the timed alert banner. A test
 * fills a mission's timeline or objective list, calls Start, and then steps it through the
 * fixture, which counts frames and keeps the victory and timer flags. Kills are reported by hand
 * before a step, so the exact frame of each objective is known. Missions hold raw pointers to
 * objectives that the fixture owns. Resume tests start a second mission first and then apply the
 * saved text to it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/meta/SessionData.h"
#include "game/mission/DestObjective.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/KillEnemiesObjective.h"
#include "game/mission/ObjectiveMission.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/SurvivalMission.h"
#include "game/mission/SurviveObjectiveMission.h"
#include "game/mission/TimedMissionAlert.h"
#include "game/presentation/RunnerHUD.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/mission/ObjectiveScene.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Object;
using engine::Vector2;

// Far beyond the time any test steps through, so an event with this end stays active to the end of
// the test.
constexpr float kNever = 1e9f;

// An event that stays active until its own time passes `finishAt`.
class Lasting : public MissionEventKind<Lasting> {
public:
    // Begins at the lateness. An event due at 0 s starts in the first 1 s frame already 1 s late
    // and is stepped in that same frame, so its time runs one second ahead of the frame count.
    bool ResetObj(float late) override {
        fCurEventTime = late;
        return true;
    }
    // Strictly greater: an event that ends at 60 is still active at exactly 60 and finishes in the
    // step that takes it to 61.
    bool FrameUpdate(float inDt) override {
        fCurEventTime += inDt;
        return fCurEventTime > finishAt;
    }
    float finishAt = kNever;
};

// Duration and finishAt are independent: duration counts towards the length of the mission,
// finishAt decides when the event really ends. Keeping them apart lets a test have the timeline
// run out before or after the clock does.
void AddLasting(MissionEventList& list, float start, float duration, float finishAt = kNever,
              bool stopsClock = false, bool checkpoint = false) {
    auto event = std::make_shared<Lasting>();
    event->finishAt = finishAt;
    event->StopMissionClock = stopsClock;
    event->IsCheckpointEvent = checkpoint;
    list.Events.push_back({start, duration, event, nullptr});
}

// A kill objective that notes when it starts.
class NotedObjective : public KillEnemiesObjective {
public:
    // Notes the frame before the normal start, through pointers to the fixture's list and counter,
    // so the number is the one of the step in progress.
    void ResetObj() override {
        starts->emplace_back(this, *frame);
        KillEnemiesObjective::ResetObj();
    }
    std::vector<std::pair<const MissionObjectiveBase*, int>>* starts = nullptr;
    const int* frame = nullptr;
};

// The objective scene with a timer bar on the progress widget; missions are stepped in frames of
// `dt`, counted in `frame`.
class MissionKinds : public ObjectiveScene {
protected:
    // The base SetUp comes first because it provides the hud that the bar is attached to.
    void SetUp() override {
        ObjectiveScene::SetUp();
        hud->Progress->ProgressBar = Object::Create("Bar")->AddComponent<UIProgressBar>();
    }
    // The tutorial flag and the runner HUD are static and would carry over into later tests.
    void TearDown() override {
        SessionData::IsTutorialMission = false;
        RunnerHUD::ResetForTests();
        ObjectiveScene::TearDown();
    }

    // The fixture keeps ownership and the returned pointer stays good for the whole test, since
    // growing the vector moves the owners and not the objectives. The enemy type must match the
    // one RunKilling reports, or its kills would not count.
    KillEnemiesObjective* Kill(int enemies, float delayAfter = 1.0f) {
        auto objective = std::make_unique<NotedObjective>();
        objective->starts = &starts;
        objective->frame = &frame;
        objective->EnemyType = "Walker";
        objective->NumEnemies = enemies;
        objective->DelayAfterCompletion = delayAfter;
        objectives.push_back(std::move(objective));
        return static_cast<KillEnemiesObjective*>(objectives.back().get());
    }
    // The # in the description is replaced by the name of the destination node, so a node called
    // second gives the banner "Reach second".
    DestObjective* Dest() {
        objectives.push_back(std::make_unique<DestObjective>());
        auto* objective = static_cast<DestObjective*>(objectives.back().get());
        objective->ObjectiveDescription = "Reach #";
        objective->DelayAfterCompletion = 1.0f;
        return objective;
    }

    // Makes the mission current first, then resets it, then initialises it. Everything a mission
    // reads in Init, such as its timeline and objectives, must be in place before this call.
    void Start(GameMissionBase& m) {
        MissionManager::CurMission = &m;
        m.ResetObj();
        m.Init();
    }
    // Counts first, so the first step is frame 1 and a start or an end is noted with the frame in
    // which it happens.
    bool Step(GameMissionBase& m) {
        ++frame;
        return m.FrameUpdate(dt, victory, lossWasTimer);
    }
    // Steps until the mission ends; each step is preceded by a kill while `killWhile` holds.
    template <class Pred>
    bool RunKilling(GameMissionBase& m, Pred killWhile, int limit = 1000) {
        // The predicate is asked before each step, so a kill takes effect in the step that
        // follows. The step limit makes a mission that does not end fail the test instead of
        // hanging it.
        for (int i = 0; i < limit; ++i) {
            if (killWhile()) m.EnemyKilled(Hash32::Compute("Walker"));
            if (Step(m)) return true;
        }
        return false;
    }
    template <class Pred>
    void StepUntil(GameMissionBase& m, Pred done, int limit = 1000) {
        // The condition is tested before stepping, so no step is taken if it already holds. The
        // asserts leave just this helper, not the test that called it, and they need a function
        // that returns void.
        for (int i = 0; i < limit && !done(); ++i) ASSERT_FALSE(Step(m));
        ASSERT_TRUE(done());
    }

    std::vector<std::unique_ptr<MissionObjectiveBase>> objectives;
    // Every objective start in order, with its frame; an objective that is played twice appears
    // twice.
    std::vector<std::pair<const MissionObjectiveBase*, int>> starts;
    int frame = 0;
    float dt = 1.0f;
    bool victory = false;
    bool lossWasTimer = false;
};

// --- survival ---

struct SurvivalCase {
    const char* name;
    float listFinishAt;  // the event's own time at which the timeline runs out
    int endFrame;
    float endClock;
};

class SurvivalEnd : public MissionKinds, public ::testing::WithParamInterface<SurvivalCase> {};

// A 120 s timeline is survived when it runs out, or at the step that finds the clock past 120 s.
TEST_P(SurvivalEnd, WonWhenTheListRunsOutOrTheClockPassesItsLength) {
    // With an end at 60, the event's time is one ahead of the frame count, so frame 60 takes it to
    // 61 and the list is empty with the clock at 60. Without an end, frame 121 brings the clock to
    // 121, and frame 122 finds it past 120 and stops before advancing it.
    const SurvivalCase c = GetParam();
    SurvivalMission mission;
    AddLasting(mission.EventList, 0.0f, 120.0f, c.listFinishAt);
    Start(mission);
    EXPECT_EQ(mission.TotalMissionDuration, 120.0f);
    // No kills: a survival mission has to be won by time alone.
    EXPECT_TRUE(RunKilling(mission, [] { return false; }));
    EXPECT_EQ(frame, c.endFrame);
    EXPECT_EQ(mission.CurMissionTime, c.endClock);
    EXPECT_TRUE(victory);
    EXPECT_FALSE(lossWasTimer);
}

INSTANTIATE_TEST_SUITE_P(Table, SurvivalEnd,
                         ::testing::Values(SurvivalCase{"ListRunsOut", 60.0f, 60, 60.0f},
                                           SurvivalCase{"ClockPassesTheLength", kNever, 122, 121.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionKinds, SurvivalClockStandsWhileAnEventStopsItAndTheListCanStillRunOut) {
    SurvivalMission mission;
    AddLasting(mission.EventList, 0.0f, 120.0f, 50.0f);
    // Starts at 10 s with no lateness, in frame 10, and holds the clock there. It is stepped once
    // a frame, so after frame n its time is n - 9, and frame 110 takes it to 101, past its end at
    // 100.
    AddLasting(mission.EventList, 10.0f, 0.0f, 100.0f, /*stopsClock=*/true);
    Start(mission);
    for (int i = 0; i < 20; ++i) ASSERT_FALSE(Step(mission));
    EXPECT_TRUE(mission.ClockStopped);
    EXPECT_EQ(mission.CurMissionTime, 10.0f);
    EXPECT_EQ(mission.GetSurviveTimeLeft(), 110.0f);

    mission.CurMissionTime = 500.0f;  // past the length: not checked while the clock stands
    // The time left stops at 0 instead of turning negative.
    EXPECT_EQ(mission.GetSurviveTimeLeft(), 0.0f);
    EXPECT_TRUE(RunKilling(mission, [] { return false; }));
    EXPECT_EQ(frame, 110);  // the clock-stopping event has run past its 100 s
    EXPECT_TRUE(victory);
}

// Three conditions must hold together: the scene asks, the mission is not a tutorial and there is
// a text. Each of the hidden cases breaks exactly one of them.
struct BannerCase {
    const char* name;
    bool sceneAsks;
    bool tutorial;
    const char* text;
    bool shown;
};

class SurvivalBanner : public MissionKinds, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(SurvivalBanner, DefaultObjectiveShowsOnlyWhereTheRegularSceneAsksOutsideTutorials) {
    const BannerCase c = GetParam();
    auto* gm = Object::Create("GameManager")->AddComponent<GameManager>();
    // The setting is read from the scene manager that hangs on the game manager, so both objects
    // are needed.
    gm->SceneManager = Object::Create("Scene")->AddComponent<GameSceneManager>();
    static_cast<GameSceneManager*>(gm->SceneManager.Get())->SurvivalMissionsHaveDefaultObjective = c.sceneAsks;
    SessionData::IsTutorialMission = c.tutorial;
    SurvivalMission mission;
    mission.MissionObjective = c.text;
    Start(mission);
    EXPECT_EQ(BannerShown(), c.shown);
    if (c.shown) {
        EXPECT_EQ(BannerText(), "Survive for @!");
        // A banner at a fresh start is still animating in, unlike a resumed one, which is docked
        // at once. Survival has no place to go to, so the arrow stays off.
        EXPECT_EQ(hud->MissionObjectiveText->CurState(), ObjectiveText::State::Appearing);
        EXPECT_EQ(hud->ObjArrow->curState, ObjectiveArrow::State::Off);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SurvivalBanner,
                         ::testing::Values(BannerCase{"Shown", true, false, "Survive for @!", true},
                                           BannerCase{"SceneDoesNotAsk", false, false, "Survive for @!", false},
                                           BannerCase{"Tutorial", true, true, "Survive for @!", false},
                                           BannerCase{"EmptyText", true, false, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionKinds, SurvivalSavesItsCheckpointAndResumesTheClockAndTheTimerBar) {
    // Both missions are built by the same code because the saved event index has a meaning only on
    // an identical timeline.
    auto build = [](SurvivalMission& m) {
        AddLasting(m.EventList, 0.0f, 200.0f);
        AddLasting(m.EventList, 30.0f, 10.0f, kNever, false, /*checkpoint=*/true);
    };
    SurvivalMission played;
    build(played);
    Start(played);
    for (int i = 0; i < 45; ++i) ASSERT_FALSE(Step(played));
    // The checkpoint event at 30 s, then the automatic checkpoint 10 s later.
    const auto saved = nlohmann::ordered_json::parse(played.GetSaveData());
    EXPECT_EQ(saved, nlohmann::ordered_json::parse(R"({"iEventIdx":1,"fMissionTime":40.0})"));
    EXPECT_EQ(saved.begin().key(), "iEventIdx");

    SurvivalMission resumed;
    build(resumed);
    Start(resumed);
    // The bar is given the mission's range by hand, so the 40 checked below can only come from the
    // resume.
    hud->Progress->ProgressBar->Init(0.0f, 200.0f, false);
    resumed.ResumeMission(played.GetSaveData());
    EXPECT_EQ(resumed.CurMissionTime, 40.0f);
    EXPECT_EQ(resumed.EventList.EventListTime, 40.0f);
    EXPECT_EQ(hud->Progress->ProgressBar->CurrentAmount(), 40.0f);
    ASSERT_FALSE(Step(resumed));
    // The resumed list begins at event index 1, so the long event from 0 s is not started again.
    ASSERT_EQ(resumed.EventList.ActiveEvents().size(), 1u);  // only the events from the checkpoint on
    EXPECT_EQ(resumed.EventList.ActiveEvents()[0]->fCurEventTime, 12.0f);  // 11 s late, then stepped

    // A checkpoint that is not on the timeline leaves the fresh start.
    for (const char* bad : {R"({"iEventIdx":-1})", R"({"iEventIdx":3})", R"({"fMissionTime":-5})",
                            R"({"iEventIdx":"1"})", "[1,40]", "{"}) {
        // A new mission for each text, so nothing half applied by one bad snapshot can hide behind
        // the next. The texts cover an index below and above the list, a negative time, a wrong
        // type, a wrong shape and broken JSON.
        SurvivalMission fresh;
        build(fresh);
        Start(fresh);
        // Capturing begins after Start, so the warnings compared are those of the resume alone.
        LogCapture log;
        fresh.ResumeMission(bad);
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                      "The survival mission's snapshot does not fit its 2 events; starting afresh"})
            << bad;
        EXPECT_EQ(fresh.CurMissionTime, 0.0f) << bad;
        EXPECT_EQ(fresh.EventList.iEventIdx, 0) << bad;
    }
}

// --- runner ---

TEST_F(MissionKinds, RunnerKeepsNoSnapshotAndIsWonOnceTheSquadCrossesTheLine) {
    auto* runnerHud = Object::Create("RunnerHUD")->AddComponent<RunnerHUD>();
    runnerHud->Init();
    RunnerMission mission;
    mission.StarRankPercentages = {0.25f, 0.5f, 1.0f};
    // The timeline's 90 s is the time the HUD begins with, so it must be added before Start.
    AddLasting(mission.EventList, 0.0f, 90.0f);
    Start(mission);
    EXPECT_EQ(runnerHud->TimeRemaining(), 90.0f);
    for (int i = 0; i < 5; ++i) ASSERT_FALSE(Step(mission));

    EXPECT_EQ(mission.GetSaveData(), "");
    // The snapshot claims 80 s, but the clock must stay at the 5 s played: a runner mission
    // ignores what it is asked to resume.
    mission.ResumeMission(R"({"iEventIdx":0,"fMissionTime":80.0})");
    EXPECT_EQ(mission.CurMissionTime, 5.0f);
    EXPECT_EQ(mission.GetSurviveTimeLeft(), 85.0f);

    // The signal itself ends nothing; the next step reports the win. That step does not advance
    // the clock, which is why it still shows 5.
    mission.EndMissionSignal();
    EXPECT_TRUE(Step(mission));
    EXPECT_TRUE(victory);
    EXPECT_EQ(mission.CurMissionTime, 5.0f);
}

// --- objective kinds ---

TEST_F(MissionKinds, ObjectivesInOrderWaitBeforeEachAndTheMissionIsWonWithTheLast) {
    // Half second frames, so the waits of 1 s and 2 s take two and four frames.
    dt = 0.5f;
    ObjectiveMission mission;
    mission.Objectives = {Kill(1, 2.0f), Kill(1, 0.0f), Kill(1)};
    Start(mission);
    EXPECT_EQ(mission.TotalMissionDuration, ObjectiveMission::NoTimeLimit);
    // A kill comes before every step, but those reported during a wait count for nothing. The
    // first starts in frame 2 and is done in frame 3, four frames of wait lead to frame 7, the
    // second is done in frame 8 and the third starts in that same frame. Its own wait is skipped
    // because it is the last, so the mission ends in frame 9.
    EXPECT_TRUE(RunKilling(mission, [] { return true; }));
    EXPECT_TRUE(victory);
    EXPECT_EQ(frame, 9);
    // 1 s before the first; 2 s after it; a next objective without a wait starts as the last ends.
    const std::vector<std::pair<const MissionObjectiveBase*, int>> expected = {
        {mission.Objectives[0], 2}, {mission.Objectives[1], 7}, {mission.Objectives[2], 8}};
    EXPECT_EQ(starts, expected);
}

// How many objectives the mission is told to pick, and how many starts are expected from it.
struct PickCase {
    int pick;
    size_t played;
};

class RandomPicks : public MissionKinds, public ::testing::WithParamInterface<PickCase> {};

// Random picks play distinct objectives until the list is used up; further picks repeat them in
// a newly shuffled order.
TEST_P(RandomPicks, PlayTheChosenNumberRepeatingInAFreshOrderPastTheList) {
    const PickCase c = GetParam();
    dt = 0.5f;
    ObjectiveMission mission;
    mission.ChooseRandomObjectives = true;
    mission.NumberOfObjectivesToPick = c.pick;
    // Five objectives with a wait of one frame each.
    for (int i = 0; i < 5; ++i) mission.Objectives.push_back(Kill(1, 0.5f));
    Start(mission);
    // Copied before playing, because going past the end of the list shuffles this order anew and
    // overwrites it.
    const std::vector<int32_t> firstOrder = mission.iRandomizedObjIndices;
    EXPECT_TRUE(RunKilling(mission, [] { return true; }));
    EXPECT_TRUE(victory);
    ASSERT_EQ(starts.size(), c.played);

    std::vector<const MissionObjectiveBase*> played;
    for (const auto& start : starts) played.push_back(start.first);
    // The first round holds at most the five objectives there are; starts after that belong to the
    // second order.
    const size_t firstRound = std::min<size_t>(played.size(), 5);
    for (size_t i = 0; i < firstRound; ++i)
        EXPECT_EQ(played[i], mission.Objectives[static_cast<size_t>(firstOrder[i])]) << i;
    const std::set<const MissionObjectiveBase*> distinct(played.begin(), played.begin() + firstRound);
    EXPECT_EQ(distinct.size(), firstRound);
    // With seven picks, starts 5 and 6 must follow entries 0 and 1 of the new order, which must
    // differ from the first one.
    if (played.size() > 5) {
        EXPECT_NE(mission.iRandomizedObjIndices, firstOrder);
        for (size_t i = 5; i < played.size(); ++i)
            EXPECT_EQ(played[i], mission.Objectives[static_cast<size_t>(mission.iRandomizedObjIndices[i - 5])]) << i;
    }
}

// One number within the list of five and one past it.
INSTANTIATE_TEST_SUITE_P(Table, RandomPicks, ::testing::Values(PickCase{2, 2}, PickCase{7, 7}));

// A mission is described by the clock times at which its objectives are completed and by the end
// of its timeline event. Fewer kill times than objectives leave the rest open.
struct SurviveCase {
    const char* name;
    std::vector<float> killsAt;  // when each objective's enemy dies
    float listFinishAt;
    bool victory;
    bool lossWasTimer;
    float endClock;
    int32_t objectivesDone;
};

class SurviveObjectiveEnd : public MissionKinds, public ::testing::WithParamInterface<SurviveCase> {};

// Against a 180 s timeline: every objective done in time wins; the clock reaching 180 s loses by
// the timer; a timeline that runs out first loses without it.
TEST_P(SurviveObjectiveEnd, WonInTimeLostByTheTimerOrByTheListRunningOut) {
    const SurviveCase c = GetParam();
    SurviveObjectiveMission mission;
    AddLasting(mission.EventList, 0.0f, 180.0f, c.listFinishAt);
    mission.Objectives = {Kill(1), Kill(1), Kill(1)};
    Start(mission);
    EXPECT_EQ(mission.TotalMissionDuration, 180.0f);
    // Kills once the clock has reached the time listed for the next open objective. The size test
    // comes first, so a case with fewer times than objectives does not read past its list.
    EXPECT_TRUE(RunKilling(mission, [&] {
        const auto done = static_cast<size_t>(mission.iNumObjectivesCompleted);
        return done < c.killsAt.size() && mission.CurMissionTime >= c.killsAt[done];
    }));
    EXPECT_EQ(victory, c.victory);
    EXPECT_EQ(lossWasTimer, c.lossWasTimer);
    EXPECT_EQ(mission.CurMissionTime, c.endClock);
    EXPECT_EQ(mission.iNumObjectivesCompleted, c.objectivesDone);
}

// A kill at clock 170 lands in the following step, hence the end at 171. The timer loses at
// exactly 180, while a survival mission ends only past its length. An event that ends at 100
// empties the list in frame 100, and that loss is not put down to the timer.
INSTANTIATE_TEST_SUITE_P(
    Table, SurviveObjectiveEnd,
    ::testing::Values(SurviveCase{"AllDoneAt170", {10.0f, 20.0f, 170.0f}, kNever, true, false, 171.0f, 3},
                      SurviveCase{"TwoDoneAt180", {10.0f, 20.0f}, kNever, false, true, 180.0f, 2},
                      SurviveCase{"ListRunsOutFirst", {10.0f, 20.0f}, 100.0f, false, false, 100.0f, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionKinds, SurviveObjectiveBossPauseHoldsOnlyTheStartOfTheNextObjective) {
    SurviveObjectiveMission mission;
    AddLasting(mission.EventList, 0.0f, 500.0f);
    mission.Objectives = {Kill(2), Kill(1)};
    Start(mission);
    // The wait before the first objective is 1 s, which is one frame here.
    ASSERT_FALSE(Step(mission));  // the first starts
    mission.PauseObjectivesForBoss(true);
    mission.EnemyKilled(Hash32::Compute("Walker"));
    mission.EnemyKilled(Hash32::Compute("Walker"));
    ASSERT_FALSE(Step(mission));  // the running one is still stepped
    EXPECT_EQ(mission.iNumObjectivesCompleted, 1);
    // The wait after the first objective is 1 s, so without the pause the second would have
    // started well within these five steps.
    for (int i = 0; i < 5; ++i) ASSERT_FALSE(Step(mission));
    EXPECT_EQ(starts.size(), 1u);
    mission.PauseObjectivesForBoss(false);
    // The wait is already over by the time the pause ends, so one step is enough to start the
    // second objective.
    ASSERT_FALSE(Step(mission));
    EXPECT_EQ(starts.size(), 2u);
}

struct AlertCase {
    float clock;
    bool shows;
};

class SurviveObjectiveAlert : public MissionKinds, public ::testing::WithParamInterface<AlertCase> {};

// The timed alert belongs to the start only: a mission resumed later in its clock shows none.
TEST_P(SurviveObjectiveAlert, ShownOnlyBeforeATenthOfASecond) {
    // The mission is not started: the answer depends on the clock alone, and 0.1 s itself is
    // already too late.
    SurviveObjectiveMission mission;
    mission.CurMissionTime = GetParam().clock;
    EXPECT_EQ(mission.ShowTimedMissionAlert(), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Table, SurviveObjectiveAlert,
                         ::testing::Values(AlertCase{0.0f, true}, AlertCase{0.09f, true}, AlertCase{0.1f, false},
                                           AlertCase{42.0f, false}));

// --- resume snapshots ---

std::vector<std::string> Keys(const std::string& json) {
    // An ordered_json keeps the keys as they were written; the plain json type would sort them and
    // hide a change of order.
    std::vector<std::string> keys;
    const auto j = nlohmann::ordered_json::parse(json);
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    return keys;
}

// The survive kind saves two event states: the keys with Obj belong to the objective and the plain
// iEventIdx and fEventTime to the timeline. In the objective kind the plain names are the
// objective's own.
TEST_F(MissionKinds, SnapshotsWriteTheirKeysInOrder) {
    ObjectiveMission objective;
    objective.Objectives = {Kill(1)};
    Start(objective);
    EXPECT_EQ(Keys(objective.GetSaveData()),
              (std::vector<std::string>{"fMissionTime", "bActivated", "iObjectiveIdx", "fDelayBeforeNextObj",
                                        "iRandomizedObjIndices", "iNumObjectivesCompleted", "iNodeIdx",
                                        "bEventActive", "iEventIdx", "fEventTime", "bBannerActive", "bannerText",
                                        "iNumEnemiesLeft"}));
    SurviveObjectiveMission survive;
    survive.Objectives = {Kill(1)};
    Start(survive);
    EXPECT_EQ(Keys(survive.GetSaveData()),
              (std::vector<std::string>{"fMissionTime", "bActivated", "iObjectiveIdx", "fDelayBeforeNextObj",
                                        "iRandomizedObjIndices", "iNumObjectivesCompleted", "iNodeIdx",
                                        "bObjEventActive", "iObjEventIdx", "fObjEventTime", "iEventIdx",
                                        "fEventTime", "bBannerActive", "bannerText", "iNumEnemiesLeft"}));
}

// Overloads let the typed tests treat both kinds alike. A plain objective mission has no timeline
// and gets nothing; the other kind needs one long enough not to end the mission during the test.
void AddTimeline(ObjectiveMission&) {}
void AddTimeline(SurviveObjectiveMission& m) { AddLasting(m.EventList, 0.0f, 1000.0f); }
// The clock a resume restarts at: the mission's, or the timeline's checkpoint.
float ResumeClock(const ObjectiveMission& m) { return m.CurMissionTime; }
// This kind resumes at the last checkpoint of its timeline, which can lie before the moment of
// saving.
float ResumeClock(const SurviveObjectiveMission& m) { return m.EventList.fTimeAtCheckpoint; }

template <class M>
class ObjectiveSnapshots : public MissionKinds {
protected:
    // Two destinations, then three walkers to kill.
    void Build(M& m) {
        // Called once for each mission, so two missions never share an objective or the progress
        // stored in it.
        AddTimeline(m);
        m.Objectives = {Dest(), Dest(), Kill(3)};
    }
    // A second play from the snapshot, on a fresh map and fresh objective assets.
    void Resume(M& resumed, const std::string& snapshot) {
        // The map comes first because the destinations are looked up on it, and Start comes before
        // the resume, which overwrites the fresh state.
        MakeMap();
        Build(resumed);
        Start(resumed);
        resumed.ResumeMission(snapshot);
    }
};

using ObjectiveKinds = ::testing::Types<ObjectiveMission, SurviveObjectiveMission>;
// Runs the tests of this suite once for each of the two mission kinds.
TYPED_TEST_SUITE(ObjectiveSnapshots, ObjectiveKinds);

// Saves twice in one play, once on the way to the second destination and once with a kill made,
// and resumes each snapshot in a new mission. Fixture members need this-> because the base class
// depends on the type parameter.
TYPED_TEST(ObjectiveSnapshots, ResumeContinuesTheObjectiveWithItsNodeAndKillCount) {
    this->AddNode({0.0f, 10.0f}, 3.0f, "first");
    this->AddNode({10.0f, 0.0f}, 3.0f, "second");
    this->MakeMap();
    TypeParam played;
    this->Build(played);
    this->Start(played);
    // Standing on the first node completes the first destination as soon as it has started.
    this->hero->Pos = Vector2(0.0f, 10.0f);
    // The next objective is already current during the wait before it, so the delay must be tested
    // too. The index is captured by value because the inner function outlives the call that made
    // it.
    const auto running = [&](size_t i) {
        return [&played, i] {
            return played.curObjective == played.Objectives[i] && played.fDelayBeforeNextObj <= 0.0f;
        };
    };
    this->StepUntil(played, running(1));
    // The hero is still at the first node, so the second objective stays open and the snapshot is
    // taken in the middle of it.
    for (int i = 0; i < 3; ++i) ASSERT_FALSE(this->Step(played));

    TypeParam atNode;
    this->Resume(atNode, played.GetSaveData());
    EXPECT_EQ(atNode.curObjective, atNode.Objectives[1]);
    // The node must be the one on the new map, found through the saved index; a node kept from the
    // first play would be a different object.
    EXPECT_EQ(static_cast<DestObjective*>(atNode.curObjective)->node, this->map->Destinations[1]);
    EXPECT_EQ(atNode.iNumObjectivesCompleted, 1);
    EXPECT_EQ(atNode.CurMissionTime, ResumeClock(played));
    EXPECT_EQ(this->BannerText(), "Reach second");
    // A resumed banner is shown in its final place without the entry animation.
    EXPECT_EQ(this->hud->MissionObjectiveText->CurState(), ObjectiveText::State::Static);

    this->hero->Pos = Vector2(10.0f, 0.0f);
    this->StepUntil(played, running(2));
    // One of three walkers, so two must be left after the resume.
    played.EnemyKilled(Hash32::Compute("Walker"));
    TypeParam atKills;
    this->Resume(atKills, played.GetSaveData());
    EXPECT_EQ(atKills.curObjective, atKills.Objectives[2]);
    EXPECT_EQ(static_cast<KillEnemiesObjective*>(atKills.curObjective)->iNumEnemiesLeft, 2);
    EXPECT_EQ(atKills.iNumObjectivesCompleted, 2);
}

// One key of an otherwise good snapshot is replaced by the value, which is itself JSON.
struct BadSnapshot {
    const char* name;
    const char* key;  // empty: the whole text is replaced by `value`
    const char* value;
};

class ObjectiveSnapshotFit : public MissionKinds, public ::testing::WithParamInterface<BadSnapshot> {};

// The snapshot comes from a local file: a position or an order that does not fit the mission's
// objectives would pick outside the list, so the mission starts afresh.
TEST_P(ObjectiveSnapshotFit, SnapshotThatDoesNotFitLeavesTheFreshStart) {
    const BadSnapshot c = GetParam();
    ObjectiveMission played;
    played.ChooseRandomObjectives = true;
    played.NumberOfObjectivesToPick = 3;
    played.Objectives = {Kill(1), Kill(1), Kill(1)};
    Start(played);
    // Plays a little, so that the snapshot differs from a fresh start and a wrongly accepted one
    // would show in the checks below.
    for (int i = 0; i < 5; ++i) ASSERT_FALSE(Step(played));
    std::string text = c.value;
    // Changing a single key of a real snapshot means that a refusal must come from that key.
    if (*c.key) {
        auto j = nlohmann::ordered_json::parse(played.GetSaveData());
        // Parsing the value keeps its type: -1 becomes a number, while a quoted 1 becomes text and
        // must be refused for that.
        j[c.key] = nlohmann::ordered_json::parse(c.value);
        text = j.dump();
    }

    ObjectiveMission resumed;
    resumed.ChooseRandomObjectives = true;
    resumed.NumberOfObjectivesToPick = 3;
    resumed.Objectives = {Kill(1), Kill(1), Kill(1)};
    Start(resumed);
    // Start has already taken the first objective of a random order, so it is noted here and
    // compared after the refused resume.
    const MissionObjectiveBase* first = resumed.curObjective;
    LogCapture log;
    resumed.ResumeMission(text);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                  "The objective mission's snapshot does not fit its 3 objectives; starting afresh"});
    EXPECT_EQ(resumed.curObjective, first);
    EXPECT_EQ(resumed.CurMissionTime, 0.0f);
    EXPECT_EQ(resumed.fDelayBeforeNextObj, ObjectiveListMission::FirstObjectiveDelay);
    // The position points behind the objective already taken, so 1 is the value of a fresh start.
    EXPECT_EQ(resumed.iObjIdx, 1);
}

// For three objectives the order must hold each of 0, 1 and 2 exactly once: 3 is outside, a second
// 1 is a repeat and two entries are too few. Positions -1 and 4 fall outside on either side.
INSTANTIATE_TEST_SUITE_P(Table, ObjectiveSnapshotFit,
                         ::testing::Values(BadSnapshot{"NegativePosition", "iObjectiveIdx", "-1"},
                                           BadSnapshot{"PositionPastTheList", "iObjectiveIdx", "4"},
                                           BadSnapshot{"PositionAsText", "iObjectiveIdx", "\"1\""},
                                           BadSnapshot{"OrderEntryOutside", "iRandomizedObjIndices", "[0,1,3]"},
                                           BadSnapshot{"OrderEntryTwice", "iRandomizedObjIndices", "[0,1,1]"},
                                           BadSnapshot{"OrderTooShort", "iRandomizedObjIndices", "[0,1]"},
                                           BadSnapshot{"OrderNotAList", "iRandomizedObjIndices", "7"},
                                           BadSnapshot{"ClockAsText", "fMissionTime", "\"soon\""},
                                           BadSnapshot{"NoObject", "", "[]"},
                                           BadSnapshot{"NoJson", "", "{\"iObjectiveIdx\":"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionKinds, ResumedActivatedObjectiveGetsItsBannerBackDocked) {
    ObjectiveMission mission;
    mission.Objectives = {Kill(2)};
    Start(mission);
    // The mission has not been stepped, so the active objective and its banner are written into
    // the snapshot by hand instead of being played up to.
    auto j = nlohmann::ordered_json::parse(mission.GetSaveData());
    j["bActivated"] = true;
    j["bBannerActive"] = true;
    j["bannerText"] = "Hold the line";
    mission.ResumeMission(j.dump());
    EXPECT_EQ(BannerText(), "Hold the line");
    EXPECT_EQ(hud->MissionObjectiveText->CurState(), ObjectiveText::State::Static);
    // A kill objective has no destination, so the resume must not bring up the arrow.
    EXPECT_EQ(hud->ObjArrow->curState, ObjectiveArrow::State::Off);
}

// --- timed alert ---

TEST_F(MissionKinds, TimedAlertShrinksInPulsesAndFadesOutOverOnePointFourFiveSeconds) {
    // The alert sits on the root and switches its child banner on and off, so the component stays
    // active while the banner is hidden.
    Object* root = Object::Create("Alert");
    auto* alert = root->AddComponent<TimedMissionAlert>();
    Object* banner = Object::Create("Banner", root->transform());
    alert->TimedMissionTransform = banner->transform();
    alert->TimedMissionCanvasGroup = banner->AddComponent<engine::CanvasGroup>();
    // Hidden beforehand, so that Init has to switch it on. It starts fully transparent and at four
    // times its size.
    banner->SetActive(false);
    alert->Init();
    EXPECT_TRUE(alert->Active);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(alert->TimedMissionCanvasGroup->alpha, 0.0f);
    EXPECT_EQ(banner->transform()->localScale.x, 4.0f);

    // Sums of this step carry no rounding error, so elapsed can be compared with 0.125 for
    // equality, which it reaches after eight steps.
    constexpr float step = 1.0f / 64.0f;  // exact in binary
    float elapsed = 0.0f;
    float smallest = 10.0f;
    float largest = 0.0f;
    // The 5 s bound ends the loop if the alert does not switch itself off.
    while (alert->Active && elapsed < 5.0f) {
        alert->LateFrameUpdate(step);
        elapsed += step;
        // Half way, alpha is between 0 and 1 and the scale between 4 and 1: (4 + 1) / 2 = 2.5.
        if (elapsed == 0.125f) {  // half way in
            EXPECT_EQ(alert->TimedMissionCanvasGroup->alpha, 0.5f);
            EXPECT_EQ(banner->transform()->localScale.x, 2.5f);
        }
        // Sizes are gathered in the pause state alone, as the shrinking before it would swamp the
        // small pulse.
        if (alert->curState == TimedMissionAlert::TimedMissionState::Pause) {
            smallest = std::min(smallest, banner->transform()->localScale.x);
            largest = std::max(largest, banner->transform()->localScale.x);
        }
    }
    // The alert ends in the first step at or past 1.45 s: 1.45 * 64 = 92.8, so step 93, at about
    // 1.453 s.
    EXPECT_GE(elapsed, 1.45f);
    EXPECT_LT(elapsed, 1.45f + step);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(alert->curState, TimedMissionAlert::TimedMissionState::None);
    // The pulse stays within 5 % of the shown size.
    EXPECT_GE(smallest, 0.95f);
    EXPECT_LE(largest, 1.05f);
    // The size must really go below and above 1, so a banner that just stands still fails.
    EXPECT_LT(smallest, 1.0f);
    EXPECT_GT(largest, 1.0f);
}

}  // namespace
