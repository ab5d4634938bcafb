#include "game/mission/MissionEventList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Format.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/GeneralSpawnEvent.h"
#include "game/mission/WaitForTutorialTrigger.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

// A timed event that writes its starts (with their lateness) and repeats to a shared log; the
// list steps copies of it, so the log is what the test reads.
class Probe : public MissionEventKind<Probe> {
public:
    Probe(std::string name, Log log) : name(std::move(name)), log(std::move(log)) {}

    bool ResetObj(float late) override {
        log->push_back(engine::Format("{0} start {1}", name, late));
        if (RepeatingEvent) return MissionEventBase::ResetObj(late);
        fCurEventTime = late;
        return true;
    }
    void RepeatEvent() override { log->push_back(name + " repeat"); }
    bool ClearsOtherEvents() const override { return clears; }
    int32_t NumEnemiesGenerated() const override { return enemies; }

    std::string name;
    Log log;
    bool clears = false;
    int32_t enemies = 0;
};

struct RepeatCase {
    int32_t times;
    float cooldown;
    float late;
    std::vector<float> repeats;  // seconds after the start
    float finishedAt;
};

class RepeatingEvent : public ::testing::TestWithParam<RepeatCase> {};

// A repeating event fires first one cooldown after its start and keeps only the repeats a late
// start has left.
TEST_P(RepeatingEvent, RepeatsEveryCooldownAndLatenessDropsTheMissedOnes) {
    const RepeatCase c = GetParam();
    struct Counting : MissionEventKind<Counting> {
        std::vector<float> at;
        float now = 0.0f;
        void RepeatEvent() override { at.push_back(now); }
    } event;
    event.RepeatingEvent = true;
    event.NumberOfTimesToRepeat = c.times;
    event.Cooldown = c.cooldown;
    event.Init(99.0f);
    ASSERT_TRUE(event.ResetObj(c.late));
    float finishedAt = -1.0f;
    for (int frame = 1; frame <= 60 && finishedAt < 0.0f; ++frame) {
        event.now = static_cast<float>(frame);
        if (event.FrameUpdate(1.0f)) finishedAt = event.now;
    }
    EXPECT_EQ(event.at, c.repeats);
    EXPECT_EQ(finishedAt, c.finishedAt);
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatingEvent, ::testing::Values(
    RepeatCase{3, 10.0f, 0.0f, {10.0f, 20.0f, 30.0f}, 30.0f},
    RepeatCase{3, 10.0f, 25.0f, {10.0f}, 10.0f},           // 3 - 2.5 truncates to 0: one last repeat
    RepeatCase{3, 10.0f, 10.0f, {10.0f, 20.0f}, 20.0f},
    RepeatCase{1, 4.0f, 0.0f, {4.0f}, 4.0f},
    RepeatCase{2, 10.0f, 1.0e9f, {10.0f}, 10.0f}));  // far too late: still one, no overflow

TEST(RepeatingEventGuard, AZeroCooldownKeepsEveryRepeatAndSaysSo) {
    LogCapture log;
    MissionEventBase event;
    event.RepeatingEvent = true;
    event.NumberOfTimesToRepeat = 3;
    event.Cooldown = 0.0f;
    ASSERT_TRUE(event.ResetObj(5.0f));
    EXPECT_EQ(event.iRepeatCount, 3);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Repeating event with cooldown 0 started 5 s late: all 3 repeats kept"});
    // one repeat per frame, then finished
    EXPECT_FALSE(event.FrameUpdate(0.1f));
    EXPECT_FALSE(event.FrameUpdate(0.1f));
    EXPECT_TRUE(event.FrameUpdate(0.1f));
}

TEST(MissionEvent, TimedEventsEndByTheirDurationAndClockStoppersNever) {
    MissionEventBase timed;
    timed.Init(2.0f);
    timed.ResetObj(0.5f);  // the base event is one-shot, but its clock starts at the lateness
    EXPECT_FALSE(timed.FrameUpdate(1.5f));  // exactly the duration: not yet over
    EXPECT_TRUE(timed.FrameUpdate(0.01f));

    MissionEventBase stopper;
    stopper.StopMissionClock = true;
    stopper.Init(1.0f);
    EXPECT_EQ(stopper.GetEventDuration(), 0.0f);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(stopper.FrameUpdate(1.0f));
}

// A mission with one timeline, stepped the way a mission kind steps it: own list clock unless told
// otherwise, 1 s frames.
class MissionEventListTest : public MetaFixture {
protected:

