#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlInput;
class SdlSpriteAtlas;

// Letterbox of the 9:16 reference picture inside an output of `outW` x `outH` pixels.
struct Letterbox {
    float x = 0, y = 0, scale = 1;  // picture origin (top-left, output pixels) and scale
    static Letterbox Fit(float outW, float outH);
    // Output pixel (top-left origin) -> reference pixel (bottom-left origin), and back.
    Vec2 ToReference(Vec2 output) const;
    Vec2 ToOutput(Vec2 reference) const;
};

// The desktop window: an SDL2 window and renderer; it polls SDL's events, hands the input ones to
// its SdlInput (engine/input/sdl) and turns the rest into focus, quit, fullscreen and screenshots.
class SdlWindow : public RenderBackend, public std::enable_shared_from_this<SdlWindow> {
public:
    // Null when no display can be opened (the error goes to standard error).
    static std::shared_ptr<SdlWindow> Open(const std::string& title, int width = 540, int height = 960, bool vsync = true);
    ~SdlWindow() override;

    void Present(const DrawList& list, Color clear) override;
    bool SaveScreenshot(const std::string& path) override;
    bool HasPixels() const override { return true; }
    // Into a target texture, read back; on the CPU when the renderer has no target textures.
    bool RenderToBitmap(const DrawList& list, Color clear, Bitmap& out) override;

    // Frame step 1 (before Input): window, keyboard and pointer events.
    void PumpEvents();
    std::shared_ptr<InputBackend> inputBackend();
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    // Where F12 writes its screenshots.
    void SetScreenshotFolder(std::string dir) { shotDir_ = std::move(dir); }
    float windowScale() const;  // output pixels per window point (HiDPI)
    // Draw calls of the last presented frame (batches of one page, blend and clip go together).
    int drawCalls() const { return drawCalls_; }
    int spritePages() const;

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<SdlInput> input_;
    Letterbox box_;
    std::string shotDir_;
    bool fullscreen_ = false;
    std::vector<char> scratch_;
    std::unique_ptr<SdlSpriteAtlas> atlas_;
    int drawCalls_ = 0;
};

}  // namespace engine
