/*
 * Opens fonts through SDL_ttf and serves glyph metrics, kerning and RGBA bitmaps from them.
 * OpenSdlFontFace starts the library if needed, opens a face on the file's bytes and hands both to
 * an SdlFontFace. The face shares ownership of the bytes, because SDL_ttf goes on reading them
 * after the open. A failed open returns null with a message in error.
 */
#include "engine/ui/sdl/SdlFontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/ui/FontFile.h"

namespace engine {

namespace {

bool EnsureTtf(std::string& error) {
    // The static is set once, so a failed start is remembered and later calls do not retry it.
    static bool ok = TTF_WasInit() || TTF_Init() == 0;
    if (!ok) error = std::string("SDL_ttf: ") + TTF_GetError();
    return ok;
}

class SdlFontFace : public FontFace {
public:
    SdlFontFace(TTF_Font* face, std::shared_ptr<const FontFile> file) : face_(face), file_(std::move(file)) {}
    ~SdlFontFace() override {
        // A face must not be closed after TTF_Quit. This body runs before file_ is released, so
        // the bytes still exist during the close.
        if (TTF_WasInit()) TTF_CloseFont(face_);
    }
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    float ascent() const override { return float(TTF_FontAscent(face_)); }
    // SDL_ttf reports the descent as negative below the baseline, so -5 becomes 5 here.
    float descent() const override { return float(-TTF_FontDescent(face_)); }
    float lineSkip() const override { return float(TTF_FontLineSkip(face_)); }
    bool HasGlyph(char32_t cp) const override { return TTF_GlyphIsProvided32(face_, Uint32(cp)) != 0; }
    bool Metrics(char32_t cp, GlyphMetrics& m) const override {
        return TTF_GlyphMetrics32(face_, Uint32(cp), &m.minx, &m.maxx, &m.miny, &m.maxy, &m.advance) == 0;
    }
    bool Render(char32_t cp, Bitmap& out) const override {
        SDL_Surface* raw = TTF_RenderGlyph32_Blended(face_, Uint32(cp), SDL_Color{255, 255, 255, 255});
        if (!raw) return false;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) return false;
        out = Bitmap(s->w, s->h);
        SDL_LockSurface(s);
        // Copied row by row because the surface's pitch may exceed w * 4 bytes.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(out.at(0, y), static_cast<const Uint8*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch),
                        std::size_t(s->w) * 4);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return true;
    }
    float Kerning(char32_t a, char32_t b) const override {
        return float(TTF_GetFontKerningSizeGlyphs32(face_, Uint32(a), Uint32(b)));
    }

private:
    TTF_Font* face_;
    std::shared_ptr<const FontFile> file_;  // the bytes the face reads
};

}  // namespace

std::unique_ptr<FontFace> OpenSdlFontFace(const std::string& file, int index, int pixelSize, bool embolden,
                                          std::string& error) {
    if (!EnsureTtf(error)) return nullptr;
    // Every size and face of a file reads the same mapped bytes: the file is opened once.
    auto bytes = FontFile::Open(file, error);
    if (!bytes) return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    // The 1 makes SDL_ttf close the stream itself, also when the open fails, so it is not freed
    // here.
    TTF_Font* face = in ? TTF_OpenFontIndexRW(in, 1, pixelSize, index) : nullptr;
    if (!face) {
        error = TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    if (embolden) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    return std::make_unique<SdlFontFace>(face, std::move(bytes));
}

}  // namespace engine
