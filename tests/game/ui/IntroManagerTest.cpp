/*
 * Runs the intro scene frame by frame and checks the ways it can end: two taps and a fade, the
 * video running out, the slideshow going inactive, or at once when there is nothing to play. Each
 * ending must set Ended() and leave a load of the main menu pending, which LoadsTheMainMenu then
 * carries out. MakeIntro builds the scene and points the fixture's members at it, so after a
 * second call they refer to the newer scene. Preferences are wiped around each test, since the
 * tutorial step is sent once per installation.
 */
#include "game/ui/IntroManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "game/mission/App.h"
#include "game/presentation/SlideShow.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

using engine::Object;

constexpr double kVideoSeconds = 10.0;

// The intro scene as its designer builds it: a ten-second video, the two tap areas, the fade image
// with its "_Alpha" material and the loading screen.
class IntroManagerTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        engine::Prefs::DeleteAll();
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        MetaFixture::TearDown();
    }

    // The root stays inactive until every reference is wired, because activating it already sets
    // the game state and hides the loading screen.
    IntroManager* MakeIntro(bool movie = true) {
        Object* root = Object::Create("Intro");
        root->SetActive(false);
        intro = root->AddComponent<IntroManager>();
        intro->IsMovie = movie;
        video = Object::Create("Video", root->transform())->AddComponent<engine::VideoPlayer>();
        video->length = kVideoSeconds;
        // With automatic playback off, a playing video proves that the intro started it.
        video->playOnAwake = false;
        intro->ThePlayer = video;
        intro->SkipButton = Object::Create("Skip", root->transform());
        intro->FullScreenButton = Object::Create("Tap area", root->transform());
        fade = Object::Create("Fade", root->transform())->AddComponent<engine::Image>();
        // Each scene gets its own material, so an alpha value left by an earlier intro cannot leak
        // into the next.
        fade->material = std::make_shared<engine::Material>("UI/Fade");
        intro->FadeImage = fade;
        intro->LoadingScreen = Object::Create("Loading", root->transform());
        root->SetActive(true);
        return intro;
    }
    static void Frame(float dt) { engine::Engine::Tick(dt); }
    float FadeAlpha() const { return fade->material->GetFloat("_Alpha"); }
    // Counts the funnel events that carry both pairs; an event with only the flag or only the step
    // name adds nothing.
    size_t CompletedSteps() const {
        size_t n = 0;
        for (const auto& event : analytics->Named("TutorialFunnelSteps")) {
            const std::pair<std::string, std::string> flag{"completedOpeningVideo", "true"};
            const std::pair<std::string, std::string> step{"stepName", "completedOpeningVideo"};
            const auto& p = event.parameters;
            n += std::find(p.begin(), p.end(), flag) != p.end() && std::find(p.begin(), p.end(), step) != p.end();
        }
        return n;
    }
    // Not a plain query: it performs the pending load and changes the active scene, so call it
    // after the other checks.
    bool LoadsTheMainMenu() const {
        if (!engine::SceneManager::IsLoadPending()) return false;
        engine::SceneManager::ProcessPendingLoads();
        return engine::SceneManager::GetActiveScene().name() == "MainMenu";
    }

    IntroManager* intro = nullptr;
    engine::VideoPlayer* video = nullptr;
    engine::Image* fade = nullptr;
};

TEST_F(IntroManagerTest, TheIntroStateIsSetAtCreationAndTheVideoStarts) {
    // Starts from another state, so that finding Intro below proves the change was made on
    // activation, before any frame has run.
    App::SetGameState(App::GameState::Loading);
    MakeIntro();
    EXPECT_EQ(App::CurState(), App::GameState::Intro);
    EXPECT_FALSE(intro->LoadingScreen->activeSelf());
    Frame(0.0f);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_FALSE(intro->SkipButton->activeSelf());
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_NE(fade->material, nullptr);
    EXPECT_EQ(FadeAlpha(), 0.0f);
}

TEST_F(IntroManagerTest, OneTapOnlyShowsTheSkipButton) {
    MakeIntro();
    Frame(0.0f);
    intro->OnSkip();
    // A full second is twice the length of the fade, so a fade started by the first tap would be
    // visible by now.
    Frame(1.0f);
    EXPECT_TRUE(intro->SkipButton->activeSelf());
    EXPECT_FALSE(intro->Fading());
    EXPECT_TRUE(video->isPlaying());
    EXPECT_EQ(video->GetDirectAudioVolume(0), 1.0f);
    EXPECT_FALSE(engine::SceneManager::IsLoadPending());
}

