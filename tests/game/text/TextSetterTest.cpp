#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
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
        TextData::_Data = std::map<std::string, std::string>{
            {"Text_Score_ko", "점수"}, {"Text_CmnBack_ko", "뒤로"}, {"Text_Gacha_ko", "가챠\\n!"}};
    }
    void TearDown() override {
        TextData::Unload();
        engine::Platform::Reset();
        WorldTest::TearDown();
    }
    static engine::Text* Label() {
        auto* go = engine::GameObject::Create("Label");
        return go->AddComponent<engine::Text>();
    }
};

TEST_F(TextSetterTest, SettersPutTextFontAndSpacingOnTheirLabel) {
    engine::Platform::SetSystemLanguage(SystemLanguage::Korean);
    TextData::ApplyLanguage(SystemLanguage::Korean);
    struct Case {
        App::TextSetter::CommonText common;
        const char* variable;
        const char* text;
    };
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
    spacing->_ja = 1.2f;
    spacing->_en = 0.9f;
    spacing->_zh = 1.1f;
    Step(1);
    EXPECT_EQ(plain->font(), "Font/ko");
    EXPECT_FLOAT_EQ(spaced->lineSpacing(), 0.9f);  // Korean uses the English spacing
    EXPECT_FLOAT_EQ(spacing->Spacing(SystemLanguage::ChineseTraditional), 1.1f);
    EXPECT_FLOAT_EQ(spacing->Spacing(SystemLanguage::Japanese), 1.2f);

    // Without a font the label keeps its own.
    TextData::_FontAsset.clear();
    auto* keep = Label();
    keep->SetFont("Font/ja");
    keep->gameObject()->AddComponent<App::FontSetter>();
    Step(1);
    EXPECT_EQ(keep->font(), "Font/ja");
}

}  // namespace
