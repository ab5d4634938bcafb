/*
 * Exercises a fader that moves a canvas group's alpha between 0 and a final alpha, and can switch
 * its object off once it is invisible. Each test makes a fader with chosen settings, starts a fade
 * or sets the alpha directly, then pumps frames and reads the group's alpha, the object's active
 * flag and the fader's state queries. Most step lengths are binary fractions such as 0.125 s,
 * which keeps the expected alphas exact.
 */
#include "game/presentation/CanvasGroupFader.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "tests/support/EngineFixture.h"

namespace {

class CanvasGroupFaderTest : public EngineFixture {
protected:
    // A fader on an active object with its own canvas group, set up by its creation hook.
    CanvasGroupFader* MakeFader(bool beginFadedIn, bool disableAfterFadeOut, bool ignoreCreate = false) {
        // The inactive parent holds back the creation hook while the fields are filled in;
        // activating it at the end runs the hook with the final settings. Adding the fader to an
        // active object would run the hook on default values.
        engine::Object* holder = engine::Object::Create("Holder");
        holder->SetActive(false);
        engine::Object* o = engine::Object::Create("Fader", holder->transform());
        group = o->AddComponent<engine::CanvasGroup>();
        auto* fader = o->AddComponent<CanvasGroupFader>();
        fader->CanvasGroupToFade = group;
        fader->BeginFadedIn = beginFadedIn;
        fader->DisableObjectAfterFadeOut = disableAfterFadeOut;
        fader->IgnoreCreate = ignoreCreate;
        holder->SetActive(true);
        return fader;
    }

    // Belongs to the fader made last: each MakeFader call replaces it, so check one fader's alpha
    // before making the next.
    engine::CanvasGroup* group = nullptr;
};

TEST_F(CanvasGroupFaderTest, CreationSetsTheStartingAlphaAndSwitchesAFadedOutObjectOff) {
    CanvasGroupFader* shown = MakeFader(true, true);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(shown->gameObject()->activeSelf());

    CanvasGroupFader* hidden = MakeFader(false, true);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    EXPECT_TRUE(hidden->IsFadedOut());
    EXPECT_TRUE(hidden->IsFadingOut());  // exactly 0 counts as fading out

    CanvasGroupFader* kept = MakeFader(false, false);
    EXPECT_TRUE(kept->gameObject()->activeSelf());
}

TEST_F(CanvasGroupFaderTest, FadeOutAtZeroRunsItsActionAtOnceAndStartsNothing) {
    CanvasGroupFader* fader = MakeFader(false, false);
    std::vector<engine::Object*> handed;
    fader->StartFadeOut(0.5f, [&](engine::Object* o) { handed.push_back(o); });
    EXPECT_EQ(handed, std::vector<engine::Object*>{fader->gameObject()});

    // Two seconds is well past the 0.5 s fade, so a fade that had started after all would have run
    // the action a second time.
    engine::Engine::PumpFrames(40, 0.05f);
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(CanvasGroupFaderTest, FadeOutRestartsFromTheFinalAlphaAndEndsWithTheAction) {
    CanvasGroupFader* fader = MakeFader(false, true);
    fader->OverrideFinalAlpha(0.75f);
    // The creation hook has switched the object off, and setting an alpha above 0 switches it on
    // again.
    fader->SetFade(0.25f);  // partly faded
    ASSERT_TRUE(fader->gameObject()->activeSelf());
    int runs = 0;
    fader->StartFadeOut(0.375f, [&](engine::Object*) { ++runs; });
    // The fade does not go on from 0.25 but jumps up to the final alpha first, so its rate depends
    // on the final alpha and the length alone.
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    EXPECT_FALSE(fader->IsFadingOut());  // still at the final alpha

    engine::Engine::PumpFrames(1, 0.125f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);  // 0.75 over 0.375 s: 2 per second
    EXPECT_TRUE(fader->IsFadingOut());
    engine::Engine::PumpFrames(1, 0.125f);
    EXPECT_EQ(runs, 0);
    // The third step completes 3 x 0.125 = 0.375 s: alpha reaches 0, the action runs once and the
    // object goes off.
    engine::Engine::PumpFrames(1, 0.125f);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(fader->gameObject()->activeSelf());
}

TEST_F(CanvasGroupFaderTest, FadeInRestartsFromZeroAndStopsAtTheFinalAlpha) {
    CanvasGroupFader* fader = MakeFader(false, true);
    fader->SetFade(0.5f);  // half visible
    // The fade starts from 0 even though the group was half visible. Going to 1 in 0.25 s is 4 per
    // second, so one 0.125 s step gives 0.5.
    fader->StartFadeIn(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(fader->gameObject()->activeSelf());

    engine::Engine::PumpFrames(1, 0.125f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(fader->HasFinishedFadingIn());
    // One of these steps finishes the fade; the two extra ones check that alpha stops at 1.
    engine::Engine::PumpFrames(3, 0.125f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(fader->HasFinishedFadingIn());

    fader->StartFadeIn(0.2f);  // already in: nothing restarts
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(CanvasGroupFaderTest, SetFadeToZeroSwitchesTheObjectOffOnlyWhenAsked) {
    CanvasGroupFader* keeps = MakeFader(true, false);
    keeps->SetFade(0.0f);
    EXPECT_TRUE(keeps->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    CanvasGroupFader* hides = MakeFader(true, true);
    hides->SetFade(0.0f);
    EXPECT_FALSE(hides->gameObject()->activeSelf());
    hides->SetFade(0.25f);
    EXPECT_TRUE(hides->gameObject()->activeSelf());
    EXPECT_TRUE(hides->IsFadedIn());
}

TEST_F(CanvasGroupFaderTest, IgnoreCreateLeavesTheObjectActive) {
    // With IgnoreCreate the hook does not switch the object off, although the other two settings
    // are the ones that hide it in the first test.
    CanvasGroupFader* fader = MakeFader(false, true, true);
    EXPECT_TRUE(fader->gameObject()->activeSelf());
    EXPECT_TRUE(fader->IsFadedOut());
    EXPECT_FLOAT_EQ(fader->FinalAlpha(), 1.0f);
}

TEST_F(CanvasGroupFaderTest, AFadeOfNoLengthLandsAtOnceEvenOnAStillFrame) {
    CanvasGroupFader* fader = MakeFader(true, false);
    int runs = 0;
    fader->StartFadeOut(0.0f, [&](engine::Object*) { ++runs; });
    EXPECT_EQ(runs, 1);
    fader->StartFadeIn(0.0f);
    // The frame lasts 0 s, so the fade-in cannot finish by elapsed time; a length of zero has to
    // complete it without dividing by that length.
    engine::Engine::PumpFrames(1, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

}  // namespace
