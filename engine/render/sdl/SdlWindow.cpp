/*
 * Opens an SDL window, collects its events and draws the engine's draw lists in it. Open brings up
 * the renderer, atlas and input and registers callbacks that the destructor takes back. PumpEvents
 * and Present both fit the fixed reference picture into the current output through a Letterbox.
 * Textures with pixels are uploaded whole, while those decoded on demand go through PlaceSprite,
 * which moves their coordinates onto an atlas page. RenderToBitmap draws a list into a texture
 * without the letterbox, and SaveScreenshot reads back the picture area of the window.
 */
#include "engine/render/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/FrameLoop.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/SdlSpriteAtlas.h"

namespace engine {

namespace {

// Lets the plain-function callbacks below reach the renderer. It is null when no window is open,
// and they then do nothing.
SDL_Renderer* g_renderer = nullptr;

// A texture may outlive the window. SDL has by then freed its handle together with the renderer,
// so the null g_renderer keeps it from being freed twice.
void DestroyTexture(void* t) {
    if (t && g_renderer) SDL_DestroyTexture(static_cast<SDL_Texture*>(t));
}

void Upload(Texture& tex) {
    const Bitmap& px = tex.pixels();
    // A texture that already has a handle is left alone; Texture::Changed() clears the handle,
    // which makes the next draw upload again.
    if (!g_renderer || px.empty() || tex.native) return;
    SDL_Texture* t = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    if (!t || SDL_UpdateTexture(t, nullptr, px.rgba.data(), px.width * 4) != 0) {
        std::fprintf(stderr, "engine: texture %s: %s\n", tex.source().c_str(), SDL_GetError());
        if (t) SDL_DestroyTexture(t);
        return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Set only after a full upload, so a failed one leaves native null and is tried again when the
    // texture is next drawn.
    tex.native = t;
    tex.destroyNative = &DestroyTexture;
}

}  // namespace

namespace {

// Decodes (or finds) the sprite of batch `b` at the scale it is drawn and moves the batch's
// texture coordinates onto its atlas page; false when the sprite cannot be drawn.
bool PlaceSprite(SdlSpriteAtlas& atlas, const DrawList& list, const DrawList::Batch& b, std::vector<SDL_Vertex>& verts,
                 float fallbackScale, SdlSpriteAtlas::Place& placed) {
    // The largest scale any triangle of the batch is drawn at: output pixels per texture pixel.
    const float tw = float(b.texture->width()), th = float(b.texture->height());
    // Holds the square of the scale, as a ratio of areas. Both cross products below give twice a
    // triangle's area, so the factor cancels: a 100 by 100 texture drawn at 200 by 200 gives 40000
    // / 10000 = 4, a scale of 2.
    float scale2 = 0.f;
    // The range of vertices the batch uses; the start values leave lo above hi when there is no
    // whole triangle.
    std::uint32_t lo = UINT32_MAX, hi = 0;
    for (std::uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3) {
        const SDL_Vertex& a = verts[std::size_t(list.indices[i])];
        const SDL_Vertex& c = verts[std::size_t(list.indices[i + 1])];
        const SDL_Vertex& d = verts[std::size_t(list.indices[i + 2])];
        for (int k = 0; k < 3; ++k) {
            const auto idx = std::uint32_t(list.indices[i + std::uint32_t(k)]);
            lo = std::min(lo, idx);
            hi = std::max(hi, idx);
        }
        const float screen = std::abs((c.position.x - a.position.x) * (d.position.y - a.position.y) -
                                      (d.position.x - a.position.x) * (c.position.y - a.position.y));
        const float texel = std::abs((c.tex_coord.x - a.tex_coord.x) * (d.tex_coord.y - a.tex_coord.y) -
                                     (d.tex_coord.x - a.tex_coord.x) * (c.tex_coord.y - a.tex_coord.y)) * tw * th;
        // Triangles that cover no texture area have no scale and would divide by zero. If all are
        // like that, fallbackScale is used.
        if (texel > 1e-6f) scale2 = std::max(scale2, screen / texel);
    }
    if (lo > hi) return false;
    // The result is then clamped and rounded up to a power of 2^(1/4): 1.5 has log2 of about
    // 0.585, which is 2.34 quarter steps, so it goes up to 3 steps, about 1.68. Small changes of
    // size thus keep asking for the same raster.
    float scale = scale2 > 0.f ? std::sqrt(scale2) : fallbackScale;
    // Steps of a quarter octave: drawn a little larger, the raster still fits; much larger, it is made again.
    scale = std::exp2(std::ceil(std::log2(std::clamp(scale, 1.f / 64.f, 8.f)) * 4.f - 0.01f) / 4.f);
    if (!atlas.Resolve(*b.texture, scale, placed)) return false;
    // Rewrites the coordinates in place, each once. This needs every vertex from lo to hi to
    // belong to this batch alone: one shared with another sprite batch would be moved twice.
    for (std::uint32_t v = lo; v <= hi; ++v) {
        auto& t = verts[v].tex_coord;
        t = {placed.u0 + t.x * placed.du, placed.v0 + t.y * placed.dv};
    }
    return true;
}

}  // namespace

// Finds the largest scale at which the whole reference picture fits, then centres it. An output
// twice the reference width at the same height gives scale 1 and a bar of half the reference width
// on each side.
Letterbox Letterbox::Fit(float outW, float outH) {
    Letterbox b;
    b.scale = std::min(outW / kReferenceWidth, outH / kReferenceHeight);
    // An output of zero size would give scale 0, by which ToReference divides.
    if (b.scale <= 0) b.scale = 1;
    b.x = (outW - kReferenceWidth * b.scale) * 0.5f;
    b.y = (outH - kReferenceHeight * b.scale) * 0.5f;
    return b;
}

// The inverse of ToOutput. Output y runs down and reference y up, so the top edge of the picture
// maps to kReferenceHeight.
Vec2 Letterbox::ToReference(Vec2 o) const {
    return {(o.x - x) / scale, kReferenceHeight - (o.y - y) / scale};
}

Vec2 Letterbox::ToOutput(Vec2 r) const { return {x + r.x * scale, y + (kReferenceHeight - r.y) * scale}; }

std::shared_ptr<InputBackend> SdlWindow::inputBackend() { return input_; }

std::shared_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, bool vsync) {
    // With both hints off SDL makes no mouse events from touches nor touches from the mouse, so
    // one press does not arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "engine: no display: %s\n", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to a driver that shows nothing; a window there would run
    // unseen, so it counts as no display unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        std::fprintf(stderr, "engine: no display (only SDL's \"%s\" video driver could start)\n", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here an early return runs the destructor, which releases what has been made so far.
    std::shared_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        std::fprintf(stderr, "engine: window: %s\n", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
    // Without an accelerated renderer the software one is tried, and vsync is then not asked for.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        std::fprintf(stderr, "engine: renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    g_renderer = w->renderer_;
    w->atlas_ = std::make_unique<SdlSpriteAtlas>(w->renderer_);
    w->input_ = std::make_shared<SdlInput>();
    SpriteLibrary::SetUploader(&Upload);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(w->renderer_, &ow, &oh);
    w->box_ = Letterbox::Fit(float(ow), float(oh));
    // Comes after the window and renderer are made, because windowScale() asks both for their
    // size.
    Platform::SetDensity(w->windowScale());
    // The handler holds a plain pointer: a shared one would keep the window alive for as long as
    // the handler is set. The destructor must therefore remove it.
    SdlWindow* raw = w.get();
    Platform::SetFullscreenHandler([raw](bool on) { raw->SetFullscreen(on); });
    Platform::NotifyFullscreen(false);
    return w;
}

SdlWindow::~SdlWindow() {
    Platform::SetFullscreenHandler(nullptr);
    SpriteLibrary::SetUploader(nullptr);
    // The pages free their SDL textures when they go, so the atlas must be gone before the
    // renderer is destroyed.
    atlas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    // The comparison leaves g_renderer alone when a window opened later has already replaced it.
    if (g_renderer == renderer_) g_renderer = nullptr;
    if (window_) SDL_DestroyWindow(window_);
}

int SdlWindow::spritePages() const { return atlas_ ? atlas_->pageCount() : 0; }

// Output pixels per window unit: a window 400 units wide with an 800-pixel output gives 2.
float SdlWindow::windowScale() const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return ww > 0 ? float(ow) / float(ww) : 1.f;
}

void SdlWindow::ToggleFullscreen() { SetFullscreen(!fullscreen_); }

void SdlWindow::SetFullscreen(bool on) {
    // When SDL refuses, the flag stays as it was and Platform is told nothing, so both keep
    // matching the window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = on;
    Platform::NotifyFullscreen(on);
}

void SdlWindow::PumpEvents() {
    int ow = 0, oh = 0, ww = 1, wh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    box_ = Letterbox::Fit(float(ow), float(oh));
    float ws = windowScale();
    // Pointer positions come in window units; ws turns them into output pixels and the box into
    // reference coordinates. The lambda holds a copy of the box, so the mapping is set anew at
    // each pump, before events are read, to follow a resize.
    input_->SetMapping([box = box_, ws](Vec2 p) { return box.ToReference({p.x * ws, p.y * ws}); },
                       {float(ww), float(wh)});
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Input sees each event first, and one it claims does not reach the window's own keys
        // below.
        if (input_->Handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT: FrameLoop::RequestQuit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Platform::NotifyFocus(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Platform::NotifyFocus(false);
                break;
            case SDL_KEYDOWN:
                // Key repeats are dropped, or holding F11 would keep switching fullscreen on and
                // off.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    ToggleFullscreen();
                } else if (e.key.keysym.sym == SDLK_F12) {
                    std::string dir = shotDir_.empty() ? Platform::PersistentDataPath() : shotDir_;
                    char name[64];
                    std::time_t t = std::time(nullptr);
                    std::strftime(name, sizeof name, "/screenshot-%Y%m%d-%H%M%S.png", std::localtime(&t));
                    // Only files a request; the picture is not read here in the middle of event
                    // handling.
                    Renderer::RequestScreenshot(dir + name);
                }
                break;
            default: break;
        }
    }
}

