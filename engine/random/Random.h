#pragma once

#include <cstdint>

namespace engine {

// The engine's process-wide uniform generator (xorshift128), seedable for determinism.
//  - value: a float from 0 to 1, both included;
//  - Range(float, float): from min to max, both included;
//  - Range(int, int): min included, max excluded; min itself when the two are equal (and a value
//    in (max, min] when max is below min).
class Random {
public:
    struct State {
        uint32_t x, y, z, w;
        bool operator==(const State&) const = default;
    };

    static void InitState(int32_t seed);
    static State GetState();
    static void SetState(State state);

    static float value();
    static float Range(float min, float max);
    static int32_t Range(int32_t min, int32_t max);

    // The next raw 32-bit output.
    static uint32_t NextUInt();
};

}  // namespace engine
