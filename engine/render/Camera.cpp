/*
 * Converts points between world, viewport and screen space for a camera, and keeps a list of the
 * enabled cameras. World and viewport points meet in the camera's own space, where the half height
 * at a depth and the aspect give the size of the view; screen points are viewport points scaled
 * into the pixel rectangle. The visible world rectangle is built from the same conversions and
 * cached against the bits of its inputs, so a new input to the projection must join that key as
 * well.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
    // Allocated once and never deleted, so a camera destroyed during static destruction can still
    // unregister.
    static std::vector<Camera*>* cams = new std::vector<Camera*>();
    return *cams;
}

// Does nothing when the camera is absent, so disabling, destroying and destructing may each call
// it in turn.
void Unregister(Camera* cam) { std::erase(Registry(), cam); }

// World point into the camera's space and back; skips the rotation when there is none so
// table values stay exact.
Vector3 ToLocal(const Transform* t, const Vector3& world) {
    if (!t) return world;
    const Vector3 d = world - t->position();
    const Quaternion r = t->rotation();
    if (r == Quaternion::identity) return d;
    return Quaternion::Inverse(r) * d;
}

Vector3 ToWorld(const Transform* t, const Vector3& local) {
    if (!t) return local;
    const Quaternion r = t->rotation();
    return t->position() + (r == Quaternion::identity ? local : r * local);
}

}  // namespace

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetTexture ? targetTexture->width : Screen::width);
    const float h = static_cast<float>(targetTexture ? targetTexture->height : Screen::height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    const Rect p = pixelRect();
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

// In perspective this grows linearly with z: a 60 degree view at z = 10 gives 10 * tan(30°), about
// 5.77. It is 0 at the camera and negative behind it.
float Camera::HalfHeightAt(float z) const {
    if (orthographic) return orthographicSize;
    return z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = ToLocal(transform(), world);
    const float halfH = HalfHeightAt(local.z);
    const float halfW = halfH * aspect();
    // A perspective point level with the camera has no view size to divide by, so it maps to the
    // centre. Otherwise, with a half width of 10, a local x of 5 gives 5 / 20 + 0.5 = 0.75.
    if (halfH == 0.0f || halfW == 0.0f) return {0.5f, 0.5f, local.z};
    return {local.x / (2.0f * halfW) + 0.5f, local.y / (2.0f * halfH) + 0.5f, local.z};
}

// v.z must be the depth in front of the camera: in perspective, z = 0 collapses every viewport
// point onto the camera's position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float halfH = HalfHeightAt(v.z);
    const float halfW = halfH * aspect();
    const Vector3 local{(v.x - 0.5f) * 2.0f * halfW, (v.y - 0.5f) * 2.0f * halfH, v.z};
    return ToWorld(transform(), local);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect p = pixelRect();
    return {p.width != 0.0f ? (s.x - p.x) / p.width : 0.0f, p.height != 0.0f ? (s.y - p.y) / p.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// The corners stay in camera space, without the transform applied, and are the same for every eye.
void Camera::CalculateFrustumCorners(const Rect& viewport, float z, MonoOrStereoscopicEye /*eye*/,
                                     std::array<Vector3, 4>& out) const {
    const float halfH = HalfHeightAt(z);
    const float halfW = halfH * aspect();
    auto corner = [&](float vx, float vy) {
        return Vector3{(vx - 0.5f) * 2.0f * halfW, (vy - 0.5f) * 2.0f * halfH, z};
    };
    out[0] = corner(viewport.xMin(), viewport.yMin());
    out[1] = corner(viewport.xMin(), viewport.yMax());
    out[2] = corner(viewport.xMax(), viewport.yMax());
    out[3] = corner(viewport.xMax(), viewport.yMin());
}

bool Camera::KeepViewInputs(ViewInputs& kept) const {
    const Transform* t = transform();
    Vector3 p;
    Quaternion r = Quaternion::identity;
    if (t) {
        // At a root the world values are the local ones, as position() and rotation() give them.
        const bool root = !gameObject()->parent();
        p = root ? t->localPosition : t->position();
        r = root ? t->localRotation : t->rotation();
    }
    // What aspect() works out from, rather than the quotient: the ask stays loads and compares.
    const RenderTexture* target = targetTexture.get();
    const auto w = static_cast<uint32_t>(target ? target->width : Screen::width);
    const auto h = static_cast<uint32_t>(target ? target->height : Screen::height);
    // Without a transform the position and rotation words match those of one at the origin;
    // hasTransform tells the two apart.
    const uint32_t ortho = orthographic ? 1u : 0u, hasTransform = t ? 1u : 0u;
    // Bits, not values: a NaN input still matches itself, and -0 is told from +0.
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    // rect.x and rect.y are left out because they shift only the pixel rectangle, not the aspect.
    const ViewInputs now = {b(p.x), b(p.y), b(p.z), b(r.x), b(r.y), b(r.z), b(r.w), ortho, b(orthographicSize),
                            b(fieldOfView), b(farClipPlane), b(aspectOverride), b(rect.width), b(rect.height),
                            w, h, hasTransform};
    // Every word, with one test at the end; written out, as the loop would not be unrolled.
    const auto differs = [&]<size_t... I>(std::index_sequence<I...>) { return ((now[I] ^ kept[I]) | ...); };
    if (differs(std::make_index_sequence<std::tuple_size_v<ViewInputs>>()) == 0) return true;
    kept = now;
    return false;
}

Rect Camera::ComputeWorldViewRect() const {
    // An orthographic view is equally large at every depth, so z = 0 will do. With a rotated
    // camera the result is the axis-aligned box around the four corners.
    const float z = orthographic ? 0.0f : farClipPlane;
    const Vector3 corners[4] = {ViewportToWorldPoint({0.0f, 0.0f, z}), ViewportToWorldPoint({1.0f, 0.0f, z}),
                                ViewportToWorldPoint({0.0f, 1.0f, z}), ViewportToWorldPoint({1.0f, 1.0f, z})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Camera::WorldViewRect() const {
    // Other threads work it out afresh and leave the kept one to the frame thread.
    if (!detail::tFrameThread) return ComputeWorldViewRect();
    // KeepViewInputs comes first because it also stores the inputs; behind a short-circuit on
    // viewKept the first call would skip that, and the second would compute again.
    if (!KeepViewInputs(viewInputs) || !viewKept) {
        viewRect = ComputeWorldViewRect();
        viewKept = true;
    }
    return viewRect;
}

void Camera::Render() {
    ++renders;
    RenderPipeline::RenderCamera(*this);
}

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

// This is the live list: enabling or disabling a camera while iterating over it can invalidate the
// iteration.
const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera::~Camera() { Unregister(this); }

void Camera::OnEnable() {
    // The search keeps each camera in the list once. One that was disabled rejoins at the end,
    // which can change which camera main() finds first.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void Camera::OnDisable() { Unregister(this); }
void Camera::OnDestroy() { Unregister(this); }

}  // namespace engine
