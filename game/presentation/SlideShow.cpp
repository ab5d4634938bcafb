/*
 * Runs a full-screen story of images that grow or shrink on a curve and cross-fade, moving on by
 * timer or by tap. Two image slots take turns: MoveOn loads the next picture into the other slot,
 * FadeStep fades the active one out and then swaps them. StartSlideshow must run first, as it
 * fills the slots and the curve speeds; Update then drives the image states. The end of the story
 * and the skip button both start the main fade-out and set bExiting, after which Update only waits
 * for the fader and hides the object.
 */
#include "game/presentation/SlideShow.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace {

constexpr float kStartDebounce = 1.0f;  // seconds before the first tap counts
constexpr float kTapDebounce = 0.5f;

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void SetUniformScale(engine::Component* c, float s) {
    if (c) c->transform()->localScale = {s, s, s};
}

float Advance(float pos, float timestep, float dt) { return std::min(1.0f, pos + timestep * dt); }

}  // namespace

void SlideShow::Awake() {
    // The listeners hold an object reference and test it, so a click after the slideshow is
    // destroyed does nothing. Adding them here rather than in StartSlideshow keeps a restart from
    // registering them twice.
    engine::ObjRef<SlideShow> self(this);
    if (FullScreenButton)
        FullScreenButton->onClick.AddListener([self] {
            if (self) self->OnFullScreenButtonTap();
        });
    if (SkipButton)
        SkipButton->onClick.AddListener([self] {
            if (self) self->OnSkipButtonTapped();
        });
}

void SlideShow::StartSlideshow() {
    activeImage = StoryImage1;
    activeImageCanvas = StoryImageCanvas1;
    otherImage = StoryImage2;
    otherImageCanvas = StoryImageCanvas2;
    Show(activeImage.Get(), true);
    Show(otherImage.Get(), false);
    // Durations become speeds on a 0..1 curve position: a FadeOutTime of 0.5 s gives 2 per second.
    fImageCurveTimestep = 1.0f / FadeOutTime;
    fImageScaleCurveTimestep = 1.0f / ScaleTime;
    fTapCurveTimestep = 1.0f / TapAlphaCurveTime;
    iCurImageIdx = 0;
    fImageCurvePos = 0.0f;
    bFullScreenButtonTapped = false;
    bExiting = false;
    curImageState = ImageState::Showing;
    // This uses and raises iCurImageIdx, so the index must be reset before the call.
    bLastImage = LoadImage(activeImage.Get(), activeImageCanvas.Get(), ActiveSortingOrder, fActiveImageScaleCurvePos);
    gameObject()->SetActive(true);
    curState = State::WaitingForFadeIn;
    if (BlackBackground) {
        Show(BlackBackground.Get(), true);
        BlackBackground->color = engine::Color::black;
    }
    if (MainFader) MainFader->StartFadeIn(MainFadeInSpeed);
    SetButtonInteractable(FullScreenButton.Get(), false);
    fDebounceButtonTime = kStartDebounce;
    HideTapPrompt();
    bInitialized = true;
}

// Fills one slot with the next picture and returns true when it was the last. With three images
// the calls raise the index to 1, 2 and 3 and return false, false, true. An empty list keeps the
// slot's sprite and returns true at once.
bool SlideShow::LoadImage(engine::Image* image, engine::Canvas* canvas, int sortingOrder, float& scaleCurvePos) {
    const int32_t count = static_cast<int32_t>(Images.size());
    if (image) {
        Show(image, true);
        if (iCurImageIdx < count) image->sprite = Images[static_cast<size_t>(iCurImageIdx)];
        // The slot was faded out the last time it was active, so its alpha has to be restored.
        image->color.a = 1.0f;
    }
    if (canvas) canvas->sortingOrder = sortingOrder;
    scaleCurvePos = 0.0f;
    SetUniformScale(image, ScaleStartSize);
    if (!UseTapToContinue && !TimeBetweenImages.empty()) {
        // A list shorter than the story holds its last entry.
        const size_t entry = DifferentTimePerImage ? static_cast<size_t>(iCurImageIdx) : 0;
        fTimeUntilNextImage = TimeBetweenImages[std::min(entry, TimeBetweenImages.size() - 1)];
    }
    ++iCurImageIdx;
    return iCurImageIdx >= count;
}

