#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <tuple>

namespace engine {

namespace {

struct FaceFile {
    std::string file;
    int index = 0;
    bool bold = false;  // the file is a bold face (no synthetic emboldening needed)
    bool operator<(const FaceFile& o) const { return std::tie(file, index) < std::tie(o.file, o.index); }
};

struct FontRequest {
    const char* family;
    const char* lang;
};

// Resource path -> fontconfig family and language.
FontRequest RequestFor(const std::string& resource) {
    if (resource == "Font/ja") return {"Noto Sans CJK JP", "ja"};
    if (resource == "Font/zh") return {"Noto Sans CJK SC", "zh-cn"};
    if (resource == "Font/ko") return {"Noto Sans CJK KR", "ko"};
    if (resource == "Font/en") return {"Noto Sans", "en"};
    return {"DejaVu Sans", "en"};
}

// Fontconfig calls and the match cache, shared with the prefetch worker.
// Never destroyed: the worker may still use them while static objects are torn down at exit.
std::mutex& FcMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::thread*& Worker() {
    static std::thread* w = nullptr;  // never destroyed: joined by the exit hook
    return w;
}
bool& FcStarted() {
    static bool started = false;
    return started;
}

// At exit: wait for the worker, then release fontconfig's caches (leak checkers stay quiet).
void RegisterExitHook() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::atexit([] {
            if (Worker() && Worker()->joinable()) Worker()->join();
            std::lock_guard<std::mutex> lock(FcMutex());
            if (FcStarted()) FcFini();
        });
    });
}

// Call with FcMutex held.
bool EnsureFontconfig() {
    static bool ok = [] {
        RegisterExitHook();
        if (FcInit() != FcTrue) return false;
        FcStarted() = true;
        return true;
    }();
    return ok;
}

// The answers so far, under a lock of their own: a known answer never waits for fontconfig.
std::mutex& CacheMutex() {
    static auto* m = new std::mutex;
    return *m;
}

