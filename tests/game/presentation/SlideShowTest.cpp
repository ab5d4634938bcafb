#include "game/presentation/SlideShow.h"

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "game/presentation/CanvasGroupFader.h"
#include "tests/support/EngineFixture.h"

namespace {

using ImageState = SlideShow::ImageState;

// A story of three images on linear curves: image fades of 0.5 s, growth over 1 s, the tap prompt
// after 0.25 s; the whole show fades in over 0.5 s. The fader steps after the slideshow in a frame.
class SlideShowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = engine::Object::Create("SlideShow");
        root->SetActive(false);
        show = root->AddComponent<SlideShow>();
        fader = root->AddComponent<CanvasGroupFader>();
        fader->CanvasGroupToFade = root->AddComponent<engine::CanvasGroup>();
        show->MainFader = fader;
        show->MainFadeInSpeed = 0.5f;
        for (int i = 1; i <= 2; ++i) {
            engine::Object* o = engine::Object::Create("Story" + std::to_string(i), root->transform());
            (i == 1 ? show->StoryImage1 : show->StoryImage2) = o->AddComponent<engine::Image>();
            (i == 1 ? show->StoryImageCanvas1 : show->StoryImageCanvas2) = o->AddComponent<engine::Canvas>();
        }
        show->BlackBackground = engine::Object::Create("Black", root->transform())->AddComponent<engine::Image>();
        show->FullScreenButton = engine::Object::Create("Tap", root->transform())->AddComponent<engine::Button>();
        show->SkipButton = engine::Object::Create("Skip", root->transform())->AddComponent<engine::Button>();
        show->TapToContinueObj = engine::Object::Create("Prompt", root->transform());
        show->TapToContinueGroup = show->TapToContinueObj->AddComponent<engine::CanvasGroup>();
        const auto linear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        show->ScaleCurve = show->TapAlphaCurve = linear;
        show->FadeOutCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        show->FadeOutTime = 0.5f;
        show->ScaleTime = 1.0f;
        show->TapAlphaCurveTime = 0.5f;
        show->TimeBeforeTapAppears = 0.25f;
        for (const char* name : {"One", "Two", "Three"})
            show->Images.push_back(engine::Sprite::Create(name, {0, 0, 10, 10}));
    }

    // Started, one frame in: the image step runs while the show still fades in.
    void StartAndStep() {
        show->StartSlideshow();
        engine::Engine::Tick(0.25f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Tick(0.25f);
    }
    std::string Shown() const { return show->ActiveImage()->sprite->name; }

    engine::Object* root = nullptr;
    SlideShow* show = nullptr;
    CanvasGroupFader* fader = nullptr;
};

TEST_F(SlideShowTest, StartsBehindBlackAndShowsTheFirstImageOnceFadedIn) {
    show->StartSlideshow();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(fader->Alpha(), 0.0f);
    EXPECT_TRUE(show->BlackBackground->gameObject()->activeSelf());
    EXPECT_EQ(show->BlackBackground->color, engine::Color::black);
    EXPECT_FALSE(show->FullScreenButton->interactable());
    EXPECT_FALSE(show->TapToContinueObj->activeSelf());
    EXPECT_EQ(Shown(), "One");
    EXPECT_EQ(show->StoryImageCanvas1->sortingOrder, 4);
    EXPECT_FALSE(show->StoryImage2->gameObject()->activeSelf());

    engine::Engine::Tick(0.25f);
    EXPECT_EQ(show->CurrentState(), SlideShow::State::WaitingForFadeIn);
    EXPECT_FLOAT_EQ(fader->CanvasGroupToFade->alpha, 0.5f);  // half of the 0.5 s fade-in
    Frames(2);
    EXPECT_EQ(show->CurrentState(), SlideShow::State::ShowingImages);
    EXPECT_FALSE(show->FullScreenButton->interactable());
    Frames(1);  // the one-second debounce runs out on the fourth frame
    EXPECT_EQ(show->CurrentState(), SlideShow::State::ShowingImages);
    EXPECT_FALSE(show->BlackBackground->gameObject()->activeSelf());
    EXPECT_TRUE(show->FullScreenButton->interactable());
}

