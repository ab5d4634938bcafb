/*
 * Steps sprite animations by hand and checks which frame is shown, when they finish and when their
 * callbacks fire. Each test fills in an asset, takes a private copy through CopyOf, plays it on a
 * renderer or image and advances it with LateFrameUpdate. No manager ticks the animations, so time
 * moves only by the amounts the tests pass in.
 */
#include "game/presentation/AnimBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "game/presentation/FixedSpeedAnim.h"
#include "game/presentation/FixedSpeedWithTriggerAnim.h"
#include "game/presentation/RangeSpeedAnim.h"
#include "game/presentation/VariableSpeedAnim.h"
#include "tests/support/EngineFixture.h"

namespace {

// The name is what identifies a frame in the checks; the rectangle is the same for all of them.
engine::SpritePtr Frame(const char* name) { return engine::Sprite::Create(name, engine::Rect(0, 0, 10, 10)); }

// The enabled flag is tested first, since a hidden renderer may still hold the sprite of an
// earlier frame.
std::string Shown(const engine::SpriteRenderer& r) {
    if (!r.enabled()) return "hidden";
    return r.sprite ? r.sprite->name : "none";
}

class AnimBaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        renderer = engine::Object::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    }

    // A private copy of the designer asset, set up as its owner would.
    template <class T>
    std::shared_ptr<T> CopyOf(const T& asset, AnimBase::TriggerCallback trigger = {}) {
        // Instantiate returns the base type, and the cast back is valid because the copy has the
        // same type as its asset. The trigger callback is handed over before Play, so no trigger
        // can be missed.
        auto copy = std::static_pointer_cast<T>(asset.Instantiate());
        copy->InstantiateInit(std::move(trigger));
        return copy;
    }

    // Steps once; the frame shown afterwards, "finished" when the step ended the animation.
    std::string Step(AnimBase& anim, float dt) {
        // LateFrameUpdate returns true only on the step that ends the animation; whether the frame
        // changed comes back through the second argument, which is not needed here.
        bool updated = false;
        if (anim.LateFrameUpdate(dt, updated)) return "finished";
        return Shown(*renderer);
    }

    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(AnimBaseTest, ThreeFramesAtAThirtiethStepOneFramePerStepAndFinishOnTheThirdWithOneCallback) {
    FixedSpeedAnim asset;
    asset.Frames = {Frame("a"), Frame("b"), Frame("c")};
    auto anim = CopyOf(asset);
    int finished = 0;
    anim->Play(renderer, [&] { ++finished; });  // no manager in the scene: the test steps it
    EXPECT_EQ(Shown(*renderer), "a");

    EXPECT_EQ(Step(*anim, 0.1f), "b");
    EXPECT_EQ(Step(*anim, 0.1f), "c");
    // Three frames need three steps: two to reach "c" and one more to use up its time.
    EXPECT_EQ(Step(*anim, 0.1f), "finished");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(anim->IsPlaying);
    // The step no longer returns true after the end, so the helper reports the frame and the
    // callback is not called again.
    EXPECT_EQ(Step(*anim, 0.1f), "c");  // a finished animation stays on its last frame
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimBaseTest, ABlankFrameHidesTheRendererUntilTheNextFrameWithASprite) {
    FixedSpeedAnim asset;
    asset.Looping = true;
    asset.Frames = {Frame("a"), nullptr, Frame("c")};
    // One pair per frame, horizontal then vertical flip. Only the last frame is flipped, so the
    // wrap to "a" shows that the flip is set anew for each frame.
    asset.FrameMetaData = {{false, false}, {false, false}, {true, true}};
    auto anim = CopyOf(asset);
    anim->Play(renderer, false);

    EXPECT_EQ(Step(*anim, 0.05f), "hidden");
    EXPECT_EQ(Step(*anim, 0.05f), "c");
    EXPECT_TRUE(renderer->flipX);
    EXPECT_TRUE(renderer->flipY);
    EXPECT_EQ(Step(*anim, 0.05f), "a");  // a looping animation wraps instead of finishing
    EXPECT_FALSE(renderer->flipX);
}

TEST_F(AnimBaseTest, APausedOrStoppedAnimationHoldsItsFrame) {
    FixedSpeedAnim asset;
    asset.Frames = {Frame("a"), Frame("b")};
    auto anim = CopyOf(asset);
    anim->Play(renderer, false);
    anim->SetPaused(true);
    EXPECT_EQ(Step(*anim, 1.0f), "a");
    // Unpaused before stopping, so that the second hold can only come from Stop.
    anim->SetPaused(false);
    anim->Stop(false);
    EXPECT_EQ(Step(*anim, 1.0f), "a");
}

