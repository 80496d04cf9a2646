// Checks the authored localised text table under assets/text: every file parses into one
// "Text" object, every key carries all four language variants with real text, the keys the
// game looks up exist, and the scenario and tutorial line sequences are complete.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Language variants and their key suffixes: Japanese has none; both Chinese variants share "_zh".
struct Language {
  // Names the language inside TextTable::texts; the suffix is what ends the full key in the files.
  const char* name;
  const char* suffix;
};
constexpr Language kLanguages[] = {{"ja", ""}, {"en", "_en"}, {"zh", "_zh"}, {"ko", "_ko"}};

// Problems are collected as text instead of being asserted while loading, so one run can report
// them for all files.
struct TextTable {
  std::vector<fs::path> files;
  std::vector<std::string> errors;                                 // parse and structure problems
  std::map<std::string, std::map<std::string, std::string>> texts;  // key -> language -> text
};

// A file that cannot be opened gives an empty string, which the JSON parser then rejects, so it
// still ends up as an error entry.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits a full key into the text key and its language.
std::pair<std::string, std::string> SplitKey(const std::string& full) {
  // "Text_Score_en" becomes "Text_Score" and "en". The full key must be longer than the suffix, so
  // a text key is never empty, and the empty Japanese suffix is skipped because it would match
  // everything.
  for (const Language& lang : kLanguages) {
    const std::string suffix = lang.suffix;
    if (!suffix.empty() && full.size() > suffix.size() &&
        full.compare(full.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return {full.substr(0, full.size() - suffix.size()), lang.name};
    }
  }
  // An unknown suffix lands here too: "Text_Score_fr" becomes a Japanese key of its own, which
  // later fails for lacking its other languages.
  return {full, "ja"};
}

// Adds one file to the table. The owner map is shared by all the files, so a key repeated in
// another file is caught as well.
void LoadFile(const fs::path& path, TextTable& table, std::map<std::string, fs::path>& owner) {
  const std::string where = path.filename().string();
  // nlohmann keeps the last of two equal keys silently; catch duplicates while parsing.
  std::set<std::string> seen;
  std::vector<std::string> duplicates;
  json::parser_callback_t cb = [&](int depth, json::parse_event_t event, json& parsed) {
    // The member "Text" is reported at depth 1 and the keys inside it at depth 2, so this looks at
    // text keys and not at the outer one.
    if (event == json::parse_event_t::key && depth == 2) {
      const std::string key = parsed.get<std::string>();
      if (!seen.insert(key).second) duplicates.push_back(key);
    }
    // Returning false would make the parser discard the element.
    return true;
  };
  json doc;
  try {
    doc = json::parse(ReadFile(path), cb);
  } catch (const json::exception& e) {
    table.errors.push_back(where + ": " + e.what());
    // A syntax error gives up this file alone; the others are still loaded.
    return;
  }
  for (const std::string& key : duplicates) table.errors.push_back(where + ": duplicate key " + key);
  if (!doc.is_object() || !doc.contains("Text") || !doc["Text"].is_object()) {
    table.errors.push_back(where + ": the document needs one member \"Text\" holding an object");
    return;
  }
  // Extra members are reported, but the texts are still read, so that one mistake does not make
  // all keys of the file look missing.
  if (doc.size() != 1) table.errors.push_back(where + ": members other than \"Text\"");
  for (const auto& [full, value] : doc["Text"].items()) {
    if (!value.is_string()) {
      table.errors.push_back(where + ": " + full + " is not a string");
      continue;
    }
    if (full.rfind("Text_", 0) != 0) table.errors.push_back(where + ": " + full + " does not begin with Text_");
    // emplace keeps the first owner. A repeat in a later file is reported and its text dropped, so
    // the first file in path order wins.
    auto [it, inserted] = owner.emplace(full, path);
    if (!inserted) {
      table.errors.push_back(full + " is in both " + it->second.filename().string() + " and " + where);
      continue;
    }
    auto [key, lang] = SplitKey(full);
    table.texts[key][lang] = value.get<std::string>();
  }
}

// The static is filled by the first caller and shared by the tests after that, so the files are
// read once per run and no test may change the result.
const TextTable& Table() {
  static const TextTable table = [] {
    TextTable t;
    const fs::path dir = fs::path(OV_ASSETS_DIR) / "text";
    // Without this check the iterator would throw on a missing folder; now the file list stays
    // empty and the first test says so.
    if (fs::is_directory(dir)) {
      for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") t.files.push_back(entry.path());
      }
    }
    // Directory order is unspecified. Sorting makes the owner of a repeated key, and so the
    // messages, the same on each machine.
    std::sort(t.files.begin(), t.files.end());
    std::map<std::string, fs::path> owner;
    for (const fs::path& f : t.files) LoadFile(f, t, owner);
    return t;
  }();
  return table;
}

