#pragma once

#include <cstdint>

namespace Orvane {

// A process-wide seedable generator beside the engine's: Marsaglia's multiply-with-carry with
// the multipliers 18000 and 36969. Ranges whose max is below min throw std::out_of_range
// ("Random Range Max is less than Min").
class Random {
public:
    static constexpr std::uint32_t DefaultW = 521288629u;
    static constexpr std::uint32_t DefaultZ = 362436069u;
    // Fractions this close to an end snap to that end on a coin toss in an edge-inclusive range.
    static constexpr double thresholdForInclusive = 0.005;

    // A seed of 0 leaves that seed as it is.
    static void SetSeed(std::uint32_t wSeed, std::uint32_t zSeed);

    static std::int32_t Range(std::int32_t min, std::int32_t max, bool maxIsInclusive);
    // A value from min to max.
    static double Range(double min, double max, bool edgesInclusive);

    static double NormalizeBetween(double value, double minValueRange, double maxValueRange,
                                   double normalizedMinRange, double normalizedMaxRange);
    static bool CoinToss() { return Range(0, 1, true) == 1; }

    // Back to the default seeds; the game itself never resets the generator.
    static void ResetForTests() { w = DefaultW; z = DefaultZ; }

private:
    static std::uint32_t NextUInt();
    // Strictly between 0 and 1.
    static double NextUniform();

    static inline std::uint32_t w = DefaultW;
    static inline std::uint32_t z = DefaultZ;
};

}  // namespace Orvane
