#pragma once
#include <cstddef>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing and keeps no pixels, but counts what it was given (headless runs, tests).
class NullRenderBackend : public RenderBackend {
public:
    void Present(const DrawList& list, Color clear) override;
    bool SaveScreenshot(const std::string& path) override;  // always false: there are no pixels
    bool HasPixels() const override { return false; }
    std::size_t lastTriangles() const { return lastTriangles_; }
    std::size_t frames() const { return frames_; }

private:
    std::size_t lastTriangles_ = 0;
    std::size_t frames_ = 0;
};

}  // namespace engine