// True if the key has at least one language; whether all four are there is checked by another
// test.
bool Has(const std::string& key) { return Table().texts.count(key) != 0; }

// Turns UTF-8 into code points for the script checks. The lead byte gives the length and its low
// bits start the value: E3 81 82 begins with 3, becomes C1 hex after the second byte and 3042 hex
// after the third. Nothing is validated here, since the JSON parser has already rejected malformed
// UTF-8.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Spans the hiragana and katakana blocks whole, including the middle dot U+30FB, so that mark in a
// Chinese or Korean text counts as kana.
bool IsKana(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }
// Covers the main block and Extension A; rarer characters beyond them go unnoticed.
bool IsHan(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }
// Composed syllables only; single jamo letters are outside this range.
bool IsHangul(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

// A multiset ignores order, which may differ between languages, but keeps counts: "{0} of {1},
// {0}" yields {0} twice and {1} once.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex re(R"(\{[^{}]*\})");
  std::multiset<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
    out.insert(it->str());
  }
  return out;
}

TEST(TextAsset, FilesParseIntoOneTextObject) {
  const TextTable& t = Table();
  ASSERT_FALSE(t.files.empty()) << "no .json file under " << OV_ASSETS_DIR << "/text";
  for (const std::string& e : t.errors) ADD_FAILURE() << e;
  EXPECT_FALSE(t.texts.empty());
}

TEST(TextAsset, EveryKeyHasEveryLanguageWithRealText) {
  for (const auto& [key, byLang] : Table().texts) {
    for (const Language& lang : kLanguages) {
      auto it = byLang.find(lang.name);
      if (it == byLang.end()) {
        ADD_FAILURE() << key << lang.suffix << " is missing";
        continue;
      }
      const std::string& text = it->second;
      // Only ASCII spaces and tabs count as blank here, so a text made of full-width spaces would
      // pass.
      EXPECT_NE(text.find_first_not_of(" \t"), std::string::npos) << key << lang.suffix << " is empty";
      // Line breaks are stored as backslash + n; a raw break or a stray backslash shows wrongly.
      EXPECT_EQ(text.find_first_of("\n\r\t"), std::string::npos) << key << lang.suffix << " holds a raw control character";
      // Moving on by two skips the letter after the backslash. With two backslashes in a row the
      // first one fails the check, as the character after it is not n.
      for (size_t p = text.find('\\'); p != std::string::npos; p = text.find('\\', p + 2)) {
        EXPECT_TRUE(p + 1 < text.size() && text[p + 1] == 'n') << key << lang.suffix << " has a stray backslash";
      }
      // Three stored breaks in a row are one line end followed by two blank lines.
      EXPECT_EQ(text.find("\\n\\n\\n"), std::string::npos) << key << lang.suffix << " has two blank lines in a row";
    }
  }
}

TEST(TextAsset, EachLanguageIsWrittenInItsOwnScript) {
  for (const auto& [key, byLang] : Table().texts) {
    for (const auto& [lang, text] : byLang) {
      const std::u32string cps = DecodeUtf8(text);
      const bool kana = std::any_of(cps.begin(), cps.end(), IsKana);
      const bool han = std::any_of(cps.begin(), cps.end(), IsHan);
      const bool hangul = std::any_of(cps.begin(), cps.end(), IsHangul);
      // Any CJK character here usually means a text pasted under the wrong suffix.
      if (lang == "en") {
        EXPECT_FALSE(kana || han || hangul) << key << "_en holds CJK text: " << text;
      }
      if (lang == "zh") {
        EXPECT_FALSE(kana || hangul) << key << "_zh holds kana or hangul: " << text;
      }
      if (lang == "ko") {
        EXPECT_FALSE(kana || han) << key << "_ko holds kana or hanzi: " << text;
      }
      // Japanese mixes kana, Han and Latin letters, so hangul is the one script that can be ruled
      // out.
      if (lang == "ja") {
        EXPECT_FALSE(hangul) << key << " holds hangul: " << text;
      }
    }
  }
}

