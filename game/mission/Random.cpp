/*
 * Implements the seedable generator: NextUInt advances the two shared words w and z, and both
 * Range overloads, CoinToss and the uniform fraction draw from it. Since the state is static, an
 * added or removed draw shifts every later result. The state has no lock here.
 */
#include "game/mission/Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"

namespace Orvane {

namespace {

void CheckOrder(bool maxBelowMin) {
    if (maxBelowMin) throw std::out_of_range("Random Range Max is less than Min");
}

}  // namespace

void Random::SetSeed(std::uint32_t wSeed, std::uint32_t zSeed) {
    // A word of 0 would stay 0 on every step, so a zero seed is not stored.
    if (wSeed != 0) w = wSeed;
    if (zSeed != 0) z = zSeed;
}

std::uint32_t Random::NextUInt() {
    z = 36969u * (z & 65535u) + (z >> 16);
    w = 18000u * (w & 65535u) + (w >> 16);
    return (z << 16) + w;
}

// The 1.0 is added as a double, so the largest draw does not wrap to 0 and the result stays above
// 0.
double Random::NextUniform() { return (static_cast<double>(NextUInt()) + 1.0) * 2.328306435454494e-10; }

std::int32_t Random::Range(std::int32_t min, std::int32_t max, bool maxIsInclusive) {
    CheckOrder(max < min);
    // Wide enough that max + 1 and the span of the whole int range cannot overflow.
    const std::int64_t top = maxIsInclusive ? std::int64_t{max} + 1 : std::int64_t{max};
    // Equal ends without the inclusive flag span 0; raising that to 1 keeps the modulus valid and
    // returns min.
    const std::int64_t range = std::max<std::int64_t>(top - min, 1);
    // The single-precision halving can round up to 2^31, which still fits the wide value.
    const auto r = static_cast<std::int64_t>(static_cast<float>(NextUInt()) * 0.5f);
    engine::Log::Info("{0} {1} {2} --- Values: min, max, range", min, top, range);
    return static_cast<std::int32_t>(min + r % range);
}

double Random::Range(double min, double max, bool edgesInclusive) {
    CheckOrder(max < min);
    const auto lo = static_cast<std::int32_t>(std::trunc(min));
    const auto hi = static_cast<std::int32_t>(std::trunc(max));
    const std::int32_t k = Range(lo, hi, false);
    const double u = NextUniform();
    // The part of [k, k + 1] that lies inside min..max.
    const double lowFrac = k == lo ? min - k : 0.0;
    const double highFrac = std::min(max - k, 1.0);
    const double fitted = std::clamp(k + lowFrac + u * (highFrac - lowFrac), min, max);
    if (edgesInclusive) {
        if (u < thresholdForInclusive && CoinToss()) return min;
        if (u > 1.0 - thresholdForInclusive && CoinToss()) return max;
    }
    return fitted;
}

double Random::NormalizeBetween(double value, double minValueRange, double maxValueRange, double normalizedMinRange,
                                double normalizedMaxRange) {
    return minValueRange +
           (maxValueRange - minValueRange) * (value - normalizedMinRange) / (normalizedMaxRange - normalizedMinRange);
}

}  // namespace Orvane
