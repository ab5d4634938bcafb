/*
 * Runs a timeline by building its node graph, evaluating clips and mixers at the current time and
 * sending the markers passed. Update feeds Advance, which moves the time, calls EvaluateAt and
 * then SendMarkers, and handles the end according to the wrap mode. Callbacks may stop or destroy
 * the director in the middle of this, so the helpers hold a weak reference to it and report false
 * once it is gone. Stop and Build reset the per-play state: the track nodes, the active flags and
 * the record of signals already emitted.
 */
#include "engine/timeline/PlayableDirector.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/loop/Time.h"
#include "engine/timeline/SignalReceiver.h"

namespace engine {

// A copy takes the settings and bindings but no graph, play state or event listeners, so it starts
// paused at initialTime.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Cloneable<PlayableDirector>(other),
      playableAsset(other.playableAsset),
      extrapolationMode(other.extrapolationMode),
      timeUpdateMode(other.timeUpdateMode),
      playOnAwake(other.playOnAwake),
      initialTime(other.initialTime),
      bindings(other.bindings),
      currentTime(other.initialTime) {}

void PlayableDirector::RemapReferences(const CloneMap& map) {
    // Only the bound objects are remapped. The keys stay, since the copy shares the same asset and
    // therefore the same tracks.
    for (auto& [track, ref] : bindings) map.Remap(ref);
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, EngineObject* value) {
    if (!track) return;
    bindings[track] = ObjRef<EngineObject>(value);
}

EngineObject* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    auto it = bindings.find(track);
    return it == bindings.end() ? nullptr : it->second.Get();
}

Playable PlayableDirector::GetTrackMixer(const TrackAsset* track) const {
    // Muted tracks get no nodes, so they yield an empty handle, as does every track while stopped.
    for (const auto& n : trackNodes)
        if (n.track.get() == track) return n.mixer;
    return {};
}

void PlayableDirector::Build() {
    retiredGraph.reset();
    graph = std::make_unique<PlayableGraph>();
    trackNodes.clear();
    emitted.clear();
    if (!playableAsset) return;
    for (const auto& track : playableAsset->tracks) {
        if (!track || track->muted) continue;
        track->GatherProperties(*this);
        TrackNodes n;
        n.track = track;
        const int count = static_cast<int>(track->clips.size());
        n.mixer = track->CreateTrackMixer(*graph, gameObject(), count);
        // Input i of the mixer must belong to clip i, so a mixer created with too few inputs is
        // widened before connecting.
        if (n.mixer.GetInputCount() < count) n.mixer.SetInputCount(count);
        for (int i = 0; i < count; ++i) {
            const TimelineClip& clip = track->clips[static_cast<size_t>(i)];
            // A clip without an asset still gets a plain node, which keeps the input indexes in
            // step with the clips.
            Playable input = clip.asset ? clip.asset->CreatePlayable(*graph, gameObject()) : Playable::Create(*graph);
            input.SetDuration(clip.duration);
            n.mixer.ConnectInput(i, input, 0.0f);
        }
        n.active.assign(static_cast<size_t>(count), false);
        trackNodes.push_back(std::move(n));
    }
    // OnGraphStart waits until all tracks are connected. The count is read on each pass, so nodes
    // added by a callback are started too.
    for (int i = 0; i < graph->GetPlayableCount(); ++i) {
        Playable p = graph->GetPlayable(i);
        if (PlayableBehaviour* b = p.GetBehaviour()) b->OnGraphStart(p);
    }
}

// Keeps the time and play state. The active flags start out false again, so a clip under the
// current time gets OnBehaviourPlay at the next evaluation.
void PlayableDirector::RebuildGraph() {
    if (graph) {
        for (int i = 0; i < graph->GetPlayableCount(); ++i) {
            Playable p = graph->GetPlayable(i);
            if (PlayableBehaviour* b = p.GetBehaviour()) b->OnGraphStop(p);
        }
    }
    Build();
}

