/*
 * Exercises the static text table behind the language-dependent labels: the choice of language,
 * look-ups by key, numbered line sequences and the load from JSON. A test either lets a component
 * load the table under the asset root or puts a map straight into the static members and applies a
 * language. Look-ups then add the language's suffix to the key they are given. Because table,
 * suffix and font are static, they outlive a test's world, so the fixture unloads them before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
        // A table left in the static members would break the first expectation of LookUps, which
        // needs an empty one.
        TextData::Unload();
        App::RegisterGameTypes();
        engine::Resources::SetRoot(OV_ASSETS_DIR);
    }
    void TearDown() override {
        TextData::Unload();
        // Applying a language also switches the unit words used for numbers, which are global, so
        // English is put back for later tests.
        App::SetCurrentDisplayLanguage(App::DisplayLanguage::English);
        engine::Platform::Reset();
        WorldTest::TearDown();
    }
    // Bypasses the table file: the map goes into the static member first, then the language
    // decides which suffix the look-ups add.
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
    // Japanese is the bare key, so its suffix is empty. Unknown borrows the English texts and font
    // but keeps its own unit setting, and the three Chinese settings share texts and font while
    // their unit settings stay distinct.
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
        // Drops the previous case's component but not the static table. The platform language has
        // to be set before the new component is added, since that is when it is picked.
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
    // In these literals a double backslash and n stand for two characters, a backslash and an n,
    // as a table would hold them. The bare Text_A entry is the Japanese one and must not answer an
    // English look-up.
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
    // A scenario with no entries gives the same result as one whose first line is empty.
    EXPECT_FALSE(TextData::GetScenario(9, 9, "X").first.has_value());

    // Tutorial lines follow the same rule: _2 is missing, so _3 is never reached. With no lines at
    // all the result is an empty vector, not a missing value.
    EXPECT_EQ(TextData::GetTutorial(4), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(TextData::GetTutorial(5).empty());
    EXPECT_EQ(TextData::ReplaceEnterCode(""), "");
    // Two codes in a row give two line breaks, and a lone backslash at the end is kept.
    EXPECT_EQ(TextData::ReplaceEnterCode("a\\n\\nb\\"), "a\n\nb\\");
}

// A table read ahead on a worker loads exactly as one read at once, with the same messages at the
// same moment (the load); one read ahead under another asset root is not used.
TEST_F(TextDataTest, TablesReadAheadLoadAsTheyWouldAtOnce) {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
    // afterwards it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "ov_text_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before anything reads it.
    auto write = [](const std::filesystem::path& file, const char* text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    // One entry is a number: it is left out with a message while the load still succeeds, leaving
    // A_en and C_en.
    write(dir / "a/text/T.json", R"({"Text": {"A_en": "a", "B_en": 3, "C_en": "c"}})");
    write(dir / "a/text/NoTexts.json", R"({"Other": {}})");
    write(dir / "a/text/Broken.json", R"({"Text": [)");
    write(dir / "b/text/T.json", R"({"Text": {"A_en": "other"}})");
    engine::Resources::SetRoot((dir / "a").string());

    for (const char* path : {"T", "NoTexts", "Broken", "Missing", "../T"}) {
        struct Load {
            bool ok;
            std::string err;
            std::optional<std::map<std::string, std::string>> table;
        } at[2];
        // Pass 0 loads directly and pass 1 after a read ahead. Unloading first makes sure the
        // table compared comes from this pass.
        for (int ahead = 0; ahead < 2; ++ahead) {
            TextData::Unload();
            if (ahead) TextData::Prefetch(path);
            // Capture starts after Prefetch, so a message printed during the read ahead would be
            // missing here and the comparison of the two passes would fail.
            testing::internal::CaptureStderr();
            at[ahead].ok = TextData::LoadTable(path);
            at[ahead].err = testing::internal::GetCapturedStderr();
            at[ahead].table = TextData::_Data;
        }
        EXPECT_EQ(at[1].ok, at[0].ok) << path;
        EXPECT_EQ(at[1].err, at[0].err) << path;
        EXPECT_EQ(at[1].table, at[0].table) << path;
        EXPECT_EQ(at[0].ok, std::string(path) == "T") << path;
        EXPECT_NE(at[0].err, "") << path;  // "B_en" is no string; the others do not load
        if (at[0].ok) {
            EXPECT_EQ(at[1].table, (std::map<std::string, std::string>{{"A_en", "a"}, {"C_en", "c"}}));
        }
    }

    TextData::Unload();
    // Read ahead under root a, then loaded under root b: the result must be "other" from b, not
    // the "a" already read.
    TextData::Prefetch("T");
    engine::Resources::SetRoot((dir / "b").string());
    ASSERT_TRUE(TextData::LoadTable("T"));
    EXPECT_EQ(TextData::_Data, (std::map<std::string, std::string>{{"A_en", "other"}}));

    engine::Resources::SetRoot(OV_ASSETS_DIR);
    // With an error code a failed clean-up does not throw and so cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
