#pragma once

#include "engine/core/ObjRef.h"
#include "engine/core/Vector3.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/RectTransform.h"

// A clip's target look of the bound rectangle: world rotation (degrees), world position and
// local scale.
class UITweenBehaviour : public engine::PlayableBehaviour {
public:
    engine::Vector3 eulerAngles;
    engine::Vector3 position;
    engine::Vector3 localScale;
};

// Blends the track's clips by their weights onto the bound rectangle every evaluated frame.
// What the timeline did not set itself (the look before it took over, or a move by a script
// between frames) becomes the default that fills the weight the clips leave.
class UITweenMixerBehaviour : public engine::PlayableBehaviour {
public:
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info, engine::EngineObject* playerData) override;

    engine::Vector3 m_DefaultEulerAngles;
    engine::Vector3 m_DefaultPosition;
    engine::Vector3 m_DefaultLocalScale;
    engine::Vector3 m_AssignedEulerAngles;
    engine::Vector3 m_AssignedPosition;
    engine::Vector3 m_AssignedLocalScale;
    engine::ObjRef<engine::RectTransform> m_TrackBinding;
};

// The designer's clip of a transform tween; each play copies its template.
class UITweenClip : public engine::PlayableAsset {
public:
    UITweenBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::Object* owner) override;
    engine::ClipCaps clipCaps() const override { return engine::ClipCaps::Blending; }
};

// A timeline track that moves, turns and scales a bound layout rectangle.
class UITweenTrack : public engine::TrackAsset {
public:
    using engine::TrackAsset::TrackAsset;

    engine::Playable CreateTrackMixer(engine::PlayableGraph& graph, engine::Object* owner, int inputCount) override;
    void GatherProperties(engine::PlayableDirector& director) override { engine::TrackAsset::GatherProperties(director); }
};