bool PlayableDirector::EvaluateAt(double t, float dt) {
    if (!graph) return true;
    ObjRef<PlayableDirector> self(this);
    // Index loops: a behaviour may stop the director, which drops the track nodes.
    for (size_t ti = 0; graph && ti < trackNodes.size(); ++ti) {
        TrackNodes& n = trackNodes[ti];
        EngineObject* binding = GetGenericBinding(n.track.get());
        const int count = static_cast<int>(n.track->clips.size());
        for (int i = 0; i < count; ++i) {
            const TimelineClip& clip = n.track->clips[static_cast<size_t>(i)];
            const float w = clip.WeightAt(t);
            Playable input = n.mixer.GetInput(i);
            n.mixer.SetInputWeight(i, w);
            // Clip time counts from the clip's start and does not go negative: with start 5, t = 7
            // gives 2 and t = 3 gives 0.
            input.SetTime(std::max(0.0, t - clip.start));
            FrameData fd{dt, w, FrameData::EvaluationType::Playback};
            PlayableBehaviour* b = input.GetBehaviour();
            const bool on = w > 0.0f;
            // Play and pause are sent only when the weight crosses zero: weights 0, 0.4, 1, 0 give
            // one play at 0.4 and one pause at the last 0. The flag is stored before the callback
            // because Stop reads it to decide which clips to pause.
            if (on != n.active[static_cast<size_t>(i)]) {
                n.active[static_cast<size_t>(i)] = on;
                if (b) on ? b->OnBehaviourPlay(input, fd) : b->OnBehaviourPause(input, fd);
            }
            if (b && on) {
                b->PrepareFrame(input, fd);
                b->ProcessFrame(input, fd, binding);
            }
            // The callbacks may have ended the play, which invalidates n, so both checks must come
            // before the next clip is touched.
            if (!self) return false;
            if (!graph) return true;
        }
        // The mixer runs after its inputs, so it sees this frame's weights and clip results. Its
        // time is the director's time, not a clip's.
        n.mixer.SetTime(t);
        if (PlayableBehaviour* m = n.mixer.GetBehaviour()) {
            // A copy of the handle, because a Stop inside PrepareFrame clears trackNodes and n
            // with it; the node itself lives on in retiredGraph.
            const Playable mixer = n.mixer;
            FrameData fd{dt, 1.0f, FrameData::EvaluationType::Playback};
            m->PrepareFrame(mixer, fd);
            m->ProcessFrame(mixer, fd, binding);
            if (!self) return false;
        }
    }
    return true;
}

bool PlayableDirector::SendMarkersOf(const TrackAsset& track, Object* receiverObject, double from, double to,
                                     bool inclusive) {
    if (!receiverObject) return true;
    ObjRef<PlayableDirector> self(this);
    // Iterates over a copy, so a receiver may change the track's marker list.
    for (const auto& marker : std::vector<std::shared_ptr<Marker>>(track.markers)) {
        // The open lower end prevents sending a marker twice: for 1 to 2, a marker at 1 belonged
        // to the previous step and one at 2 is sent now.
        const bool inRange = (marker->time > from || (inclusive && marker->time >= from)) && marker->time <= to;
        if (!inRange) continue;
        if (auto* e = dynamic_cast<const SignalEmitter*>(marker.get()); e && e->emitOnce) {
            if (emitted.count(marker.get())) continue;
            // Recorded before delivery and kept across loops, so the signal goes out once per play
            // until Stop or Build clears the set.
            emitted.insert(marker.get());
        }
        ObjRef<Object> target(receiverObject);
        std::vector<ObjRef<Component>> parts;
        // Weak references to the components, since one receiver may destroy another before its
        // turn; those that are gone or disabled are skipped.
        for (Component* c : receiverObject->components()) parts.emplace_back(c);
        for (auto& part : parts) {
            if (!self) return false;
            // The receiver is gone but the director is not, so the result is true and the caller
            // goes on with other tracks.
            if (!target) return true;
            Component* c = part.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (auto* r = dynamic_cast<INotificationReceiver*>(c)) r->OnNotify(*marker);
        }
        if (!self) return false;
    }
    return true;
}

bool PlayableDirector::SendMarkers(double from, double to, bool inclusive) {
    if (!playableAsset) return true;
    auto keep = playableAsset;  // a receiver may swap or drop the asset
    for (const auto& track : std::vector<std::shared_ptr<TrackAsset>>(keep->tracks)) {
        if (!track || track->muted) continue;
        EngineObject* bound = GetGenericBinding(track.get());
        // A track may be bound to an object or to one of its components; either way the markers go
        // to the whole object. Any other binding leaves o null and sends nothing.
        Object* o = dynamic_cast<Object*>(bound);
        if (!o)
            if (auto* c = dynamic_cast<Component*>(bound)) o = c->gameObject();
        if (!SendMarkersOf(*track, o, from, to, inclusive)) return false;
    }
    return SendMarkersOf(keep->markerTrack, gameObject(), from, to, inclusive);
}

void PlayableDirector::Play() {
    if (!playableAsset) return;
    // An existing graph is reused, so playing after Pause continues from the current time.
    if (!graph) Build();
    const bool wasPlaying = isPlaying();
    playState = PlayState::Playing;
    ObjRef<PlayableDirector> self(this);
    if (!wasPlaying) played.Raise(this);
    if (!self || !EvaluateAt(currentTime, 0.0f)) return;
    // With both ends equal and inclusive set, this sends just the markers lying exactly at the
    // current time, which the open lower end in Advance would skip.
    if (isPlaying()) SendMarkers(currentTime, currentTime, true);
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode mode) {
    if (asset != playableAsset) {
        // Stops before the swap, so the old asset's nodes get their stop callbacks and the time is
        // rewound. Passing the same asset keeps the graph and time.
        Stop();
        playableAsset = std::move(asset);
    }
    extrapolationMode = mode;
    Play();
}

