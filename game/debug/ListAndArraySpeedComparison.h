#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Stopwatch.h"

// A developer test component: on its first frame it times four ways of touching the last of 1024
// numbers (a list and an array of the component, a list and an array shared by the class) and
// logs each time.
class ListAndArraySpeedComparison : public engine::Cloneable<ListAndArraySpeedComparison> {
public:
    static constexpr int32_t NumItems = 1024;

    int32_t NumIterations = 100000;  // designer value: iterations per test

    // The component created last; the shared tests run with its iterations and stopwatch.
    static inline engine::ObjRef<ListAndArraySpeedComparison> Instance;

    std::optional<engine::Stopwatch> timer;
    static inline std::vector<int32_t> staticList;  // every start appends another 1024 values
    static inline std::vector<int32_t> staticArray;
    static inline int32_t iStaticArrayIdx = 0;
    std::vector<int32_t> regularList;
    std::vector<int32_t> regularArray;
    int32_t iArrayIdx = 0;
    bool bHaveRun = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // One timed test: `body` runs the loop of `iterations` steps on `stopwatch`.
    template <class Body>
    static void Timed(const char* format, int32_t iterations, engine::Stopwatch& stopwatch, Body body);
};
