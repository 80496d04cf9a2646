#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

// One face of a font file opened at a pixel size: metrics and glyph bitmaps. The engine installs
// the SDL_ttf opener at start-up (ui/sdl/); without one, fonts measure every glyph as empty.
class FontFace {
public:
    struct GlyphMetrics {
        int minx = 0, maxx = 0, miny = 0, maxy = 0;  // ink box from the pen on the baseline, y up
        int advance = 0;
    };
    // Opens face `index` of `file`; null, with the reason in `error`, when it cannot.
    // `embolden`: draw a bold style on a regular face.
    using Opener = std::function<std::unique_ptr<FontFace>(const std::string& file, int index, int pixelSize,
                                                           bool embolden, std::string& error)>;
    static void SetOpener(Opener opener);
    static const Opener& opener();  // empty when none is installed

    virtual ~FontFace() = default;
    virtual float ascent() const = 0;
    virtual float descent() const = 0;  // positive, below the baseline
    virtual float lineSkip() const = 0;
    virtual bool HasGlyph(char32_t cp) const = 0;
    virtual bool Metrics(char32_t cp, GlyphMetrics& out) const = 0;
    // The glyph in white with its coverage as alpha; the top row lies ascent() above the baseline
    // and the left column min(0, minx) right of the pen. False when it cannot be drawn.
    virtual bool Render(char32_t cp, Bitmap& out) const = 0;
    virtual float Kerning(char32_t a, char32_t b) const = 0;
};

}  // namespace engine
