#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/events/Event.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

enum class PlayState { Paused = 0, Playing = 1 };
// What happens at the end: Hold keeps the last frame and stays playing, Loop starts over, None
// stops (the director is then no longer playing).
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode { DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3 };

// Plays a timeline on the objects its tracks are bound to. Play builds the graph (one node per
// clip and a mixer per track) and evaluates the current time; each frame while playing the time
// advances, clip weights are set from the clips, the nodes run, and the markers passed since the
// previous frame go to the receivers of the track's bound object (the director's own object for
// the timeline's marker track). Stop frees the graph and puts the time back to the start.
class PlayableDirector final : public Cloneable<PlayableDirector> {
public:
    PlayableDirector() = default;
    PlayableDirector(const PlayableDirector& other);

    std::shared_ptr<TimelineAsset> playableAsset;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    bool playOnAwake = true;
    double initialTime = 0.0;

    Event<PlayableDirector*> played;
    Event<PlayableDirector*> paused;
    Event<PlayableDirector*> stopped;

    double time() const { return currentTime; }
    void SetTime(double value) { currentTime = value; }
    double duration() const { return playableAsset ? playableAsset->duration() : 0.0; }
    PlayState state() const { return playState; }
    bool isPlaying() const { return playState == PlayState::Playing; }

    void Play();
    void Play(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode mode);
    void Stop();
    void Pause();
    void Resume();
    // Evaluates the current time without advancing it (markers are not sent).
    void Evaluate();
    void RebuildGraph();

    void SetGenericBinding(const TrackAsset* track, EngineObject* value);
    EngineObject* GetGenericBinding(const TrackAsset* track) const;
    // The graph of the current play, or null while stopped.
    PlayableGraph* playableGraph() const { return graph.get(); }
    // The mixer node of a track in the current graph.
    Playable GetTrackMixer(const TrackAsset* track) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Stop(); }
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct TrackNodes {
        std::shared_ptr<TrackAsset> track;
        Playable mixer;
        std::vector<bool> active;
    };
    // Each of these returns false once the director is gone (a behaviour or a receiver may
    // destroy it); the caller then touches nothing more.
    void Build();
    bool EvaluateAt(double t, float dt);
    // Sends the markers with from < time <= to (from itself too when `inclusive`).
    bool SendMarkers(double from, double to, bool inclusive);
    bool SendMarkersOf(const TrackAsset& track, Object* receiverObject, double from, double to, bool inclusive);
    void Advance(float dt);

    std::map<const TrackAsset*, ObjRef<EngineObject>> bindings;
    std::unique_ptr<PlayableGraph> graph;
    // A graph stopped while its nodes were running lives until the next build or destruction.
    std::unique_ptr<PlayableGraph> retiredGraph;
    std::vector<TrackNodes> trackNodes;
    std::set<const Marker*> emitted;
    double currentTime = 0.0;
    PlayState playState = PlayState::Paused;
};

}  // namespace engine
