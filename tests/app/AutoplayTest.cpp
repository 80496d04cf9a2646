#include <gtest/gtest.h>

#include <filesystem>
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
    auto r = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "2", "--seed", "11",
                         "--data-dir", dir_.string()}, {}, 300);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> status;
    for (auto& l : Lines(r.out))
        if (l.rfind("GameStatus ", 0) == 0) status.push_back(l);
    EXPECT_EQ(status, (std::vector<std::string>{"GameStatus Init", "GameStatus Play", "GameStatus GameOver", "GameStatus Retry",
                                                "GameStatus Init", "GameStatus Play", "GameStatus GameOver"}));
    std::string save = Decode();
    EXPECT_EQ(JsonNumber(save, "PlayCount"), 2);
    EXPECT_GE(std::stoll(JsonText(save, "CoinString")), 2) << save;
}

// The craft mounts the starter weapon at every Init; the pilot's flying kills enemies and scores.
TEST_F(Autoplay, ThreePlaysMountTheStarterAndScore) {
    auto r = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "3", "--seed", "5",
                         "--data-dir", dir_.string()}, {}, 300);
    ASSERT_EQ(r.status, 0) << r.err;
    int inits = 0, mounts = 0;
    auto lines = Lines(r.out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "GameStatus Init") {
            ++inits;
            if (i > 0 && lines[i - 1] == "slot:0 no: 98 lv:1") ++mounts;
        }
    }
    EXPECT_EQ(inits, 3);
    EXPECT_EQ(mounts, 3) << r.out;
    std::string save = Decode();
    EXPECT_GT(std::stoll(JsonText(save, "ScoreString")), 0) << save;
}
