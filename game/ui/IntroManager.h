#pragma once

#include "engine/core/Object.h"
#include "engine/events/Subscription.h"
#include "engine/render/Material.h"

class SlideShow;
namespace engine {
class Image;
class VideoPlayer;
}  // namespace engine

// The one controller of the intro scene: plays the opening story as a video or as a slideshow,
// lets the player skip the video with two taps (it then fades to black with its sound), and when
// the story ends reports the tutorial step, shows the loading screen and loads the main menu.
class IntroManager : public engine::Cloneable<IntroManager> {
public:
    // How long the skipped video takes to fade out, in seconds.
    static constexpr float FadeSeconds = 0.5f;

    // Designer values and references; each reference may be absent.
    bool IsMovie = true;  // false: the slideshow
    engine::ObjRef<SlideShow> IntroSlideshow;
    engine::ObjRef<engine::VideoPlayer> ThePlayer;
    engine::ObjRef<engine::Object> SkipButton;
    engine::ObjRef<engine::Object> FullScreenButton;  // a tap area over the whole screen
    engine::ObjRef<engine::Image> FadeImage;          // its "_Alpha" darkens the screen from 0 to 1
    engine::ObjRef<engine::Object> LoadingScreen;

    // Bound to both buttons: the first tap shows the skip button, a tap while it shows starts the
    // fade.
    void OnSkip();
    // The end of the story, by itself or after the fade; only the first call acts.
    void OnMovieEnd(engine::VideoPlayer* player);

    bool Fading() const { return bFading; }
    float Alpha() const { return fAlpha; }
    bool Ended() const { return bEnded; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { movieEnded.Unsubscribe(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetAlpha(float alpha);

    engine::MaterialPtr matInst;
    bool bFading = false;
    float fAlpha = 0.0f;
    bool bEnded = false;
    engine::ComponentSubscription movieEnded;
};
