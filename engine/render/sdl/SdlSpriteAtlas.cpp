/*
 * Packs decoded sprites into shared SDL textures and remembers where each one lies. Resolve looks
 * at the Slot hung on the texture's native handle; on a miss it decodes the file through the
 * current ImageCodec, pads the edges, has Allocate find room and uploads the pixels. A slot counts
 * only in the generation that wrote it, so dropping the pages needs no walk over the textures.
 * BeginFrame may destroy pages, so a Place must not be kept across it.
 */
#include "engine/render/sdl/SdlSpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int kPageSize = 2048;
constexpr int kPad = 2;          // edge pixels repeated around each sprite: no bleeding when filtered
constexpr int kMaxPages = 8;     // past this, start over
constexpr int kMaxRaster = 4096;

// Shared by all atlases, so a slot written by one atlas does not match the generation of another.
unsigned g_generation = 0;  // a new atlas makes every older place stale

// What a sprite texture's back-end handle points at.
struct Slot {
    unsigned generation = 0;
    float scale = 0;  // raster pixels per texture pixel; infinite when the format does not scale
    // Stops further decoding attempts for as long as this slot lives; Texture::Changed() deletes
    // the slot and so allows another try.
    bool failed = false;
    SdlSpriteAtlas::Place place;
};

// A slot does not own its page: the pixels stay in the atlas until the pages are dropped.
void DeleteSlot(void* p) { delete static_cast<Slot*>(p); }

// The bitmap with its edge pixels repeated kPad times on every side.
Bitmap Padded(const Bitmap& src) {
    Bitmap out(src.width + 2 * kPad, src.height + 2 * kPad);
    for (int y = 0; y < out.height; ++y) {
        // With kPad 2, output rows 0, 1 and 2 all copy source row 0.
        const int sy = std::clamp(y - kPad, 0, src.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::clamp(x - kPad, 0, src.width - 1);
            std::memcpy(out.at(x, y), src.at(sx, sy), 4);
        }
    }
    return out;
}

}  // namespace

struct SdlSpriteAtlas::Page {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // A horizontal strip filled from left to right; x is its first free column.
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves;
    int top = 0;  // first row below every shelf
    ~Page() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

SdlSpriteAtlas::SdlSpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer), generation_(++g_generation) {}

SdlSpriteAtlas::~SdlSpriteAtlas() { ++g_generation; }

void SdlSpriteAtlas::BeginFrame() {
    // A ninth page can still be made and used within a frame; the next call then drops them all.
    if (int(pages_.size()) <= kMaxPages) return;
    pages_.clear();
    // Without a new generation old slots would still match and hand out destroyed textures.
    generation_ = ++g_generation;
}

// Tries each page's shelves, then a new shelf on that page, and adds a page last. Room is not
// given back piece by piece, so a sprite decoded again leaves its old area occupied until
// BeginFrame clears everything.
bool SdlSpriteAtlas::Allocate(int w, int h, Page*& page, int& x, int& y) {
    auto fresh = [&](int pw, int ph) -> Page* {
        auto p = std::make_unique<Page>();
        p->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pw, ph);
        if (!p->texture) {
            std::fprintf(stderr, "engine: sprite page: %s\n", SDL_GetError());
            return nullptr;
        }
        p->width = pw;
        p->height = ph;
        SDL_SetTextureBlendMode(p->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p->texture, SDL_ScaleModeLinear);
        // Clear: the gaps between sprites must be transparent.
        std::vector<std::uint8_t> zero(std::size_t(pw) * 64 * 4, 0);
        // Cleared in strips of 64 rows, which takes a 512 KiB buffer for a standard page instead
        // of 16 MiB.
        for (int row = 0; row < ph; row += 64) {
            SDL_Rect r{0, row, pw, std::min(64, ph - row)};
            SDL_UpdateTexture(p->texture, &r, zero.data(), pw * 4);
        }
        pages_.push_back(std::move(p));
        return pages_.back().get();
    };
    if (w > kPageSize || h > kPageSize) {
        // Larger than a page: a page of its own.
        page = fresh(w, h);
        x = y = 0;
        return page != nullptr;
    }
    for (auto& p : pages_) {
        // Pages made for one oversized sprite have no shelves and take nothing else.
        if (p->width != kPageSize || p->height != kPageSize) continue;
        for (auto& s : p->shelves) {
            // The upper bound keeps low sprites off tall shelves: a height of 30 accepts shelves
            // from 30 to 48.
            if (s.height >= h && s.height <= h + h / 3 + 8 && s.x + w <= p->width) {
                page = p.get();
                x = s.x;
                y = s.y;
                s.x += w;
                return true;
            }
        }
        if (p->top + h <= p->height) {
            p->shelves.push_back({p->top, h, w});
            page = p.get();
            x = 0;
            y = p->top;
            p->top += h;
            return true;
        }
    }
    page = fresh(kPageSize, kPageSize);
    if (!page) return false;
    page->shelves.push_back({0, h, w});
    page->top = h;
    x = y = 0;
    return true;
}

