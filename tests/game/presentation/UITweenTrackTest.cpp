/*
 * Evaluates a timeline at hand-picked times and checks how tween tracks mix their clips into a
 * transform or a canvas group. The fixture builds a director with one track bound to the target, a
 * helper lays out the clips, and EvaluateAt then sets the time and applies the result. Weight that
 * the clips leave unused goes to a default, which is the target's own look from before the
 * timeline. The tests also change the target between evaluations, to show that the track takes
 * such a change as its new default.
 */
#include "game/presentation/UITweenTrack.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/UICanvasGroupTweenTrack.h"
#include "tests/support/EngineFixture.h"

namespace {

// A director evaluated at chosen times, with one tween track bound to `binding`.
class UITweenTest : public EngineFixture {
protected:
    // The track type decides what the binding must be: the tests bind a RectTransform for the
    // transform track and a CanvasGroup for the alpha track. Call this before EvaluateAt, which
    // uses the director set here.
    template <class Track>
    std::shared_ptr<Track> Director(engine::EngineObject* binding) {
        timeline = std::make_shared<engine::TimelineAsset>();
        auto track = timeline->CreateTrack<Track>("Tween");
        director = engine::Object::Create("Director")->AddComponent<engine::PlayableDirector>();
        // Neither waking up nor the engine's clock may move the playhead; with manual updates it
        // stands where EvaluateAt puts it, so the weights are exact.
        director->playOnAwake = false;
        director->timeUpdateMode = engine::DirectorUpdateMode::Manual;
        director->playableAsset = timeline;
        director->SetGenericBinding(track.get(), binding);
        return track;
    }
    void EvaluateAt(double t) {
        director->SetTime(t);
        director->Evaluate();
    }
    // Two clips cross-fading over [1, 2]; nothing under the playhead after 3.
    template <class Clip>
    static void CrossFade(engine::TrackAsset& track, std::shared_ptr<Clip> a, std::shared_ptr<Clip> b) {
        // The first clip covers 0 to 2 and the second 1 to 3. In the shared second one fades out
        // while the other fades in, so at 1.25 the weights are 0.75 and 0.25 and add up to 1.
        track.AddClip(a, 0.0, 2.0).blendOutDuration = 1.0;
        track.AddClip(b, 1.0, 2.0).blendInDuration = 1.0;
    }
    // One clip easing in over its two seconds: at t = 1 it has half the weight.
    template <class Clip>
    static void EaseIn(engine::TrackAsset& track, std::shared_ptr<Clip> clip) {
        // The ease lasts as long as the clip, so the weight is t / 2 and the default supplies the
        // rest.
        track.AddClip(clip, 0.0, 2.0).easeInDuration = 2.0;
    }

    // Held by the fixture for the whole test, since Director() hands back only the track.
    std::shared_ptr<engine::TimelineAsset> timeline;
    engine::PlayableDirector* director = nullptr;
};

// The scale is the same on the three axes and the angle turns about z, so one number each is
// enough to check the blend.
std::shared_ptr<UITweenClip> TweenTo(engine::Vector3 position, float scale, float angle) {
    auto clip = std::make_shared<UITweenClip>();
    clip->template_.position = position;
    clip->template_.localScale = {scale, scale, scale};
    clip->template_.eulerAngles = {0.0f, 0.0f, angle};
    return clip;
}

std::shared_ptr<UICanvasGroupTweenClip> FadeTo(float alpha) {
    auto clip = std::make_shared<UICanvasGroupTweenClip>();
    clip->template_.alpha = alpha;
    return clip;
}

engine::RectTransform* Rect(engine::Vector3 position) {
    engine::Object* o = engine::Object::Create("Element");
    auto* rect = o->AddComponent<engine::RectTransform>();
    o->transform()->SetPosition(position);
    return rect;
}

// Blended values pass through float arithmetic, so each axis is compared within a thousandth and
// not for equality.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(UITweenTest, TransformClipsCrossFadeLinearlyAndGiveTheLookBackWithNoClip) {
    engine::RectTransform* rect = Rect({10.0f, 20.0f, 0.0f});
    auto track = Director<UITweenTrack>(rect);
    CrossFade(*track, TweenTo({100.0f, 0.0f, 0.0f}, 2.0f, 40.0f), TweenTo({300.0f, 0.0f, 0.0f}, 4.0f, 80.0f));
    engine::Transform* t = rect->transform();