// Asks fontconfig for the best face of a family and language; only an exact family match counts.
bool Match(const char* family, const char* lang, bool bold, FaceFile& out) {
    // An empty file: no face of that family.
    static auto& cache = *new std::map<std::tuple<std::string, std::string, bool>, FaceFile>;
    auto key = std::make_tuple(std::string(family), std::string(lang), bold);
    auto known = [&] {
        std::lock_guard<std::mutex> c(CacheMutex());
        auto it = cache.find(key);
        if (it == cache.end()) return false;
        out = it->second;
        return true;
    };
    if (known()) return !out.file.empty();
    std::lock_guard<std::mutex> lock(FcMutex());
    if (known()) return !out.file.empty();
    if (!EnsureFontconfig()) return false;
    bool found = false;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcLangSet* ls = FcLangSetCreate();
    FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddLangSet(pat, FC_LANG, ls);
    FcLangSetDestroy(ls);
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, pat, &res);
    if (m) {
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(m, FC_INDEX, 0, &index);
        FcPatternGetInteger(m, FC_WEIGHT, 0, &weight);
        bool familyOk = false;
        for (int i = 0; FcPatternGetString(m, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
            if (FcStrCmpIgnoreCase(fam, reinterpret_cast<const FcChar8*>(family)) == 0) familyOk = true;
        if (familyOk && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
            out = {reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_DEMIBOLD};
            found = true;
        }
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    if (!found) out = {};
    std::lock_guard<std::mutex> c(CacheMutex());
    cache[key] = out;
    return found;
}

// The atlas: shared pages of glyph bitmaps (white, alpha coverage).
constexpr int kPage = 1024;
struct AtlasPage {
    TexturePtr texture;
    int x = 1, y = 1, rowHeight = 0;
};
struct Atlas {
    std::vector<AtlasPage> pages;
};
Atlas& TheAtlas() {
    static Atlas a;
    return a;
}

AtlasPage* NewPage() {
    AtlasPage p;
    p.texture = std::make_shared<Texture>(Bitmap(kPage, kPage, 0xFFFFFF00u), "glyph atlas");
    TheAtlas().pages.push_back(p);
    return &TheAtlas().pages.back();
}

// Finds room for a w x h bitmap; returns the page and position.
AtlasPage* Allocate(int w, int h, int& ox, int& oy) {
    auto& pages = TheAtlas().pages;
    if (w + 2 > kPage || h + 2 > kPage) return nullptr;
    AtlasPage* p = pages.empty() ? NewPage() : &pages.back();
    if (!p) return nullptr;
    if (p->x + w + 1 > kPage) {
        p->x = 1;
        p->y += p->rowHeight + 1;
        p->rowHeight = 0;
    }
    if (p->y + h + 1 > kPage) {
        p = NewPage();
        if (!p) return nullptr;
    }
    ox = p->x;
    oy = p->y;
    p->x += w + 1;
    p->rowHeight = std::max(p->rowHeight, h);
    return p;
}

std::map<std::tuple<std::string, int, bool>, std::weak_ptr<Font>>& FontCache() {
    static std::map<std::tuple<std::string, int, bool>, std::weak_ptr<Font>> c;
    return c;
}
// Fonts stay alive for the process (glyph pages are shared and cheap to keep).
std::vector<FontPtr>& KeepAlive() {
    static std::vector<FontPtr> v;
    return v;
}

// The faces asked for, in the order they are tried: the requested face, then the CJK faces, then
// Noto Sans and DejaVu Sans.
std::vector<FontRequest> ChainOf(const std::string& resource) {
    FontRequest primary = RequestFor(resource);
    std::vector<FontRequest> chain{primary};
    const FontRequest cjk[] = {{"Noto Sans CJK JP", "ja"}, {"Noto Sans CJK SC", "zh-cn"}, {"Noto Sans CJK KR", "ko"}};
    for (auto& c : cjk)
        if (std::strcmp(c.family, primary.family) != 0) chain.push_back(c);
    chain.push_back({"Noto Sans", "en"});
    chain.push_back({"DejaVu Sans", "en"});
    return chain;
}

}  // namespace

void Font::Prefetch(const std::string& resource) {
    static std::once_flag once;
    std::call_once(once, [&resource] {
        RegisterExitHook();
        try {
            Worker() = new std::thread([resource] {
                // The requested face first (what the first label waits for), then the fallbacks.
                const auto chain = ChainOf(resource);
                FaceFile f;
                for (bool bold : {false, true}) Match(chain.front().family, chain.front().lang, bold, f);
                for (bool bold : {false, true})
                    for (const auto& req : chain) Match(req.family, req.lang, bold, f);
            });
        } catch (const std::system_error&) {
            // No thread to spare: the faces are found when a label first asks for them.
        }
    });
}

std::string Font::ResolveFile(const std::string& resource, bool bold) {
    FontRequest r = RequestFor(resource);
    FaceFile f;
    if (Match(r.family, r.lang, bold, f)) return f.file;
    if (Match("DejaVu Sans", "en", bold, f)) return f.file;
    return {};
}

FontPtr Font::Get(const std::string& resource, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_tuple(resource, pixelSize, bold);
    if (auto it = FontCache().find(key); it != FontCache().end())
        if (auto f = it->second.lock()) return f;
    FontPtr font(new Font());
    font->resource_ = resource;
    font->size_ = pixelSize;
    font->bold_ = bold;
    if (FontFace::opener()) {
        for (const FontRequest& req : ChainOf(resource)) font->chain_.emplace_back(req.family, req.lang);
        // The first face that opens gives the metrics; the others are looked up and opened when
        // a glyph needs them.
        for (std::size_t i = 0; font->primary_ < 0 && (i < font->faces_.size() || font->MoreFaces()); ++i)
            if (font->Face(i)) font->primary_ = int(i);
        if (font->primary_ < 0)
            std::fprintf(stderr, "engine: no font face found for \"%s\" (is fontconfig set up?)\n", resource.c_str());
    } else {
        std::fprintf(stderr, "engine: no font back-end installed; \"%s\" measures as empty\n", resource.c_str());
    }
    if (font->primary_ >= 0) {
        const FontFace& face = *font->faces_[std::size_t(font->primary_)].face;
        font->ascent_ = face.ascent();
        font->descent_ = face.descent();
        font->lineHeight_ = face.lineSkip();
    } else {
        font->ascent_ = float(pixelSize) * 0.8f;
        font->descent_ = float(pixelSize) * 0.2f;
        font->lineHeight_ = float(pixelSize) * 1.2f;
    }
    FontCache()[key] = font;
    KeepAlive().push_back(font);
    return font;
}

Font::~Font() = default;

bool Font::MoreFaces() {
    while (nextRequest_ < chain_.size()) {
        const auto [family, lang] = chain_[nextRequest_++];
        FaceFile f;
        if (!Match(family, lang, bold_, f)) continue;
        bool dup = false;
        for (auto& o : faces_) dup |= o.file == f.file && o.index == f.index;
        if (dup) continue;
        faces_.push_back({f.file, f.index, bold_ && !f.bold, false, nullptr});
        return true;
    }
    return false;
}

FontFace* Font::Face(std::size_t i) {
    FaceSlot& slot = faces_[i];
    if (!slot.tried) {
        slot.tried = true;
        std::string error;
        if (const FontFace::Opener& open = FontFace::opener()) slot.face = open(slot.file, slot.index, size_, slot.embolden, error);
        if (!slot.face) std::fprintf(stderr, "engine: font %s: %s\n", slot.file.c_str(), error.c_str());
    }
    return slot.face.get();
}

Glyph* Font::Cached(char32_t cp) {
    if (Flat(cp)) return flatKnown_[cp - kFlatFirst] ? &flatGlyphs_[cp - kFlatFirst] : nullptr;
    auto it = glyphs_.find(cp);
    return it != glyphs_.end() ? &it->second : nullptr;
}

Glyph& Font::Store(char32_t cp, const Glyph& g) {
    if (!Flat(cp)) return glyphs_.emplace(cp, g).first->second;
    flatKnown_[cp - kFlatFirst] = true;
    return flatGlyphs_[cp - kFlatFirst] = g;
}

const Glyph& Font::GetGlyph(char32_t cp) {
    if (const Glyph* cached = Cached(cp)) return *cached;
    Glyph g;
    g.codepoint = cp;
    for (std::size_t i = 0; primary_ >= 0 && (i < faces_.size() || MoreFaces()); ++i) {
        const FontFace* opened = Face(i);
        if (!opened) continue;
        const FontFace& face = *opened;
        FontFace::GlyphMetrics m;
        if (!face.HasGlyph(cp) || !face.Metrics(cp, m)) continue;
        g.provided = true;
        g.face = int(i);
        g.advance = float(m.advance);
        g.box = {float(m.minx), float(m.miny), float(m.maxx - m.minx), float(m.maxy - m.miny)};
        break;
    }
    if (!g.provided) {
        // Nothing has it: keep the space's width so the text does not collapse.
        g.advance = cp == U' ' || cp == 0x3000 ? float(size_) * (cp == 0x3000 ? 1.f : 0.25f) : float(size_) * 0.5f;
        if (cp == U' ' && primary_ >= 0) {
            FontFace::GlyphMetrics m;
            if (Face(std::size_t(primary_))->Metrics(U' ', m)) g.advance = float(m.advance);
        }
        g.rendered = true;
        g.box = {};
    }
    return Store(cp, g);
}

const Glyph& Font::GetRenderedGlyph(char32_t cp) {
    const Glyph& cg = GetGlyph(cp);
    if (cg.rendered) return cg;
    Glyph& g = *Cached(cp);
    g.rendered = true;
    const FontFace& face = *Face(std::size_t(g.face));
    Bitmap s;
    if (!face.Render(cp, s)) {
        g.box = {};
        return g;
    }
    // Crop to the ink. The bitmap's top row lies `ascent` above the baseline.
    int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y)[3] != 0) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        g.box = {};
        return g;
    }
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int ax = 0, ay = 0;
    AtlasPage* page = Allocate(w, h, ax, ay);
    if (!page) {
        g.box = {};
        return g;
    }
    page->texture->mutablePixels().Blit(s, x0, y0, w, h, ax, ay);
    // The page changed: the back-end uploads it again on its next use.
    page->texture->Changed();
    // The single-glyph bitmap starts at min(0, minx) from the pen.
    FontFace::GlyphMetrics m;
    face.Metrics(cp, m);
    int minx = m.minx;
    float left = float(std::min(0, minx) + x0);
    float top = face.ascent() - float(y0);  // above the baseline
    g.box = {left, top - float(h), float(w), float(h)};
    g.page = page->texture.get();
    g.uv = {float(ax) / kPage, float(ay) / kPage, float(w) / kPage, float(h) / kPage};
    return g;
}

