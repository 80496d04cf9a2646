#pragma once
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// Textures of image files (sprites), decoded on first use at the size they are drawn and packed
// into shared pages, so that a frame of many sprites is a few draw calls. A sprite drawn larger
// than its raster is decoded again at the larger size.
class SdlSpriteAtlas {
public:
    explicit SdlSpriteAtlas(SDL_Renderer* renderer);
    ~SdlSpriteAtlas();
    SdlSpriteAtlas(const SdlSpriteAtlas&) = delete;
    SdlSpriteAtlas& operator=(const SdlSpriteAtlas&) = delete;

    // A texture coordinate (u, v) of the sprite is (u0 + u * du, v0 + v * dv) on `page`.
    struct Place {
        SDL_Texture* page = nullptr;
        float u0 = 0, v0 = 0, du = 1, dv = 1;
    };
    // Where `texture` (one decoded on demand) lies, rasterized for at least `scale` output pixels
    // per texture pixel; false when its file cannot be decoded (reported once).
    bool Resolve(Texture& texture, float scale, Place& out);
    // Before each frame: starts over (every sprite decoded again as drawn) once the pages of
    // sprites decoded again at larger sizes have grown past their budget.
    void BeginFrame();
    int pageCount() const { return int(pages_.size()); }

private:
    struct Page;
    bool Allocate(int w, int h, Page*& page, int& x, int& y);
    std::vector<std::unique_ptr<Page>> pages_;
    SDL_Renderer* renderer_;
    unsigned generation_;
};

}  // namespace engine
