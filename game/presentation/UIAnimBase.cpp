/*
 * Play stores the callbacks and starts the timeline; Update waits until it no longer plays, then
 * reports the end and lets the manager hide the clip.
 */
#include "game/presentation/UIAnimBase.h"

#include "engine/core/CloneMap.h"
#include "game/presentation/UIAnimManager.h"

void UIAnimBase::Play(std::function<void()> inOnPlayFinishedCallback, std::function<void()> inOnTriggerA) {
    OnPlayFinished = std::move(inOnPlayFinishedCallback);
    OnTriggerA = std::move(inOnTriggerA);
    SetEnabled(true);
    if (AnimTimeline) AnimTimeline->Play();
}

void UIAnimBase::GenericTriggerA() {
    if (OnTriggerA) OnTriggerA();
}

void UIAnimBase::Update() {
    if (IsPlaying()) return;
    // The callback may destroy this clip, so the reference is checked before any member is touched
    // again. Running a copy keeps the function alive if OnPlayFinished is replaced meanwhile.
    engine::ObjRef<UIAnimBase> self(this);
    if (std::function<void()> finished = OnPlayFinished) finished();
    if (!self) return;
    SetEnabled(false);
    if (UIAnimManager::Instance) UIAnimManager::Instance->Complete(this);
}

void UIAnimBase::RemapReferences(const engine::CloneMap& map) { map.Remap(AnimTimeline); }