TEST(TextAsset, PlaceholdersAgreeAcrossLanguages) {
  for (const auto& [key, byLang] : Table().texts) {
    auto ja = byLang.find("ja");
    // There is nothing to compare with, and the missing Japanese text is already reported by the
    // test of the languages.
    if (ja == byLang.end()) continue;
    const auto expected = Placeholders(ja->second);
    for (const auto& [lang, text] : byLang) {
      EXPECT_EQ(Placeholders(text), expected) << key << " (" << lang << ") differs from Japanese: " << text;
    }
  }
  // Placeholders the callers fill in.
  const std::vector<std::pair<std::string, std::vector<std::string>>> required = {
      {"Text_Ranking_Unit", {"{n}"}},
      {"Text_Gacha_Goods_Comment", {"{ssr}", "{sr}", "{r}", "{weapon_ssr}", "{weapon_sr}", "{weapon_r}"}},
  };
  // The search includes the braces, so "{r}" is not found by accident inside "{sr}".
  for (const auto& [key, names] : required) {
    // An ASSERT, because at() below would throw on an absent key.
    ASSERT_TRUE(Has(key)) << key;
    for (const auto& [lang, text] : Table().texts.at(key)) {
      for (const std::string& n : names) EXPECT_NE(text.find(n), std::string::npos) << key << " (" << lang << ") lacks " << n;
    }
  }
}

TEST(TextAsset, KeysTheGameLooksUpExist) {
  std::vector<std::string> keys = {
      "Text_Score", "Text_CmnBack", "Text_Custom", "Text_Equip", "Text_Equipment", "Text_Gacha",
      "Text_GachaResult", "Text_Gacha_Goods_Comment", "Text_Gacha_Goods_Title",
      "Text_Gacha_Introduction_Comment", "Text_Gacha_Introduction_Title", "Text_Gacha_NboSCTL_Comment",
      "Text_Gacha_NboSCTL_Title", "Text_Gacha_Ticket", "Text_Gacha_Ticket_Unit", "Text_Ranking",
      "Text_Ranking_Unit", "Text_Review1", "Text_Review2", "Text_Review3", "Text_TapToStart",
  };
  // Adds three keys per stage; for stage 1 they are Text_StageName1,
  // Text_Scenario_Stage1_R1_Start_0 and Text_Scenario_Stage1_R1_Clear_0.
  for (int stage = 1; stage <= 7; ++stage) {
    keys.push_back("Text_StageName" + std::to_string(stage));
    const std::string id = "Text_Scenario_Stage" + std::to_string(stage) + "_R1_";
    keys.push_back(id + "Start_0");
    keys.push_back(id + "Clear_0");
  }
  for (const std::string& key : keys) EXPECT_TRUE(Has(key)) << key << " is missing";

  // The start prompt splits its text at the first space into two non-empty halves.
  ASSERT_TRUE(Has("Text_TapToStart"));
  for (const auto& [lang, text] : Table().texts.at("Text_TapToStart")) {
    // A space at index 0 would leave the first half empty, and a first space at the very end would
    // leave the second half empty.
    const size_t space = text.find(' ');
    EXPECT_TRUE(space != std::string::npos && space > 0 && space + 1 < text.size()) << lang << ": " << text;
  }
}

TEST(TextAsset, TutorialTextsAreCompleteSequences) {
  static const std::regex re(R"(Text_Tutorial_(\d+)_(\d+))");
  std::map<int, std::set<int>> lines;
  for (const auto& [key, byLang] : Table().texts) {
    std::smatch m;
    if (!std::regex_match(key, m, re)) {
      // rfind with position 0 tests the prefix. Keys of other kinds pass quietly, while a tutorial
      // key with a malformed number fails.
      EXPECT_NE(key.rfind("Text_Tutorial_", 0), 0u) << key << " does not follow Text_Tutorial_{no}_{line}";
      continue;
    }
    lines[std::stoi(m[1])].insert(std::stoi(m[2]));
    for (const auto& [lang, text] : byLang) {
      // Tutorial lines are formatted with the tutorial coins: "{0}" is the only placeholder.
      for (const std::string& p : Placeholders(text)) EXPECT_EQ(p, "{0}") << key << " (" << lang << ")";
    }
  }
  // Texts 1 to 9 are required; higher numbers are allowed, but must pass the gap check below as
  // well.
  for (int no = 1; no <= 9; ++no) EXPECT_TRUE(lines.count(no)) << "tutorial text " << no << " is missing";
  for (const auto& [no, set] : lines) {
    // The set holds distinct line numbers from 0 up, so the largest plus one equals the size only
    // without gaps: {0, 1, 2} gives 3 and 3, {0, 2} gives 3 and 2.
    EXPECT_EQ(*set.rbegin() + 1, static_cast<int>(set.size())) << "tutorial text " << no << " has a gap in its lines";
  }
}

