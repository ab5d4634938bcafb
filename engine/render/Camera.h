#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {

// A view of the world, looking along its transform's forward axis (+z without rotation).
//
// Coordinates: viewport points run 0..1 across the camera's view, screen points are pixels of the
// camera's pixel rectangle (its normalised `rect` of the screen, or of its target texture), and
// the z of both is the distance in front of the camera in world units. The conversions are plain
// sums and products, so exact values go in and come out (no rotation, powers-of-two sizes).
class Camera final : public Cloneable<Camera> {
public:
    enum class MonoOrStereoscopicEye : uint8_t { Left = 0, Right = 1, Mono = 2 };

    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, degrees (perspective only)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised part of the screen (or target) it draws on
    float depth = 0.0f;                 // draw order among cameras
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int32_t cullingMask = -1;
    RenderTexturePtr targetTexture;     // null: the screen

    // Pixel rectangle and size (rounded) on its target.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rectangle, unless set.
    float aspect() const;
    void SetAspect(float value) { aspectOverride = value; }
    void ResetAspect() { aspectOverride = 0.0f; }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;

    // The corners of `viewport` (normalised) at distance z in front of the camera, in the
    // camera's own space: bottom-left, top-left, top-right, bottom-right.
    void CalculateFrustumCorners(const Rect& viewport, float z, MonoOrStereoscopicEye eye,
                                 std::array<Vector3, 4>& outCorners) const;
    // The world rectangle the camera sees (in its plane; for a perspective camera at the far clip).
    // On the frame thread it is kept, and worked out again only once what it comes from changes:
    // every visibility test of a frame asks for it.
    Rect WorldViewRect() const;

    // Draws the view: headless, the frame's render passes run and record their commands.
    void Render();
    int32_t renderCount() const { return renders; }

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The bits of everything the view rectangle comes from: world position and rotation, the
    // projection and its size, the far clip and what the aspect comes from (the set aspect, the
    // camera's share of its target and the target's size).
    using ViewInputs = std::array<uint32_t, 17>;
    // Brings `kept` to the current inputs; true when it already held them.
    bool KeepViewInputs(ViewInputs& kept) const;
    Rect ComputeWorldViewRect() const;
    float HalfHeightAt(float z) const;
    float aspectOverride = 0.0f;
    int32_t renders = 0;
    mutable bool viewKept = false;
    mutable ViewInputs viewInputs{};
    mutable Rect viewRect;
};

}  // namespace engine