bool SdlSpriteAtlas::Resolve(Texture& tex, float scale, Place& out) {
    auto* slot = static_cast<Slot*>(tex.native);
    if (slot && slot->failed) return false;
    // The small tolerance keeps float rounding from forcing a new decode.
    if (slot && slot->generation == generation_ && slot->scale >= scale * 0.999f) {
        out = slot->place;
        return true;
    }
    // Caps the longer side at kMaxRaster: a texture 1024 pixels wide and no higher is rasterized
    // at 4 times its size at most.
    const float limit = float(kMaxRaster) / float(std::max(tex.width(), tex.height()));
    const float s = std::min(scale, limit);
    // Subtracting 0.01 keeps a product such as 100.001 from being rounded up to 101.
    const int rw = std::max(1, int(std::ceil(float(tex.width()) * s - 0.01f)));
    const int rh = std::max(1, int(std::ceil(float(tex.height()) * s - 0.01f)));
    // The slot is attached before decoding so that a failure can be recorded on it. From here the
    // texture owns it and frees it through destroyNative.
    if (!slot) {
        slot = new Slot;
        tex.native = slot;
        tex.destroyNative = &DeleteSlot;
    }
    Bitmap pixels;
    std::string error;
    if (!ImageCodec::current() || !ImageCodec::current()->DecodeSized(tex.source(), rw, rh, pixels, error) ||
        pixels.empty()) {
        std::fprintf(stderr, "engine: sprite %s cannot be decoded: %s\n", tex.source().c_str(), error.c_str());
        slot->failed = true;
        return false;
    }
    Bitmap padded = Padded(pixels);
    Page* page = nullptr;
    int x = 0, y = 0;
    // Lack of a page is not marked as failed, so the sprite is tried again at the next draw.
    if (!Allocate(padded.width, padded.height, page, x, y)) return false;
    SDL_Rect r{x, y, padded.width, padded.height};
    SDL_UpdateTexture(page->texture, &r, padded.rgba.data(), padded.width * 4);
    slot->generation = generation_;
    // A format that does not scale gives its own size: it is never decoded again for a larger one.
    const bool scaled = std::abs(pixels.width - rw) <= 1 && std::abs(pixels.height - rh) <= 1;
    // Infinity also marks a raster held back by the size cap; otherwise a sprite drawn larger than
    // the cap allows would be decoded at every draw.
    slot->scale = scaled && s >= scale * 0.999f ? s : INFINITY;
    // The place leaves out the padding: a raster 100 pixels wide packed at x = 0 on a 2048-pixel
    // page gets u0 = 2/2048 and du = 100/2048.
    slot->place = {page->texture, float(x + kPad) / float(page->width), float(y + kPad) / float(page->height),
                   float(pixels.width) / float(page->width), float(pixels.height) / float(page->height)};
    out = slot->place;
    return true;
}

}  // namespace engine