TEST_F(IntroManagerTest, SkippingFadesPictureAndSoundOverHalfASecondThenLoadsTheMenu) {
    MakeIntro();
    Frame(0.0f);
    intro->OnSkip();
    // The first tap only brings up the skip button; this second one starts the fade and takes both
    // tap areas away.
    intro->OnSkip();
    EXPECT_FALSE(intro->SkipButton->activeSelf());
    EXPECT_FALSE(intro->FullScreenButton->activeSelf());
    EXPECT_TRUE(fade->gameObject()->activeSelf());

    // A quarter of a second is half of the fade: the picture's alpha has risen to 0.5 and the
    // volume has dropped from 1 to 0.5.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(intro->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(video->GetDirectAudioVolume(0), 0.5f);
    EXPECT_FALSE(intro->Ended());

    // The second quarter completes the fade, and the end step runs within that same frame.
    Frame(0.25f);
    EXPECT_TRUE(intro->Ended());
    EXPECT_FLOAT_EQ(FadeAlpha(), 1.0f);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_TRUE(intro->LoadingScreen->activeSelf());
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
    EXPECT_EQ(CompletedSteps(), 1u);
    EXPECT_TRUE(LoadsTheMainMenu());
}

TEST_F(IntroManagerTest, AVideoThatEndsByItselfLoadsTheMenuWithoutAFade) {
    MakeIntro();
    Frame(0.0f);
    // Ten one-second frames cover the video and one more leaves room for its end to be noticed.
    // The limit keeps a video that never ends from hanging the test.
    for (int i = 0; i < 11 && !intro->Ended(); ++i) Frame(1.0f);
    EXPECT_TRUE(intro->Ended());
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_EQ(CompletedSteps(), 1u);
    EXPECT_TRUE(LoadsTheMainMenu());
}

TEST_F(IntroManagerTest, ASecondViewingSendsNoSecondStep) {
    MakeIntro();
    Frame(0.0f);
    intro->OnMovieEnd(video);
    intro->OnMovieEnd(video);
    EXPECT_EQ(CompletedSteps(), 1u) << "the end step runs once";
    // Carries out the first viewing's load, so the check at the end can only be met by a load from
    // the second.
    engine::SceneManager::ProcessPendingLoads();

    MakeIntro();
    Frame(0.0f);
    intro->OnMovieEnd(video);
    // The recorded events are not cleared between the viewings, so a total of 1 means the second
    // one sent nothing.
    EXPECT_EQ(CompletedSteps(), 1u) << "sent once per installation";
    EXPECT_TRUE(LoadsTheMainMenu());
}

TEST_F(IntroManagerTest, TheSlideshowEndsTheIntroWhenItsObjectGoesInactive) {
    Object* show = Object::Create("Slideshow");
    show->SetActive(false);
    auto* slides = show->AddComponent<SlideShow>();
    show->SetActive(true);
    MakeIntro(false);
    // Assigned after the scene is activated but before its first frame, in time for the intro to
    // find it.
    intro->IntroSlideshow = slides;
    Frame(0.1f);
    EXPECT_FALSE(intro->Ended());
    EXPECT_FALSE(video->isPlaying()) << "the video is not played";
    // Going inactive is the only signal given here; the test calls nothing on the intro itself.
    show->SetActive(false);
    Frame(0.1f);
    EXPECT_TRUE(intro->Ended());
    EXPECT_TRUE(LoadsTheMainMenu());
}

TEST_F(IntroManagerTest, WithoutItsStoryTheIntroEndsAtOnce) {
    for (const bool movie : {true, false}) {
        SCOPED_TRACE(movie);
        MakeIntro(movie);
        // Covers both modes: a movie without its player, and a slideshow that MakeIntro never
        // assigns.
        intro->ThePlayer = nullptr;
        Frame(0.0f);
        EXPECT_TRUE(intro->Ended());
        // This also uses up the pending load, so the second round starts with none left over from
        // the first.
        EXPECT_TRUE(LoadsTheMainMenu());
    }
}

}  // namespace
