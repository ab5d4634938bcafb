/*
 * Blends weighted clips onto the rotation, position and scale of one bound rectangle. The track
 * makes the mixer with the requested number of inputs, a clip makes its playable from its
 * template, and the mixer's frame step reads those inputs and writes the result. The mixer
 * remembers what it last wrote, and so can tell its own output from a look set elsewhere.
 */
#include "game/presentation/UITweenTrack.h"

#include "engine/core/Transform.h"

namespace {

// Differs the way the timeline tells a value it did not set itself.
bool Differs(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).sqrMagnitude() >= 1e-10f; }

}  // namespace

void UITweenMixerBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&,
                                         engine::EngineObject* playerData) {
    auto* rect = dynamic_cast<engine::RectTransform*>(playerData);
    if (!rect) return;
    m_TrackBinding = rect;
    engine::Transform* t = rect->transform();

    const engine::Vector3 euler = t->eulerAngles();
    const engine::Vector3 position = t->position();
    const engine::Vector3 scale = t->localScale;
    // A value at least 1e-5 away from the last one written (1e-10 squared) came from elsewhere and
    // becomes the default. The three are judged separately, so an outside move leaves the rotation
    // and scale defaults alone.
    if (Differs(euler, m_AssignedEulerAngles)) m_DefaultEulerAngles = euler;
    if (Differs(position, m_AssignedPosition)) m_DefaultPosition = position;
    if (Differs(scale, m_AssignedLocalScale)) m_DefaultLocalScale = scale;

    engine::Vector3 blendedEuler, blendedPosition, blendedScale;
    float totalWeight = 0.0f;
    for (int i = 0; i < playable.GetInputCount(); ++i) {
        const float w = playable.GetInputWeight(i);
        const auto* clip = playable.GetInput(i).GetBehaviour<UITweenBehaviour>();
        if (!clip) continue;
        blendedEuler += clip->eulerAngles * w;
        blendedPosition += clip->position * w;
        blendedScale += clip->localScale * w;
        totalWeight += w;
    }
    // With one clip at weight 0.25 and x = 100 over a default x of 20, the result is 25 + 20 *
    // 0.75 = 40.
    const float rest = 1.0f - totalWeight;
    m_AssignedEulerAngles = blendedEuler + m_DefaultEulerAngles * rest;
    m_AssignedPosition = blendedPosition + m_DefaultPosition * rest;
    m_AssignedLocalScale = blendedScale + m_DefaultLocalScale * rest;

    t->SetRotation(engine::Quaternion::Euler(m_AssignedEulerAngles));
    t->SetPosition(m_AssignedPosition);
    t->localScale = m_AssignedLocalScale;
}

engine::Playable UITweenClip::CreatePlayable(engine::PlayableGraph& graph, engine::Object*) {
    return engine::Playable::CreateFromTemplate(graph, template_);
}

engine::Playable UITweenTrack::CreateTrackMixer(engine::PlayableGraph& graph, engine::Object*, int inputCount) {
    return engine::Playable::CreateScript<UITweenMixerBehaviour>(graph, inputCount);
}
