/*
 * Times a small read and write at the end of a vector, once by pop and push and once by index,
 * first on the component's own vectors and then on the static ones. Start fills the data and
 * creates the timer; the first Update after that runs the four tests and logs each result.
 */
#include "game/debug/ListAndArraySpeedComparison.h"

#include "engine/log/Log.h"

namespace {

// The loops write through volatile views, so the optimiser keeps every access being timed.
void ListStep(std::vector<int32_t>& list) {
    // Needs a non-empty list. The push reuses the room the pop has freed, so the size ends as it
    // began and nothing is reallocated.
    volatile int32_t value = list.back();
    list.pop_back();
    list.push_back(int32_t{value});
}

void ArrayStep(std::vector<int32_t>& array, int32_t index) {
    volatile int32_t* slots = array.data();
    slots[index] = slots[index];
}

}  // namespace

template <class Body>
void ListAndArraySpeedComparison::Timed(const char* format, int32_t iterations, engine::Stopwatch& stopwatch,
                                        Body body) {
    // Reset first, because the same stopwatch serves several tests and would otherwise add up
    // their times.
    stopwatch.Reset();
    stopwatch.Start();
    for (int32_t i = 0; i < iterations; ++i) body();
    stopwatch.Stop();
    engine::Log::Info(format, iterations, stopwatch.ElapsedTicks(), stopwatch.ElapsedMilliseconds());
}

void ListAndArraySpeedComparison::Awake() { Instance = this; }

void ListAndArraySpeedComparison::Start() {
    regularArray.assign(NumItems, 0);
    staticArray.assign(NumItems, 0);
    for (int32_t i = 0; i < NumItems; ++i) {
        regularList.push_back(i);
        staticList.push_back(i);
        regularArray[i] = i;
        staticArray[i] = i;
    }
    // The last slot, to match ListStep, which works on the last element.
    iArrayIdx = NumItems - 1;
    iStaticArrayIdx = NumItems - 1;
    timer.emplace();
}

void ListAndArraySpeedComparison::Update() {
    // An empty timer means Start has not run, so the vectors may still be unfilled; the flag
    // limits the tests to one run per component.
    if (bHaveRun || !timer) return;
    bHaveRun = true;
    Timed("Regular List: {0} iterations: {1} ticks, or {2}ms", NumIterations, *timer, [this] { ListStep(regularList); });
    Timed("Regular Array: {0} iterations: {1} ticks, or {2}ms", NumIterations, *timer,
          [this] { ArrayStep(regularArray, iArrayIdx); });
    // The shared tests run with the latest component's settings (this one's once that is gone
    // or has not started).
    ListAndArraySpeedComparison* shared = Instance && Instance->timer ? Instance.Get() : this;
    Timed("Static List: {0} iterations: {1} ticks, or {2}ms", shared->NumIterations, *shared->timer,
          [] { ListStep(staticList); });
    Timed("Static Array: {0} iterations: {1} ticks, or {2}ms", shared->NumIterations, *shared->timer,
          [] { ArrayStep(staticArray, iStaticArrayIdx); });
}
