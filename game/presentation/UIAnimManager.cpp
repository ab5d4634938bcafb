/*
 * Switches the full-screen display between idle and one playing clip. Play shows the container and
 * the clip and turns the full-screen image off; Complete reverses this. Complete is reached from
 * the clip's own Update after its timeline has ended, or from Stop, which cuts the clip short.
 */
#include "game/presentation/UIAnimManager.h"

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"

void UIAnimManager::Awake() {
    // A later manager leaves Instance alone, so callers keep reaching the first.
    if (Instance) {
        engine::Log::Error("UIAnimManager has already been initialized!");
        return;
    }
    Instance = this;
}

void UIAnimManager::Play(UIAnimType inType, std::function<void()> inOnCompleteCallback,
                         std::function<void()> inOnGenericTriggerA) {
    UIAnimBase* clip = nullptr;
    switch (inType) {
        case UIAnimType::WinAnimOutro: clip = WinAnimOutro.Get(); break;
        case UIAnimType::LoseAnim: clip = LoseAnim.Get(); break;
        case UIAnimType::WinAnim: clip = WinAnim.Get(); break;
        case UIAnimType::None: break;
    }
    // None or an unassigned clip returns before anything is shown, and the completion callback is
    // not run.
    if (!clip) return;
    if (FullScreenContainer) FullScreenContainer->SetActive(true);
    curActiveAnim = clip;
    // The clip's object is activated before its timeline is started below.
    clip->gameObject()->SetActive(true);
    if (FullScreenImage) FullScreenImage->SetEnabled(false);
    clip->Play(std::move(inOnCompleteCallback), std::move(inOnGenericTriggerA));
}

void UIAnimManager::Complete(UIAnimBase* clip) {
    if (FullScreenContainer) FullScreenContainer->SetActive(false);
    if (FullScreenImage) FullScreenImage->SetEnabled(true);
    if (clip) clip->gameObject()->SetActive(false);
    curActiveAnim = nullptr;
}

void UIAnimManager::Stop() {
    UIAnimBase* clip = curActiveAnim.Get();
    if (!clip) return;
    // Dropped so no later frame of the clip can still report the end.
    clip->OnPlayFinished = nullptr;
    if (clip->AnimTimeline) clip->AnimTimeline->Stop();
    // Stop tidies up itself instead of waiting for the clip's next Update to do it.
    Complete(clip);
}

void UIAnimManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(WinAnim);
    map.Remap(WinAnimOutro);
    map.Remap(LoseAnim);
    map.Remap(FullScreenContainer);
    map.Remap(FullScreenImage);
}
