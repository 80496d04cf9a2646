/*
 * Moves images between files and RGBA bitmaps by way of SDL surfaces. Both decoding paths end in
 * ToBitmap, which converts the loaded surface and copies it out, and WritePng makes the reverse
 * trip. A failure returns false with a text in error.
 */
#include "engine/render/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

// Takes ownership of raw and frees it whether or not the conversion works. A null raw means the
// load failed, so callers pass the loader's result straight in.
bool ToBitmap(SDL_Surface* raw, Bitmap& out, std::string& error) {
    if (!raw) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    out = Bitmap(s->w, s->h);
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch can be larger than width * 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.at(0, y), static_cast<const Uint8*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch),
                    std::size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// The match is case-sensitive, and a bare ".svg" does not count.
bool IsSvg(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0; }

}  // namespace

bool SdlImageCodec::Decode(const std::string& file, Bitmap& out, std::string& error) {
    return ToBitmap(IMG_Load(file.c_str()), out, error);
}

bool SdlImageCodec::DecodeSized(const std::string& file, int width, int height, Bitmap& out, std::string& error) {
    // Other formats come back at their own size, so the caller must read the size from out.
    if (!IsSvg(file) || width <= 0 || height <= 0) return Decode(file, out, error);
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(in, width, height);
    // The sized SVG loader leaves the stream open, so it is closed here, before the result is
    // looked at.
    SDL_RWclose(in);
    return ToBitmap(raw, out, error);
}

bool SdlImageCodec::WritePng(const Bitmap& image, const std::string& file, std::string& error) {
    if (image.empty()) {
        error = "empty image";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch), image.at(0, y),
                    std::size_t(image.width) * 4);
    SDL_UnlockSurface(s);
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