TEST(TextAsset, ScenarioTextsFollowTheEventKeys) {
  static const std::regex id(R"(Text_Scenario_Stage(\d+)_R(\d+)_(.+)_(\d+))");
  static const std::regex fixedEvent(
      R"(Start|Clear|Boss1_Encounter_Retry|Boss1_Encounter_Start|Boss1_Kill_Retry|Boss1_Kill_Start|Boss2_Encounter_Retry|Boss2_Encounter_Start)");
  static const std::regex phaseEvent(R"(Phase(\d+)_(Start|Retry))");
  // "Scenario2_Map" is page 2 of the prefix "Scenario"; the last word is matched but not kept.
  static const std::regex page(R"((Scenario|Ending)(\d+)_(Map|Black|Human|Death))");

  std::map<std::string, std::set<int>> linesById;                  // event id -> line indices
  std::map<std::tuple<int, int, std::string>, std::set<int>> pages;  // (stage, round, prefix) -> pages
  for (const auto& [key, byLang] : Table().texts) {
    std::smatch m;
    if (!std::regex_match(key, m, id)) {
      EXPECT_NE(key.rfind("Text_Scenario_", 0), 0u) << key << " does not follow Text_Scenario_Stage{s}_R{r}_{event}_{line}";
      continue;
    }
    const int stage = std::stoi(m[1]);
    const int round = std::stoi(m[2]);
    const std::string event = m[3];
    EXPECT_TRUE(stage >= 1 && stage <= 7) << key;
    EXPECT_GE(round, 1) << key;
    // Cuts the line number and the underscore before it: a key ending in "_Start_12" loses three
    // characters, so all lines of an event share one id.
    linesById[key.substr(0, key.size() - m[4].length() - 1)].insert(std::stoi(m[4]));
    std::smatch e;
    if (std::regex_match(event, e, page)) {
      // The last word of the event is left out, so pages of different kinds form one sequence, and
      // a page with several lines or kinds counts once.
      pages[{stage, round, e[1]}].insert(std::stoi(e[2]));
    } else if (std::regex_match(event, e, phaseEvent)) {
      // Phase texts start above the phase flag, which is at least 2 once a stage has begun.
      EXPECT_GE(std::stoi(e[1]), 3) << key << " can never be shown";
    } else {
      EXPECT_TRUE(std::regex_match(event, fixedEvent)) << key << ": unknown event " << event;
    }
  }
  for (const auto& [eventId, set] : linesById) {
    EXPECT_TRUE(set.count(0)) << eventId << " has no line 0";
    EXPECT_EQ(*set.rbegin() + 1, static_cast<int>(set.size())) << eventId << " has a gap in its lines";
  }
  for (const auto& [scenario, set] : pages) {
    EXPECT_TRUE(set.count(1)) << "Stage" << std::get<0>(scenario) << " R" << std::get<1>(scenario) << " "
                              << std::get<2>(scenario) << " has no page 1";
    // Pages count from 1, unlike lines, so the largest must equal the size: {1, 2, 3} passes, {1,
    // 3} gives 3 against 2.
    EXPECT_EQ(*set.rbegin(), static_cast<int>(set.size())) << "Stage" << std::get<0>(scenario) << " R"
                                                          << std::get<1>(scenario) << " " << std::get<2>(scenario)
                                                          << " has a gap in its pages";
  }
  // Every stage opens with a story in the first round, and the last stage ends with one.
  for (int stage = 1; stage <= 7; ++stage) {
    // Pages found in a later round do not help, since the round is part of the map key.
    EXPECT_TRUE(pages.count({stage, 1, "Scenario"})) << "stage " << stage << " has no scenario in round 1";
  }
  EXPECT_TRUE(pages.count({7, 1, "Ending"})) << "the last stage has no ending";
}

}  // namespace