    std::shared_ptr<Probe> Add(float start, float duration, const std::string& name) {
        auto probe = std::make_shared<Probe>(name, log);
        list.Events.push_back({start, duration, probe, nullptr});
        return probe;
    }
    void Start(bool useMissionClock = false) {
        list.Init(&mission, useMissionClock);
        list.ResetObj(0.0f, 0);
    }
    // Steps `frames` frames; the log lines each frame wrote, prefixed with the frame's number.
    bool Step(int frames = 1, bool preventCheckpoints = false) {
        bool finished = false;
        for (int i = 0; i < frames; ++i) {
            ++frame;
            const size_t before = log->size();
            finished = list.FrameUpdate(1.0f, preventCheckpoints);
            for (size_t k = before; k < log->size(); ++k) (*log)[k] = std::to_string(frame) + ": " + (*log)[k];
        }
        return finished;
    }
    Probe* Active(size_t i) { return static_cast<Probe*>(list.ActiveEvents().at(i)); }

    Log log = std::make_shared<std::vector<std::string>>();
    GameMissionBase mission;
    MissionEventList list;
    int frame = 0;
};

TEST_F(MissionEventListTest, TotalDurationSkipsRepeatersAndStoppersAndAClearingEventSetsTheEnd) {
    Add(0.0f, 20.0f, "long");
    Add(5.0f, 100.0f, "repeater")->RepeatingEvent = true;
    Add(10.0f, 50.0f, "stopper")->StopMissionClock = true;
    auto clearing = Add(12.0f, 3.0f, "clearing");
    clearing->clears = true;
    clearing->enemies = 4;
    Add(13.0f, 1.0f, "short")->enemies = 6;
    Start();
    EXPECT_EQ(list.TotalDuration, 15.0f);  // 20 ends later, but the clearing event came after it
    EXPECT_EQ(list.TotalEnemiesCreated, 10);

    // each play steps its own copies: the designer asset keeps its values
    EXPECT_NE(list.Events[0].EventInst.get(), list.Events[0].Event.get());
}