// Draws one frame: black over the whole output, the clear colour over the picture area, then the
// batches in list order, and last the swap to the screen.
void SdlWindow::Present(const DrawList& list, Color clear) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    box_ = Letterbox::Fit(float(ow), float(oh));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Adding 0.5 before the cast rounds to the nearest pixel.
    SDL_Rect picture{int(box_.x + 0.5f), int(box_.y + 0.5f), int(kReferenceWidth * box_.scale + 0.5f),
                     int(kReferenceHeight * box_.scale + 0.5f)};
    SDL_SetRenderDrawColor(renderer_, Uint8(clear.r * 255), Uint8(clear.g * 255), Uint8(clear.b * 255), 255);
    SDL_RenderFillRect(renderer_, &picture);

    // Static so that the memory is reused from frame to frame. It is a copy because PlaceSprite
    // rewrites texture coordinates and the list is const.
    static std::vector<SDL_Vertex> verts;
    verts.resize(list.vertices.size());
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& v = list.vertices[i];
        verts[i].position = {box_.x + v.x * box_.scale, box_.y + v.y * box_.scale};
        verts[i].color = {v.r, v.g, v.b, v.a};
        // SDL checks every vertex of the array at each call: one coordinate a rounding step below 0
        // would drop every batch of the frame.
        verts[i].tex_coord = {std::clamp(v.u, 0.f, 1.f), std::clamp(v.v, 0.f, 1.f)};
    }
    // Must come before the first PlaceSprite of the frame, since it may destroy the pages that
    // earlier places point at.
    atlas_->BeginFrame();
    // Consecutive batches on the same page, blend and clip are drawn by one call.
    struct Run {
        SDL_Texture* tex = nullptr;
        BlendMode blend = BlendMode::Alpha;
        SDL_Rect clip{};
        std::uint32_t first = 0, count = 0;
    } run;
    drawCalls_ = 0;
    auto flush = [&] {
        // Nothing has been gathered before the first batch or when a frame has none.
        if (run.count == 0) return;
        SDL_RenderSetClipRect(renderer_, &run.clip);
        const SDL_BlendMode blend = run.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // Untextured geometry blends by the renderer's draw mode (else it is drawn opaque).
        if (run.tex) SDL_SetTextureBlendMode(run.tex, blend);
        else SDL_SetRenderDrawBlendMode(renderer_, blend);
        // Indices count from the start of the whole vertex array, so the full array is passed and
        // only the index range is narrowed to the run.
        SDL_RenderGeometry(renderer_, run.tex, verts.data(), int(verts.size()), list.indices.data() + run.first,
                           int(run.count));
        ++drawCalls_;
        run.count = 0;
    };
    for (const auto& b : list.batches) {
        if (b.indexCount == 0) continue;
        SDL_Rect clip = picture;
        // A negative clip width means the batch has no clip of its own and is held to the picture
        // area, which keeps it off the bars.
        if (b.clip.width >= 0) {
            clip = {int(box_.x + b.clip.x * box_.scale), int(box_.y + b.clip.y * box_.scale),
                    int(b.clip.width * box_.scale + 0.5f), int(b.clip.height * box_.scale + 0.5f)};
        }
        SDL_Texture* tex = nullptr;
        if (b.texture && b.texture->decodedOnDemand()) {
            SdlSpriteAtlas::Place placed;
            // A skipped sprite leaves a gap in the index range, so the next batch cannot join the
            // run before it.
            if (!PlaceSprite(*atlas_, list, b, verts, box_.scale, placed)) continue;
            tex = placed.page;
        } else if (b.texture) {
            if (!b.texture->native) Upload(*b.texture);
            tex = static_cast<SDL_Texture*>(b.texture->native);
        }
        // Joining also needs the index ranges to touch: batches of 6 indices at 0 and at 6 on one
        // page become one call of 12. Only neighbours join, so the drawing order is kept.
        const bool joins = run.count > 0 && run.tex == tex && run.blend == b.blend && run.first + run.count == b.firstIndex &&
                           SDL_RectEquals(&run.clip, &clip);
        if (!joins) {
            flush();
            // The count starts at 0 because the line after the branch adds this batch in both
            // cases.
            run = {tex, b.blend, clip, b.firstIndex, 0};
        }
        run.count += b.indexCount;
    }
    // The last run has no following batch to push it out.
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
}


