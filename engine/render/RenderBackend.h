#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// Draws a finished frame (render/sdl/ in a window, render/null/ without pixels).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Clears to `clear` (letterbox bars stay black), draws the list, presents.
    virtual void Present(const DrawList& list, Color clear) = 0;
    // PNG of the last presented frame (the 9:16 picture without the bars).
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual bool HasPixels() const = 0;
};

}  // namespace engine
