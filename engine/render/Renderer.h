#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Renderable;
class RenderTarget;

// The render step (frame step 6): cameras by depth draw their culled world renderables, then
// overlay drawers (UI canvases) draw in reference pixels on top.
class Renderer {
public:
    static void SetBackend(std::shared_ptr<RenderBackend> backend);
    static RenderBackend* backend();

    // Overlay drawers run after every camera, lower order first. Returns an id for removal.
    static int AddOverlayDrawer(std::function<void(DrawList&)> fn, int order = 0);
    static void RemoveOverlayDrawer(int id);

    // Builds this frame's draw list (also without a back-end, so tests can inspect it).
    static const DrawList& BuildFrame();
    static void RenderFrame();
    // Renders what `camera` sees into `target` at once, through the back-end (on the CPU without
    // one). The camera need not be enabled: a disabled one draws only here. For this render its
    // viewport takes the target's aspect, so nothing is stretched. False when drawing failed.
    static bool RenderCamera(Camera& camera, RenderTarget& target);

    // The renderables `camera` sees (its culling mask, its view), in draw order, into `out`.
    // Renderables without bounds (particles, full-screen masks) are kept when `keepUnbounded`.
    static void CollectVisible(const Camera& camera, std::vector<Renderable*>& out, bool keepUnbounded = true);

    // Writes a PNG of the frame `frame` (Time::frameCount) once it is presented.
    static void RequestScreenshot(const std::string& path, std::int64_t frame = -1);
    static bool ScreenshotPending();
    // Called after a screenshot was written (or failed).
    static void SetScreenshotListener(std::function<void(const std::string&, bool)> fn);

    static void Install();  // registers the frame hook (once)
    static void Reset();
};

}  // namespace engine
