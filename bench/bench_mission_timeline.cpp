// A mission frame of the event timeline: the list steps its active events and the mission clock
// runs, with the heap allocations per frame (the event copies and lists are made at set-up).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionEventList.h"

namespace {

// A mission kind with one timeline on its own clock.
class TimelineMission : public GameMissionBase {
public:
    bool Step(float step) {
        bool victory = false;
        bool lossWasTimer = false;
        GameMissionBase::FrameUpdate(step, victory, lossWasTimer);
        return Events.FrameUpdate(step, false);
    }
    MissionEventList Events;
};

// A timed event that stays active for the whole run.
class LongEvent : public MissionEventKind<LongEvent> {
public:
    bool ResetObj(float late) override {
        fCurEventTime = late;
        return true;
    }
};

void BM_TimelineFrame(benchmark::State& state) {
    TimelineMission mission;
    const auto events = static_cast<int>(state.range(0));
    for (int i = 0; i < events; ++i) {
        auto event = std::make_shared<LongEvent>();
        event->RepeatingEvent = i % 2 == 1;  // half of them repeat every 10 s
        event->NumberOfTimesToRepeat = 1 << 30;
        mission.Events.Events.push_back({0.0f, 1.0e9f, event, nullptr});
    }
    mission.ResetObj();
    mission.Events.ResetObj(0.0f, 0);
    mission.Init();
    mission.Events.Init(&mission, false);
    mission.Step(1.0f / 60.0f);  // every event starts in the first frame
    // the mission-timer analytics step is far ahead, so the measured frames only step events
    mission.analyticChunkCounter = 1 << 20;

    const alloc_count::Window window;
    for (auto _ : state) benchmark::DoNotOptimize(mission.Step(1.0f / 60.0f));
    state.counters["allocs/frame"] = static_cast<double>(window.Count()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimelineFrame)->Arg(16)->Arg(256)->ArgNames({"events"});

}  // namespace