TEST_F(SlideShowTest, ATapMovesToTheNextImageThroughACrossFade) {
    StartAndStep();
    Frames(3);
    show->FullScreenButton->onClick.Invoke();
    EXPECT_FALSE(show->FullScreenButton->interactable());
    Frames(1);  // WaitingForTap sees the tap and loads image two beneath
    EXPECT_EQ(show->CurrentImageState(), ImageState::FadingOut);
    EXPECT_EQ(show->StoryImage2->sprite->name, "Two");
    EXPECT_EQ(show->StoryImageCanvas2->sortingOrder, 3);
    Frames(1);
    EXPECT_FLOAT_EQ(show->StoryImage1->color.a, 0.5f);
    Frames(1);

    EXPECT_EQ(show->CurrentImageState(), ImageState::Showing);
    EXPECT_EQ(Shown(), "Two");
    EXPECT_EQ(show->StoryImageCanvas2->sortingOrder, 4);
    EXPECT_EQ(show->StoryImageCanvas1->sortingOrder, 3);
    EXPECT_FALSE(show->StoryImage1->gameObject()->activeSelf());
}

TEST_F(SlideShowTest, ATapOnTheSecondToLastImageEndsTheSlideshow) {
    StartAndStep();
    Frames(3);
    show->OnFullScreenButtonTap();
    Frames(4);
    ASSERT_EQ(Shown(), "Two");

    show->OnFullScreenButtonTap();
    EXPECT_TRUE(show->IsExiting());
    Frames(1);
    EXPECT_NEAR(fader->Alpha(), 2.0f / 3.0f, 1e-5f);  // a third of the 0.75 s fade-out
    show->OnFullScreenButtonTap();  // a tap during the fade does not restart it
    EXPECT_NEAR(fader->Alpha(), 2.0f / 3.0f, 1e-5f);
    Frames(2);
    EXPECT_FALSE(show->HasFinished());
    // The fade reaches 0 on the third or fourth step, as the float steps fall; the show ends on
    // the frame after.
    Frames(3);
    EXPECT_TRUE(show->HasFinished());
    EXPECT_EQ(Shown(), "Two");
}

TEST_F(SlideShowTest, TimedImagesRunToTheFinalFadeWithoutTaps) {
    show->UseTapToContinue = false;
    show->DifferentTimePerImage = false;
    show->TimeBetweenImages = {0.5f};
    StartAndStep();
    std::vector<std::string> seen;
    for (int i = 0; i < 40 && !show->IsExiting(); ++i) {
        if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
        engine::Engine::Tick(0.25f);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_FALSE(show->TapToContinueObj->activeSelf());
    Frames(5);
    EXPECT_TRUE(show->HasFinished());
}

TEST_F(SlideShowTest, TheTapPromptPulsesWhileWaiting) {
    StartAndStep();
    Frames(4);  // the image has grown fully: waiting for a tap
    ASSERT_EQ(show->CurrentImageState(), ImageState::WaitingForTap);
    Frames(1);
    EXPECT_TRUE(show->TapToContinueObj->activeSelf());
    EXPECT_FLOAT_EQ(show->TapToContinueGroup->alpha, 0.5f);
    EXPECT_FLOAT_EQ(show->TapToContinueObj->transform()->localScale.x, 1.1f);
    Frames(1);
    EXPECT_FALSE(show->TapToContinueObj->activeSelf());
}

TEST_F(SlideShowTest, SkipFadesOutOnceAndLocksTheButtons) {
    StartAndStep();
    show->SkipButton->onClick.Invoke();
    Frames(1);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.5f);  // half of the 0.5 s skip fade, from full
    show->OnSkipButtonTapped();  // a second skip does not restart it
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.5f);
    EXPECT_FALSE(show->SkipButton->interactable());
    EXPECT_FALSE(show->FullScreenButton->interactable());
    Frames(1);
    EXPECT_FALSE(show->HasFinished());
    Frames(1);
    EXPECT_TRUE(show->HasFinished());
}

}  // namespace