float Font::Kerning(const Glyph& a, const Glyph& b) {
    if (!a.provided || !b.provided || a.face != b.face || primary_ < 0) return 0.f;
    if (Flat(a.codepoint) && Flat(b.codepoint)) {
        if (!flatKerning_) {
            flatKerning_ = std::make_unique<float[]>(kFlat * kFlat);
            std::fill_n(flatKerning_.get(), kFlat * kFlat, std::numeric_limits<float>::quiet_NaN());
        }
        float& k = flatKerning_[(a.codepoint - kFlatFirst) * kFlat + (b.codepoint - kFlatFirst)];
        if (std::isnan(k)) k = Face(std::size_t(a.face))->Kerning(a.codepoint, b.codepoint);
        return k;
    }
    std::uint64_t key = (std::uint64_t(a.codepoint) << 32) | std::uint64_t(b.codepoint);
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    float k = Face(std::size_t(a.face))->Kerning(a.codepoint, b.codepoint);
    kerning_.emplace(key, k);
    return k;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8Into(s, out);
    return out;
}

void DecodeUtf8Into(std::string_view s, std::u32string& out) {
    out.clear();
    out.reserve(s.size());
    std::size_t i = 0;
    static const char32_t minFor[] = {0, 0x80, 0x800, 0x10000};
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        bool ok = n > 0 && i + std::size_t(n) < s.size();
        char32_t cp = ok ? char32_t(c & (0x3F >> n)) : 0;
        for (int k = 1; ok && k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cc >> 6) != 2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp < minFor[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(n) + 1;
    }
}

