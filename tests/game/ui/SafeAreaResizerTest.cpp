/*
 * Checks how a safe area given in screen pixels ends up as anchors and offsets of panels in the
 * canvas. A test sets engine::Screen, builds resizers with MakeResizer, then starts a
 * SafeAreaHelper and ticks the engine; the announcement reaches the resizers, which move their
 * panels and their exempt rectangles. Helper and resizer keep state in statics, so that state is
 * cleared around each test. Order matters: a resizer made before the helper starts waits for it,
 * while one made afterwards refreshes at once.
 */
#include "game/ui/SafeAreaResizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SafeAreaHelper.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

// A phone of 1080 x 2400 pixels under a canvas of scale 2 (540 x 1200 layout units).
class SafeAreaResizerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared here as well as in TearDown, so a helper already marked as started cannot make
        // the first resizer refresh too early.
        ResetStatics();
        // The rotation test turns the screen to 2400 x 1080, so portrait is set again for each
        // test.
        engine::Screen::SetResolution(1080, 2400);
        engine::Object* root = engine::Object::Create("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        canvas->scaleFactor = 2.0f;
        root->AddComponent<RectTransform>();
    }
    void TearDown() override {
        ResetStatics();
        EngineFixture::TearDown();
    }
    static void ResetStatics() {
        SafeAreaHelper::ResetForTests();
        SafeAreaResizer::ResetForTests();
    }

    // A full-screen panel with its resizer, wired before the resizer wakes.
    SafeAreaResizer* MakeResizer(const char* name = "Panel") {
        engine::Object* o = engine::Object::Create(name, canvas->transform());
        o->SetActive(false);
        RectTransform* panel = o->AddComponent<RectTransform>();
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        // The 5-unit offsets are a marker: a refresh sets them to 0, so a panel that still has
        // them has not been refreshed.
        panel->SetOffsetMin({5, 5});
        panel->SetOffsetMax({-5, -5});
        auto* resizer = o->AddComponent<SafeAreaResizer>();
        resizer->ParentCanvas = canvas;
        // Activation comes last because a resizer made after the helper's start refreshes during
        // this call and needs its panel and ParentCanvas by then.
        o->SetActive(true);
        return resizer;
    }
    // A stretched rectangle inside `resizer`'s panel, 10 units in from every side.
    static RectTransform* Inner(SafeAreaResizer* resizer) {
        engine::Object* o = engine::Object::Create("Background", resizer->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({10, 10});
        rect->SetOffsetMax({-10, -10});
        return rect;
    }
    // Resizers that already exist get their first refresh here, so a test fills the exempt lists
    // before calling this.
    static void StartHelper() {
        engine::Object::Create("Safe area")->AddComponent<SafeAreaHelper>();
        engine::Engine::Tick(0.016f);
    }
    // Compares with a tolerance because the anchors are float quotients such as 2300 / 2400, which
    // have no exact binary value.
    static void ExpectVec(Vector2 actual, Vector2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(SafeAreaResizerTest, TheTopExemptRectangleReachesPastANotchOfFiftyUnits) {
    // Leaves 80 px free at the bottom and 2400 - 2300 = 100 px at the top, which is 50 layout
    // units at scale 2.
    engine::Screen::SetSafeArea(engine::Rect::MinMaxRect(0, 80, 1080, 2300));
    SafeAreaResizer* resizer = MakeResizer();
    RectTransform* background = Inner(resizer);
    resizer->TopExemptRects.push_back(background);
    StartHelper();

    // The anchors are the safe area divided by the resolution, so they do not depend on the canvas
    // scale.
    ExpectVec(SafeAreaResizer::AnchorMin, {0.0f, 80.0f / 2400.0f}, "anchor min");
    ExpectVec(SafeAreaResizer::AnchorMax, {1.0f, 2300.0f / 2400.0f}, "anchor max");
    auto* panel = resizer->GetComponent<RectTransform>();
    ExpectVec(panel->anchorMin(), SafeAreaResizer::AnchorMin, "panel anchor min");
    ExpectVec(panel->anchorMax(), SafeAreaResizer::AnchorMax, "panel anchor max");
    ExpectVec(panel->offsetMin(), {0, 0}, "panel offset min");
    ExpectVec(panel->offsetMax(), {0, 0}, "panel offset max");
    // Only the top edge moves: 1200 - 1200 x 0.9583 = 50.
    ExpectVec(background->offsetMax(), {-10.0f, 50.0f}, "top exempt offset max");
    // The 80 px at the bottom do not move this edge, because the rectangle is listed for the top
    // only.
    ExpectVec(background->offsetMin(), {10.0f, 10.0f}, "top exempt offset min");
}

TEST_F(SafeAreaResizerTest, EachExemptListExtendsItsOwnSideAndManualRefreshAllSides) {
    // Notches on every side: 40 px left and right, 80 px bottom, 100 px top.
    engine::Screen::SetSafeArea(engine::Rect::MinMaxRect(40, 80, 1040, 2300));
    SafeAreaResizer* resizer = MakeResizer();
    RectTransform* top = Inner(resizer);
    RectTransform* bottom = Inner(resizer);
    RectTransform* left = Inner(resizer);
    RectTransform* right = Inner(resizer);
    resizer->TopExemptRects.push_back(top);
    resizer->BottomExemptRects.push_back(bottom);
    resizer->LeftExemptRects.push_back(left);
    resizer->RightExemptRects.push_back(right);
    resizer->BottomExemptRects.emplace_back();  // an unset entry is skipped
    StartHelper();

    // An exempt edge is set to the size of the inset, not shifted by it: the left edge goes from
    // 10 to -40 / 2 = -20, not to -10. The other three offsets of each rectangle keep their
    // 10-unit inset.
    const struct {
        RectTransform* rect;
        Vector2 offsetMin, offsetMax;
        const char* side;
    } cases[] = {
        {top, {10, 10}, {-10, 50}, "top"},
        {bottom, {10, -40}, {-10, -10}, "bottom"},
        {left, {-20, 10}, {-10, -10}, "left"},
        {right, {10, 10}, {20, -10}, "right"},
    };
    for (const auto& c : cases) {
        ExpectVec(c.rect->offsetMin(), c.offsetMin, c.side);
        ExpectVec(c.rect->offsetMax(), c.offsetMax, c.side);
    }

    // Made after the refresh and put in no list, so only the manual call can move it. With
    // AllEdges it gets the four values that the listed rectangles got one by one.
    RectTransform* overlay = Inner(resizer);
    resizer->ManualRefreshRect(overlay, SafeAreaResizer::AllEdges);
    ExpectVec(overlay->offsetMin(), {-20, -40}, "overlay offset min");
    ExpectVec(overlay->offsetMax(), {20, 50}, "overlay offset max");
}

TEST_F(SafeAreaResizerTest, ARotationRefreshesEveryResizerOnceAFrameAfterItIsSeen) {
    SafeAreaResizer* first = MakeResizer("First");
    SafeAreaResizer* second = MakeResizer("Second");
    int announced = 0;
    engine::Subscription counter;
    SafeAreaHelper::OnSafeAreaChanged(counter, [&] { ++announced; });
    StartHelper();
    ASSERT_EQ(announced, 1);  // the helper's start

    // Landscape, notch on the left.
    engine::Screen::SetResolution(2400, 1080);
    // The left notch of 120 px gives an anchor of 120 / 2400 = 0.05 in landscape.
    engine::Screen::SetSafeArea(engine::Rect::MinMaxRect(120, 0, 2400, 1080));
    engine::Engine::Tick(0.016f);  // seen
    EXPECT_EQ(announced, 1);
    // The panels still have their old anchors in the frame that notices the change; a second frame
    // is needed before they follow.
    ExpectVec(first->GetComponent<RectTransform>()->anchorMin(), {0, 0}, "before the announcement");
    engine::Engine::Tick(0.016f);  // announced
    EXPECT_EQ(announced, 2);
    for (SafeAreaResizer* r : {first, second})
        ExpectVec(r->GetComponent<RectTransform>()->anchorMin(), {0.05f, 0.0f}, r->name().c_str());
    // With the screen unchanged, further frames must not announce again.
    for (int i = 0; i < 3; ++i) engine::Engine::Tick(0.016f);
    EXPECT_EQ(announced, 2);
}

TEST_F(SafeAreaResizerTest, AResizerRefreshesAtOnceOnlyWhenTheHelperHasStarted) {
    // The top anchor becomes 2280 / 2400 = 0.95.
    engine::Screen::SetSafeArea(engine::Rect::MinMaxRect(0, 0, 1080, 2280));
    SafeAreaResizer* early = MakeResizer("Early");
    auto* earlyPanel = early->GetComponent<RectTransform>();
    ExpectVec(earlyPanel->offsetMin(), {5, 5}, "before the helper starts");
    StartHelper();
    ExpectVec(earlyPanel->anchorMax(), {1.0f, 0.95f}, "at the helper's start");

    // No tick follows, so the values checked below can only come from the refresh made while
    // MakeResizer runs.
    SafeAreaResizer* late = MakeResizer("Late");
    ExpectVec(late->GetComponent<RectTransform>()->anchorMax(), {1.0f, 0.95f}, "created after the start");
    ExpectVec(late->GetComponent<RectTransform>()->offsetMin(), {0, 0}, "created after the start");
}

TEST_F(SafeAreaResizerTest, ADestroyedResizerIsNoLongerRefreshed) {
    SafeAreaResizer* kept = MakeResizer("Kept");
    SafeAreaResizer* gone = MakeResizer("Gone");
    StartHelper();
    // Destroyed before the safe area changes. A subscription that outlived its resizer would be
    // called on a destroyed component by the second tick.
    engine::DestroyImmediate(gone->gameObject());
    engine::Screen::SetSafeArea(engine::Rect::MinMaxRect(0, 240, 1080, 2400));
    engine::Engine::Tick(0.016f);
    engine::Engine::Tick(0.016f);  // the announcement reaches only the live resizer
    // 240 px of 2400 at the bottom give 0.1.
    ExpectVec(kept->GetComponent<RectTransform>()->anchorMin(), {0.0f, 0.1f}, "kept");
}

TEST_F(SafeAreaResizerTest, SubscribingAgainThroughTheSameSlotReplacesTheEarlierSubscription) {
    int a = 0;
    int b = 0;
    engine::Subscription slot;
    SafeAreaHelper::OnSafeAreaChanged(slot, [&] { ++a; });
    SafeAreaHelper::OnSafeAreaChanged(slot, [&] { ++b; });
    StartHelper();
    // The first callback was replaced before the helper started, so the start reaches only the
    // second one.
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    SafeAreaHelper::OnSafeAreaChanged(slot, [&] { ++b; });  // started: runs at once
    // One call came from the start and one from subscribing again after it.
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(SafeAreaHelper::IsInitialized());
}

}  // namespace
