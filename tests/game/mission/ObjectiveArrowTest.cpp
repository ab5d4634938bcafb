#include "game/mission/ObjectiveArrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/presentation/ShaderProps.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/support/MissionViewStub.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// The leader ("Hero") at the origin, a mission camera there seeing 8 units left and right and 5 up
// and down (4 up under the banner), and an arrow over sprites without size.
class ObjectiveArrowTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        view = std::make_unique<MissionViewStub>(0.0f, 0.0f, 8.0f, 5.0f);
        view->cam->FrustumTopUnderObjText = 4.0f;
        Object* o = Object::Create("Arrow");
        arrow = o->AddComponent<ObjectiveArrow>();
        arrow->TheRenderer = Sprite("Arrow sprite", o);
        Object* edge = Object::Create("Edge");
        arrow->ScreenEdgeRenderer = Sprite("Edge sprite", edge);
        arrow->ScreenEdgeRendererTransform = edge->transform();
        arrow->AwakeInit();
        target = Object::Create("Target");
        icon = engine::Sprite::Create("Icon", {0, 0, 8, 8});
        icon->texture = std::make_shared<engine::Texture>("Icon", 8, 8);
        arrow->SetTarget(target, icon);
    }

    static engine::SpriteRenderer* Sprite(const char* name, Object* parent) {
        auto* renderer = Object::Create(name, parent->transform())->AddComponent<engine::SpriteRenderer>();
        renderer->sharedMaterial = std::make_shared<engine::Material>(name);
        return renderer;
    }
    void PlaceTarget(float x, float y) { target->transform()->SetPosition(Vector3(x, y, 0.0f)); }
    float ArrowAlpha() const { return arrow->matInst->GetFloat(ShaderProps::Alpha); }
    float EdgeAlpha() const { return arrow->screenEdgeMatInst->GetFloat(ShaderProps::Alpha); }
    // Fades the arrow fully in; it is tracking after this one frame.
    void TrackOneFrame() {
        arrow->SetActive(true);
        engine::Engine::Tick(arrow->FadeInSpeed);
        ASSERT_EQ(arrow->curState, ObjectiveArrow::State::Tracking);
    }

    std::unique_ptr<MissionViewStub> view;
    ObjectiveArrow* arrow = nullptr;
    Object* target = nullptr;
    engine::SpritePtr icon;
};

struct AlphaCase {
    float fromArrow;  // distance from the arrow (0.5 from the leader, towards the target)
    float alpha;
};

class ArrowFade : public ObjectiveArrowTest, public ::testing::WithParamInterface<AlphaCase> {};

// Nearing the target, the arrow fades from full at 2.5 units to nothing at 1 unit.
TEST_P(ArrowFade, FadesWithTheArrowsDistanceToTheTarget) {
    const AlphaCase c = GetParam();
    PlaceTarget(0.0f, 0.5f + c.fromArrow);
    TrackOneFrame();
    EXPECT_FLOAT_EQ(ArrowAlpha(), c.alpha);
    EXPECT_FLOAT_EQ(EdgeAlpha(), 1.0f);  // the indicator keeps the fade's alpha
}

INSTANTIATE_TEST_SUITE_P(Table, ArrowFade,
                         ::testing::Values(AlphaCase{0.5f, 0.0f}, AlphaCase{0.99f, 0.0f}, AlphaCase{1.0f, 0.0f},
                                           AlphaCase{1.75f, 0.5f}, AlphaCase{2.5f, 1.0f}, AlphaCase{6.0f, 1.0f}));

TEST_F(ObjectiveArrowTest, FadesInAndOutAndStartsAgainFromNothing) {
    PlaceTarget(0.0f, 3.0f);
    EXPECT_FALSE(arrow->TheRenderer->enabled());
    arrow->SetActive(true);
    EXPECT_EQ(arrow->curState, ObjectiveArrow::State::FadingIn);
    EXPECT_TRUE(arrow->TheRenderer->enabled());
    EXPECT_EQ(EdgeAlpha(), 0.0f);
    engine::Engine::Tick(0.2f);
    EXPECT_FLOAT_EQ(ArrowAlpha(), 0.8f);
    EXPECT_FLOAT_EQ(EdgeAlpha(), 0.8f);

    arrow->SetActive(false);  // also from the middle of the fade-in
    EXPECT_EQ(arrow->curState, ObjectiveArrow::State::FadingOut);
    engine::Engine::Tick(0.1f);
    EXPECT_FLOAT_EQ(ArrowAlpha(), 0.4f);
    arrow->SetActive(true);
    EXPECT_EQ(ArrowAlpha(), 0.0f);
    EXPECT_EQ(arrow->curState, ObjectiveArrow::State::FadingIn);

    engine::Engine::Tick(0.1f);
    arrow->SetActive(false);
    engine::Engine::Tick(0.05f);
    EXPECT_EQ(arrow->curState, ObjectiveArrow::State::FadingOut);
    engine::Engine::Tick(0.1f);
    EXPECT_EQ(arrow->curState, ObjectiveArrow::State::Off);
    EXPECT_FALSE(arrow->TheRenderer->enabled());
    EXPECT_FALSE(arrow->enabled());
    EXPECT_EQ(EdgeAlpha(), 0.0f);
    arrow->SetActive(false);  // off stays off
    EXPECT_EQ(arrow->curState, ObjectiveArrow::State::Off);
}

