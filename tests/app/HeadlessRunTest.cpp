#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/support/Process.h"

namespace fs = std::filesystem;
using ovtest::BuiltProgram;
using ovtest::RunProcess;

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ov-headless-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(HeadlessRun, BootsIntoGameAndLeavesASaveFile) {
    auto r = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--frames", "120", "--data-dir", dir_.string(), "--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("GameStatus Init"), std::string::npos) << r.out;
    ASSERT_TRUE(fs::exists(dir_ / "game.bin"));
    auto decoded = RunProcess({BuiltProgram("savetool"), "decode", (dir_ / "game.bin").string()});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_NE(decoded.out.find("\"SaveCount\": 1"), std::string::npos) << decoded.out;
}

TEST_F(HeadlessRun, RejectsBadOptions) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--frames", "-3"}, {"--lang", "xx"}, {"--fixed-dt", "0"}, {"--nope"}}) {
        std::vector<std::string> argv{BuiltProgram("orbitvolley"), "--headless"};
        argv.insert(argv.end(), args.begin(), args.end());
        auto r = RunProcess(argv);
        EXPECT_NE(r.status, 0) << args[0];
    }
    auto help = RunProcess({BuiltProgram("orbitvolley"), "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* opt : {"--headless", "--scene", "--fixed-dt", "--frames", "--plays", "--seed", "--data-dir", "--lang",
                            "--autoplay", "--screenshot", "--at-frame", "--stats"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
}

TEST_F(HeadlessRun, TracePrintsEachEventOnItsOwnLineInPlayOrder) {
    auto r = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "2", "--trace", "--seed", "5",
                         "--data-dir", dir_.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> known{"GameEvent WaitTap", "GameEvent SpecialAttack", "GameEvent SpecialAttackFinished",
                                         "GameEvent Death", "GameEvent BossAppear", "GameEvent BossDissapear",
                                         "GameEvent StageBoss", "GameEvent StageClear", "GameEvent ScenarioFinished",
                                         "GameEvent StageClearEventFinished", "GameEvent TutorialFinished",
                                         "UIEvent Result", "UIEvent Present", "UIEvent ShowGacha", "UIEvent HideGacha",
                                         "UIEvent ResultEventEnd", "UIEvent ReturnResult"};
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("GameEvent", 0) == 0 || line.rfind("UIEvent", 0) == 0) {
            EXPECT_NE(std::find(known.begin(), known.end(), line), known.end()) << line;
        }
        lines.push_back(line);
    }
    auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    const auto n = std::ptrdiff_t(lines.size());
    // The start prompt waits for the tap before the play; the result screen follows the game over.
    ASSERT_LT(at("GameEvent WaitTap"), n) << r.out;
    ASSERT_LT(at("UIEvent Result"), n) << r.out;
    EXPECT_LT(at("GameStatus Init"), at("GameEvent WaitTap"));
    EXPECT_LT(at("GameEvent WaitTap"), at("GameStatus Play"));
    EXPECT_LT(at("GameStatus GameOver"), at("UIEvent Result"));

    auto quiet = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "1", "--seed", "5",
                             "--data-dir", (dir_ / "quiet").string()});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out.find("GameEvent"), std::string::npos);
    EXPECT_EQ(quiet.out.find("UIEvent"), std::string::npos);
}
