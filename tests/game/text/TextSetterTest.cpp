/*
 * Checks the components that put text, font and line spacing for the current language on the label
 * beside them. Applying a language sets the static suffix and font; a setter added to the label's
 * object then applies its values during the next step, so its fields can still be filled in after
 * it is added. The second test goes one stage back and checks how the font itself is read from a
 * JSON template, and that a failed read leaves the label alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/GameRegistry.h"
#include "game/text/TextData.h"
#include "game/text/TextSetter.h"
#include "tests/support/TestWorld.h"

namespace {

using App::TextData;
using engine::SystemLanguage;

class TextSetterTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        App::RegisterGameTypes();
        // Only Korean keys are present, so these texts are found only once Korean has been
        // applied.
        TextData::_Data = std::map<std::string, std::string>{
            {"Text_Score_ko", "점수"}, {"Text_CmnBack_ko", "뒤로"}, {"Text_Gacha_ko", "가챠\\n!"}};
    }
    void TearDown() override {
        TextData::Unload();
        engine::Platform::Reset();
        WorldTest::TearDown();
    }
    // The setters are added to this label's own object, which is how they come to act on it.
    static engine::Text* Label() {
        auto* go = engine::GameObject::Create("Label");
        return go->AddComponent<engine::Text>();
    }
};

TEST_F(TextSetterTest, SettersPutTextFontAndSpacingOnTheirLabel) {
    // The platform's language and the one TextData applies are set alike, so code reading either
    // of them sees Korean.
    engine::Platform::SetSystemLanguage(SystemLanguage::Korean);
    TextData::ApplyLanguage(SystemLanguage::Korean);
    struct Case {
        App::TextSetter::CommonText common;
        const char* variable;
        const char* text;
    };
    // The last case shows that an unknown key empties the text but still sets the font.
    const Case cases[] = {
        {App::TextSetter::CommonText::Score, "Text_Gacha", "점수"},  // a common text wins over the name
        {App::TextSetter::CommonText::CmnBack, "", "뒤로"},
        {App::TextSetter::CommonText::None, "Text_Gacha", "가챠\n!"},
        {App::TextSetter::CommonText::None, "Text_Missing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        auto* label = Label();
        auto* setter = label->gameObject()->AddComponent<App::TextSetter>();
        // Both fields are written before the step that applies them; after it they would come too
        // late for this check.
        setter->_CommonText = c.common;
        setter->_VariableName = c.variable;
        Step(1);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->font(), "Font/ko");
    }

    auto* plain = Label();
    plain->gameObject()->AddComponent<App::FontSetter>();
    auto* spaced = Label();
    auto* spacing = spaced->gameObject()->AddComponent<App::TextLineSpacingSetter>();
    // Three different values, so each expected spacing can come from one field only.
    spacing->_ja = 1.2f;
    spacing->_en = 0.9f;
    spacing->_zh = 1.1f;
    Step(1);
    EXPECT_EQ(plain->font(), "Font/ko");
    EXPECT_FLOAT_EQ(spaced->lineSpacing(), 0.9f);  // Korean uses the English spacing
    // Asked directly, the spacing follows the language passed in, so the other languages need no
    // switch.
    EXPECT_FLOAT_EQ(spacing->Spacing(SystemLanguage::ChineseTraditional), 1.1f);
    EXPECT_FLOAT_EQ(spacing->Spacing(SystemLanguage::Japanese), 1.2f);

    // Without a font the label keeps its own.
    TextData::_FontAsset.clear();
    auto* keep = Label();
    // A face other than the Korean one, so a setter that still applied Font/ko would be noticed.
    keep->SetFont("Font/ja");
    keep->gameObject()->AddComponent<App::FontSetter>();
    Step(1);
    EXPECT_EQ(keep->font(), "Font/ja");
}

TEST_F(TextSetterTest, TheFontComesFromTheLanguagesFontResource) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ov-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates/Font");
    std::vector<std::string> reported;
    // The reporter refers to a local vector, so it must be taken off before this test's locals are
    // gone.
    engine::Resources::SetErrorReporter([&](const engine::AssetError& e) { reported.push_back(e.ToString()); });
    struct Case {
        const char* name;
        const char* file;  // templates/Font/en.json; null: no such file
        const char* font;  // the font TextData keeps
    };
    // The failing cases go from no file, through a valid file without the component and a
    // component without the field, to a number where a string belongs. Each must leave the font
    // empty.
    const Case cases[] = {
        // The resource decides the face, not the resource's name.
        {"resource", R"({"components": [{"type": "FontAsset", "_Font": "Font/ja"}]})", "Font/ja"},
        {"missing", nullptr, ""},
        {"no holder", R"({"name": "Empty"})", ""},
        {"no font", R"({"components": [{"type": "FontAsset"}]})", ""},
        {"broken", R"({"components": [{"type": "FontAsset", "_Font": 7}]})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the "missing" case would find the file written for the case before it.
        std::filesystem::remove(root / "templates/Font/en.json");
        if (c.file) std::ofstream(root / "templates/Font/en.json") << c.file;
        engine::Resources::SetRoot(root.string());
        // Cleared before the language is applied, because the first report is checked below and
        // must belong to this case.
        reported.clear();
        TextData::ApplyLanguage(SystemLanguage::English);
        EXPECT_EQ(TextData::Font(), c.font);

        // A missing font leaves the label's own font; a loaded one replaces it.
        auto* label = Label();
        label->SetFont("Font/zh");
        label->gameObject()->AddComponent<App::FontSetter>();
        Step(1);
        // An empty expected font means the label keeps Font/zh; in the "resource" case it becomes
        // Font/ja.
        EXPECT_EQ(label->font(), *c.font ? c.font : "Font/zh");
        // A failed load must not be silent: its first report has to name the template file.
        if (!*c.font) {
            ASSERT_FALSE(reported.empty());
            EXPECT_NE(reported[0].find("templates/Font/en.json"), std::string::npos) << reported[0];
        }
    }
    engine::Resources::SetErrorReporter(nullptr);
    engine::Resources::SetRoot("");
    std::filesystem::remove_all(root);
}

}  // namespace
