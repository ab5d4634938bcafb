/*
 * Checks when a sprite renderer counts as visible, which box it covers, what a copy keeps and how
 * the sprite library finds frames by name. The geometry rests on round numbers: the fixture's
 * camera sees 10 x 10 units around the origin and its sprites are one unit square, so each
 * expected edge can be worked out by hand. The visibility rules run as a table of cases, and the
 * remaining tests build their sprites directly.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Object;
using engine::Rect;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

// Adds an empty sprite library around each test, since registered sprites live in static state
// that would otherwise carry over to the next one.
class SpriteRendererTest : public EngineFixture {
protected:
    void SetUp() override {
        // The engine is set up before the library is reset, and TearDown undoes the two in reverse
        // order.
        EngineFixture::SetUp();
        engine::SpriteLibrary::ResetForTests();
    }
    void TearDown() override {
        engine::SpriteLibrary::ResetForTests();
        EngineFixture::TearDown();
    }
    // A square 10 x 10 view around the origin.
    Camera* MakeCamera() {
        // Equal width and height give an aspect ratio of 1, so the view is as wide as it is tall.
        engine::Screen::SetResolution(1000, 1000);
        Object* o = Object::Create("Main Camera");
        o->tag = "MainCamera";
        // Moved back along z so that sprites at z = 0 lie in front of the camera.
        o->transform()->SetPosition({0, 0, -10});
        return o->AddComponent<Camera>();
    }
    // The pivot is the point of the sprite that sits at the given position, in fractions of its
    // size; the default is the centre.
    SpriteRenderer* MakeSprite(Vector3 at, Vector2 pivot = {0.5f, 0.5f}) {
        Object* o = Object::Create("sprite");
        o->transform()->SetPosition(at);
        // 100 x 100 pixels at 100 pixels per unit: one world unit square.
        return o->AddComponent<SpriteRenderer>(Sprite::Create("Square", Rect(0, 0, 100, 100), pivot));
    }
};

// One row of the visibility table: where the sprite is, whether its renderer and its object are
// switched on, and the expected answer.
struct VisibilityCase {
    Vector3 at;
    bool enabled;
    bool active;
    bool visible;
};

class SpriteVisibility : public SpriteRendererTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(SpriteVisibility, NeedsEnabledActiveAndOverlappingTheView) {
    const VisibilityCase c = GetParam();
    MakeCamera();
    SpriteRenderer* r = MakeSprite(c.at);
    // The renderer's own switch and the object's active state are separate, and either one alone
    // hides the sprite.
    r->SetEnabled(c.enabled);
    r->gameObject()->SetActive(c.active);
    EXPECT_EQ(r->isVisible(), c.visible);
}

// The view spans -5 to 5 on both axes and a sprite reaches 0.5 from its centre. At x = 5.4 it
// covers 4.9 to 5.9 and still overlaps the edge, while at y = -5.6 it covers -6.1 to -5.1 and
// misses it.
INSTANTIATE_TEST_SUITE_P(Table, SpriteVisibility, ::testing::Values(
    VisibilityCase{{0, 0, 0}, true, true, true},
    VisibilityCase{{5.4f, 0, 0}, true, true, true},     // half a unit still inside the right edge
    VisibilityCase{{0, -5.6f, 0}, true, true, false},   // wholly below the view
    VisibilityCase{{-7, 7, 0}, true, true, false},
    VisibilityCase{{0, 0, 0}, false, true, false},
    VisibilityCase{{0, 0, 0}, true, false, false}));

// An enabled sprite on an active object is still not visible when there is no view for it to
// overlap.
TEST_F(SpriteRendererTest, NoCameraMeansNotVisible) {
    EXPECT_FALSE(MakeSprite({0, 0, 0})->isVisible());
}

TEST_F(SpriteRendererTest, BoundsFollowPivotFlipAndScale) {
    // With the pivot at the middle of the left edge, the sprite extends one unit to the right of x
    // = 1 and half a unit up and down from y = 1.
    SpriteRenderer* r = MakeSprite({1, 1, 0}, {0.0f, 0.5f});
    EXPECT_EQ(r->bounds().min(), Vector3(1, 0.5f, 0));
    EXPECT_EQ(r->bounds().max(), Vector3(2, 1.5f, 0));
    r->flipX = true;  // mirrored about the pivot
    EXPECT_EQ(r->bounds().min(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(r->bounds().max(), Vector3(1, 1.5f, 0));
    // The sprite is still flipped, so doubling its size stretches it left from the pivot to 1 - 2
    // = -1, and down to 1 - 1 = 0.
    r->transform()->localScale = {2, 2, 1};
    EXPECT_EQ(r->bounds().min(), Vector3(-1, 0, 0));
    // Without a sprite the box shrinks to a point at the object's position, so callers get a
    // usable centre instead of a failure.
    r->sprite = nullptr;
    EXPECT_EQ(r->bounds().size(), Vector3(0, 0, 0));
    EXPECT_EQ(r->bounds().center, Vector3(1, 1, 0));
}

TEST_F(SpriteRendererTest, SortingAndTintSurviveACopy) {
    SpriteRenderer* r = MakeSprite({0, 0, 0});
    r->sortingLayerName = "Characters";
    r->sortingOrder = 7;
    r->color = engine::Color::red;
    r->flipY = true;
    auto* copy = engine::Instantiate(*r);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sortingLayerName, "Characters");
    EXPECT_EQ(copy->sortingOrder, 7);
    EXPECT_EQ(copy->color, engine::Color::red);
    EXPECT_TRUE(copy->flipY);
    // Copies share the sprite itself; what they own separately is the set of values around it.
    EXPECT_EQ(copy->sprite, r->sprite);
}

TEST_F(SpriteRendererTest, LibraryResolvesFrameNamesWithBlanks) {
    auto a = Sprite::Create("Walk_0", Rect(0, 0, 32, 32));
    auto b = Sprite::Create("Walk_1", Rect(0, 0, 32, 32));
    engine::SpriteLibrary::Register(a);
    engine::SpriteLibrary::Register(b);
    // The result has one entry per requested name, in the same order. A blank and an unknown name
    // both give null, so frame numbers keep their positions.
    const auto frames = engine::SpriteLibrary::Frames({"Walk_0", "", "Walk_1", "Missing"});
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], a);
    EXPECT_EQ(frames[1], nullptr);
    EXPECT_EQ(frames[2], b);
    EXPECT_EQ(frames[3], nullptr);
}

}  // namespace