void SlideShow::Update() {
    dt = engine::Time::deltaTime;
    if (bExiting) {
        // The object stays active until the fader is done, since hiding it sooner would cut the
        // fade-out short.
        if (!MainFader || MainFader->IsFadedOut()) gameObject()->SetActive(false);
        return;
    }
    if (!bInitialized) return;
    if (fDebounceButtonTime > 0.0f) {
        fDebounceButtonTime -= dt;
        // The button is enabled once, on the frame the countdown crosses zero.
        if (fDebounceButtonTime <= 0.0f) SetButtonInteractable(FullScreenButton.Get(), true);
    }
    if (curState == State::WaitingForFadeIn && (!MainFader || MainFader->HasFinishedFadingIn())) {
        Show(BlackBackground.Get(), false);
        curState = State::ShowingImages;
    }
    // Images also step during the main fade-in, so the first picture's time and scaling run from
    // the start, not from the end of the fade.
    ImageStep();
}

void SlideShow::ImageStep() {
    switch (curImageState) {
        case ImageState::Showing: ShowingStep(); break;
        case ImageState::WaitingForTap: WaitingForTapStep(); break;
        case ImageState::DelayBetweenImages:
            fTimeUntilNextImage -= dt;
            if (fTimeUntilNextImage <= 0.0f || bFullScreenButtonTapped) {
                HideTapPrompt();
                MoveOn();
            }
            break;
        case ImageState::FadingOut: FadeStep(false); break;
        case ImageState::FinalImageFadeOut: FadeStep(true); break;
        case ImageState::Finished: EndSlideshow(); break;
    }
}

void SlideShow::ShowingStep() {
    if (!UseTapToContinue) {
        // The timer runs on through Showing and DelayBetweenImages, so an image's time includes
        // its scaling but not the cross-fade that brought it in.
        fTimeUntilNextImage -= dt;
        if (fTimeUntilNextImage <= 0.0f) {
            MoveOn();
            return;
        }
    }
    ScaleImage(activeImage.Get(), fActiveImageScaleCurvePos);
    // A tap cuts the wait for the scaling short. The flag stays set, so the next state sees it on
    // the following frame and moves on.
    if (fActiveImageScaleCurvePos < 1.0f && !bFullScreenButtonTapped) return;
    if (UseTapToContinue) {
        curImageState = ImageState::WaitingForTap;
        fShowTapCountdown = TimeBeforeTapAppears;
    } else {
        curImageState = ImageState::DelayBetweenImages;
    }
}

void SlideShow::WaitingForTapStep() {
    if (bFullScreenButtonTapped) {
        MoveOn();
        return;
    }
    // True up to and including the frame on which the countdown passes zero, so the prompt is set
    // up once per appearance. Later frames find it negative and only animate.
    const bool wasWaiting = fShowTapCountdown >= 0.0f;
    fShowTapCountdown -= dt;
    if (fShowTapCountdown >= 0.0f) return;
    if (wasWaiting) {
        if (TapToContinueObj) {
            TapToContinueObj->SetActive(true);
            TapToContinueObj->transform()->localScale = {TapScaleStart, TapScaleStart, TapScaleStart};
        }
        if (TapToContinueGroup) TapToContinueGroup->alpha = 0.0f;
        fTapCurvePos = 0.0f;
    }
    fTapCurvePos = Advance(fTapCurvePos, fTapCurveTimestep, dt);
    if (TapToContinueGroup) TapToContinueGroup->alpha = TapAlphaCurve.Evaluate(fTapCurvePos);
    if (TapToContinueObj) {
        const float s = engine::Mathf::Lerp(TapScaleStart, TapScaleEnd, fTapCurvePos);
        TapToContinueObj->transform()->localScale = {s, s, s};
    }
    if (fTapCurvePos >= 1.0f) {
        HideTapPrompt();
        // A non-negative countdown makes wasWaiting true again, which starts the prompt afresh
        // after the pause.
        fShowTapCountdown = TimeBeforeTapRepeats;
    }
}

