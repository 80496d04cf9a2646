#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// Draws a finished frame. The null back-end (headless) keeps no pixels.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Clears to `clear` (letterbox bars stay black), draws the list, presents.
    virtual void Present(const DrawList& list, Color clear) = 0;
    // PNG of the last presented frame (the 9:16 picture without the bars).
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual bool HasPixels() const = 0;
};

class NullRenderBackend : public RenderBackend {
public:
    void Present(const DrawList& list, Color) override { lastTriangles_ = list.indices.size() / 3; ++frames_; }
    bool SaveScreenshot(const std::string&) override { return false; }
    bool HasPixels() const override { return false; }
    std::size_t lastTriangles() const { return lastTriangles_; }
    std::size_t frames() const { return frames_; }

private:
    std::size_t lastTriangles_ = 0;
    std::size_t frames_ = 0;
};

}  // namespace engine
