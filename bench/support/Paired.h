#pragma once

// Paired A/B timing for a ratio against an anchor: each benchmark iteration times one batch of A
// and one batch of B back to back, alternating which goes first, and the row reports the median
// of the per-pair ratio A/B. Noise common to a pair (other processes, frequency changes) cancels
// in its ratio, which medians of separate runs do not manage on a shared machine.
//
// Times are the thread's CPU time: on a shared machine a batch that another process preempts is
// not charged for the wait (which wall time would add to one side of the pair only).
//
// Counters of a paired row:
//   ratio      median of A/B over the pairs
//   spread     half the distance between the 25th and 75th percentile ratio, over the median
//   a_ns/b_ns  median time per unit of work (units = what one batch does: queries, colliders)
// The row's own time is A's, per batch.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace paired {

inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    const auto k = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

inline double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <class F>
double Seconds(F& batch) {
    const double start = ThreadSeconds();
    batch();
    return ThreadSeconds() - start;
}

// Runs the pairs. `units` is the work in one batch, for the per-unit times. Register the row
// with ->UseManualTime().
template <class A, class B>
void Run(benchmark::State& state, double units, A&& a, B&& b) {
    std::vector<double> ratios, aTimes, bTimes;
    bool aFirst = true;
    for (auto _ : state) {
        double ta, tb;
        if (aFirst) {
            ta = Seconds(a);
            tb = Seconds(b);
        } else {
            tb = Seconds(b);
            ta = Seconds(a);
        }
        aFirst = !aFirst;
        state.SetIterationTime(ta);
        ratios.push_back(ta / tb);
        aTimes.push_back(ta);
        bTimes.push_back(tb);
    }
    const double median = Percentile(ratios, 0.5);
    state.counters["ratio"] = median;
    state.counters["spread"] = (Percentile(ratios, 0.75) - Percentile(ratios, 0.25)) / 2.0 / median;
    state.counters["a_ns"] = Percentile(aTimes, 0.5) * 1e9 / units;
    state.counters["b_ns"] = Percentile(bTimes, 0.5) * 1e9 / units;
}

}  // namespace paired
