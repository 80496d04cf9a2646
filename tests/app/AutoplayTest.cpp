#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/Process.h"

namespace fs = std::filesystem;
using ovtest::BuiltProgram;
using ovtest::RunProcess;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

long long JsonNumber(const std::string& json, const std::string& key) {
    auto at = json.find("\"" + key + "\"");
    if (at == std::string::npos) return -1;
    at = json.find(':', at);
    auto start = json.find_first_of("-0123456789", at);
    return std::stoll(json.substr(start, json.find_first_not_of("-0123456789", start) - start));
}

std::string JsonText(const std::string& json, const std::string& key) {
    auto at = json.find("\"" + key + "\"");
    if (at == std::string::npos) return "";
    auto q1 = json.find('"', json.find(':', at));
    auto q2 = json.find('"', q1 + 1);
    return json.substr(q1 + 1, q2 - q1 - 1);
}

class Autoplay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("ov-autoplay-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A save of a player who has finished the tutorial.
    void WriteSave(const std::string& json) {
        fs::create_directories(dir_);
        std::ofstream(dir_ / "save.json") << json;
        auto enc = RunProcess({BuiltProgram("savetool"), "encode", (dir_ / "save.json").string(), (dir_ / "game.bin").string()});
        ASSERT_EQ(enc.status, 0) << enc.err;
    }
    static constexpr const char* kPastTutorial =
        R"({"Game":{"EquipWeaponNo":[98],"WeaponList":[{"No":98,"Lv":1}],"PlayCount":1,"ScenarioFlag":{"EventNo":0}}})";
    std::string Decode() {
        auto r = RunProcess({BuiltProgram("savetool"), "decode", (dir_ / "game.bin").string()});
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
    fs::path dir_;
};

}  // namespace

// Two whole plays by the pilot, through pointer input only: the status cycle in order, then the save.
TEST_F(Autoplay, TwoPlaysRunTheWholeCycleAndSettleCoins) {
    WriteSave(kPastTutorial);
    auto r = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "2", "--seed", "11",
                         "--data-dir", dir_.string()}, {}, 300);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> status;
    for (auto& l : Lines(r.out))
        if (l.rfind("GameStatus ", 0) == 0) status.push_back(l);
    EXPECT_EQ(status, (std::vector<std::string>{"GameStatus Init", "GameStatus Play", "GameStatus GameOver", "GameStatus Retry",
                                                "GameStatus Init", "GameStatus Play", "GameStatus GameOver"}));
    std::string save = Decode();
    EXPECT_EQ(JsonNumber(save, "PlayCount"), 3);
    EXPECT_GE(std::stoll(JsonText(save, "CoinString")), 2) << save;
}

// The craft mounts the main slot's weapon at every Init (the pilot's shopping between plays may
// change it); the pilot's flying kills enemies and scores.
TEST_F(Autoplay, ThreePlaysMountTheStarterAndScore) {
    WriteSave(kPastTutorial);
    auto r = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "3", "--seed", "5",
                         "--data-dir", dir_.string()}, {}, 300);
    ASSERT_EQ(r.status, 0) << r.err;
    int inits = 0, mounts = 0;
    auto lines = Lines(r.out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "GameStatus Init") {
            ++inits;
            // The mount lines, one per slot, come right before it.
            std::size_t k = i;
            while (k > 0 && lines[k - 1].rfind("slot:", 0) == 0) --k;
            if (k < i && lines[k].rfind("slot:0 no: ", 0) == 0) ++mounts;
        }
    }
    EXPECT_EQ(inits, 3);
    EXPECT_EQ(mounts, 3) << r.out;
    std::string save = Decode();
    EXPECT_GT(std::stoll(JsonText(save, "ScoreString")), 0) << save;
}

// From a save past the tutorial with coins, the pilot spends between plays by taps: more pulls,
// more weapons, higher levels, three slots filled, and a balance that never goes below zero.
TEST_F(Autoplay, ThePilotSpendsBetweenPlays) {
    fs::create_directories(dir_);
    {
        std::ofstream json(dir_ / "save.json");
        json << R"({"Game":{"CoinString":"300000","EquipWeaponNo":[98],"WeaponList":[{"No":98,"Lv":1}],
                  "PlayCount":4,"ScenarioFlag":{"EventNo":0,"TextId":["Text_Scenario_Stage1_R1_Start"]}}})";
    }
    auto enc = RunProcess({BuiltProgram("savetool"), "encode", (dir_ / "save.json").string(), (dir_ / "game.bin").string()});
    ASSERT_EQ(enc.status, 0) << enc.err;
    const auto csv = (dir_ / "economy.csv").string();
    auto r = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "3", "--seed", "7",
                         "--data-dir", dir_.string(), "--economy", csv}, {}, 400);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string save = Decode();
    EXPECT_GE(JsonNumber(save, "GachaCount"), 2) << save;
    // Owned weapons: one "No" per record; three equipped numbers.
    int owned = 0;
    for (auto at = save.find("\"No\""); at != std::string::npos; at = save.find("\"No\"", at + 1)) ++owned;
    EXPECT_GE(owned, 2) << save;
    const auto equip = save.substr(save.find("\"EquipWeaponNo\""), save.find(']', save.find("\"EquipWeaponNo\"")) - save.find("\"EquipWeaponNo\""));
    EXPECT_EQ(std::count(equip.begin(), equip.end(), ','), 2) << equip;
    // The report: a header and a row per play; the save's balance is the last row's.
    std::ifstream in(csv);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "play,stage,phase,round,cleared,score,coins_earned,balance,highest_level,weapons_owned,pulls");
    std::vector<std::string> last;
    std::stringstream cells(rows.back());
    for (std::string c; std::getline(cells, c, ',');) last.push_back(c);
    ASSERT_EQ(last.size(), 11u);
    EXPECT_EQ(last[7], JsonText(save, "CoinString"));
    EXPECT_GE(std::stoll(last[7]), 0);
    EXPECT_GT(std::stoll(last[8]), 1);  // a level was bought
}

// A new player: the pilot reads the tutorial's texts and taps only inside its cut-outs. The
// tutorial ends having taught its lessons: the starter raised to level 10, the first pull's
// weapon 100 owned and equipped for the third play, the pull counted; later plays save as usual.
TEST_F(Autoplay, ANewPlayerFinishesTheTutorial) {
    auto r = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "5", "--seed", "3", "--trace",
                         "--data-dir", dir_.string()}, {}, 600);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GameEvent TutorialFinished"), 1) << r.out;
    const std::string save = Decode();
    EXPECT_EQ(JsonNumber(save, "PlayCount"), 5);
    EXPECT_GE(JsonNumber(save, "GachaCount"), 1) << save;
    const auto list = save.substr(save.find("\"WeaponList\""));
    const auto starter = list.find("\"No\": 98");
    ASSERT_NE(starter, std::string::npos) << save;
    EXPECT_GE(JsonNumber(list.substr(starter), "Lv"), 10) << save;
    EXPECT_NE(list.find("\"No\": 100"), std::string::npos) << save;
    // The third play (the tutorial's last) launched with weapon 100 in the second slot.
    int inits = 0;
    bool mounted = false;
    for (std::size_t i = 0; i < lines.size() && inits < 3; ++i) {
        if (lines[i] == "GameStatus Init" && ++inits == 3)
            for (std::size_t k = i; k > 0 && lines[k - 1].rfind("slot:", 0) == 0; --k)
                mounted = mounted || lines[k - 1].rfind("slot:2 no: 100 ", 0) == 0;
    }
    EXPECT_TRUE(mounted) << r.out;
}
