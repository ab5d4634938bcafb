/*
 * Checks how a camera turns its size, aspect, viewport rect, target and transform into pixel
 * sizes, point conversions, frustum corners and a world-space view rectangle, and how the main
 * camera is looked up. Tests set the screen resolution before asking for sizes, because the aspect
 * comes from it unless a target texture or an explicit aspect takes over. Cameras come from one
 * fixture helper, and the expected numbers follow from half height = orthographic size and half
 * width = half height times aspect.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/loop/Engine.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Object;
using engine::Rect;
using engine::Screen;
using engine::Vector3;

class CameraTest : public EngineFixture {
protected:
    // The default tag makes the new camera a candidate for Camera::main(); pass another tag to
    // keep it out. The returned pointer is to a component of the created object, so it must not be
    // used once that object is destroyed.
    Camera* MakeCamera(Vector3 at, float size, const char* tag = "MainCamera") {
        Object* o = Object::Create("Main Camera");
        o->tag = tag;
        o->transform()->SetPosition(at);
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};

TEST_F(CameraTest, SizeAndAspectFollowTheScreenAndTheViewportRect) {
    Screen::SetResolution(1080, 1920);
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);

    // Half of each side gives 540 x 960, so the ratio stays 0.5625 although the pixel size
    // changes.
    cam->rect = Rect(0.5f, 0.0f, 0.5f, 0.5f);
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);

    // An explicit aspect overrides the one derived from pixels until ResetAspect is called.
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);

    // A target texture replaces the screen.
    cam->rect = Rect(0, 0, 1, 1);
    // The aspect was reset above, so the 2.0 expected here comes from 256 / 128 and not from the
    // earlier SetAspect.
    cam->targetTexture = std::make_shared<engine::RenderTexture>("EmissionBuf", 256, 128);
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

// One point in three spaces. The z of the viewport and screen forms is the distance in front of
// the camera, not a world z: a camera at z -10 and a point at z 5 give 15.
struct ConversionCase {
    Vector3 cameraAt;
    Vector3 world;
    Vector3 viewport;
    Vector3 screen;
};

class CameraConversions : public CameraTest, public ::testing::WithParamInterface<ConversionCase> {};

// Screen 1024 x 512 (aspect 2) and size 4: the view is 16 x 8 world units.
TEST_P(CameraConversions, WorldViewportAndScreenAgreeExactly) {
    const ConversionCase c = GetParam();
    Screen::SetResolution(1024, 512);
    Camera* cam = MakeCamera(c.cameraAt, 4);
    // Each conversion is checked along with its inverse. The view and screen sizes are powers of
    // two, so dividing by them adds no rounding for these inputs.
    EXPECT_EQ(cam->WorldToViewportPoint(c.world), c.viewport);
    EXPECT_EQ(cam->ViewportToWorldPoint(c.viewport), c.world);
    EXPECT_EQ(cam->WorldToScreenPoint(c.world), c.screen);
    EXPECT_EQ(cam->ScreenToWorldPoint(c.screen), c.world);
    EXPECT_EQ(cam->ViewportToScreenPoint(c.viewport), c.screen);
    EXPECT_EQ(cam->ScreenToViewportPoint(c.screen), c.viewport);
}

// Fourth row: x is (-4 + 8) / 16 = 0.25, then 0.25 * 1024 = 256. The last row lies above the view,
// (9 - 1 + 4) / 8 = 1.5, and shows that points outside 0..1 are not clamped.
INSTANTIATE_TEST_SUITE_P(Table, CameraConversions, ::testing::Values(
    ConversionCase{{0, 0, -10}, {0, 0, 0}, {0.5f, 0.5f, 10}, {512, 256, 10}},
    ConversionCase{{0, 0, -10}, {8, 4, 0}, {1, 1, 10}, {1024, 512, 10}},
    ConversionCase{{0, 0, -10}, {-8, -4, 0}, {0, 0, 10}, {0, 0, 10}},
    ConversionCase{{0, 0, -10}, {-4, -2, 5}, {0.25f, 0.25f, 15}, {256, 128, 15}},
    ConversionCase{{2, 1, -1}, {2, 1, 0}, {0.5f, 0.5f, 1}, {512, 256, 1}},
    ConversionCase{{2, 1, -1}, {10, 9, 0}, {1, 1.5f, 1}, {1024, 768, 1}}));

TEST_F(CameraTest, ScreenPointsAreInTheCamerasPixelRect) {
    Screen::SetResolution(1024, 512);
    Camera* cam = MakeCamera({0, 0, -10}, 4);
    cam->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);  // right half: 512 x 512, aspect 1
    // Screen points include the rect's offset, so the viewport origin lands at x 512, the left
    // edge of the right half.
    EXPECT_EQ(cam->ViewportToScreenPoint({0, 0, 0}), Vector3(512, 0, 0));
    // With aspect 1 the half width is 4, so this point is the top right corner of the view: 512 +
    // 512 = 1024.
    EXPECT_EQ(cam->WorldToScreenPoint({4, 4, 0}), Vector3(1024, 512, 10));
}

TEST_F(CameraTest, RotatedCameraConvertsInItsOwnAxes) {
    Screen::SetResolution(1024, 512);
    Camera* cam = MakeCamera({0, 0, -10}, 4);
    cam->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    // Turned a quarter counter-clockwise: the camera's right is the world's +y, its up the world's -x.
    const Vector3 v = cam->WorldToViewportPoint({-4, 8, 10});
    // The offset from the camera is (-4, 8, 20). Along its right axis that is 8, the half width,
    // and along its up axis 4, the half height, so both coordinates reach 1.
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 1.0f, 1e-5f);
    EXPECT_NEAR(v.z, 20.0f, 1e-5f);
    const Vector3 back = cam->ViewportToWorldPoint(v);
    EXPECT_NEAR(back.y, 8.0f, 1e-4f);
}

TEST_F(CameraTest, FrustumCornersOfAViewportRectAtTheFarClip) {
    Screen::SetResolution(1024, 512);
    Camera* cam = MakeCamera({3, 7, -10}, 5);  // half extents 10 x 5; corners are camera-local
    std::array<Vector3, 4> corners;
    // The rect picks the bottom quarter of the view, so y runs from -5 to -5 + 0.25 * 10 = -2.5.
    // The camera's position (3, 7) does not show in the results.
    cam->CalculateFrustumCorners(Rect(0, 0, 1, 0.25f), cam->farClipPlane, Camera::MonoOrStereoscopicEye::Mono, corners);
    EXPECT_EQ(corners[0], Vector3(-10, -5, 1000));   // bottom-left
    EXPECT_EQ(corners[1], Vector3(-10, -2.5f, 1000));  // top-left
    EXPECT_EQ(corners[2], Vector3(10, -2.5f, 1000));   // top-right
    EXPECT_EQ(corners[3], Vector3(10, -5, 1000));    // bottom-right
}

TEST_F(CameraTest, PerspectiveCornersWidenWithDistance) {
    Screen::SetResolution(512, 512);
    Camera* cam = MakeCamera({0, 0, 0}, 5);
    cam->orthographic = false;
    cam->fieldOfView = 90.0f;
    std::array<Vector3, 4> corners;
    cam->CalculateFrustumCorners(Rect(0, 0, 1, 1), 10.0f, Camera::MonoOrStereoscopicEye::Mono, corners);
    // At 90 degrees the half height equals the distance, since tan 45 is 1; the square screen
    // makes the half width 10 too. The orthographic size of 5 plays no part.
    EXPECT_NEAR(corners[2].x, 10.0f, 1e-4f);
    EXPECT_NEAR(corners[2].y, 10.0f, 1e-4f);
    EXPECT_NEAR(cam->WorldToViewportPoint({10, 0, 10}).x, 1.0f, 1e-5f);
}

// The view is asked again after each change to what it comes from: a rectangle kept from an
// earlier ask must never stand in for the changed one.
TEST_F(CameraTest, TheViewRectFollowsEveryChangeToTheCamera) {
    engine::Engine::Tick(0.0f);  // the frame thread keeps the view between asks
    Screen::SetResolution(1024, 512);
    Camera* cam = MakeCamera({0, 0, -10}, 4);
    Object* rig = Object::Create("Rig");
    // The expected view is the world-space box around what the camera sees: lower left corner,
    // then width and height.
    struct Step {
        const char* change;
        std::function<void()> apply;
        Rect view;
    };
    // Steps build on each other, so their order matters: each rectangle assumes all the changes
    // above it. After "zoomed" the camera is at (3, 1) with half extents 4 x 2, giving (-1, -1, 8,
    // 4). After "turned" it is at (13, 1) and its 2 x 4 view lies on its side, giving (11, 0, 4,
    // 2).
    const Step steps[] = {
        {"as made", [] {}, Rect(-8, -4, 16, 8)},
        {"moved", [&] { cam->transform()->SetPosition({3, 1, -10}); }, Rect(-5, -3, 16, 8)},
        {"zoomed", [&] { cam->orthographicSize = 2; }, Rect(-1, -1, 8, 4)},
        {"square screen", [] { Screen::SetResolution(512, 512); }, Rect(1, -1, 4, 4)},
        {"into a narrow texture", [&] { cam->targetTexture = std::make_shared<engine::RenderTexture>("rt", 256, 512); },
         Rect(2, -1, 2, 4)},
        {"back on the screen", [&] { cam->targetTexture.reset(); }, Rect(1, -1, 4, 4)},
        {"on half the screen", [&] { cam->rect.width = 0.5f; }, Rect(2, -1, 2, 4)},
        {"on the whole screen", [&] { cam->rect.width = 1.0f; }, Rect(1, -1, 4, 4)},
        // Written straight into the transform, with nothing told.
        {"local position written", [&] { cam->transform()->localPosition = {5, 1, -10}; }, Rect(3, -1, 4, 4)},
        {"and written back", [&] { cam->transform()->localPosition = {3, 1, -10}; }, Rect(1, -1, 4, 4)},
        {"aspect set", [&] { cam->SetAspect(0.5f); }, Rect(2, -1, 2, 4)},
        {"under a rig", [&] { cam->transform()->SetParent(rig->transform()); }, Rect(2, -1, 2, 4)},
        {"rig moved", [&] { rig->transform()->SetPosition({10, 0, 0}); }, Rect(12, -1, 2, 4)},
        {"turned", [&] { cam->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90)); }, Rect(11, 0, 4, 2)},
        {"perspective", [&] {
             // In perspective the rectangle is taken at the far clip plane. At distance 1000 the
             // half height is 1000 and, with the aspect still set to 0.5, the half width 500; the
             // quarter turn swaps them, so x starts at 13 - 1000 = -987 and y at 1 - 500 = -499.
             cam->orthographic = false;
             cam->fieldOfView = 90;
         }, Rect(-987, -499, 2000, 1000)},
        {"nearer far clip", [&] { cam->farClipPlane = 100; }, Rect(-87, -49, 200, 100)},
        {"back at the root, as it stood in the rig", [&] { cam->transform()->SetParent(nullptr, false); },
         Rect(-97, -49, 200, 100)},
        {"local rotation written", [&] { cam->transform()->localRotation = engine::Quaternion::identity; },
         Rect(-47, -99, 100, 200)},
    };
    for (const Step& step : steps) {
        // A failed EXPECT does not stop the loop, so the trace tells which step a mismatch belongs
        // to.
        SCOPED_TRACE(step.change);
        step.apply();
        const Rect view = cam->WorldViewRect();
        // The tolerance grows with the width because float error grows with magnitude: 0.2 for a
        // width of 2000, and never under 1e-4.
        const float tolerance = 1e-4f * std::max(1.0f, step.view.width);
        EXPECT_NEAR(view.x, step.view.x, tolerance);
        EXPECT_NEAR(view.y, step.view.y, tolerance);
        EXPECT_NEAR(view.width, step.view.width, tolerance);
        EXPECT_NEAR(view.height, step.view.height, tolerance);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled but not tagged as main, so main() must pass over it while the camera count still
    // includes it.
    Camera* hud = MakeCamera({0, 0, 0}, 5, "Untagged");
    Camera* main = MakeCamera({0, 0, 0}, 5);
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // Disabling takes a camera out of both main() and the list, though its object lives on.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{hud});
    // The count drops to zero at once, with the disabled camera still existing; hud must not be
    // used after this.
    engine::DestroyImmediate(hud->gameObject());
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

}  // namespace