TEST_F(AnimBaseTest, FrameTimesOfTheVariableAndRangeKinds) {
    VariableSpeedAnim variable;
    variable.Frames = {Frame("a"), Frame("b"), Frame("c")};
    variable.FrameTime = {0.25f, 0.5f, 0.25f};
    auto v = CopyOf(variable);
    v->Play(renderer, false);
    EXPECT_FLOAT_EQ(v->FrameTimeLeft(), 0.25f);
    // Overshoots the first frame by 0.125. If that were carried over, 0.375 would be left instead
    // of the full 0.5, and the two steps of 0.25 below would not both be needed to reach "c".
    EXPECT_EQ(Step(*v, 0.375f), "b");
    EXPECT_FLOAT_EQ(v->FrameTimeLeft(), 0.5f);  // the new frame's time, the overshoot not taken off
    EXPECT_EQ(Step(*v, 0.25f), "b");
    EXPECT_EQ(Step(*v, 0.25f), "c");

    RangeSpeedAnim range;
    range.Frames = {Frame("a"), Frame("b")};
    // One entry per frame: the first uses its fixed time, the second draws a time from the range
    // when the frame is reached.
    range.FrameTime.resize(2);
    range.FrameTime[0].FixedTime = 0.25f;
    range.FrameTime[1].UseRange = true;
    range.FrameTime[1].TimeRange = {0.5f, 0.6f};
    auto r = CopyOf(range);
    r->Play(renderer, false);
    EXPECT_FLOAT_EQ(r->FrameTimeLeft(), 0.25f);
    // Seeded just before the step that draws the time, so the drawn value repeats. The checks
    // accept both ends of the range.
    engine::Random::InitState(7);
    EXPECT_EQ(Step(*r, 0.25f), "b");
    EXPECT_GE(r->FrameTimeLeft(), 0.5f);
    EXPECT_LE(r->FrameTimeLeft(), 0.6f);
}

TEST_F(AnimBaseTest, TriggersFireOnArrivingAtAFrameButNotOnThePlayedFirstFrame) {
    FixedSpeedWithTriggerAnim asset;
    asset.Looping = true;
    asset.Frames = {Frame("a"), Frame("b"), Frame("c")};
    asset.TriggerForFrames = {{true, 10}, {false, 11}, {true, 12}};
    std::vector<int> fired;
    auto anim = CopyOf(asset, [&](int data) { fired.push_back(data); });
    anim->Play(renderer, false);
    EXPECT_TRUE(fired.empty());

    // The steps arrive at b, c and a. The entry for b is off, so 11 is never sent; c sends 12, and
    // the wrap to a sends 10, although a sent nothing when playback began.
    for (int i = 0; i < 3; ++i) Step(*anim, 0.05f);
    EXPECT_EQ(fired, (std::vector<int>{12, 10}));  // frame 2, then frame 0 on the wrap
}

TEST_F(AnimBaseTest, AnImageTargetShowsFramesAndHidesOnABlank) {
    engine::Object* o = engine::Object::Create("Image");
    auto* image = o->AddComponent<engine::Image>();
    FixedSpeedAnim asset;
    asset.Frames = {Frame("a"), nullptr};
    auto anim = CopyOf(asset);
    anim->Play(image, nullptr, false);
    EXPECT_EQ(image->spriteName(), "a");
    bool updated = false;
    anim->LateFrameUpdate(0.0f, updated);  // a fresh copy has no time left on its first frame
    // Reports a changed frame even though the new one is blank, so a caller can tell it from a
    // step that did nothing.
    EXPECT_TRUE(updated);
    EXPECT_FALSE(image->enabled());
}

TEST_F(AnimBaseTest, EveryCopyKeepsItsOwnPlayState) {
    FixedSpeedAnim asset;
    asset.Frames = {Frame("a"), Frame("b")};
    auto first = CopyOf(asset);
    auto second = CopyOf(asset);
    first->Play(renderer, false);
    // Moves only the first copy to frame 1. The second copy and the asset must be untouched, as
    // several owners may play the same asset at once.
    Step(*first, 1.0f);
    EXPECT_EQ(first->FrameNum(), 1);
    EXPECT_EQ(second->FrameNum(), 0);
    EXPECT_FALSE(second->IsPlaying);
    EXPECT_FALSE(asset.IsPlaying);
}

}  // namespace
