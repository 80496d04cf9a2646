#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/GameRegistry.h"
#include "game/numbers/CustomInteger.h"
#include "game/numbers/DisplayLanguage.h"
#include "game/text/TextData.h"
#include "tests/support/TestWorld.h"

namespace {

using App::TextData;
using engine::SystemLanguage;

class TextDataTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        TextData::Unload();
        App::RegisterGameTypes();
        engine::Resources::SetRoot(OV_ASSETS_DIR);
    }
    void TearDown() override {
        TextData::Unload();
        App::SetCurrentDisplayLanguage(App::DisplayLanguage::English);
        engine::Platform::Reset();
        WorldTest::TearDown();
    }
    static void UseTable(std::map<std::string, std::string> table, SystemLanguage lang = SystemLanguage::English) {
        TextData::_Data = std::move(table);
        TextData::ApplyLanguage(lang);
    }
};

TEST_F(TextDataTest, LanguageChoosesSuffixFontAndUnitWords) {
    struct Case {
        SystemLanguage lang;
        const char* suffix;
        const char* font;
        App::DisplayLanguage units;
        const char* ranking;
    };
    const Case cases[] = {
        {SystemLanguage::Japanese, "", "Font/ja", App::DisplayLanguage::Japanese, "ランキング"},
        {SystemLanguage::English, "_en", "Font/en", App::DisplayLanguage::English, "Ranking"},
        {SystemLanguage::Unknown, "_en", "Font/en", App::DisplayLanguage::Other, "Ranking"},
        {SystemLanguage::Korean, "_ko", "Font/ko", App::DisplayLanguage::Korean, "랭킹"},
        {SystemLanguage::Chinese, "_zh", "Font/zh", App::DisplayLanguage::Chinese, "排行榜"},
        {SystemLanguage::ChineseSimplified, "_zh", "Font/zh", App::DisplayLanguage::ChineseSimplified, "排行榜"},
        {SystemLanguage::ChineseTraditional, "_zh", "Font/zh", App::DisplayLanguage::ChineseTraditional, "排行榜"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        engine::Platform::SetSystemLanguage(c.lang);
        engine::World::Reset();
        engine::GameObject::Create("Text")->AddComponent<TextData>();  // loads the table once, picks the language
        EXPECT_EQ(TextData::_LanguageCode, c.suffix);
        EXPECT_EQ(TextData::Font(), c.font);
        EXPECT_EQ(App::CurrentDisplayLanguage(), c.units);
        EXPECT_EQ(TextData::Get("Text_Ranking"), c.ranking);
    }
    // Korean texts, English unit words.
    EXPECT_EQ(App::CustomInteger("123000000").ToUnit(App::DisplayLanguage::Korean),
              App::CustomInteger("123000000").ToUnit(App::DisplayLanguage::English));
}

TEST_F(TextDataTest, LookUps) {
    EXPECT_EQ(TextData::Get("Text_A"), "");  // no table
    UseTable({
        {"Text_A_en", "first\\nsecond"},
        {"Text_A", "ja"},
        {"Text_Scenario_Stage1_R2_Boss_0_en", "one"},
        {"Text_Scenario_Stage1_R2_Boss_2_en", "three"},
        {"Text_Scenario_Stage3_R1_Start_0_en", ""},
        {"Text_Scenario_Stage3_R1_Start_1_en", "hidden"},
        {"Text_Tutorial_4_0_en", "a"},
        {"Text_Tutorial_4_1_en", "b"},
        {"Text_Tutorial_4_3_en", "d"},
    });
    EXPECT_EQ(TextData::Get("Text_A"), "first\nsecond");
    EXPECT_EQ(TextData::Get("Text_Missing"), "");

    auto [lines, id] = TextData::GetScenario(1, 2, "Boss");
    EXPECT_EQ(id, "Text_Scenario_Stage1_R2_Boss");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, std::vector<std::string>{"one"});  // _1 is missing: the sequence ends there

    auto [none, startId] = TextData::GetScenario(3, 1, "Start");
    EXPECT_FALSE(none.has_value());  // an empty first line: no event
    EXPECT_EQ(startId, "Text_Scenario_Stage3_R1_Start");
    EXPECT_FALSE(TextData::GetScenario(9, 9, "X").first.has_value());

    EXPECT_EQ(TextData::GetTutorial(4), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(TextData::GetTutorial(5).empty());
    EXPECT_EQ(TextData::ReplaceEnterCode(""), "");
    EXPECT_EQ(TextData::ReplaceEnterCode("a\\n\\nb\\"), "a\n\nb\\");
}

}  // namespace
