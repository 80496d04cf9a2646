#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label: UTF-8 text in a font resource ("Font/ja", "Font/zh", "Font/ko", "Font/en"), wrapped
// inside the rectangle, with explicit line breaks, nine-way alignment and line spacing.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    Text() { raycastTarget_ = false; }

    const std::string& text() const { return text_; }
    // Keeps the text's storage: no heap use when the new text fits in it.
    void SetText(std::string_view t);
    const std::string& font() const { return fontPath_; }
    void SetFont(std::string resource);
    int fontSize() const {
        if (fit_.pending) ResolveFit();
        return size_;
    }
    void SetFontSize(int s);
    // Sets the size to `size`, or smaller (not under `minSize`) when the text, on one line, is
    // wider than `width`. The text is measured only when the size is first needed; changing the
    // text, font or style before that measures it first.
    void SetFontSizeToFit(int size, int minSize, float width);
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v) { lineSpacing_ = v; }
    HorizontalWrapMode horizontalOverflow() const { return hwrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { hwrap_ = m; }
    VerticalWrapMode verticalOverflow() const { return vwrap_; }
    void SetVerticalOverflow(VerticalWrapMode m) { vwrap_ = m; }
    // Characters shown from the start (typewriter); negative: all.
    int maxVisibleCharacters() const { return maxVisible_; }
    void SetMaxVisibleCharacters(int n) { maxVisible_ = n; }

    // Code points in the text (line breaks included).
    int characterCount() const;
    // Width of the text without wrapping (widest line).
    float preferredWidth() const;
    // Height of the text wrapped at the rectangle's current width.
    float preferredHeight() const;
    int lineCount() const;

    FontPtr fontAsset() const;
    const TextLayoutResult& layout() const;
    void Populate(UIDrawContext& ctx) override;

private:
    std::string text_;
    std::string fontPath_ = "Font/en";
    mutable int size_ = 44;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.f;
    HorizontalWrapMode hwrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vwrap_ = VerticalWrapMode::Overflow;
    int maxVisible_ = -1;

    struct Fit {
        bool pending = false;
        int minSize = 0;
        float width = 0.f;
    };
    mutable Fit fit_;
    void ResolveFit() const;
    const FontPtr& CurrentFont() const;  // at the size as it stands
    float MeasureWidth() const;

    mutable FontPtr font_;
    mutable std::u32string decoded_;
    mutable bool decodedValid_ = false;
    std::uint64_t textVersion_ = 0;
    struct Key {
        std::uint64_t text = ~0ull;
        const Font* font = nullptr;
        Rect rect;
        TextAnchor alignment{};
        float spacing = 0;
        bool wrap = false, truncate = false;
        bool operator==(const Key&) const = default;
    };
    mutable Key key_;
    mutable bool layoutValid_ = false;
    mutable TextLayoutResult layout_;
    mutable TextLayoutResult measure_;  // preferred sizes, laid out into kept buffers
    const std::u32string& decoded() const;
};

// Draws the label (on the same object) again under itself, offset in four diagonal directions.
class Outline : public Component {
public:
    Color effectColor() const { return color_; }
    void SetEffectColor(Color c) { color_ = c; }
    Vec2 effectDistance() const { return distance_; }
    void SetEffectDistance(Vec2 d) { distance_ = d; }
    bool IsBehaviour() const override { return true; }

private:
    Color color_{0.f, 0.f, 0.f, 0.5f};
    Vec2 distance_{1.f, -1.f};
};

}  // namespace engine
