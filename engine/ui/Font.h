#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontFace.h"

namespace engine {

// Horizontal and vertical placement of text inside its rectangle (nine ways).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// One glyph of a face at one size. The bitmap sits in a shared atlas page and is made on first draw.
struct Glyph {
    char32_t codepoint = 0;
    float advance = 0.f;
    bool provided = false;  // false: no face has it (drawn as nothing, advance of a space)
    // Bitmap placement relative to the pen on the baseline (x right, y up), in pixels.
    bool rendered = false;
    Rect box;            // x, y = lower-left corner; empty when the glyph has no ink
    Texture* page = nullptr;
    Rect uv;             // normalised texture rectangle (top-left origin)
    int face = 0;        // index in the font's face chain
};

// A font resource ("Font/ja", "Font/en", ...) at a pixel size: a chain of faces resolved through
// fontconfig, the requested face first, then fallbacks for glyphs it lacks (CJK, DejaVu).
// Works without a window: metrics and bitmaps come from the font back-end alone (FontFace).
class Font {
public:
    // Shared per (resource, size, bold). Never null: an unknown resource falls back to DejaVu Sans,
    // and when no face can be opened at all the font measures every glyph as empty.
    static std::shared_ptr<Font> Get(const std::string& resource, int pixelSize, bool bold = false);
    // Resolves the faces of a resource (regular and bold) on a worker thread, once per process,
    // so that the first Get does not wait for fontconfig to load its configuration.
    static void Prefetch(const std::string& resource);
    // The font file fontconfig picks for a resource (for diagnostics and tests); empty when none.
    static std::string ResolveFile(const std::string& resource, bool bold = false);

    ~Font();
    const std::string& resource() const { return resource_; }
    int pixelSize() const { return size_; }
    bool bold() const { return bold_; }
    bool valid() const { return primary_ >= 0; }
    // Distance between baselines of consecutive lines at line spacing 1.
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // positive, below the baseline

    const Glyph& GetGlyph(char32_t cp);
    // Makes sure the glyph's bitmap is in an atlas page.
    const Glyph& GetRenderedGlyph(char32_t cp);
    float Kerning(const Glyph& a, const Glyph& b);

private:
    Font() = default;
    std::string resource_;
    int size_ = 0;
    bool bold_ = false;
    float lineHeight_ = 0.f, ascent_ = 0.f, descent_ = 0.f;
    // The face chain; fallbacks open the first time a glyph is looked for in them.
    struct FaceSlot {
        std::string file;
        int index = 0;
        bool embolden = false;
        bool tried = false;
        std::unique_ptr<FontFace> face;
    };
    FontFace* Face(std::size_t i);
    // Looks up the next faces of the chain until one adds a file not listed yet; false at its end.
    bool MoreFaces();
    std::vector<FaceSlot> faces_;
    std::vector<std::pair<const char*, const char*>> chain_;  // family, language (static texts)
    std::size_t nextRequest_ = 0;
    int primary_ = -1;  // the first face that opened
    Glyph& Store(char32_t cp, const Glyph& g);
    Glyph* Cached(char32_t cp);
    // Printable ASCII (digits and unit letters of the labels that change every frame) sits in flat
    // tables filled on first use; other code points in node-based maps. References stay valid.
    static constexpr char32_t kFlatFirst = 0x20, kFlatEnd = 0x7F;
    static constexpr std::size_t kFlat = kFlatEnd - kFlatFirst;
    static bool Flat(char32_t cp) { return cp >= kFlatFirst && cp < kFlatEnd; }
    Glyph flatGlyphs_[kFlat];
    bool flatKnown_[kFlat] = {};
    std::unique_ptr<float[]> flatKerning_;  // kFlat x kFlat, NaN until asked
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
};

using FontPtr = std::shared_ptr<Font>;

// Text placement settings of a label.
struct TextSettings {
    FontPtr font;
    Rect rect;                 // local rectangle the text is placed in
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    bool wrap = true;          // wrap lines at the rectangle's width
    bool truncate = false;     // drop lines that end below the rectangle
};

struct LaidGlyph {
    char32_t codepoint;
    int charIndex;   // index of the code point in the text
    float x, y;      // pen position on the baseline, local space
    const Glyph* glyph;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;      // printable glyphs only (no spaces or breaks)
    std::vector<float> lineWidths;
    int characterCount = 0;             // code points in the text, line breaks included
    float width = 0.f;                  // widest line
    float height = 0.f;                 // lines * line height (with spacing between lines)
};

// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view s);
// The same into `out` (replaced), reusing its storage.
void DecodeUtf8Into(std::string_view s, std::u32string& out);
// Lays text out in `settings.rect` (lines broken at "\n", and at the width when wrapping).
TextLayoutResult LayoutText(const TextSettings& settings, const std::u32string& text);
// The same into `out` (replaced), reusing its buffers: no allocation once they have grown.
void LayoutTextInto(const TextSettings& settings, const std::u32string& text, TextLayoutResult& out);

}  // namespace engine
