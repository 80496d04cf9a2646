/*
 * Pins the JSON text of a save tree in both directions, the cipher settings that go with it, and
 * the bytes of stored saves. ToJson turns a SaveData into text and FromJson turns text back,
 * throwing SaveDataJson::Error for what does not fit. The last test joins these with SaveFile:
 * fixture bytes are decoded to text, the text is read into a tree, and the expected tree is
 * written and encoded to the same bytes again. Tricky builds the hardest of those trees, so its
 * values and tricky.bin must change together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "game/data/DataAppSettings.h"
#include "game/data/DataRegistration.h"
#include "game/save/SaveDataJson.h"
#include "game/save/SaveFile.h"

using App::SaveManager;
namespace SaveDataJson = App::SaveDataJson;
using Json = nlohmann::json;

TEST(SaveDataJson, WritesEveryMemberAndTheComputedAccessorsCompactly) {
    SaveManager::SaveData data;
    data.System.InstallVersion = "0.1.0";
    data.Game.Guid = "g";
    data.Game.SetProgressStageNo(3);
    data.Game.ProgressPhaseIndex = 4;
    // 0.1f must be printed in the shortest form that still names the float. Widened to double
    // first it would print as 0.10000000149011612, which the search below for 0.1 followed by a
    // comma would not find.
    data.Game.BonusEnemyInterval = 0.1f;
    // The level is 2^64 - 1, so a writer that went through a signed or floating type would change
    // its digits.
    data.Game.WeaponList = {{98, 18446744073709551615ull}};
    data.Game.ScenarioFlag.TextId = {"Text_1", "日本"};
    const std::string text = SaveDataJson::ToJson(data);
    // None of the values set above holds a space, so a space in the text could only come from
    // formatting.
    EXPECT_EQ(text.find(' '), std::string::npos) << text;
    EXPECT_NE(text.find("\"BonusEnemyInterval\":0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Lv\":18446744073709551615"), std::string::npos) << text;
    EXPECT_NE(text.find("日本"), std::string::npos);

    const Json doc = Json::parse(text);
    // Each name paired with a list becomes an object member holding an array of key names. Equal
    // sizes plus contains make the match below exact: a key added to the writer fails the count
    // even though the expected names are still there.
    const Json expectedKeys = {
        {"System", {"Version", "SaveCount", "InstallVersion", "FirstRunDate"}},
        {"Config", {"IsSound", "IsReview", "IsSSR5"}},
        {"Game",
         {"Guid", "ScoreString", "CoinString", "EquipWeaponNo", "WeaponList", "PlayCount", "ProgressRound",
          "ProgressStageIndex", "ProgressPhaseIndex", "BonusEnemyEncount", "BonusEnemyInterval", "PresentInterval",
          "Rank", "ScenarioFlag", "GachaTicket", "GachaCount", "Ad", "Score", "Coin", "ProgressStageNo",
          "ProgressPhaseNo"}},
    };
    ASSERT_EQ(doc.size(), 3u);
    for (const auto& [record, keys] : expectedKeys.items()) {
        EXPECT_EQ(doc[record].size(), keys.size()) << record;
        for (const auto& key : keys) EXPECT_TRUE(doc[record].contains(key.get<std::string>())) << record << "." << key;
    }
    EXPECT_EQ(doc["Game"]["Score"], Json::object());
    EXPECT_EQ(doc["Game"]["Coin"], Json::object());
    // SetProgressStageNo(3) stored index 2, and index 4, set directly, shows as number 5: the
    // computed numbers are one above the stored indexes.
    EXPECT_EQ(doc["Game"]["ProgressStageNo"], 3);
    EXPECT_EQ(doc["Game"]["ProgressStageIndex"], 2);
    EXPECT_EQ(doc["Game"]["ProgressPhaseNo"], 5);
    EXPECT_EQ(doc["Game"]["ScenarioFlag"], (Json{{"EventNo", 1}, {"TextId", {"Text_1", "日本"}}, {"Round", 1}, {"StageNo", 1}, {"PhaseNo", 1}}));
    EXPECT_EQ(doc["Game"]["Ad"], (Json{{"PopupCount", 0}, {"InterstitialCount", 0}}));
    EXPECT_EQ(doc["Game"]["WeaponList"], (Json{{{"No", 98}, {"Lv", 18446744073709551615ull}}}));

    // An unset optional has to parse as null, not as an empty string.
    SaveManager::SaveData absent;
    EXPECT_TRUE(Json::parse(SaveDataJson::ToJson(absent))["System"]["InstallVersion"].is_null());

    // A level past the game's bound is written as it is but does not read back.
    EXPECT_THROW(SaveDataJson::FromJson(text), SaveDataJson::Error);
    // With the level at the bound the same tree reads back whole, which also shows that the
    // computed keys in the text do not disturb reading.
    data.Game.WeaponList[0].Lv = SaveManager::kMaxLevel;
    EXPECT_EQ(SaveDataJson::FromJson(SaveDataJson::ToJson(data)), data);  // round trip
}

TEST(SaveDataJson, ReadingKeepsDefaultsSkipsUnknownAndComputedKeys) {
    // The computed numbers 9 and 9 are skipped: the stage index stays 0 and the phase index comes
    // from its own key, 2. Score and Coin are skipped whatever their type. 2.0 passes as an
    // integer and 2 as a float. Null for the Ad record leaves its defaults, whereas null for
    // PlayCount is an error in the next test.
    const auto data = SaveDataJson::FromJson(R"({
        "Extra": 1,
        "Config": {"IsReview": true, "Unknown": [1]},
        "Game": {"ProgressStageNo": 9, "ProgressPhaseNo": 9, "ProgressPhaseIndex": 2,
                 "Score": {"x": 1}, "Coin": "junk", "CoinString": "-5",
                 "EquipWeaponNo": [1, 2.0], "BonusEnemyInterval": 2,
                 "ScenarioFlag": {"TextId": ["a"]}, "Ad": null}
    })");
    // Built from a default tree, so the comparison also covers the members that must keep their
    // defaults.
    SaveManager::SaveData expected;
    expected.Config.IsReview = true;
    expected.Game.ProgressPhaseIndex = 2;
    expected.Game.CoinString = "-5";
    expected.Game.EquipWeaponNo = {1, 2};
    expected.Game.BonusEnemyInterval = 2.f;
    expected.Game.ScenarioFlag.TextId = {"a"};
    EXPECT_EQ(data, expected);
    EXPECT_EQ(data.Game.ProgressStageIndex, 0);
    EXPECT_FALSE(data.System.InstallVersion.has_value());
    EXPECT_EQ(data.Game.ScenarioFlag.EventNo, 1);
}

TEST(SaveDataJson, ReadingRejectsWhatDoesNotFitAndNamesThePath) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The path is a JSON pointer with list positions counted from 0, and it is empty when the
    // document itself fails. Some rows sit one past the type, such as -2147483649 for Rank. Others
    // fit the type but break a narrower range, such as a level of 0 or a negative index.
    const Case cases[] = {
        {"[]", ""},
        {"{", ""},
        {R"({"Game":{"PlayCount":"1"}})", "/Game/PlayCount"},
        {R"({"Game":{"PlayCount":1.5}})", "/Game/PlayCount"},
        {R"({"Game":{"PlayCount":null}})", "/Game/PlayCount"},
        {R"({"Game":{"Rank":-2147483649}})", "/Game/Rank"},
        {R"({"Game":{"WeaponList":[{"No":1,"Lv":-1}]}})", "/Game/WeaponList/0/Lv"},
        {R"({"Game":{"WeaponList":[null]}})", "/Game/WeaponList/0"},
        {R"({"Game":{"EquipWeaponNo":{}}})", "/Game/EquipWeaponNo"},
        {R"({"Game":{"ScenarioFlag":{"TextId":["a",3]}}})", "/Game/ScenarioFlag/TextId/1"},
        {R"({"Config":{"IsSound":1}})", "/Config/IsSound"},
        {R"({"System":{"InstallVersion":5}})", "/System/InstallVersion"},
        {R"({"System":{"FirstRunDate":9223372036854775808}})", "/System/FirstRunDate"},
        {R"({"Game":[]})", "/Game"},
        // Numbers the game would overflow, recurse or allocate on.
        {R"({"Game":{"ScenarioFlag":{"PhaseNo":-2147483648}}})", "/Game/ScenarioFlag/PhaseNo"},
        {R"({"Game":{"ScenarioFlag":{"PhaseNo":2147483647}}})", "/Game/ScenarioFlag/PhaseNo"},
        {R"({"Game":{"ProgressRound":10000000}})", "/Game/ProgressRound"},
        {R"({"Game":{"ProgressPhaseIndex":2147483647}})", "/Game/ProgressPhaseIndex"},
        {R"({"Game":{"ProgressStageIndex":-1}})", "/Game/ProgressStageIndex"},
        {R"({"Game":{"PlayCount":-1}})", "/Game/PlayCount"},
        {R"({"Game":{"WeaponList":[{"No":1,"Lv":0}]}})", "/Game/WeaponList/0/Lv"},
        {R"({"Game":{"Ad":{"InterstitialCount":-5}}})", "/Game/Ad/InterstitialCount"},
        {R"({"System":{"SaveCount":-1}})", "/System/SaveCount"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", ""},
    };
    for (const auto& c : cases) {
        // An exception of another type is not caught here and fails the test, so FromJson has to
        // turn parser failures into Error too.
        try {
            SaveDataJson::FromJson(c.json);
            ADD_FAILURE() << c.json << ": accepted";
        } catch (const SaveDataJson::Error& e) {
            const std::string prefix = std::string("game.bin: ") + c.path + (*c.path ? ": " : "");
            // A search backwards from position 0 can match only at the start, so this is a
            // starts-with check and the reason after the path may be reworded.
            EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << c.json << " -> " << e.what();
        }
    }
    // Limits that do fit.
    const auto edge = SaveDataJson::FromJson(
        R"({"System":{"FirstRunDate":-9223372036854775808},"Game":{"Rank":-2147483648,"PlayCount":2147483647,"ProgressRound":999}})");
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(edge.Game.Rank, -2147483647 - 1);
    EXPECT_EQ(edge.Game.PlayCount, 2147483647);
}

TEST(DataAppSettings, SaveCipherSettings) {
    App::RegisterDataComponents();
    const auto asset = engine::Resources::LoadData<App::DataAppSettings>(App::DataAppSettings::kResourcePath);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->SaveKey, "7C3A91F0B2D4E685");
    EXPECT_EQ(asset->SaveIV, "1F0E2D3C4B5A6978");

    engine::AssetErrors errors;
    App::DataAppSettings partial;
    // A missing SaveKey is no error: the member keeps its default, so a settings file may override
    // just one of the two.
    ASSERT_TRUE(engine::ReadAs(partial, engine::Json{{"SaveIV", "00112233445566FF"}}, "x.json", errors));
    EXPECT_EQ(partial.SaveKey, "7C3A91F0B2D4E685");
    EXPECT_EQ(partial.SaveIV, "00112233445566FF");

    // The rows are the key in lower case, 15 characters instead of 16, a number for a text, a
    // misspelt name and an array for the object. Unlike in a save, an unknown field is reported
    // here.
    const std::pair<engine::Json, const char*> bad[] = {
        {engine::Json{{"SaveKey", "7c3a91f0b2d4e685"}}, "x.json: /SaveKey: "},
        {engine::Json{{"SaveKey", "7C3A91F0B2D4E68"}}, "x.json: /SaveKey: "},
        {engine::Json{{"SaveIV", 5}}, "x.json: /SaveIV: "},
        {engine::Json{{"SaveKy", "7C3A91F0B2D4E685"}}, "x.json: /SaveKy: unknown field"},
        {engine::Json::array(), "x.json: expected an object"},
    };
    for (const auto& [doc, message] : bad) {
        App::DataAppSettings settings;
        // The list belongs to the caller and is emptied so that front() below comes from this row.
        errors.clear();
        EXPECT_FALSE(engine::ReadAs(settings, doc, "x.json", errors)) << doc;
        ASSERT_FALSE(errors.empty()) << doc;
        EXPECT_EQ(errors.front().ToString().rfind(message, 0), 0u) << errors.front().ToString();
    }
}

namespace {

// A tree that touches every kind of value the writer prints, with text that needs escaping.
SaveManager::SaveData Tricky() {
    SaveManager::SaveData data;
    data.System.Version = 7;
    data.System.SaveCount = 123;
    data.System.InstallVersion = "1.2.3-\"beta\"\\";
    data.System.FirstRunDate = 638400000000000000;
    data.Config.IsSound = false;
    data.Config.IsSSR5 = true;
    auto& g = data.Game;
    // A \x escape runs on over any hex digits that follow, so a letter from a to f placed right
    // after \x7f would change that byte.
    g.Guid = "プレイヤー\t\x01\x1f\x7f/";
    g.ScoreString = "-123456789012345678901234567890";
    g.CoinString = "98765432109876543210";
    g.EquipWeaponNo = {98, -3, 2147483647};
    // Gives numbers -2 to 2 with levels from kMaxLevel down to kMaxLevel - 4, so the first record
    // sits exactly on the bound that still reads back.
    for (int i = 0; i < 5; ++i) g.WeaponList.push_back({i - 2, SaveManager::kMaxLevel - std::uint64_t(i)});
    g.PlayCount = 42;
    g.ProgressRound = 3;
    g.ProgressStageIndex = 9;
    g.ProgressPhaseIndex = 4;
    g.BonusEnemyEncount = true;
    g.BonusEnemyInterval = 12.345f;
    g.PresentInterval = 2;
    g.Rank = -5;
    // The text at position 3 is not valid UTF-8: it has 0xff and 0xfe, and a three-byte character
    // cut after two bytes. The fixture test finds it by its 0xff and by that position, so keep
    // both when editing the list.
    g.ScenarioFlag.TextId = {"Text_1", "", "日本語😀", "bad \xff\xfe utf8 \xe3\x81", "quote\" back\\ nl\n cr\r"};
    g.ScenarioFlag.EventNo = 0;
    g.GachaTicket = 9;
    g.GachaCount = 11;
    g.Ad = {3, 4};
    return data;
}

// A file that cannot be opened gives an empty vector, because the iterator over a failed stream is
// at its end at once. The caller has to check for that.
std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
    std::ifstream in(std::string(OV_SOURCE_DIR) + "/tests/game/fixtures/save/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Saves written by earlier builds load, and the same tree is written to the same bytes again.
TEST(SaveDataJson, EarlierSavesLoadAndAreWrittenAgainByteForByte) {
    // The default settings supply the key and IV, so changing those defaults makes the fixtures
    // unreadable here.
    const App::DataAppSettings settings;
    SaveManager::SaveData fresh;
    fresh.Game.ScenarioFlag.TextId.clear();
    SaveManager::SaveData halves = fresh;
    halves.Game.BonusEnemyInterval = 0.5f;
    halves.Game.ScoreString = "";
    const struct {
        const char* file;
        SaveManager::SaveData data;
    } cases[] = {{"tricky.bin", Tricky()}, {"fresh.bin", fresh}, {"halves.bin", halves}};
    for (const auto& c : cases) {
        const auto bytes = FixtureBytes(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        const std::string text = Core::SaveFile::Decode(bytes, settings.SaveKey, settings.SaveIV);
        SaveManager::SaveData loaded = SaveDataJson::FromJson(text);
        // Invalid UTF-8 was replaced when written; the rest reads back as it was.
        SaveManager::SaveData expected = c.data;
        // 0xff does not occur in valid UTF-8, so just the damaged text of Tricky is exchanged. Its
        // replacement is taken from the loaded tree; the text comparison below is what checks it.
        for (auto& id : expected.Game.ScenarioFlag.TextId)
            if (id.find('\xff') != std::string::npos) id = loaded.Game.ScenarioFlag.TextId[3];
        EXPECT_EQ(loaded, expected) << c.file;
        // Comparing the plain text first makes a changed key order or number format readable in
        // the failure. The encoded comparison then adds framing, padding and cipher.
        EXPECT_EQ(SaveDataJson::ToJson(c.data), text) << c.file;
        EXPECT_EQ(Core::SaveFile::Encode(SaveDataJson::ToJson(c.data), settings.SaveKey, settings.SaveIV), bytes) << c.file;
    }
}
