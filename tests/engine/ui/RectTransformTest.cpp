/*
 * Checks with worked numbers how anchors, pivot, size and position turn into an element's own
 * rectangle and its corners on screen. Local rectangles are measured from the pivot in canvas
 * units and world corners in screen pixels, so the two differ as soon as the canvas is scaled.
 * Most tests hang a child under the panel that the fixture centres on the screen, and derive their
 * expected values from the panel's edges. Corner 0 is the lower left one and corner 2 the upper
 * right one. The last test copies a template and checks that layout, child order and inactive
 * parts survive.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Canvas;
using engine::Object;
using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::Vector2;

class RectTransformTest : public EngineFixture {
protected:
    // A root canvas over a 1000 x 2000 screen and a 400 x 200 panel centred in it.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(1000, 2000);
        canvasObject = Object::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
        panelObject = Object::Create("Panel", canvasObject->transform());
        panel = panelObject->AddComponent<RectTransform>();
        // Only the size is set. The panel is centred through the default anchors and pivot, and
        // the screen numbers in the tests depend on that.
        panel->SetSizeDelta({400, 200});
    }
    RectTransform* Child(const char* name, RectTransform* parent) {
        return Object::Create(name, parent->transform())->AddComponent<RectTransform>();
    }

    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    Object* panelObject = nullptr;
    RectTransform* panel = nullptr;
};

// The table rows fill this struct by position, and the first five fields share one type.
// Reordering them would still compile but give the rows another meaning.
struct RectCase {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectedLocal;   // the child's own rect
    Vector2 worldMin;     // its lower left corner on screen
};

// The base fixture is not parameterised, so the parameter interface is mixed in here to run the
// table on top of the same canvas and panel.
class RectCases : public RectTransformTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectCases, AnchorsPivotAndSizeGiveTheRect) {
    const RectCase c = GetParam();
    RectTransform* rt = Child("Child", panel);
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    // The size is the anchor span plus the size delta, and the origin is the pivot. For the
    // stretched row: 400 - 40 = 360 and 200 - 40 = 160, so with a centred pivot the rectangle
    // starts at (-180, -80), which is (500 - 180, 1000 - 80) = (320, 920) on screen.
    EXPECT_EQ(rt->rect(), c.expectedLocal);
    const auto corners = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, c.worldMin.x);
    EXPECT_FLOAT_EQ(corners[0].y, c.worldMin.y);
    // The position has to read back as it was set, whatever the anchors and pivot are.
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
}

// The panel spans x 300..700 and y 900..1100 on screen.
INSTANTIATE_TEST_SUITE_P(Table, RectCases, ::testing::Values(
    // centred 100 x 50 box
    RectCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, Rect(-50, -25, 100, 50), {450, 975}},
    // pinned to the lower left corner, pivot there too, moved in by 10
    RectCase{{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10}, Rect(0, 0, 100, 50), {310, 910}},
    // stretched over the whole panel, 20 smaller each way
    RectCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, Rect(-180, -80, 360, 160), {320, 920}},
    // top edge strip, 30 high, pivot at its top
    RectCase{{0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, Rect(-200, -30, 400, 30), {300, 1070}}));

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInCanvasUnits) {
    canvas->scaleFactor = 2.0f;
    const Rect r = canvasObject->GetComponent<RectTransform>()->rect();
    // At a scale of 2 the 1000 x 2000 pixels are 500 x 1000 units, laid out around a centred
    // pivot.
    EXPECT_EQ(r, Rect(-250, -500, 500, 1000));
    // A stretched child fills it; its screen corners are the screen's.
    RectTransform* full = Child("Full", canvasObject->GetComponent<RectTransform>());
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    full->SetSizeDelta({0, 0});
    // World corners are back in pixels: the 500 units of width times 2 reach x = 1000.
    const auto corners = full->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 1000.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 2000.0f);
}

TEST_F(RectTransformTest, ScalerFitsTheReferenceResolutionAndElementsKeepTheirAnchoring) {
    RectTransform* topBar = Child("TopBar", canvasObject->GetComponent<RectTransform>());
    topBar->SetAnchorMin({0, 1});
    topBar->SetAnchorMax({1, 1});
    topBar->SetPivot({0.5f, 1});
    topBar->SetSizeDelta({0, 100});
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 1.0f;

    Screen::SetResolution(1080, 2400);
    scaler->Apply();
    // A match of 1 goes by height alone: 2400 / 1920 = 1.25. Going by width would give 1080 / 1080
    // = 1.
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 1.25f);
    EXPECT_FLOAT_EQ(canvasObject->GetComponent<RectTransform>()->rect().height, 1920.0f);
    // The bar still hangs from the top of the (now taller) screen, 125 pixels high.
    const auto corners = topBar->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[2].y, 2400.0f);
    // The 100 units of the bar are 100 * 1.25 = 125 pixels, so its lower edge is at 2400 - 125 =
    // 2275.
    EXPECT_FLOAT_EQ(corners[0].y, 2275.0f);
    EXPECT_EQ(topBar->anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, AnchoredPositionIsKeptWhenTheParentResizesAndFollowsDirectMoves) {
    RectTransform* rt = Child("Corner", panel);
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({-10, -10});
    // The anchor is the panel's upper right corner, 200 to the right of its centre, and the offset
    // takes 10 away.
    EXPECT_FLOAT_EQ(rt->transform()->localPosition.x, 190.0f);

    panel->SetSizeDelta({600, 200});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-10, -10));
    // The panel grows by 100 to each side, which moves its right edge from 700 to 800. The child's
    // pivot is 10 left of that, and half of its default width of 100 comes on top, so its right
    // edge is at 840.
    EXPECT_FLOAT_EQ(rt->GetWorldCorners()[2].x, 700.0f + 100.0f - 10.0f + 50.0f);

    // Moving the transform itself moves the anchored position with it.
    rt->transform()->localPosition.x = 250.0f;
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-50, -10));
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* rt = Child("Stretch", panel);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    // Offsets count from the lower left and the upper right anchor, so moving the upper right
    // corner inwards takes negative values. That leaves 400 - 10 - 30 = 360 by 200 - 20 - 40 =
    // 140.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    EXPECT_EQ(rt->rect().size(), Vector2(360, 140));

    // The argument is the final height, not a size delta. With anchors stretched over the 200 high
    // panel, a delta of 100 would give 300 instead.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_FLOAT_EQ(rt->rect().height, 100.0f);
}

TEST_F(RectTransformTest, ScreenPointTests) {
    // The lower left corner itself counts as inside, while x = 299, one pixel further left, does
    // not.
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*panel, {300, 900}));
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*panel, {650, 1050}));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(*panel, {299, 1000}));
    Vector2 local;
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {510, 1020}, local));
    // The local point is measured from the panel's pivot at (500, 1000).
    EXPECT_EQ(local, Vector2(10, 20));
}

// UI elements are plain engine objects: a template copies with its layout and UI parts.
TEST_F(RectTransformTest, TemplateCloneKeepsLayoutSiblingOrderAndInactiveParts) {
    Object* tmpl = Object::CreateTemplate("Row");
    auto* rowRect = tmpl->AddComponent<RectTransform>();
    rowRect->SetAnchorMin({0, 1});
    rowRect->SetAnchorMax({1, 1});
    rowRect->SetSizeDelta({0, 40});
    rowRect->SetAnchoredPosition({0, -20});
    Object* icon = Object::Create("Icon", tmpl->transform());
    icon->AddComponent<RectTransform>();
    icon->AddComponent<engine::Image>()->color = engine::Color::red;
    icon->SetActive(false);

    Object* first = engine::Instantiate(*tmpl, panel->transform());
    Object* second = engine::Instantiate(*tmpl, panel->transform());
    // The second copy would otherwise follow the first, so the indices below prove that the move
    // took effect.
    second->transform()->SetAsFirstSibling();

    auto* copyRect = first->GetComponent<RectTransform>();
    ASSERT_NE(copyRect, nullptr);
    EXPECT_EQ(copyRect->anchoredPosition(), Vector2(0, -20));
    // The width comes from the new parent: anchors across the 400 wide panel plus a delta of 0.
    // With a centred pivot 20 below the top and a height of 40, the upper edge meets the panel's
    // at 1100.
    EXPECT_EQ(copyRect->rect().size(), Vector2(400, 40));
    // Under the panel the row hangs from its top edge.
    EXPECT_FLOAT_EQ(copyRect->GetWorldCorners()[2].y, 1100.0f);

    EXPECT_EQ(second->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 1);
    // The icon was inactive in the template and stays so in the copy. The search skips inactive
    // objects unless it is told to include them.
    EXPECT_EQ(first->GetComponentInChildren<engine::Image>(), nullptr);
    auto* image = first->GetComponentInChildren<engine::Image>(true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, engine::Color::red);
    // One image for each copy; the template's own icon is not under the panel and does not count.
    EXPECT_EQ(panelObject->GetComponentsInChildren<engine::Image>(true).size(), 2u);
}

}  // namespace
