#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Orthographic camera looking down -z at the x/y plane. Screen space is the 1080 x 1920 reference
// picture (origin bottom-left); the viewport rect is normalised within it.
class Camera : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s > 1e-4f ? s : 1e-4f; }
    Rect rect() const { return rect_; }  // normalised viewport
    void SetRect(Rect r) { rect_ = r; }
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t m) { cullingMask_ = m; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    bool clearsBackground() const { return clear_; }
    void SetClearsBackground(bool c) { clear_ = c; }

    Rect pixelRect() const;  // viewport in reference pixels, bottom-left origin
    float aspect() const;
    // Half extents of the view in world units.
    Vec2 halfExtents() const { return {orthographicSize_ * aspect(), orthographicSize_}; }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // The first enabled camera tagged "MainCamera".
    static Camera* main();
    // Enabled cameras by depth.
    static std::vector<Camera*> AllCameras();

private:
    float orthographicSize_ = 6.4f;
    Rect rect_{0, 0, 1, 1};
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    float depth_ = 0.f;
    Color background_{0.043f, 0.063f, 0.188f, 1.f};
    bool clear_ = true;
};

}  // namespace engine