void SlideShow::FadeStep(bool final) {
    ScaleImage(activeImage.Get(), fActiveImageScaleCurvePos);
    // The incoming image already scales during the fade, so its motion does not begin with a jump
    // after the swap. The final fade has no incoming image.
    if (!final) ScaleImage(otherImage.Get(), fOtherImageScaleCurvePos);
    fImageCurvePos = Advance(fImageCurvePos, fImageCurveTimestep, dt);
    // Only the outgoing image changes alpha; LoadImage has already shown the incoming one at full
    // alpha. The curve is evaluated at 1 before the state changes, so its end value is applied.
    if (activeImage) activeImage->color.a = FadeOutCurve.Evaluate(fImageCurvePos);
    if (fImageCurvePos < 1.0f) return;
    if (final) {
        curImageState = ImageState::Finished;
        return;
    }
    std::swap(activeImage, otherImage);
    std::swap(activeImageCanvas, otherImageCanvas);
    // The scale positions must swap with their images, or the new active picture would continue
    // from the old one's scale.
    std::swap(fActiveImageScaleCurvePos, fOtherImageScaleCurvePos);
    if (activeImageCanvas) activeImageCanvas->sortingOrder = ActiveSortingOrder;
    if (otherImageCanvas) otherImageCanvas->sortingOrder = OtherSortingOrder;
    Show(otherImage.Get(), false);
    curImageState = ImageState::Showing;
}

void SlideShow::MoveOn() {
    HideTapPrompt();
    // bLastImage describes the picture on screen now, as it was set when that picture was loaded.
    if (bLastImage) {
        curImageState = ImageState::FinalImageFadeOut;
    } else {
        bLastImage = LoadImage(otherImage.Get(), otherImageCanvas.Get(), OtherSortingOrder, fOtherImageScaleCurvePos);
        curImageState = ImageState::FadingOut;
    }
    fImageCurvePos = 0.0f;
    // The tap is used up here; left set, it would cut the next picture short too.
    bFullScreenButtonTapped = false;
}

void SlideShow::OnFullScreenButtonTap() {
    if (iCurImageIdx >= static_cast<int32_t>(Images.size()) - 1) {
        EndSlideshow();
        return;
    }
    if (curState != State::ShowingImages) return;
    // Taps during a cross-fade or the delay are dropped, not queued.
    if (curImageState != ImageState::Showing && curImageState != ImageState::WaitingForTap) return;
    bFullScreenButtonTapped = true;
    SetButtonInteractable(FullScreenButton.Get(), false);
    fDebounceButtonTime = kTapDebounce;
}

void SlideShow::OnSkipButtonTapped() {
    if (bExiting) return;
    SetButtonInteractable(FullScreenButton.Get(), false);
    SetButtonInteractable(SkipButton.Get(), false);
    if (MainFader) MainFader->StartFadeOut(SkipFadeOutSpeed);
    bExiting = true;
}

void SlideShow::EndSlideshow() {
    // A second end (a further tap during the fade) would restart the fade-out from full.
    if (bExiting) return;
    if (MainFader) MainFader->StartFadeOut(MainFadeOutSpeed);
    bExiting = true;
}

void SlideShow::ScaleImage(engine::Image* image, float& scaleCurvePos) const {
    scaleCurvePos = Advance(scaleCurvePos, fImageScaleCurveTimestep, dt);
    // Clamping keeps a curve that overshoots from passing the end size. Sizes of 1 and 1.2 with a
    // curve value of 0.5 give 1.1.
    const float t = engine::Mathf::Clamp01(ScaleCurve.Evaluate(scaleCurvePos));
    SetUniformScale(image, engine::Mathf::LerpUnclamped(ScaleStartSize, ScaleEndSize, t));
}

void SlideShow::HideTapPrompt() {
    if (TapToContinueObj) TapToContinueObj->SetActive(false);
}

void SlideShow::SetButtonInteractable(engine::Button* button, bool on) {
    if (button) button->SetInteractable(on);
}

// Only the designer's references are remapped; the active and other slots are filled from them by
// StartSlideshow.
void SlideShow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(StoryImage1);
    map.Remap(StoryImageCanvas1);
    map.Remap(StoryImage2);
    map.Remap(StoryImageCanvas2);
    map.Remap(BlackBackground);
    map.Remap(MainFader);
    map.Remap(FullScreenButton);
    map.Remap(SkipButton);
    map.Remap(TapToContinueObj);
    map.Remap(TapToContinueGroup);
}
