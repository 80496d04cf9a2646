/*
 * Runs the built orbitvolley and savetool programs as child processes and judges them by exit
 * status, printed text and the files they leave. The HeadlessRun fixture gives each test an empty
 * folder, used for saves, screenshots and damaged asset copies. The tests move from a plain boot
 * and its save, through refused command lines and the order of traced events, to runs on broken
 * assets. Status and event lines are looked for on standard output, error messages on standard
 * error.
 */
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

class HeadlessRun : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so test programs running side by
    // side do not share saves.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ov-headless-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and process ids come round again. An old
        // game.bin found here could pass for the one a test expects to be written. Removing a
        // folder that does not exist is not an error.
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
    // Stops the test here, since savetool would have nothing to decode. The folder started empty,
    // so the file comes from this run, and so does the count of 1 checked below.
    ASSERT_TRUE(fs::exists(dir_ / "game.bin"));
    auto decoded = RunProcess({BuiltProgram("savetool"), "decode", (dir_ / "game.bin").string()});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_NE(decoded.out.find("\"SaveCount\": 1"), std::string::npos) << decoded.out;
}

TEST_F(HeadlessRun, BadOptionsExitWithAMessageInWords) {
    const std::string shot = (dir_ / "x.png").string();
    struct Case {
        std::vector<std::string> args;
        std::string says;  // part of the message on standard error
        // Entries have the form NAME=value. The default lets the cases that need no special
        // environment leave this out.
        std::vector<std::string> env = {};
    };
    // Each row fails for one reason of its own. The paths lie inside the fixture folder, so
    // "missing" and "no-such-folder" are sure not to exist, while dir_ itself serves as a
    // screenshot path that is already a folder.
    const Case cases[] = {
        {{"--headless", "--frames", "-1"}, "-1 is not allowed; give a whole number, 0 or more"},
        {{"--headless", "--frames", "3x"}, "not a whole number"},
        {{"--headless", "--plays", "-3"}, "whole number, 0 or more"},
        {{"--headless", "--fixed-dt", "0"}, "seconds above 0"},
        {{"--headless", "--lang", "xx"}, "xx"},
        {{"--headless", "--nope"}, "--nope"},
        {{"--headless", "--scene", "Nope"}, "the scene \"Nope\" could not be loaded"},
        {{"--headless", "--assets", (dir_ / "missing").string()}, "missing"},
        {{"--headless", "--frames", "5", "--at-frame", "10", "--screenshot", shot}, "--at-frame 10 is past the last frame (--frames 5)"},
        {{"--headless", "--at-frame", "10"}, "--at-frame needs --screenshot"},
        {{"--headless", "--screenshot", (dir_ / "no-such-folder" / "x.png").string()}, "cannot write the screenshot"},
        {{"--headless", "--screenshot", dir_.string()}, "it is a folder"},
        {{"--headless", "--screenshot", shot}, "--screenshot needs a window"},
        // Without a display the game says so and stops rather than running where nobody sees it.
        {{"--frames", "30"}, "no display", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{BuiltProgram("orbitvolley"), "--data-dir", (dir_ / "data").string()};
        // The case's options go after the shared ones, so the last argument belongs to the case
        // and can label its failures.
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto r = RunProcess(argv, c.env);
        EXPECT_NE(r.status, 0) << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args.back() << ": " << r.err;
        // Keeps the answer short: a message of 600 bytes or more, such as a full list of options,
        // fails even if it holds the right words.
        EXPECT_LT(r.err.size(), 600u) << c.args.back() << ": " << r.err;
    }
    // Asking for help is no error: it exits with 0, and the text is expected on standard output,
    // not standard error.
    auto help = RunProcess({BuiltProgram("orbitvolley"), "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* opt : {"--headless", "--scene", "--fixed-dt", "--frames", "--plays", "--seed", "--data-dir", "--lang",
                            "--autoplay", "--screenshot", "--at-frame", "--stats", "--trace", "--assets"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
}

TEST_F(HeadlessRun, TracePrintsEachEventOnItsOwnLineInPlayOrder) {
    auto r = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "2", "--trace", "--seed", "5",
                         "--data-dir", dir_.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Every event line of the run must be in this list, so an event newly printed during such a
    // run has to be added here.
    const std::vector<std::string> known{"GameEvent WaitTap", "GameEvent SpecialAttack", "GameEvent SpecialAttackFinished",
                                         "GameEvent Death", "GameEvent BossAppear", "GameEvent BossDissapear",
                                         "GameEvent StageBoss", "GameEvent StageClear", "GameEvent ScenarioFinished",
                                         "GameEvent StageClearEventFinished", "GameEvent TutorialFinished",
                                         "UIEvent Result", "UIEvent Present", "UIEvent ShowGacha", "UIEvent HideGacha",
                                         "UIEvent ResultEventEnd", "UIEvent ReturnResult"};
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 matches at the start of the line alone, so a line that merely
        // mentions an event further on is not checked.
        if (line.rfind("GameEvent", 0) == 0 || line.rfind("UIEvent", 0) == 0) {
            EXPECT_NE(std::find(known.begin(), known.end(), line), known.end()) << line;
        }
        // Lines of all kinds are kept, GameStatus included, so that positions can be compared
        // between statuses and events.
        lines.push_back(line);
    }
    // Gives the index of the first line equal to the text, or n if there is none. With the lines
    // A, B, C, at("B") is 1 and at("X") is 3, which is n.
    auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    const auto n = std::ptrdiff_t(lines.size());
    // The start prompt waits for the tap before the play; the result screen follows the game over.
    ASSERT_LT(at("GameEvent WaitTap"), n) << r.out;
    // A missing line counts as position n, which is later than every real one. The right side of a
    // comparison must therefore be known to exist, or an absent event would pass as a late one.
    ASSERT_LT(at("UIEvent Result"), n) << r.out;
    EXPECT_LT(at("GameStatus Init"), at("GameEvent WaitTap"));
    EXPECT_LT(at("GameEvent WaitTap"), at("GameStatus Play"));
    EXPECT_LT(at("GameStatus GameOver"), at("UIEvent Result"));
    // The pilot taps the special once the gauge is full; the special ends with its finish.
    ASSERT_LT(at("GameEvent SpecialAttack"), n) << r.out;
    // SpecialAttack is already known to be below n, so this also proves that GameStatus Play was
    // printed at all.
    EXPECT_LT(at("GameStatus Play"), at("GameEvent SpecialAttack"));
    EXPECT_LT(at("GameEvent SpecialAttack"), at("GameEvent SpecialAttackFinished"));
    EXPECT_LT(at("GameEvent SpecialAttackFinished"), n);

    // The same seed without --trace, in a data folder of its own so that the save of the traced
    // run plays no part.
    auto quiet = RunProcess({BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "1", "--seed", "5",
                             "--data-dir", (dir_ / "quiet").string()});
    // Must hold before the two checks below mean anything: a run that failed early would print no
    // events either.
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out.find("GameEvent"), std::string::npos);
    EXPECT_EQ(quiet.out.find("UIEvent"), std::string::npos);
}

// A copy of the assets with one file broken: the run names the file, the place in it and the
// problem, and ends with a failure instead of running on without its scene.
TEST_F(HeadlessRun, BrokenContentEndsTheRunWithTheErrorAndAFailure) {
    const fs::path source = fs::path(OV_SOURCE_DIR) / "assets";
    struct Case {
        const char* name;
        const char* file;           // under the asset folder
        std::string from, to;       // text replaced in it (empty `from`: cut the file short)
        std::vector<std::string> says;
    };
    // Every text in the last column must appear on standard error. The first case expects the
    // file, the place and the field, and then the scene that fails because of it.
    const Case cases[] = {
        {"unknown field in a template of the game scene", "templates/Player/UnitPlayer.json",
         "\"type\": \"UnitPlayer\",", "\"type\": \"UnitPlayer\", \"_Nope\": 1,",
         {"templates/Player/UnitPlayer.json: /components/", "_Nope: unknown field", "the scene \"Game\" could not be loaded"}},
        {"game scene cut short", "scenes/Game.json", "", "",
         {"scenes/Game.json", "the scene \"Game\" could not be loaded"}},
    };
    struct Mode {
        const char* name;
        std::vector<std::string> args, env;
    };
    // The same fault must end both kinds of run. SDL's offscreen and dummy drivers let the window
    // mode work without a display or sound device.
    const Mode modes[] = {
        {"headless", {"--headless"}, {}},
        {"window", {"--fixed-dt", "0.0166666667"}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}},
    };
    for (const auto& c : cases) {
        const fs::path assets = dir_ / "assets";
        // Starts again from whole assets, so the damage of the previous case is gone. fs::copy
        // without an overwrite option would also throw on files that already exist.
        fs::remove_all(assets);
        fs::copy(source, assets, fs::copy_options::recursive);
        {
            std::ifstream in(assets / c.file);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            if (c.from.empty()) {
                // Half of the text remains, so a file of 1001 bytes keeps its first 500 and the
                // JSON ends in the middle.
                text.resize(text.size() / 2);
            } else {
                auto at = text.find(c.from);
                // If the asset no longer holds this text, the test stops here instead of running
                // on an unbroken copy.
                ASSERT_NE(at, std::string::npos) << c.file;
                text.replace(at, c.from.size(), c.to);
            }
            // The temporary stream closes at the end of this statement, so the text is on file
            // before the game starts.
            std::ofstream(assets / c.file, std::ios::trunc) << text;
        }
        for (const auto& m : modes) {
            SCOPED_TRACE(std::string(c.name) + ", " + m.name);
            // The frame limit gives an end to a run that wrongly carries on, which then shows up
            // as status 0.
            std::vector<std::string> argv{BuiltProgram("orbitvolley"), "--frames", "3000", "--assets", assets.string(),
                                          "--data-dir", (dir_ / "data").string()};
            argv.insert(argv.end(), m.args.begin(), m.args.end());
            auto r = RunProcess(argv, m.env);
            EXPECT_GT(r.status, 0) << r.err;  // neither a clean exit nor a crash
            for (const auto& says : c.says) EXPECT_NE(r.err.find(says), std::string::npos) << says << " in\n" << r.err;
        }
    }
}
