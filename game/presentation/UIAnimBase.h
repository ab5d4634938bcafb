#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/timeline/PlayableDirector.h"

// One full-screen clip of the win and lose animations, played by its timeline. Once the timeline
// has stopped, it reports the end and hands itself back to the manager.
class UIAnimBase : public engine::Cloneable<UIAnimBase> {
public:
    engine::ObjRef<engine::PlayableDirector> AnimTimeline;
    std::function<void()> OnPlayFinished;
    std::function<void()> OnTriggerA;

    void Play(std::function<void()> inOnPlayFinishedCallback, std::function<void()> inOnTriggerA);
    bool IsPlaying() const { return AnimTimeline && AnimTimeline->isPlaying(); }
    // Bound to a signal of the clip's timeline.
    void GenericTriggerA();

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
