#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/Playable.h"

namespace engine {

class PlayableDirector;

// A clip on a track: where it sits in the timeline, how it fades in and out and the asset that
// makes its node. Its weight is 1 inside, 0 outside, and ramps linearly over the longer of the
// ease and blend lengths at each end.
struct TimelineClip {
    double start = 0.0;
    double duration = 5.0;
    double easeInDuration = 0.0;
    double easeOutDuration = 0.0;
    double blendInDuration = 0.0;
    double blendOutDuration = 0.0;
    std::string displayName;
    std::shared_ptr<PlayableAsset> asset;

    double end() const { return start + duration; }
    float WeightAt(double time) const;
};

// A named signal; receivers react to the asset, not to the emitter.
struct SignalAsset {
    std::string name;
};

// A point in time on a track.
class Marker {
public:
    virtual ~Marker() = default;
    double time = 0.0;
};

class SignalEmitter final : public Marker {
public:
    std::shared_ptr<SignalAsset> asset;
    bool emitOnce = false;  // only once per play, not again on each loop
};

// A row of the timeline: clips evaluated through the track's mixer with the track's bound object,
// and markers sent to the receivers on that object.
class TrackAsset {
public:
    explicit TrackAsset(std::string name = "Track") : name(std::move(name)) {}
    virtual ~TrackAsset() = default;

    std::string name;
    bool muted = false;
    // A deque so the clip AddClip returns stays put as more are added.
    std::deque<TimelineClip> clips;
    std::vector<std::shared_ptr<Marker>> markers;

    TimelineClip& AddClip(std::shared_ptr<PlayableAsset> asset, double start, double duration);
    SignalEmitter& AddSignal(double time, std::shared_ptr<SignalAsset> signal);

    // The node that blends the clips' nodes; the default has no behaviour.
    virtual Playable CreateTrackMixer(PlayableGraph& graph, Object* owner, int inputCount);
    // Names the properties a preview would have to restore; nothing to do headless.
    virtual void GatherProperties(PlayableDirector&) {}
};

// A track that shows its bound object while any of its clips is under the playhead.
class ActivationTrack final : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
    TimelineClip& AddActiveClip(double start, double duration);
    Playable CreateTrackMixer(PlayableGraph& graph, Object* owner, int inputCount) override;
};

// The designer's sequence: tracks of clips and markers. Markers on `markerTrack` go to the
// director's own object.
class TimelineAsset {
public:
    std::vector<std::shared_ptr<TrackAsset>> tracks;
    TrackAsset markerTrack{"Markers"};
    double fixedDuration = 0.0;  // above 0: the length; otherwise the end of the last clip or marker

    template <class T, class... Args>
    std::shared_ptr<T> CreateTrack(Args&&... args) {
        auto t = std::make_shared<T>(std::forward<Args>(args)...);
        tracks.push_back(t);
        return t;
    }
    double duration() const;
};

}  // namespace engine