// A fade time of 0 fades in and out within one frame instead of holding the arrow in its fade.
TEST_F(ObjectiveArrowTest, ZeroFadeTimeFadesAtOnce) {
    PlaceTarget(0.0f, 3.0f);
    arrow->FadeInSpeed = 0.0f;
    arrow->AwakeInit();
    arrow->SetActive(true);
    engine::Engine::Tick(0.01f);
    EXPECT_EQ(arrow->curState, ObjectiveArrow::State::Tracking);
    EXPECT_FLOAT_EQ(EdgeAlpha(), 1.0f);
    arrow->SetActive(false);
    engine::Engine::Tick(0.01f);
    EXPECT_EQ(arrow->curState, ObjectiveArrow::State::Off);
    EXPECT_FALSE(arrow->TheRenderer->enabled());
}

TEST_F(ObjectiveArrowTest, CirclesTheLeaderPointingAtTheTarget) {
    PlaceTarget(20.0f, 0.0f);
    TrackOneFrame();
    const Vector3 at = arrow->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 0.5f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    const Vector3 up = arrow->transform()->rotation() * Vector3::up;
    EXPECT_NEAR(up.x, 1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);

    // Kept under the banner: with the banner's edge 0.2 above the leader the arrow stops there.
    view->cam->FrustumTopUnderObjText = 0.2f;
    PlaceTarget(0.0f, 20.0f);
    engine::Engine::Tick(0.01f);
    EXPECT_FLOAT_EQ(arrow->transform()->position().y, 0.2f);
}

struct IndicatorCase {
    Vector2 target;
    bool shown;
    Vector2 at;        // where the indicator stands when shown
    float progress;    // 1 - the indicator's strength
};

class EdgeIndicator : public ObjectiveArrowTest, public ::testing::WithParamInterface<IndicatorCase> {};

// The indicator shows only while the target lies outside the view under the banner, pinned where
// the line from the view's centre to the target leaves it; it grows stronger from 2 to 10 units.
TEST_P(EdgeIndicator, PinsToTheViewEdgeOnlyWhileTheTargetIsOutside) {
    const IndicatorCase c = GetParam();
    view->MoveTo(1.0f, 0.0f);
    PlaceTarget(c.target.x + 1.0f, c.target.y);
    TrackOneFrame();
    EXPECT_EQ(arrow->ScreenEdgeRenderer->enabled(), c.shown);
    if (c.shown) {
        const Vector3 at = arrow->ScreenEdgeRendererTransform->position();
        EXPECT_NEAR(at.x, c.at.x + 1.0f, 1e-5f);
        EXPECT_NEAR(at.y, c.at.y, 1e-5f);
    }
    EXPECT_NEAR(arrow->screenEdgeMatInst->GetFloat(ShaderProps::Progress), c.progress, 1e-5f);
    EXPECT_EQ(arrow->screenEdgeMatInst->GetTexture(ShaderProps::IconTex), icon->texture);
}

// Targets relative to the view's centre; the leader stands 1 unit left of it.
INSTANTIATE_TEST_SUITE_P(
    Table, EdgeIndicator,
    ::testing::Values(IndicatorCase{{0.0f, 3.0f}, false, {}, 1.0f - (std::sqrt(10.0f) - 2.0f) / 8.0f},
                      IndicatorCase{{7.0f, -4.0f}, false, {}, 1.0f - (std::sqrt(80.0f) - 2.0f) / 8.0f},
                      IndicatorCase{{20.0f, 0.0f}, true, {8.0f, 0.0f}, 0.0f},
                      IndicatorCase{{10.0f, 20.0f}, true, {2.0f, 4.0f}, 0.0f},
                      IndicatorCase{{0.0f, -10.0f}, true, {0.0f, -5.0f}, 0.0f}));

}  // namespace
