/*
 * Builds keyframe curves and evaluates them. The constructor and AddKey keep the keys sorted by
 * time, which the binary searches in Evaluate and AddKey rely on. Tangents are slopes in value per
 * unit of time, and the tangent setters rewrite them for the keys present at the call.
 */
#include "engine/curves/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keyList(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order; between other keys, such a pair makes
    // a jump, and Evaluate at that time returns the later one's value.
    std::stable_sort(keyList.begin(), keyList.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0.0f, 0.0f}, {t1, v, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keyList.empty()) return 0.0f;
    // NaN fails both range checks below, and the search would then return end().
    if (std::isnan(time)) return keyList.front().value;
    if (time <= keyList.front().time) return keyList.front().value;
    if (time >= keyList.back().time) return keyList.back().value;

    // first key after `time`; the segment is [hi - 1, hi]
    auto hi = std::upper_bound(keyList.begin(), keyList.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // The range checks leave time strictly inside the curve, so hi is neither the first key nor
    // end().
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    if (time == a.time) return a.value;
    const float dt = b.time - a.time;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Scales slopes to the segment's 0..1 parameter. For EaseInOut from (0, 0) to (1, 1) at 0.25,
    // both are 0 and h01 gives 0.15625.
    const float m0 = a.outTangent * dt;
    const float m1 = b.inTangent * dt;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * m0 + h01 * b.value + h11 * m1;
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(keyList.begin(), keyList.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keyList.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keyList.insert(it, key);
    }
    return static_cast<int>(it - keyList.begin());
}

void AnimationCurve::SetTangentsLinear() {
    const size_t n = keyList.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        Keyframe& a = keyList[i];
        Keyframe& b = keyList[i + 1];
        const float dt = b.time - a.time;
        const float slope = dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
        a.outTangent = slope;
        b.inTangent = slope;
    }
    if (n > 0) {
        // The outer tangents have no segment yet; they come into use once a key is added beyond
        // that end.
        keyList.front().inTangent = n > 1 ? keyList.front().outTangent : 0.0f;
        keyList.back().outTangent = n > 1 ? keyList.back().inTangent : 0.0f;
    }
}

void AnimationCurve::SetTangentsStep() {
    for (Keyframe& k : keyList) {
        k.inTangent = Keyframe::Step;
        k.outTangent = Keyframe::Step;
    }
}

}  // namespace engine
