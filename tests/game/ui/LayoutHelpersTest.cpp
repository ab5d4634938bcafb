/*
 * Tests two helpers the popup's list relies on: callbacks delayed by a number of frames, and
 * moving a scroll view to an edge or a given position. The first fixture counts engine ticks and
 * has each callback record the tick it ran on, so both the order and the timing can be compared as
 * strings. The second builds a scroll view larger in content than in size and reads its normalized
 * positions back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/ScrollRectExtensions.h"
#include "game/ui/WaitFramesHelper.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UITestScene.h"

namespace {

class WaitFramesHelperTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WaitFramesHelper::ResetForTests();
        engine::Object::Create("Wait frames")->AddComponent<WaitFramesHelper>();
    }
    void TearDown() override {
        WaitFramesHelper::ResetForTests();
        EngineFixture::TearDown();
    }
    // A callback that records its name and the step it runs on.
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { ran.push_back(name + "@" + std::to_string(step)); };
    }
    // The counter goes up before the tick, so a callback run during the first tick records 1.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++step;
            engine::Engine::Tick(0.016f);
        }
    }

    int step = 0;
    std::vector<std::string> ran;
};

// A wait of n frames runs on step n + 1: zero on 1, one on 2 and three on 4. A negative count
// behaves like zero, and among equals the order of asking is kept.
TEST_F(WaitFramesHelperTest, ACallbackRunsOnTheStepAfterItsFrameCount) {
    WaitFramesHelper::WaitForFrames(Mark("one"), 1);
    WaitFramesHelper::WaitForFrames(Mark("zero"), 0);
    WaitFramesHelper::WaitForFrames(Mark("three"), 3);
    WaitFramesHelper::WaitForFrames(Mark("negative"), -5);
    Step(6);
    EXPECT_EQ(ran, (std::vector<std::string>{"zero@1", "negative@1", "one@2", "three@4"}));
    EXPECT_EQ(WaitFramesHelper::PendingWaits(), 0u);
}

TEST_F(WaitFramesHelperTest, WaitsEndingOnOneStepRunOldestFirst) {
    WaitFramesHelper::WaitForFrames(Mark("a"), 2);
    Step(1);
    // Asked for after step 1 with one frame to wait, b and c end on step 1 + 1 + 1 = 3, the same
    // step as a, which asked for two frames at step 0.
    WaitFramesHelper::WaitForFrames(Mark("b"), 1);
    WaitFramesHelper::WaitForFrames(Mark("c"), 1);
    Step(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@3", "b@3", "c@3"}));
}

TEST_F(WaitFramesHelperTest, AWaitAskedForByACallbackNeitherSkipsOthersNorRunsEarly) {
    WaitFramesHelper::WaitForFrames([this] {
        Mark("first")();
        // Adds a wait while the helper is running its callbacks. It must not disturb "second",
        // which is still due on this step, and must itself wait for the next one.
        WaitFramesHelper::WaitForFrames(Mark("chained"), 0);
    }, 0);
    WaitFramesHelper::WaitForFrames(Mark("second"), 0);
    Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "second@1"}));
    Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "second@1", "chained@2"}));
}

TEST_F(WaitFramesHelperTest, WaitsOutliveTheHelperAndAWaitWithoutCallbackIsNotKept) {
    WaitFramesHelper::WaitForFrames(nullptr, 0);
    EXPECT_EQ(WaitFramesHelper::PendingWaits(), 0u);
    WaitFramesHelper::WaitForFrames(Mark("later"), 1);
    engine::Engine::ResetForTests();  // the scene and its helper are gone
    // Without a helper the three steps do not count towards the wait. Once a new helper exists,
    // step 4 uses up the one frame and the callback runs on step 5.
    Step(3);
    EXPECT_TRUE(ran.empty());
    engine::Object::Create("Next scene's helper")->AddComponent<WaitFramesHelper>();
    Step(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"later@5"}));
}

// A 400 x 400 view over content of 1000 x 1400.
class ScrollRectExtensionsTest : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        engine::Object* view = Element("Scroll", canvas->gameObject(), {500, 1000}, {400, 400});
        scroll = view->AddComponent<engine::ScrollRect>();
        engine::Object* c = engine::Object::Create("Content", view->transform());
        auto* content = c->AddComponent<engine::RectTransform>();
        // Leaves 1000 - 400 = 600 to scroll across and 1400 - 400 = 1000 down, so both normalized
        // positions have a range to move in.
        content->SetSizeDelta({1000, 1400});
        scroll->content = content;
    }
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectExtensionsTest, EachEdgeSetsItsNormalizedPosition) {
    // The cases share one view and run in order, since every move sets both axes. After "right" at
    // (1, 0), "bottom" has to bring the horizontal position back to 0, and "top again" gives
    // "left" a vertical position to clear.
    const struct {
        void (*move)(engine::ScrollRect*);
        engine::Vector2 expected;
        const char* name;
    } cases[] = {
        {ScrollRectExtensions::ScrollToTop, {0, 1}, "top"},
        {ScrollRectExtensions::ScrollToRight, {1, 0}, "right"},
        {ScrollRectExtensions::ScrollToBottom, {0, 0}, "bottom"},
        {ScrollRectExtensions::ScrollToTop, {0, 1}, "top again"},
        {ScrollRectExtensions::ScrollToLeft, {0, 0}, "left"},
    };
    for (const auto& c : cases) {
        c.move(scroll);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected.y, 1e-4f) << c.name;
    }
    ScrollRectExtensions::SnapTo(scroll, {0.25f, 0.75f});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
    ScrollRectExtensions::ScrollToTop(nullptr);  // no view: nothing happens
}

}  // namespace