void PlayableDirector::Stop() {
    // Taken before the state is cleared, so stopping an already stopped director does not raise
    // the event again.
    const bool had = graph != nullptr || isPlaying();
    if (graph) {
        for (auto& n : trackNodes)
            for (size_t i = 0; i < n.active.size(); ++i)
                if (n.active[i]) {
                    Playable input = n.mixer.GetInput(static_cast<int>(i));
                    if (PlayableBehaviour* b = input.GetBehaviour()) b->OnBehaviourPause(input, FrameData{});
                }
        for (int i = 0; i < graph->GetPlayableCount(); ++i) {
            Playable p = graph->GetPlayable(i);
            if (PlayableBehaviour* b = p.GetBehaviour()) b->OnGraphStop(p);
        }
    }
    // Stop may be called from a node that is still running, so the graph is set aside instead of
    // freed. The check matters: a second Stop would otherwise move null over the retired graph and
    // free it.
    if (graph) retiredGraph = std::move(graph);
    trackNodes.clear();
    emitted.clear();
    playState = PlayState::Paused;
    currentTime = initialTime;
    // Raised last, so listeners find the director paused and rewound and may start it again.
    if (had) stopped.Raise(this);
}

void PlayableDirector::Pause() {
    if (!isPlaying()) return;
    playState = PlayState::Paused;
    paused.Raise(this);
}

void PlayableDirector::Resume() {
    // Without a graph there is nothing to resume. Unlike Play, this neither evaluates nor sends
    // markers; the next Update carries on.
    if (isPlaying() || !graph) return;
    playState = PlayState::Playing;
    played.Raise(this);
}

void PlayableDirector::Evaluate() {
    if (!playableAsset) return;
    // Builds on demand without changing the play state, so a stopped director can show a frame.
    if (!graph) Build();
    EvaluateAt(currentTime, 0.0f);
}

void PlayableDirector::Advance(float dt) {
    const double dur = duration();
    const double from = currentTime;
    const double to = currentTime + dt;
    // With Hold and no length there is no end to hold at, so the time simply runs on.
    if (to < dur || (dur <= 0.0 && extrapolationMode == DirectorWrapMode::Hold)) {
        currentTime = to;
        // Markers go out after the evaluation, so receivers see the new frame already applied. A
        // behaviour may have stopped playback, hence the isPlaying check.
        if (EvaluateAt(currentTime, dt) && isPlaying()) SendMarkers(from, currentTime, false);
        return;
    }
    switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            currentTime = dur;
            // Later frames start with from equal to dur, and the from < dur test keeps them from
            // sending again.
            if (EvaluateAt(currentTime, dt) && isPlaying() && from < dur) SendMarkers(from, dur, false);
            break;
        case DirectorWrapMode::None:
            currentTime = dur;
            if (!EvaluateAt(currentTime, dt)) return;
            if (isPlaying() && !SendMarkers(from, dur, false)) return;
            // The last frame and its markers come first, because Stop drops the nodes and returns
            // the time to initialTime.
            if (isPlaying()) Stop();
            break;
        case DirectorWrapMode::Loop:
            // Guards the fmod below, which has no usable result for a zero length.
            if (dur <= 0.0) {
                currentTime = 0.0;
                break;
            }
            if (!SendMarkers(from, dur, false) || !isPlaying()) return;
            // With length 10, going from 9.5 by 0.75 gives 10.25: markers after 9.5 up to 10 go
            // first, the time wraps to 0.25, then markers from 0 to 0.25 follow, including one at
            // 0.
            currentTime = std::fmod(to, dur);
            if (EvaluateAt(currentTime, dt) && isPlaying()) SendMarkers(0.0, currentTime, true);
            break;
    }
}

void PlayableDirector::Update() {
    // In Manual mode the time does not move here; the owner sets it with SetTime and calls
    // Evaluate.
    if (!isPlaying() || timeUpdateMode == DirectorUpdateMode::Manual) return;
    const float dt = timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime : Time::deltaTime;
    Advance(dt);
}

void PlayableDirector::OnEnable() {
    // Applies on every enable, not just the first; since OnDisable rewinds, playback then starts
    // again from initialTime.
    if (playOnAwake && playableAsset && !isPlaying()) Play();
}

void PlayableDirector::OnDisable() {
    // Tests the graph and not isPlaying, so a paused director is stopped and rewound as well.
    if (graph) Stop();
}

}  // namespace engine
