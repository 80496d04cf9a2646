#pragma once
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class Camera;

// An off-screen picture of a fixed size: a camera renders into it (Renderer::RenderCamera) and
// its pixels can be read back or written as a PNG. Without a window the picture is drawn on the
// CPU, so it is the same headless.
class RenderTarget {
public:
    // Sizes below 1 are raised to 1.
    RenderTarget(int width, int height);

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    // RGBA, rows from the top; transparent black until the first render.
    const Bitmap& pixels() const { return pixels_; }
    Bitmap& mutablePixels() { return pixels_; }

    // Through the installed image codec; false, with the reason in `error`, when it fails.
    bool SavePng(const std::string& file, std::string& error) const;

private:
    Bitmap pixels_;
};

}  // namespace engine
