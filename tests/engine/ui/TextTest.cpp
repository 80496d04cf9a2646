#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/FontFile.h"
#include "engine/ui/Text.h"
#include "tests/support/UiTest.h"

namespace {

using namespace engine;
using uitest::RT;

class TextTest : public uitest::UiTest {
protected:
    Text* Label(const std::string& font, int size, float width, const std::string& s) {
        GameObject* go = ui::CreateRect("Label", canvas->transform());
        RT(go)->SetSizeDelta({width, 400});
        auto* t = go->AddComponent<Text>();
        t->SetFont(font);
        t->SetFontSize(size);
        t->SetText(s);
        return t;
    }
};

TEST_F(TextTest, FontsResolveToTheLanguagesFaces) {
    struct Case {
        const char* resource;
        const char* fileHas;
    };
    const Case cases[] = {{"Font/ja", "NotoSansCJK"}, {"Font/zh", "NotoSansCJK"}, {"Font/ko", "NotoSansCJK"},
                          {"Font/en", "NotoSans-"}, {"Font/unknown", "DejaVuSans"}};
    for (auto& c : cases) {
        std::string file = Font::ResolveFile(c.resource);
        EXPECT_NE(file.find(c.fileHas), std::string::npos) << c.resource << " -> " << file;
    }
    EXPECT_NE(Font::ResolveFile("Font/en", true).find("Bold"), std::string::npos);
    // Same resource and size: one shared font.
    EXPECT_EQ(Font::Get("Font/ja", 40), Font::Get("Font/ja", 40));
    EXPECT_NE(Font::Get("Font/ja", 40), Font::Get("Font/ja", 40, true));
}

TEST_F(TextTest, EveryScriptHasGlyphsThroughFallback) {
    // A Latin face asked for CJK text falls back to a CJK face per glyph.
    auto en = Font::Get("Font/en", 44);
    ASSERT_TRUE(en->valid());
    for (char32_t cp : {U'A', U'日', U'强', U'한', U'ー', U'！'}) {
        const Glyph& g = en->GetGlyph(cp);
        EXPECT_TRUE(g.provided) << std::hex << std::uint32_t(cp);
        EXPECT_GT(g.advance, 10.f);
    }
    EXPECT_EQ(en->GetGlyph(U'A').face, 0);
    EXPECT_GT(en->GetGlyph(U'日').face, 0);
    // Bitmaps come from the atlas, also without a window.
    const Glyph& g = en->GetRenderedGlyph(U'한');
    ASSERT_NE(g.page, nullptr);
    EXPECT_GT(g.box.width, 10.f);
    EXPECT_GT(g.box.height, 10.f);
    EXPECT_GT(g.uv.width, 0.f);
    // CJK glyphs are full-width: about one em.
    auto ja = Font::Get("Font/ja", 40);
    EXPECT_NEAR(ja->GetGlyph(U'日').advance, 40.f, 2.f);
}

TEST_F(TextTest, WrappingLineBreaksAndPreferredSize) {
    Text* t = Label("Font/en", 40, 10000, "Orbit Volley");
    FontPtr f = t->fontAsset();
    float lh = f->lineHeight();
    ASSERT_GT(lh, 40.f);
    float oneLine = t->preferredWidth();
    EXPECT_GT(oneLine, 150.f);
    EXPECT_NEAR(t->preferredHeight(), lh, 1e-3f);

    // Wrapped at words: a width that holds one word per line.
    RT(t->gameObject())->SetSizeDelta({oneLine * 0.6f, 400});
    EXPECT_EQ(t->lineCount(), 2);
    EXPECT_NEAR(t->preferredHeight(), lh * 2, 1e-3f);
    t->SetLineSpacing(1.5f);
    EXPECT_NEAR(t->preferredHeight(), lh + lh * 1.5f, 1e-3f);
    t->SetLineSpacing(1.f);

    // Explicit breaks, empty lines included.
    t->SetText("a\n\nb");
    RT(t->gameObject())->SetSizeDelta({1000, 400});
    EXPECT_EQ(t->lineCount(), 3);
    EXPECT_NEAR(t->preferredHeight(), lh * 3, 1e-3f);

    // Japanese wraps between any two characters, but never before closing punctuation.
    Text* ja = Label("Font/ja", 40, 40 * 5 + 1, "あいうえおかきくけこ。");
    EXPECT_EQ(ja->lineCount(), 3);
    const auto& lay = ja->layout();
    ASSERT_EQ(lay.glyphs.size(), 11u);
    EXPECT_EQ(lay.glyphs[10].codepoint, U'。');
    EXPECT_EQ(lay.glyphs[9].y, lay.glyphs[10].y) << "the full stop stays with the character before it";
    EXPECT_LT(lay.glyphs[9].y, lay.glyphs[4].y);

    // A word longer than the line is broken inside.
    Text* longWord = Label("Font/en", 40, 100, "ABCDEFGHIJKLMNOP");
    EXPECT_GE(longWord->lineCount(), 3);
    for (float w : longWord->layout().lineWidths) EXPECT_LE(w, 100.f + 0.01f);

    // Truncation drops the lines that end below the rectangle.
    Text* many = Label("Font/en", 40, 600, "1\n2\n3\n4\n5");
    RT(many->gameObject())->SetSizeDelta({600, lh * 2.2f});
    EXPECT_EQ(many->lineCount(), 5) << "overflow by default";
    many->SetVerticalOverflow(Text::VerticalWrapMode::Truncate);
    EXPECT_EQ(many->lineCount(), 2);
    EXPECT_NEAR(many->preferredHeight(), lh * 5, 1e-3f) << "the preferred height counts every line";

    // No wrapping: one line whatever the width.
    longWord->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(longWord->lineCount(), 1);
}

TEST_F(TextTest, AFitToWidthGivesTheSizeOfTheTextAndFontItWasAskedFor) {
    // What a fit asked for at once would give: measured on one line at `size`.
    auto fitted = [&](const std::string& font, const std::string& s, int size, int minSize, float width) {
        const float needed = Label(font, size, 10, s)->preferredWidth();
        return needed <= width || needed <= 0.f ? size : std::max(minSize, int(float(size) * width / needed));
    };
    const std::string wide = "A RATHER LONG STAGE NAME";
    const float wideWidth = Label("Font/en", 60, 10, wide)->preferredWidth();
    ASSERT_GT(wideWidth, 300.f);
    enum class Then { Nothing, SetText, SetFont, SetBold, SetSize, FitAgain, Width, Height, Lines, Draw };
    struct Case {
        const char* name;
        std::string text;
        float width;
        Then then;
        int expected;  // 0: the fit of the text as it was; -1: the size set after it
    };
    const Case cases[] = {
        {"fits", "Hi", 600, Then::Nothing, 0},
        {"shrinks", wide, wideWidth * 0.5f, Then::Nothing, 0},
        {"stops at the minimum", wide, 40, Then::Nothing, 0},
        {"empty", "", 10, Then::Nothing, 0},
        {"text changed later", wide, wideWidth * 0.5f, Then::SetText, 0},
        {"font changed later", wide, wideWidth * 0.5f, Then::SetFont, 0},
        {"style changed later", wide, wideWidth * 0.5f, Then::SetBold, 0},
        {"a size set later wins", wide, wideWidth * 0.5f, Then::SetSize, -1},
        {"a second fit replaces the first", wide, wideWidth * 0.5f, Then::FitAgain, 0},
        {"read through the width", wide, wideWidth * 0.7f, Then::Width, 0},
        {"read through the height", wide, wideWidth * 0.7f, Then::Height, 0},
        {"read through the lines", wide, wideWidth * 0.7f, Then::Lines, 0},
        {"read through the font", wide, wideWidth * 0.7f, Then::Draw, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* t = Label("Font/en", 60, c.width, c.text);
        t->SetFontSizeToFit(60, 24, c.width);
        int expected = c.expected < 0 ? 33 : fitted("Font/en", c.text, 60, 24, c.width);
        switch (c.then) {
            case Then::Nothing: break;
            case Then::SetText: t->SetText("Hi"); break;
            case Then::SetFont: t->SetFont("Font/unknown"); break;  // DejaVu Sans: wider
            case Then::SetBold: t->SetFontStyle(Text::FontStyle::Bold); break;
            case Then::SetSize: t->SetFontSize(33); break;
            case Then::FitAgain:
                t->SetFontSizeToFit(60, 24, c.width * 2.f);
                expected = fitted("Font/en", c.text, 60, 24, c.width * 2.f);
                break;
            case Then::Width: {
                Text* same = Label("Font/en", expected, 10, c.text);
                EXPECT_EQ(t->preferredWidth(), same->preferredWidth());
                break;
            }
            case Then::Height: {
                Text* same = Label("Font/en", expected, c.width, c.text);
                EXPECT_EQ(t->preferredHeight(), same->preferredHeight());
                break;
            }
            case Then::Lines: EXPECT_EQ(t->lineCount(), Label("Font/en", expected, c.width, c.text)->lineCount()); break;
            case Then::Draw: EXPECT_EQ(t->fontAsset()->pixelSize(), expected); break;
        }
        EXPECT_EQ(t->fontSize(), expected);
    }
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    Text* t = Label("Font/en", 40, 600, "Hi");
    RT(t->gameObject())->SetSizeDelta({600, 300});
    Rect r = RT(t->gameObject())->rect();
    float w = t->preferredWidth();
    struct Case {
        TextAnchor a;
        float x;  // pen x of the first glyph
    };
    const Case cases[] = {{TextAnchor::UpperLeft, r.x}, {TextAnchor::MiddleCenter, r.x + (600 - w) / 2},
                          {TextAnchor::LowerRight, r.xMax() - w}};
    float ys[3];
    int i = 0;
    for (auto& c : cases) {
        t->SetAlignment(c.a);
        const auto& lay = t->layout();
        ASSERT_FALSE(lay.glyphs.empty());
        EXPECT_NEAR(lay.glyphs[0].x, c.x, 0.5f);
        ys[i++] = lay.glyphs[0].y;
    }
    EXPECT_GT(ys[0], ys[1]);
    EXPECT_GT(ys[1], ys[2]);
    // The baseline of an upper-aligned line lies inside the rectangle, below its top.
    EXPECT_LT(ys[0], r.yMax());
    EXPECT_GT(ys[2], r.y);
}

TEST_F(TextTest, Utf8DecodingIsSafe) {
    EXPECT_EQ(DecodeUtf8("a\xE6\x97\xA5"), (std::u32string{U'a', U'日'}));
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), (std::u32string{0x1F600}));
    // Broken, truncated and overlong sequences become U+FFFD, one per bad byte, never more text.
    EXPECT_EQ(DecodeUtf8("\xE6\x97"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(DecodeUtf8("\xC0\xAF" "b"), (std::u32string{0xFFFD, 0xFFFD, U'b'}));
    EXPECT_EQ(DecodeUtf8("\xFF"), (std::u32string{0xFFFD}));
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD})) << "no surrogates";
    // A label with broken text lays out without trouble.
    Text* t = Label("Font/en", 30, 300, std::string("ok\xE6\x97", 4));
    EXPECT_EQ(t->characterCount(), 4);
    EXPECT_GT(t->preferredWidth(), 0.f);
}

}  // namespace

// Faces of every size and of a whole collection read one mapping of their file; fallback faces
// open only when a glyph needs them.
TEST_F(TextTest, EachFontFileIsOpenedOnce) {
    const int before = FontFile::OpenedCount();
    std::vector<FontPtr> fonts;
    for (int size : {13, 29, 31, 47})
        for (const char* r : {"Font/ja", "Font/zh", "Font/ko"}) fonts.push_back(Font::Get(r, size));
    for (auto& f : fonts) {
        ASSERT_TRUE(f->valid());
        EXPECT_TRUE(f->GetGlyph(U'日').provided);
        EXPECT_TRUE(f->GetGlyph(U'한').provided);
        EXPECT_NE(f->GetRenderedGlyph(U'日').page, nullptr);
    }
    // One CJK collection holds all three languages (at most its regular and bold files).
    EXPECT_LE(FontFile::OpenedCount() - before, 2);
    EXPECT_EQ(fonts[0]->GetGlyph(U'日').face, 0);
}
