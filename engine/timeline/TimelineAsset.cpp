/*
 * Implements the timeline's data side: clip weights, adding clips and signals to tracks, track
 * mixers and the sequence length. A track gives its mixer one input per clip, and the plain mixer
 * has no behaviour. An activation track fills its clips with empty nodes and puts its logic in the
 * mixer, which turns the input weights into the bound object's active state.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>

#include "engine/core/EngineObject.h"
#include "engine/core/Object.h"

namespace engine {

// Both ends are inclusive, so without ramps two clips that meet at a time both weigh 1 there.
// Where the ramps overlap, the lower one wins. With start 2, duration 4, ease-in 1 and blend-in
// 0.5, the ramp is 1 long and time 2.25 gives 0.25.
float TimelineClip::WeightAt(double time) const {
    if (time < start || time > end() || duration <= 0.0) return 0.0f;
    const double in = std::max(easeInDuration, blendInDuration);
    const double out = std::max(easeOutDuration, blendOutDuration);
    double w = 1.0;
    if (in > 0.0 && time < start + in) w = std::min(w, (time - start) / in);
    if (out > 0.0 && time > end() - out) w = std::min(w, (end() - time) / out);
    return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

TimelineClip& TrackAsset::AddClip(std::shared_ptr<PlayableAsset> asset, double start, double duration) {
    TimelineClip clip;
    clip.start = start;
    clip.duration = duration;
    clip.asset = std::move(asset);
    clips.push_back(std::move(clip));
    return clips.back();
}

SignalEmitter& TrackAsset::AddSignal(double time, std::shared_ptr<SignalAsset> signal) {
    auto e = std::make_shared<SignalEmitter>();
    e->time = time;
    e->asset = std::move(signal);
    // The track shares ownership, so the returned reference stays valid when the vector grows.
    markers.push_back(e);
    return *e;
}

Playable TrackAsset::CreateTrackMixer(PlayableGraph& graph, Object*, int inputCount) {
    return Playable::Create(graph, nullptr, inputCount);
}

namespace {

class EmptyAsset final : public PlayableAsset {
public:
    Playable CreatePlayable(PlayableGraph& graph, Object*) override { return Playable::Create(graph); }
};

class ActivationMixer final : public PlayableBehaviour {
public:
    void ProcessFrame(Playable playable, const FrameData&, EngineObject* playerData) override {
        auto* object = dynamic_cast<Object*>(playerData);
        if (!object) return;
        bool on = false;
        // Any weight above 0 counts as on, so a clip that is still easing in already shows the
        // object. With no inputs the object is switched off.
        for (int i = 0; i < playable.GetInputCount(); ++i) on = on || playable.GetInputWeight(i) > 0.0f;
        if (object->activeSelf() != on) object->SetActive(on);
    }
};

}  // namespace

TimelineClip& ActivationTrack::AddActiveClip(double start, double duration) {
    return AddClip(std::make_shared<EmptyAsset>(), start, duration);
}

Playable ActivationTrack::CreateTrackMixer(PlayableGraph& graph, Object*, int inputCount) {
    return Playable::Create(graph, std::make_shared<ActivationMixer>(), inputCount);
}

// Muted tracks count as well. A clip from 3 to 8 and a marker at 9 give 9, and an empty timeline
// gives 0.
double TimelineAsset::duration() const {
    if (fixedDuration > 0.0) return fixedDuration;
    double d = 0.0;
    auto markersOf = [&](const TrackAsset& t) {
        for (const auto& c : t.clips) d = std::max(d, c.end());
        for (const auto& m : t.markers) d = std::max(d, m->time);
    };
    for (const auto& t : tracks) markersOf(*t);
    markersOf(markerTrack);
    return d;
}

}  // namespace engine
