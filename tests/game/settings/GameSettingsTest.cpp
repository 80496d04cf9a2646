/*
 * Round-trips the game settings through real files in a throwaway folder. The fixture points the
 * persistent data path at a fresh folder before a test runs, and the tests then save, write broken
 * text or block the temporary file there. What Load returns afterwards shows which values survive
 * and which fall back to defaults.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Platform.h"
#include "game/settings/GameSettings.h"

using App::GameSettings;
using App::NumberNotation;

namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string, and
        // the real folder name exists in it after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "ov_settings_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Platform::SetPersistentDataPath(dir.string());
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // reads it. Opening truncates what an earlier case left.
    void Write(const std::string& text) const { std::ofstream(dir / GameSettings::FileName) << text; }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(GameSettingsTest, SavedSettingsReadBackBesideTheSave) {
    const GameSettings none = GameSettings::Load();
    EXPECT_EQ(none.Language, "");
    EXPECT_FALSE(none.Fullscreen);
    EXPECT_EQ(none.Notation, NumberNotation::UnitWords) << "no file: the defaults";

    GameSettings s;
    s.Language = "zh-Hant";
    s.Fullscreen = true;
    s.Notation = NumberNotation::Engineering;
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(std::filesystem::path(GameSettings::Path()).parent_path(), dir);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
    const GameSettings back = GameSettings::Load();
    EXPECT_EQ(back.Language, "zh-Hant");
    EXPECT_TRUE(back.Fullscreen);
    EXPECT_EQ(back.Notation, NumberNotation::Engineering);
}

TEST_F(GameSettingsTest, BrokenFilesAndValuesFallBackToTheDefaults) {
    struct Case {
        const char* file;
        const char* language;
        bool fullscreen;
        NumberNotation notation;
    };
    // Capture spans the whole loop, so the check after it shows that at least one bad file was
    // reported, not which.
    testing::internal::CaptureStderr();
    for (const Case& c : {
             Case{"{not json", "", false, NumberNotation::UnitWords},
             Case{"[1, 2]", "", false, NumberNotation::UnitWords},
             // Each bad value falls back alone; the good ones are kept.
             Case{R"({"Language": "fr", "Fullscreen": true, "Notation": "Scientific"})", "", true, NumberNotation::Scientific},
             Case{R"({"Language": "ko", "Fullscreen": "yes", "Notation": 2})", "ko", false, NumberNotation::UnitWords},
             Case{R"({"Language": "ja", "Extra": 1})", "ja", false, NumberNotation::UnitWords},
         }) {
        Write(c.file);
        const GameSettings s = GameSettings::Load();
        EXPECT_EQ(s.Language, c.language) << c.file;
        EXPECT_EQ(s.Fullscreen, c.fullscreen) << c.file;
        EXPECT_EQ(s.Notation, c.notation) << c.file;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("settings.json"), std::string::npos) << "a broken file is reported by name";
}

TEST_F(GameSettingsTest, AFailedWriteSaysSoAndKeepsTheOldFile) {
    GameSettings s;
    s.Notation = NumberNotation::Scientific;
    ASSERT_TRUE(s.Save());
    // The temporary file cannot be made (a folder is in its way).
    std::filesystem::create_directory(dir / "settings.json.tmp");
    // A different value tells the outcomes apart: Scientific on disk means the old file survived,
    // Engineering would mean it was replaced.
    s.Notation = NumberNotation::Engineering;
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(GameSettings::Load().Notation, NumberNotation::Scientific);
}