// Draws the list into a texture of the size of out and reads it back. List coordinates are taken
// as pixels of out, one to one, with no letterbox. An empty out, or a renderer without target
// textures, goes to the base class instead.
bool SdlWindow::RenderToBitmap(const DrawList& list, Color clear, Bitmap& out) {
    if (out.empty() || !SDL_RenderTargetSupported(renderer_)) return RenderBackend::RenderToBitmap(list, clear, out);
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, out.width, out.height);
    if (!target) return RenderBackend::RenderToBitmap(list, clear, out);
    // Kept so that drawing returns to the same target afterwards, whether or not this works.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, target) == 0;
    if (ok) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // Unlike in Present the alpha of the clear colour is kept, so the picture can have a
        // transparent background.
        SDL_SetRenderDrawColor(renderer_, Uint8(clear.r * 255), Uint8(clear.g * 255), Uint8(clear.b * 255),
                               Uint8(clear.a * 255));
        SDL_RenderClear(renderer_);
        std::vector<SDL_Vertex> verts(list.vertices.size());
        for (std::size_t i = 0; i < list.vertices.size(); ++i) {
            const DrawVertex& v = list.vertices[i];
            verts[i].position = {v.x, v.y};
            verts[i].color = {v.r, v.g, v.b, v.a};
            verts[i].tex_coord = {std::clamp(v.u, 0.f, 1.f), std::clamp(v.v, 0.f, 1.f)};
        }
        SDL_Rect whole{0, 0, out.width, out.height};
        for (const auto& b : list.batches) {
            if (b.indexCount == 0) continue;
            SDL_Rect clip = whole;
            if (b.clip.width >= 0)
                clip = {int(b.clip.x + 0.5f), int(b.clip.y + 0.5f), int(b.clip.width + 0.5f), int(b.clip.height + 0.5f)};
            SDL_RenderSetClipRect(renderer_, &clip);
            SDL_Texture* tex = nullptr;
            if (b.texture && b.texture->decodedOnDemand()) {
                SdlSpriteAtlas::Place placed;
                // The fallback scale is 1 because one list unit is one pixel here. Sprites share
                // the atlas with the window, and pages added here count towards its budget at the
                // next Present.
                if (!PlaceSprite(*atlas_, list, b, verts, 1.f, placed)) continue;
                tex = placed.page;
            } else if (b.texture) {
                if (!b.texture->native) Upload(*b.texture);
                tex = static_cast<SDL_Texture*>(b.texture->native);
            }
            const SDL_BlendMode blend = b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // Untextured geometry blends by the renderer's draw mode (else it is drawn opaque).
        if (tex) SDL_SetTextureBlendMode(tex, blend);
        else SDL_SetRenderDrawBlendMode(renderer_, blend);
            SDL_RenderGeometry(renderer_, tex, verts.data(), int(verts.size()), list.indices.data() + b.firstIndex,
                               int(b.indexCount));
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Reads from the current target, so it has to come before the previous one is restored.
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) == 0;
    }
    // Reported before the clean-up calls below, which could replace SDL's error text.
    if (!ok) std::fprintf(stderr, "engine: off-screen render: %s\n", SDL_GetError());
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    return ok;
}

// Saves the picture area without the bars, so the image's size follows the window's output and not
// the reference size.
bool SdlWindow::SaveScreenshot(const std::string& path) {
    // Reads the back buffer of the frame just presented; draw it again first so the buffer is valid.
    SDL_Rect picture{int(box_.x + 0.5f), int(box_.y + 0.5f), int(kReferenceWidth * box_.scale + 0.5f),
                     int(kReferenceHeight * box_.scale + 0.5f)};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, picture.w, picture.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(renderer_, &picture, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) {
        // The file is closed here, not by SDL_image, so that a failed flush (a full disk) counts.
        SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
        // The 0 tells SDL_image to leave the stream open. A file that could not be opened fails
        // here without a write being tried.
        ok = out && IMG_SavePNG_RW(s, out, 0) == 0;
        if (out && SDL_RWclose(out) != 0) ok = false;
    }
    if (!ok) std::fprintf(stderr, "engine: screenshot: %s\n", SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
