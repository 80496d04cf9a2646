/*
 * Installs the build into a temporary prefix with CMake and checks that the result stands on its
 * own. It looks for the expected files, searches them for leftovers of the build, and runs the
 * installed programs from an unrelated folder. At the end it removes the installed boot scene to
 * prove which assets the game reads, so that step has to follow the runs that need a whole
 * install.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/Process.h"

namespace fs = std::filesystem;
using ovtest::RunProcess;

namespace {

// Reads bytes unchanged, as the programs are binary. A file that cannot be opened gives an empty
// string, in which no text is ever found; the file checks in the test keep that from passing
// unnoticed.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string BinaryDir() {
    // The environment wins over the path compiled in, and an empty variable counts as unset.
    if (const char* d = std::getenv("OV_BINARY_DIR"); d && *d) return d;
    return OV_BINARY_DIR;
}

}  // namespace

TEST(Install, TheInstalledGameRunsFromAnotherFolderOnTheInstalledAssets) {
    const fs::path tmp = fs::temp_directory_path() / ("ov-install-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    // Three sibling folders: the programs are started in elsewhere, which holds no assets, so a
    // path relative to the working folder would lead nowhere.
    const fs::path prefix = tmp / "prefix", elsewhere = tmp / "elsewhere", data = tmp / "data";
    fs::create_directories(elsewhere);

    // Stripping drops debug information, which commonly carries source paths and would upset the
    // search for OV_SOURCE_DIR below.
    auto installed = RunProcess({OV_CMAKE_COMMAND, "--install", BinaryDir(), "--prefix", prefix.string(), "--strip"});
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    for (const char* file : {"bin/orbitvolley", "bin/savetool", "bin/assetcheck", "share/orbitvolley/scenes/Boot.json",
                             "share/orbitvolley/data/DataGame.json", "share/orbitvolley/text/Text.json",
                             "share/applications/org.orbitvolley.OrbitVolley.desktop",
                             "share/icons/hicolor/scalable/apps/org.orbitvolley.OrbitVolley.svg",
                             "share/metainfo/org.orbitvolley.OrbitVolley.metainfo.xml"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    for (const char* program : {"orbitvolley", "savetool", "assetcheck"})
        EXPECT_EQ(ReadAll(prefix / "bin" / program).find(OV_SOURCE_DIR), std::string::npos)
            << program << " names the source folder";
    EXPECT_NE(ReadAll(prefix / "share/applications/org.orbitvolley.OrbitVolley.desktop").find("Exec=orbitvolley"),
              std::string::npos);
    // No @ may remain, as it would from a CMake @NAME@ mark that was not filled in.
    EXPECT_EQ(ReadAll(prefix / "share/metainfo/org.orbitvolley.OrbitVolley.metainfo.xml").find('@'), std::string::npos);

    const std::string game = (prefix / "bin/orbitvolley").string();
    auto run = RunProcess({game, "--headless", "--frames", "120", "--data-dir", data.string()}, {}, 120, elsewhere.string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("GameStatus Init"), std::string::npos) << run.out << run.err;
    auto decoded = RunProcess({(prefix / "bin/savetool").string(), "decode", (data / "game.bin").string()}, {}, 60,
                              elsewhere.string());
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_NE(decoded.out.find("\"SaveCount\""), std::string::npos) << decoded.out;
    auto checked = RunProcess({(prefix / "bin/assetcheck").string()}, {}, 120, elsewhere.string());
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
    // Started without arguments, assetcheck has to find the assets by itself, and the path it
    // prints shows that it took the installed ones.
    EXPECT_NE(checked.err.find((prefix / "share/orbitvolley").string()), std::string::npos) << checked.err;

    // The installed copy is the one read: without its boot scene the game cannot start, until
    // --assets names another folder.
    fs::remove(prefix / "share/orbitvolley/scenes/Boot.json");
    auto broken = RunProcess({game, "--headless", "--frames", "10", "--data-dir", data.string()}, {}, 60, elsewhere.string());
    EXPECT_NE(broken.status, 0);
    EXPECT_NE(broken.err.find("\"Boot\""), std::string::npos) << broken.err;
    // The same program and data folder work again with whole assets, so the failure above came
    // from the missing scene.
    auto other = RunProcess({game, "--headless", "--frames", "10", "--data-dir", data.string(), "--assets",
                             std::string(OV_SOURCE_DIR) + "/assets"},
                            {}, 60, elsewhere.string());
    EXPECT_EQ(other.status, 0) << other.err;
    fs::remove_all(tmp);
}
