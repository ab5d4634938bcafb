/*
 * Drives the intro from start to main menu. Start plays the video or the slideshow, Update polls
 * the slideshow or advances the skip fade, and each way out meets in OnMovieEnd, which bEnded
 * limits to one run. A video that ends by itself gets there through its loopPointReached event.
 */
#include "game/ui/IntroManager.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/CloneMap.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/mission/App.h"
#include "game/presentation/SlideShow.h"

namespace {

constexpr const char* kAlpha = "_Alpha";

template <class T>
void SetShown(const engine::ObjRef<T>& item, bool shown) {
    if (!item) return;
    // An engine::Object is switched directly, a component through its object; if constexpr
    // compiles just the branch that fits T.
    if constexpr (std::is_same_v<T, engine::Object>)
        item->SetActive(shown);
    else
        item->gameObject()->SetActive(shown);
}

}  // namespace

void IntroManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(IntroSlideshow);
    map.Remap(ThePlayer);
    map.Remap(SkipButton);
    map.Remap(FullScreenButton);
    map.Remap(FadeImage);
    map.Remap(LoadingScreen);
}

void IntroManager::Awake() {
    App::SetGameState(App::GameState::Intro);
    SetShown(LoadingScreen, false);
}

void IntroManager::Start() {
    if (IsMovie) {
        if (ThePlayer) {
            const engine::ObjRef<IntroManager> self(this);
            movieEnded = ThePlayer->loopPointReached.Subscribe([self](engine::VideoPlayer* player) {
                if (self) self->OnMovieEnd(player);
            });
            ThePlayer->Play();
        }
    } else if (IntroSlideshow) {
        IntroSlideshow->StartSlideshow();
    }
    // SetAlpha writes to this instance and does nothing without it, so it is made before the first
    // SetAlpha call.
    if (FadeImage) matInst = FadeImage->CreateMaterialInstance();
    SetAlpha(0.0f);
    SetShown(FadeImage, false);
    bFading = false;
    SetShown(SkipButton, false);
}

void IntroManager::Update() {
    if (bEnded) return;
    // A scene without its story has nothing to wait for.
    if (!IsMovie) {
        if (!IntroSlideshow || IntroSlideshow->HasFinished()) OnMovieEnd(nullptr);
        return;
    }
    if (!ThePlayer) {
        OnMovieEnd(nullptr);
        return;
    }
    // With FadeSeconds at 0.5, a frame of 0.1 s adds 0.2, so the fade takes five such frames. The
    // cap at 1 keeps the volume below from going negative.
    if (bFading) fAlpha = std::min(1.0f, fAlpha + engine::Time::deltaTime / FadeSeconds);
    // Picture and sound fade together.
    SetAlpha(fAlpha);
    if (ThePlayer) ThePlayer->SetDirectAudioVolume(0, 1.0f - fAlpha);
    if (bFading && fAlpha >= 1.0f) {
        if (ThePlayer) ThePlayer->Stop();
        OnMovieEnd(ThePlayer.Get());
    }
}

void IntroManager::OnSkip() {
    // During the fade the skip button is hidden again, so without this test another tap would
    // bring it back over the fading picture.
    if (bFading || bEnded) return;
    if (!SkipButton || !SkipButton->activeSelf()) {
        SetShown(SkipButton, true);
        return;
    }
    SetShown(SkipButton, false);
    SetShown(FullScreenButton, false);
    // The alpha is cleared before the image is shown, so the fade begins from a fully visible
    // picture.
    fAlpha = 0.0f;
    SetAlpha(0.0f);
    SetShown(FadeImage, true);
    bFading = true;
}

// A video that reaches its end while it fades would end the story twice.
void IntroManager::OnMovieEnd(engine::VideoPlayer*) {
    if (bEnded) return;
    bEnded = true;
    movieEnded.Unsubscribe();
    AnalyticsWrapper(AnalyticsStrings::TutorialStep)
        .AddParameters(AnalyticsStrings::TutorialCompletedOpeningVideo, "true")
        .AddParameters(AnalyticsStrings::TutorialStepAttribute, AnalyticsStrings::TutorialCompletedOpeningVideo)
        .SetOneTime()
        .Send();
    // The loading screen goes up before the scene load is requested, so it covers the wait.
    SetShown(LoadingScreen, true);
    App::SetGameState(App::GameState::Loading);
    App::LoadMainMenuScene();
}

void IntroManager::SetAlpha(float alpha) {
    if (matInst) matInst->SetFloat(kAlpha, alpha);
}
