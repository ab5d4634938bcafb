/*
 * Plays a list of sprite frames on a sprite renderer or an image. An owner takes its own copy
 * through OwnCopy and starts it with a Play overload; LateFrameUpdate then counts down the frame
 * time and shows the next frame. Play can add the animation to the AnimManager, and Stop can queue
 * it for removal.
 */
#include "game/presentation/AnimBase.h"

#include <utility>

#include "engine/random/Random.h"
#include "game/presentation/AnimManager.h"

// Playing state lives in the object, so each user needs a copy of the shared asset. A null asset
// gives null.
std::shared_ptr<AnimBase> AnimBase::OwnCopy(const std::shared_ptr<AnimBase>& asset, TriggerCallback trigger) {
    if (!asset) return nullptr;
    std::shared_ptr<AnimBase> copy = asset->Instantiate();
    copy->InstantiateInit(std::move(trigger));
    return copy;
}

void AnimBase::InstantiateInit(TriggerCallback trigger) {
    bHasMetaData = !FrameMetaData.empty();
    // Caches which frames have no sprite; after a change to Frames this has to run again.
    FrameBlank.assign(Frames.size(), false);
    for (size_t i = 0; i < Frames.size(); ++i) FrameBlank[i] = Frames[i] == nullptr;
    Init(std::move(trigger));
}

void AnimBase::Init(TriggerCallback /*trigger*/) {
    IsPlaying = false;
    IsPaused = false;
}

void AnimBase::Play(engine::SpriteRenderer* target, bool controlledByManager) {
    renderer = target;
    bPlayingToImage = false;
    StartPlaying(controlledByManager);
}

void AnimBase::Play(engine::SpriteRenderer* target, std::function<void()> onFinished) {
    OnFinishedCallback = std::move(onFinished);
    Play(target, true);
}

void AnimBase::Play(engine::SpriteRenderer* target, std::function<void()> onFinished, bool controlledByManager) {
    OnFinishedCallback = std::move(onFinished);
    renderer = target;
    bPlayingToImage = false;
    StartPlaying(controlledByManager);
}

void AnimBase::Play(engine::Image* target, std::function<void()> onFinished, bool controlledByManager) {
    OnFinishedCallback = std::move(onFinished);
    image = target;
    bPlayingToImage = true;
    StartPlaying(controlledByManager);
}

void AnimBase::PlayTimed(engine::SpriteRenderer* target, bool controlledByManager) {
    AnimBase::Play(target, controlledByManager);
    // Set after Play so the first frame gets its full time; StartPlaying leaves the timer as it
    // was.
    fFrameTimeLeft = GetNextFrameTime();
}

void AnimBase::StartPlaying(bool controlledByManager) {
    iFrameNum = 0;
    ShowFrame(0);
    IsPlaying = true;
    if (controlledByManager) Register();
}

void AnimBase::Stop(bool controlledByManager) {
    IsPlaying = false;
    if (!controlledByManager || !AnimManager::Instance) return;
    // The lock gives null when no shared_ptr owns this object, and then nothing is queued.
    if (auto self = weak_from_this().lock()) AnimManager::Instance->QueueAnimForRemoval(std::move(self));
}

void AnimBase::Register() {
    if (!AnimManager::Instance) return;
    if (auto self = weak_from_this().lock()) AnimManager::Instance->AddAnim(std::move(self));
}

// Returns true only when a non-looping animation ends; `frameUpdated` reports a newly shown frame.
// One call advances at most one frame, however large `inDt` is.
bool AnimBase::LateFrameUpdate(float inDt, bool& frameUpdated) {
    frameUpdated = false;
    if (IsPaused || !IsPlaying) return false;
    dt = inDt;
    fFrameTimeLeft -= dt;
    if (fFrameTimeLeft > 0.0f) return false;
    if (++iFrameNum >= FrameCount()) {
        if (!Looping) {
            // Cleared before the callback, so that a Play started from inside it is not undone.
            IsPlaying = false;
            if (OnFinishedCallback) OnFinishedCallback();
            return true;
        }
        iFrameNum = 0;
    }
    fFrameTimeLeft = GetNextFrameTime();
    ShowFrame(iFrameNum);
    frameUpdated = true;
    return false;
}

void AnimBase::Restart() {
    iFrameNum = 0;
    ShowOnRenderer(0);
}

void AnimBase::RandomizeFrame() {
    if (Frames.empty()) return;
    iFrameNum = engine::Random::Range(0, FrameCount());
    fFrameTimeLeft = GetNextFrameTime();
    ShowOnRenderer(iFrameNum);
}

bool AnimBase::IsBlank(int frame) const {
    const auto i = static_cast<size_t>(frame);
    // Until InstantiateInit has filled the cache, the frame itself is tested. The caller must have
    // checked the range.
    return i < FrameBlank.size() ? FrameBlank[i] : Frames[i] == nullptr;
}

void AnimBase::ShowFrame(int frame) {
    if (bPlayingToImage)
        ShowOnImage(frame);
    else
        ShowOnRenderer(frame);
}

void AnimBase::ShowOnImage(int frame) {
    engine::Image* target = image.Get();
    if (!target || frame < 0 || frame >= FrameCount()) return;
    // A blank frame hides the target; the next frame with a sprite shows it again.
    if (IsBlank(frame)) {
        if (target->enabled()) target->SetEnabled(false);
        return;
    }
    if (!target->enabled()) target->SetEnabled(true);
    target->sprite = Frames[static_cast<size_t>(frame)];
}

void AnimBase::ShowOnRenderer(int frame) {
    engine::SpriteRenderer* target = renderer.Get();
    if (!target || frame < 0 || frame >= FrameCount()) return;
    const auto i = static_cast<size_t>(frame);
    if (IsBlank(frame)) {
        if (target->enabled()) target->SetEnabled(false);
        return;
    }
    if (!target->enabled()) target->SetEnabled(true);
    target->sprite = Frames[i];
    // Metadata may be shorter than the frame list; frames past its end keep the flip already set.
    if (bHasMetaData && i < FrameMetaData.size()) {
        target->flipX = FrameMetaData[i].FlipX;
        target->flipY = FrameMetaData[i].FlipY;
    }
}
