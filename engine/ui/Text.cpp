/*
 * Lays out a label's text and emits it as textured quads, doing the costly steps lazily. Setters
 * only mark state as stale: the decoded text, the font and a pending size fit are worked out when
 * something first asks for them, and the layout is rebuilt when its key no longer matches. Code
 * that needs the font goes through fontAsset(), which settles the fit first; the measuring inside
 * the fit uses CurrentFont() instead.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void Text::SetText(std::string_view t) {
    if (t == text_) return;
    // The fit was requested for the old text, so it has to be measured before that text is
    // replaced.
    if (fit_.pending) ResolveFit();
    text_.assign(t);
    // The version is part of the layout key, so raising it makes the cached layout stale without
    // comparing strings.
    ++textVersion_;
    decodedValid_ = false;
}

void Text::SetFont(std::string resource) {
    if (resource == fontPath_) return;
    if (fit_.pending) ResolveFit();
    fontPath_ = std::move(resource);
    font_.reset();
}

void Text::SetFontSize(int s) {
    fit_.pending = false;  // the size asked for wins over a fit not measured yet
    s = std::max(1, s);
    if (s == size_) return;
    size_ = s;
    font_.reset();
}

void Text::SetFontStyle(FontStyle s) {
    if (s == style_) return;
    if (fit_.pending) ResolveFit();
    style_ = s;
    font_.reset();
}

void Text::SetFontSizeToFit(int size, int minSize, float width) {
    // SetFontSize cancels a pending fit, so the new one must be stored after this call.
    SetFontSize(size);
    fit_ = {true, minSize, width};
}

void Text::ResolveFit() const {
    // Cleared before measuring, so that nothing reached from here tries to resolve the same fit
    // again.
    fit_.pending = false;
    const float needed = MeasureWidth();
    if (needed <= fit_.width || needed <= 0.f) return;
    // Width is taken as proportional to size, rounded down: size 40 needing 160 in a width of 100
    // gives 25, or 30 if minSize is 30.
    const int s = std::max(1, std::max(fit_.minSize, int(float(size_) * fit_.width / needed)));
    if (s == size_) return;
    size_ = s;
    font_.reset();
}

FontPtr Text::fontAsset() const {
    if (fit_.pending) ResolveFit();
    return CurrentFont();
}

const FontPtr& Text::CurrentFont() const {
    if (!font_) font_ = Font::Get(fontPath_, size_, style_ == FontStyle::Bold);
    return font_;
}

const std::u32string& Text::decoded() const {
    if (!decodedValid_) {
        DecodeUtf8Into(text_, decoded_);
        decodedValid_ = true;
    }
    return decoded_;
}

int Text::characterCount() const { return int(decoded().size()); }

const TextLayoutResult& Text::layout() const {
    auto* rt = rectTransform();
    // fontAsset() settles a pending fit and loads the font, which is why font_ can be used
    // directly below.
    Key k{textVersion_, fontAsset().get(), rt ? rt->rect() : Rect{}, alignment_, lineSpacing_,
          hwrap_ == HorizontalWrapMode::Wrap, vwrap_ == VerticalWrapMode::Truncate};
    if (layoutValid_ && k == key_) return layout_;
    TextSettings st;
    st.font = font_;
    st.rect = k.rect;
    st.alignment = alignment_;
    st.lineSpacing = lineSpacing_;
    st.wrap = k.wrap;
    st.truncate = k.truncate;
    LayoutTextInto(st, decoded(), layout_);
    key_ = k;
    layoutValid_ = true;
    return layout_;
}

float Text::preferredWidth() const {
    if (fit_.pending) ResolveFit();
    return MeasureWidth();
}

float Text::MeasureWidth() const {
    TextSettings st;
    st.font = CurrentFont();
    st.wrap = false;
    // Measuring has its own buffer, so it never overwrites the cached layout_.
    LayoutTextInto(st, decoded(), measure_);
    return measure_.width;
}

float Text::preferredHeight() const {
    auto* rt = rectTransform();
    TextSettings st;
    st.font = fontAsset();
    st.rect = rt ? rt->rect() : Rect{};
    st.lineSpacing = lineSpacing_;
    st.wrap = hwrap_ == HorizontalWrapMode::Wrap;
    LayoutTextInto(st, decoded(), measure_);
    return measure_.height;
}

int Text::lineCount() const { return int(layout().lineWidths.size()); }

void Text::Populate(UIDrawContext& ctx) {
    auto* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Color c = drawColor(ctx.alpha);
    if (c.a <= 0.f) return;
    // This must come before font_ is read, as it may change the size and load another font.
    const TextLayoutResult& lay = layout();
    Font& font = *font_;
    const Affine2& m = rt->localToWorld();
    // Snap to whole pixels when the label is neither rotated nor scaled (sharper glyphs).
    bool snap = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && std::fabs(m.a - 1.f) < 1e-6f &&
                std::fabs(m.d - 1.f) < 1e-6f;

    // Every glyph of the layout goes into the atlas now, hidden ones too: the atlas page then
    // changes (and is uploaded again) once, not each time a typewriter shows a new character.
    if (maxVisible_ >= 0)
        for (const LaidGlyph& lg : lay.glyphs) font.GetRenderedGlyph(lg.codepoint);
    auto emit = [&](Vec2 offset, Color col) {
        for (const LaidGlyph& lg : lay.glyphs) {
            // Stopping here, rather than skipping, relies on glyphs being stored in character
            // order.
            if (maxVisible_ >= 0 && lg.charIndex >= maxVisible_) break;
            const Glyph& g = lg.glyph->rendered ? *lg.glyph : font.GetRenderedGlyph(lg.codepoint);
            if (!g.page || g.box.width <= 0) continue;
            float x0 = lg.x + g.box.x + offset.x, y0 = lg.y + g.box.y + offset.y;
            float x1 = x0 + g.box.width, y1 = y0 + g.box.height;
            Vec2 bl = m.Apply({x0, y0}), tl = m.Apply({x0, y1}), tr = m.Apply({x1, y1}), br = m.Apply({x1, y0});
            if (snap) {
                // All four corners move by the rounding of the bottom-left one, so the glyph keeps
                // its size: (10.3, 5.6) shifts by (-0.3, 0.4).
                Vec2 d{std::round(bl.x) - bl.x, std::round(bl.y) - bl.y};
                bl += d; tl += d; tr += d; br += d;
            }
            Vec2 p[4] = {UIDrawContext::ToDraw(tl), UIDrawContext::ToDraw(tr), UIDrawContext::ToDraw(br),
                         UIDrawContext::ToDraw(bl)};
            Vec2 uv[4] = {{g.uv.x, g.uv.y}, {g.uv.xMax(), g.uv.y}, {g.uv.xMax(), g.uv.yMax()}, {g.uv.x, g.uv.yMax()}};
            ctx.list.Quad(g.page, p, uv, col);
        }
    };
    if (auto* o = GetComponent<Outline>(); o && o->isActiveAndEnabled()) {
        Color oc = o->effectColor();
        // The outline fades with the label: 0.5 under a label at 0.5 is drawn at 0.25.
        oc.a *= c.a;
        Vec2 d = o->effectDistance();
        if (oc.a > 0.f)
            for (Vec2 off : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) emit(off, oc);
    }
    // Drawn last so the label lies over its outline copies.
    emit({}, c);
}

}  // namespace engine