    // Only the first clip is under the playhead here and it has full weight, so the default
    // position does not show.
    EvaluateAt(0.5);
    ExpectNear(t->position(), {100.0f, 0.0f, 0.0f});
    EvaluateAt(1.25);  // weights 0.75 and 0.25
    // Position is 100 * 0.75 + 300 * 0.25 = 150, scale is 2 * 0.75 + 4 * 0.25 = 2.5 and the angle
    // is 40 * 0.75 + 80 * 0.25 = 50.
    ExpectNear(t->position(), {150.0f, 0.0f, 0.0f});
    ExpectNear(t->localScale, {2.5f, 2.5f, 2.5f});
    EXPECT_NEAR(t->eulerAngles().z, 50.0f, 1e-3f);
    // The last clip ended at 3, so the position, scale and angle from before the first evaluation
    // must come back.
    EvaluateAt(4.0);
    ExpectNear(t->position(), {10.0f, 20.0f, 0.0f});
    ExpectNear(t->localScale, {1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(t->eulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(UITweenTest, AMoveByAScriptBecomesTheDefault) {
    engine::RectTransform* rect = Rect({0.0f, 0.0f, 0.0f});
    auto track = Director<UITweenTrack>(rect);
    EaseIn(*track, TweenTo({100.0f, 0.0f, 0.0f}, 1.0f, 0.0f));
    engine::Transform* t = rect->transform();

    EvaluateAt(1.0);
    // Half of the clip's 100 plus half of the default 0.
    ExpectNear(t->position(), {50.0f, 0.0f, 0.0f});
    t->SetPosition({200.0f, 0.0f, 0.0f});
    // The time is the same as before, yet the result must change: with 200 as the new default it
    // is 200 * 0.5 + 100 * 0.5 = 150. A track that kept the old default would pull the object back
    // to 50.
    EvaluateAt(1.0);
    ExpectNear(t->position(), {150.0f, 0.0f, 0.0f});
    EvaluateAt(3.0);
    // With no clip left the object rests where the script put it, not at its first position of 0.
    ExpectNear(t->position(), {200.0f, 0.0f, 0.0f});
}

TEST_F(UITweenTest, GroupAlphaCrossFadesAndFallsBackToTheAlphaBeforeTheTimeline) {
    engine::Object* o = engine::Object::Create("Panel");
    auto* group = o->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.8f;
    auto track = Director<UICanvasGroupTweenTrack>(group);
    CrossFade(*track, FadeTo(0.0f), FadeTo(1.0f));

    EvaluateAt(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EvaluateAt(1.25);
    // The clips hold 0 and 1, so the alpha equals the second clip's weight.
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EvaluateAt(4.0);
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);
}

// The group's own alpha, when changed from outside, is taken as the default; it is not
// overwritten with the old default.
TEST_F(UITweenTest, AnAlphaSetFromOutsideBecomesTheDefault) {
    engine::Object* o = engine::Object::Create("Panel");
    auto* group = o->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.8f;
    auto track = Director<UICanvasGroupTweenTrack>(group);
    EaseIn(*track, FadeTo(1.0f));

    EvaluateAt(1.0);
    // Half of the default 0.8 plus half of the clip's 1 gives 0.9; after the outside change to 0.2
    // the same weights give 0.1 + 0.5 = 0.6.
    EXPECT_FLOAT_EQ(group->alpha, 0.9f);
    group->alpha = 0.2f;
    EvaluateAt(1.0);
    EXPECT_FLOAT_EQ(group->alpha, 0.6f);
    EvaluateAt(3.0);
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
}

}  // namespace
