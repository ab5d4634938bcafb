/*
 * Holds the settings and running state of a story told in sprites, as a state machine of two
 * levels: State covers the show as a whole and ImageState the image in turn. Two image and canvas
 * pairs act as buffers, and the private references say which pair is active and which is the
 * other. Timers and curve positions are members because progress must carry over from one Update
 * to the next. HasFinished reads whether the game object is active, not ImageState, so reaching
 * Finished does not by itself make it true.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/presentation/CanvasGroupFader.h"

// The intro's story: images shown one after another on two buffers that cross-fade, each growing
// slowly, with a tap prompt; the player may tap on or skip the whole story.
class SlideShow : public engine::Cloneable<SlideShow> {
public:
    enum class State : int32_t { WaitingForFadeIn = 0, ShowingImages = 1 };
    // Numeric order is not the order of play: DelayBetweenImages is 5, above Finished at 4.
    // Compare for equality, not with less-than.
    enum class ImageState : int32_t {
        Showing = 0,
        WaitingForTap = 1,
        FadingOut = 2,
        FinalImageFadeOut = 3,
        Finished = 4,
        DelayBetweenImages = 5,
    };

    // Two distinct orders keep the canvases from tying while both are visible in a cross-fade.
    static constexpr int ActiveSortingOrder = 4;
    static constexpr int OtherSortingOrder = 3;

    // Fade durations (seconds) handed to the fader.
    float MainFadeInSpeed = 1.0f;
    float MainFadeOutSpeed = 0.75f;
    float SkipFadeOutSpeed = 0.5f;
    engine::AnimationCurve FadeOutCurve;
    float FadeOutTime = 1.0f;
    engine::AnimationCurve ScaleCurve;
    float ScaleStartSize = 0.7f;
    float ScaleEndSize = 1.1f;
    float ScaleTime = 5.0f;
    bool UseTapToContinue = true;
    float TimeBeforeTapAppears = 0.0f;
    float TimeBeforeTapRepeats = 2.0f;
    engine::AnimationCurve TapAlphaCurve;
    float TapAlphaCurveTime = 2.0f;
    float TapScaleStart = 0.8f;
    float TapScaleEnd = 1.4f;
    // Chooses how TimeBetweenImages is read. When true, its length has to keep pace with Images;
    // when false, entry 0 serves for all.
    bool DifferentTimePerImage = true;
    std::vector<float> TimeBetweenImages;  // per image, or entry 0 for all

    engine::ObjRef<engine::Image> StoryImage1;
    engine::ObjRef<engine::Canvas> StoryImageCanvas1;
    engine::ObjRef<engine::Image> StoryImage2;
    engine::ObjRef<engine::Canvas> StoryImageCanvas2;
    engine::ObjRef<engine::Image> BlackBackground;
    engine::ObjRef<CanvasGroupFader> MainFader;
    engine::ObjRef<engine::Button> FullScreenButton;
    engine::ObjRef<engine::Button> SkipButton;
    engine::ObjRef<engine::Object> TapToContinueObj;
    engine::ObjRef<engine::CanvasGroup> TapToContinueGroup;
    std::vector<engine::SpritePtr> Images;  // the story, in order

    void StartSlideshow();
    // The slideshow has ended and faded out.
    bool HasFinished() const { return !gameObject()->activeSelf(); }
    void OnFullScreenButtonTap();
    void OnSkipButtonTapped();

    State CurrentState() const { return curState; }
    ImageState CurrentImageState() const { return curImageState; }
    engine::Image* ActiveImage() const { return activeImage.Get(); }
    bool IsExiting() const { return bExiting; }

protected:
    void Awake() override;
    void Update() override;
    // A reference member added to this class has to be considered here too, or a copy may go on
    // pointing at the source's object.
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Loads the next image into a buffer; true when it was the last.
    bool LoadImage(engine::Image* image, engine::Canvas* canvas, int sortingOrder, float& scaleCurvePos);
    void ImageStep();
    void ShowingStep();
    void WaitingForTapStep();
    void FadeStep(bool final);
    void MoveOn();
    void EndSlideshow();
    // Being const, it hands the curve position back through the reference. One routine can so
    // serve both buffers, each with a position of its own.
    void ScaleImage(engine::Image* image, float& scaleCurvePos) const;
    void HideTapPrompt();
    void SetButtonInteractable(engine::Button* button, bool on);

    float dt = 0.0f;
    // Once Images[0] has been loaded this is 1, so it is not the index of the image just loaded.
    int32_t iCurImageIdx = 0;  // the next image to load
    State curState = State::WaitingForFadeIn;
    ImageState curImageState = ImageState::Showing;
    float fImageCurvePos = 0.0f;
    float fImageCurveTimestep = 0.0f;
    float fActiveImageScaleCurvePos = 0.0f;
    float fOtherImageScaleCurvePos = 0.0f;
    float fImageScaleCurveTimestep = 0.0f;
    float fTapCurvePos = 0.0f;
    float fTapCurveTimestep = 0.0f;
    // These four are roles, not further objects: an image and its canvas must change roles
    // together, or the sorting order would go to the wrong buffer.
    engine::ObjRef<engine::Image> activeImage;
    engine::ObjRef<engine::Canvas> activeImageCanvas;
    engine::ObjRef<engine::Image> otherImage;
    engine::ObjRef<engine::Canvas> otherImageCanvas;
    bool bLastImage = false;
    bool bFullScreenButtonTapped = false;
    float fDebounceButtonTime = 0.0f;
    bool bExiting = false;
    bool bInitialized = false;
    float fShowTapCountdown = 0.0f;
    float fTimeUntilNextImage = 0.0f;
};
