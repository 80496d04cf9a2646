/*
 * Maps points between world, viewport and screen space for one camera, and finds cameras by tag or
 * depth. The viewport, where 0 to 1 spans the view, is the hub: conversions between world and
 * screen pass through it. OnEnable and OnDisable keep a shared list of cameras, which main and
 * AllCameras filter again by isActiveAndEnabled.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> v;
    return v;
}
}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() {
    auto& v = Cameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Rect Camera::pixelRect() const {
    return {rect_.x * kReferenceWidth, rect_.y * kReferenceHeight, rect_.width * kReferenceWidth,
            rect_.height * kReferenceHeight};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.f;
}

// At the default size of 6.4 and the full 1080 x 1920 rect the half extents are 3.6 x 6.4, so a
// point 3.6 right of the camera gets x = 3.6 / 7.2 + 0.5 = 1.
Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 c = transform()->position();
    Vec2 h = halfExtents();
    return {(w.x - c.x) / (2.f * h.x) + 0.5f, (w.y - c.y) / (2.f * h.y) + 0.5f, w.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = transform()->position();
    Vec2 h = halfExtents();
    return {c.x + (v.x - 0.5f) * 2.f * h.x, c.y + (v.y - 0.5f) * 2.f * h.y, c.z + v.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect p = pixelRect();
    return {p.width > 0 ? (s.x - p.x) / p.width : 0.f, p.height > 0 ? (s.y - p.y) / p.height : 0.f, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Camera* Camera::main() {
    for (auto* c : Cameras())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (auto* c : Cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // A stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

}  // namespace engine
