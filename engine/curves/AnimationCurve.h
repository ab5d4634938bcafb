#pragma once

#include <limits>
#include <vector>

namespace engine {

// One key of a curve: its value at a time and the slopes on either side of it. An infinite
// tangent makes the segment a step (it holds the left key's value).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    static constexpr float Step = std::numeric_limits<float>::infinity();
};

// A designer curve: cubic Hermite segments between keys, the end values held outside them.
// Evaluation is exact at every key.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The default curve of an animator: ease in and out from (0, 0) to (1, 1).
    static AnimationCurve Default() { return EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); }
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Adds a key in time order (replacing a key at the same time); returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    // Straight lines between the keys.
    void SetTangentsLinear();
    // Each key's value held until the next key.
    void SetTangentsStep();

    const std::vector<Keyframe>& keys() const { return keyList; }
    int length() const { return static_cast<int>(keyList.size()); }

private:
    std::vector<Keyframe> keyList;  // sorted by time
};

}  // namespace engine
