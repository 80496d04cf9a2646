#include <gtest/gtest.h>

#include <filesystem>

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