TEST_F(MissionEventListTest, EventsOfOneStartTimeStartInOneFrameInListOrderWithTheirLateness) {
    Add(1.0f, 5.0f, "a");
    Add(1.0f, 5.0f, "b");
    Add(2.5f, 5.0f, "c");
    Start();
    Step(3);
    EXPECT_EQ(*log, (std::vector<std::string>{"1: a start 0", "1: b start 0", "3: c start 0.5"}));

    // each start is reported with the event's index in the timeline
    AnalyticsWrapper::SendAllQueuedEvents();
    std::vector<std::string> indexes;
    for (const auto& event : analytics->Named("MissionEventStarting")) {
        for (const auto& [key, value] : event.parameters) {
            if (key == "eventIdentifier") indexes.push_back(value);
        }
    }
    EXPECT_EQ(indexes, (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(MissionEventListTest, ABlockingEventHoldsTheListClockAndTheNextStartUntilItEnds) {
    Add(0.0f, 3.0f, "blocker")->BlockingEvent = true;
    Add(1.0f, 1.0f, "next");
    Start();
    Step(5);
    // the list clock stood at 1 s for the blocker's three frames, so "next" starts 1 s late
    EXPECT_EQ(*log, (std::vector<std::string>{"1: blocker start 1", "4: next start 1"}));
    EXPECT_FALSE(list.bHaveBlockingEvent);
}

TEST_F(MissionEventListTest, AClockStopperHoldsTheMissionClockUntilItIsCleared) {
    Add(0.0f, 1.0f, "stopper")->StopMissionClock = true;
    Add(2.0f, 1.0f, "after");
    Start();
    Step(5);
    EXPECT_TRUE(mission.ClockStopped);
    EXPECT_EQ(list.EventListTime, 1.0f);
    EXPECT_EQ(list.ActiveEvents().size(), 1u);

    list.ClearAllActiveEvents();
    EXPECT_FALSE(Step());  // nothing active: the clock runs again, "after" is still to come
    EXPECT_FALSE(mission.ClockStopped);
    Step();
    EXPECT_EQ(log->back(), "7: after start 0");
}

TEST_F(MissionEventListTest, APausedListStepsOnlyItsOneEventUntilThatEnds) {
    Add(0.0f, 10.0f, "a");
    Add(0.0f, 3.0f, "boss");
    Add(2.0f, 10.0f, "late");
    Start();
    Step();
    Probe* a = Active(0);
    Probe* boss = Active(1);
    EXPECT_EQ(a->fCurEventTime, 2.0f);
    list.PauseAllEventsExceptThisOne(boss);
    Step(2);  // the boss ends in the second frame; "a" is not stepped even in that frame
    EXPECT_EQ(a->fCurEventTime, 2.0f);
    EXPECT_EQ(*log, (std::vector<std::string>{"1: a start 1", "1: boss start 1"}));  // no start while paused
    EXPECT_FALSE(list.bPauseOtherEvents);
    Step();
    EXPECT_EQ(a->fCurEventTime, 3.0f);
    EXPECT_EQ(log->back(), "4: late start 2");  // the list clock ran on during the pause
}

TEST_F(MissionEventListTest, CheckpointsComeEveryTenSecondsAndAtCheckpointEvents) {
    Add(0.0f, 100.0f, "first");
    Add(15.0f, 100.0f, "checkpoint")->IsCheckpointEvent = true;
    Start();
    int32_t index = -1;
    float time = -1.0f;
    float since = -1.0f;
    Step(12);
    list.GetCheckpointData(index, time, since);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(time, 10.0f);
    EXPECT_EQ(since, 2.0f);

    Step(12);  // 15 s: the checkpoint event; the next automatic one is due at 25 s
    list.GetCheckpointData(index, time, since);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(time, 15.0f);
    Step();
    list.GetCheckpointData(index, time, since);
    EXPECT_EQ(time, 25.0f);
    EXPECT_EQ(index, 1);  // time only

    Step(15, true);  // incremental checkpoints prevented
    list.GetCheckpointData(index, time, since);
    EXPECT_EQ(time, 25.0f);
}

TEST_F(MissionEventListTest, AResumedListRestartsFromItsCheckpointWithEachEventsLateness) {
    Add(0.0f, 100.0f, "first");
    Add(4.0f, 100.0f, "checkpoint")->IsCheckpointEvent = true;
    Add(6.0f, 100.0f, "third");
    Start();
    Step(8);
    log->clear();

    // the mission kind restarts the list at its saved checkpoint
    list.ResetObj(list.fTimeAtCheckpoint, list.iLastCheckpoint);
    EXPECT_TRUE(list.ActiveEvents().empty());
    frame = 0;
    Step(3);
    EXPECT_EQ(*log, (std::vector<std::string>{"1: checkpoint start 1", "2: third start 0"}));
}

TEST_F(MissionEventListTest, TheListFinishesOnceEveryEventStartedAndNoneIsActive) {
    Add(0.0f, 1.0f, "a");
    Add(3.0f, 1.5f, "b");
    Start();
    EXPECT_FALSE(Step(2));  // "a" ended, "b" not started
    EXPECT_FALSE(Step());   // "b" started at 3 s
    EXPECT_TRUE(Step());    // and ended at 4 s
}

TEST_F(MissionEventListTest, ListOnTheMissionClockFollowsIt) {
    Add(5.0f, 1.0f, "a");
    Start(true);
    mission.CurMissionTime = 7.0f;
    Step();
    EXPECT_EQ(*log, std::vector<std::string>{"1: a start 2"});
}

TEST_F(MissionEventListTest, ATutorialTriggerReleasesOnlyTheWaitThatIsActive) {
    Add(0.0f, 100.0f, "other");
    list.Events.push_back({0.0f, 0.0f, std::make_shared<WaitForTutorialTrigger>(), nullptr});
    list.Events.push_back({10.0f, 0.0f, std::make_shared<WaitForTutorialTrigger>(), nullptr});
    Start();
    list.SendTutorialTrigger();  // before anything started: lost
    Step(2);
    EXPECT_EQ(list.ActiveEvents().size(), 2u);  // the wait holds

    list.SendTutorialTrigger();
    Step();  // it ends at the next step
    ASSERT_EQ(list.ActiveEvents().size(), 1u);
    EXPECT_EQ(Active(0)->name, "other");

    Step(7);  // the second wait starts at 10 s and holds, though a trigger came before it
    EXPECT_EQ(list.ActiveEvents().size(), 2u);
}

TEST_F(MissionEventListTest, ClearingSpawnersKeepsEveryOtherActiveEvent) {
    struct Spawner : MissionEventKind<Spawner, GeneralSpawnEvent> {
        bool ResetObj(float) override { return true; }
    };
    list.Events.push_back({0.0f, 100.0f, std::make_shared<Spawner>(), nullptr});
    Add(0.0f, 100.0f, "other");
    Start();
    Step();
    ASSERT_EQ(list.ActiveEvents().size(), 2u);
    list.ClearAllSpawningEvents();
    ASSERT_EQ(list.ActiveEvents().size(), 1u);
    EXPECT_EQ(Active(0)->name, "other");
}

}  // namespace
