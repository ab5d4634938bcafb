#pragma once

#include "engine/core/ObjRef.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Canvas.h"

// A clip's target alpha of the bound canvas group.
class UICanvasGroupTweenBehaviour : public engine::PlayableBehaviour {
public:
    float alpha = 0.0f;
};

// Blends the track's clips by their weights onto the bound group's alpha every evaluated frame;
// an alpha the timeline did not set itself becomes the default that fills the rest of the weight.
class UICanvasGroupTweenMixerBehaviour : public engine::PlayableBehaviour {
public:
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info, engine::EngineObject* playerData) override;

    float m_DefaultAlpha = 0.0f;
    float m_AssignedAlpha = 0.0f;
    engine::ObjRef<engine::CanvasGroup> m_TrackBinding;
};

// The designer's clip of a canvas group tween; each play copies its template.
class UICanvasGroupTweenClip : public engine::PlayableAsset {
public:
    UICanvasGroupTweenBehaviour template_;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::Object* owner) override;
    engine::ClipCaps clipCaps() const override { return engine::ClipCaps::Blending; }
};

// A timeline track that fades a bound canvas group.
class UICanvasGroupTweenTrack : public engine::TrackAsset {
public:
    using engine::TrackAsset::TrackAsset;

    engine::Playable CreateTrackMixer(engine::PlayableGraph& graph, engine::Object* owner, int inputCount) override;
    void GatherProperties(engine::PlayableDirector& director) override { engine::TrackAsset::GatherProperties(director); }
};
