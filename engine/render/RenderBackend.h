#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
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
    // Draws `list` (positions in pixels of `out`, top-left origin) into `out`, off-screen, after
    // clearing it to `clear`; `out` keeps its size. The base draws on the CPU (SoftwareRaster.h);
    // a GPU back-end renders into a target texture and reads the pixels back.
    virtual bool RenderToBitmap(const DrawList& list, Color clear, Bitmap& out);
};

}  // namespace engine
