/*
 * Mixes the alpha of a canvas group from weighted timeline clips. The track creates the mixer and
 * each clip a playable from its template; on every processed frame the mixer reads these inputs
 * and writes the group's alpha. It remembers its last value to tell its own changes from outside
 * ones.
 */
#include "game/presentation/UICanvasGroupTweenTrack.h"

#include "engine/core/Mathf.h"

void UICanvasGroupTweenMixerBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&,
                                                    engine::EngineObject* playerData) {
    auto* group = dynamic_cast<engine::CanvasGroup*>(playerData);
    if (!group) return;
    m_TrackBinding = group;
    // An alpha other than the one assigned last frame was set from outside: it is the new base.
    if (!engine::Mathf::Approximately(group->alpha, m_AssignedAlpha)) m_DefaultAlpha = group->alpha;

    float blended = 0.0f;
    float totalWeight = 0.0f;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        const float w = playable.GetInputWeight(i);
        const auto* clip = playable.GetInput(i).GetBehaviour<UICanvasGroupTweenBehaviour>();
        // A skipped input adds no weight either, so the default fills its share.
        if (!clip) continue;
        blended += clip->alpha * w;
        totalWeight += w;
    }
    // One clip with alpha 1 at weight 0.25 over a default of 0.6 gives 0.25 + 0.75 * 0.6 = 0.7.
    m_AssignedAlpha = blended + (1.0f - totalWeight) * m_DefaultAlpha;
    group->alpha = m_AssignedAlpha;
}

engine::Playable UICanvasGroupTweenClip::CreatePlayable(engine::PlayableGraph& graph, engine::Object*) {
    return engine::Playable::CreateFromTemplate(graph, template_);
}

engine::Playable UICanvasGroupTweenTrack::CreateTrackMixer(engine::PlayableGraph& graph, engine::Object*,
                                                           int inputCount) {
    return engine::Playable::CreateScript<UICanvasGroupTweenMixerBehaviour>(graph, inputCount);
}