namespace {

// Ideographs, kana and hangul break anywhere (no spaces between words).
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
// Closing punctuation that must not start a line.
bool NoLineStart(char32_t c) {
    static const char32_t list[] = U"、。，．・：；？！ー）」』】〉》〕’”ぁぃぅぇぉっゃゅょァィゥェォッャュョ!?,.:;)]}%";
    for (char32_t l : list)
        if (l && l == c) return true;
    return false;
}

}  // namespace

TextLayoutResult LayoutText(const TextSettings& st, const std::u32string& text) {
    TextLayoutResult r;
    LayoutTextInto(st, text, r);
    return r;
}

void LayoutTextInto(const TextSettings& st, const std::u32string& text, TextLayoutResult& r) {
    r.glyphs.clear();
    r.lineWidths.clear();
    r.width = 0.f;
    r.height = 0.f;
    r.characterCount = int(text.size());
    if (!st.font) return;
    Font& font = *st.font;
    float maxW = st.wrap ? std::max(0.f, st.rect.width) : 1e30f;

    struct Line {
        int begin, end;  // [begin, end) indices into text, break excluded
        float width;
    };
    // Working buffers kept between calls (labels are laid out again whenever they change).
    thread_local std::vector<Line> lines;
    thread_local std::vector<float> pen;  // x of each character within its line
    lines.clear();
    pen.assign(text.size(), 0.f);

    int lineStart = 0;
    float x = 0.f;
    int lastBreak = -1;      // index where a new line may start
    const Glyph* prev = nullptr;
    auto finish = [&](int end, int next) {
        // Trailing spaces do not count towards the width.
        int e = end;
        while (e > lineStart && (text[std::size_t(e - 1)] == U' ' || text[std::size_t(e - 1)] == 0x3000)) --e;
        float w = 0.f;
        for (int i = lineStart; i < e; ++i) w = std::max(w, pen[std::size_t(i)] + font.GetGlyph(text[std::size_t(i)]).advance);
        lines.push_back({lineStart, e, w});
        lineStart = next;
        x = 0.f;
        lastBreak = -1;
        prev = nullptr;
    };
    for (int i = 0; i < int(text.size()); ++i) {
        char32_t c = text[std::size_t(i)];
        if (c == U'\r') { pen[std::size_t(i)] = x; continue; }
        if (c == U'\n') {
            pen[std::size_t(i)] = x;
            finish(i, i + 1);
            continue;
        }
        const Glyph& g = font.GetGlyph(c);
        if (prev) x += font.Kerning(*prev, g);
        bool space = c == U' ' || c == 0x3000;
        if (i > lineStart && !space && !NoLineStart(c)) {
            char32_t p = text[std::size_t(i - 1)];
            if (p == U' ' || p == 0x3000 || p == U'-' || BreaksAnywhere(c) || BreaksAnywhere(p)) lastBreak = i;
        }
        if (!space && x + g.advance > maxW + 0.01f && i > lineStart) {
            // Wrap: at the last break opportunity, else right here.
            int at = lastBreak > lineStart ? lastBreak : i;
            finish(at, at);
            // Re-run the characters moved to the new line.
            for (int k = at; k < i; ++k) {
                const Glyph& gk = font.GetGlyph(text[std::size_t(k)]);
                pen[std::size_t(k)] = x;
                x += gk.advance;
                prev = &gk;
            }
            if (prev) x += font.Kerning(*prev, g);
        }
        pen[std::size_t(i)] = x;
        x += g.advance;
        prev = &g;
    }
    finish(int(text.size()), int(text.size()));

    float lh = font.lineHeight();
    float step = lh * st.lineSpacing;
    int n = int(lines.size());
    float totalH = n > 0 ? lh + step * float(n - 1) : 0.f;
    int ha = int(st.alignment) % 3, va = int(st.alignment) / 3;
    float top;
    if (va == 0) top = st.rect.yMax();
    else if (va == 1) top = st.rect.y + (st.rect.height + totalH) * 0.5f;
    else top = st.rect.y + totalH;
    // Baseline of the first line sits `ascent` below the top, scaled into the line box.
    float extra = (lh - font.ascent() - font.descent()) * 0.5f;
    for (int li = 0; li < n; ++li) {
        const Line& L = lines[std::size_t(li)];
        float baseline = top - extra - font.ascent() - step * float(li);
        if (st.truncate && baseline - font.descent() < st.rect.y - 0.5f && li > 0) break;
        float lx = st.rect.x;
        if (ha == 1) lx = st.rect.x + (st.rect.width - L.width) * 0.5f;
        else if (ha == 2) lx = st.rect.xMax() - L.width;
        r.lineWidths.push_back(L.width);
        r.width = std::max(r.width, L.width);
        for (int i = L.begin; i < L.end; ++i) {
            char32_t c = text[std::size_t(i)];
            if (c == U' ' || c == 0x3000 || c == U'\r') continue;
            const Glyph& g = font.GetGlyph(c);
            if (!g.provided) continue;
            r.glyphs.push_back({c, i, lx + pen[std::size_t(i)], baseline, &g});
        }
    }
    r.height = totalH;
}

}  // namespace engine
