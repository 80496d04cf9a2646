/*
 * Runs the built savetool as a separate process through the shell and judges it by its exit
 * status, standard output and standard error. Each test works in its own temporary folder, which
 * holds the inputs, the save files and the captured output. One test passes a file from the tool
 * to the game's save manager and back, so both are held to the same format. The others cover where
 * the key and IV come from and how bad input is reported.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/DataAppSettings.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveFileIo.h"
#include "game/save/SaveManager.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The status is the tool's exit code, or -1 when it ended in another way, such as by a signal.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class SavetoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string and
        // names the real folder only after the call.
        std::string pattern = (fs::temp_directory_path() / "ov_savetool_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        tool = fs::path(OV_BINARY_DIR) / "savetool";
        ASSERT_TRUE(fs::exists(tool)) << tool;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The arguments go into the shell command as they are, so one string can hold several; file
    // names in them need the quotes that P() adds. Each run overwrites "out" and "err", which is
    // why both are read back before returning.
    ToolRun Savetool(const std::string& args) const {
        const std::string cmd = "'" + tool.string() + "' " + args + " >'" + (dir / "out").string() + "' 2>'" +
                                (dir / "err").string() + "'";
        // std::system gives a wait status rather than the exit code: on Linux, exit code 1 arrives
        // as 256 until WEXITSTATUS unpacks it.
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(dir / "out"), ReadText(dir / "err")};
    }
    std::string P(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool starts.
    void WriteText(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }

    fs::path dir;
    fs::path tool;
};

TEST_F(SavetoolTest, EncodeWritesWhatTheGameReadsAndDecodePrintsIt) {
    WriteText("in.json", R"({"Game":{"PlayCount":7,"EquipWeaponNo":[5],"WeaponList":[{"No":5,"Lv":30}],"CoinString":"-9"}})");
    ASSERT_EQ(Savetool("encode " + P("in.json") + " " + P("game.bin")).status, 0);

    App::SaveManager save(dir, App::DataAppSettings{});
    save.Awake();
    EXPECT_EQ(save.Game().PlayCount, 7);
    EXPECT_EQ(save.Game().Coin().ToString(), "-9");
    ASSERT_NE(save.GetWeaponData(5), nullptr);
    EXPECT_EQ(save.GetWeaponData(5)->Lv, 30u);
    // GachaCount is not in in.json, so finding 4 in the decoded output shows that the tool read
    // the file the manager saved, not its own earlier one.
    save.Game().GachaCount = 4;
    ASSERT_TRUE(save.Save());

    const ToolRun run = Savetool("decode " + P("game.bin"));
    ASSERT_EQ(run.status, 0) << run.err;
    const Json doc = Json::parse(run.out);
    EXPECT_EQ(doc["Game"]["GachaCount"], 4);
    EXPECT_EQ(doc["Game"]["PlayCount"], 7);
    EXPECT_EQ(doc["Game"]["Guid"], save.Game().Guid);
    EXPECT_EQ(doc["System"]["SaveCount"], 1);
}

TEST_F(SavetoolTest, KeyAndIvFromOptionsOrSettings) {
    WriteText("in.json", R"({"Game":{"PlayCount":1}})");
    ASSERT_EQ(Savetool("encode --key 00112233445566FF " + P("in.json") + " " + P("a.bin")).status, 0);
    // Without --key the settings' key is used, which differs from the one the file was encoded
    // with.
    EXPECT_EQ(Savetool("decode " + P("a.bin")).status, 1);
    EXPECT_EQ(Savetool("decode " + P("a.bin") + " --key 00112233445566FF").status, 0);

    WriteText("settings.json", R"({"SaveKey":"00112233445566FF","SaveIV":"FFEEDDCCBBAA9988"})");
    ASSERT_EQ(Savetool("--settings " + P("settings.json") + " encode " + P("in.json") + " " + P("b.bin")).status, 0);
    // Decoding with both values spelled out shows that the key and the IV each came from the given
    // settings file.
    const auto bytes = Core::SaveFileIo::ReadAll(dir / "b.bin");
    EXPECT_NO_THROW(Core::SaveFile::Decode(bytes, "00112233445566FF", "FFEEDDCCBBAA9988"));
}

TEST_F(SavetoolTest, BadInputIsAClearErrorWithStatus1) {
    WriteText("in.json", R"({"Game":{"PlayCount":1}})");
    ASSERT_EQ(Savetool("encode " + P("in.json") + " " + P("game.bin")).status, 0);
    const auto good = Core::SaveFileIo::ReadAll(dir / "game.bin");
    // Dropping 7 bytes breaks the multiple of 16, while the 32 bytes of cut16.bin are two full
    // blocks that pass that check and must be caught later as truncated.
    Core::SaveFileIo::WriteAtomic(dir / "cut.bin", std::vector<std::uint8_t>(good.begin(), good.end() - 7));
    Core::SaveFileIo::WriteAtomic(dir / "cut16.bin", std::vector<std::uint8_t>(good.begin(), good.begin() + 32));
    WriteText("foreign.bin", "PK\x03\x04 this is a zip file, not a save file.....");
    WriteText("bad.json", R"({"Game":{"PlayCount":"x"}})");
    WriteText("settings.json", R"({"SaveKey":"short"})");

    struct Case {
        std::string args;
        const char* message;
    };
    const Case cases[] = {
        {"decode " + P("game.bin") + " --key 0123456789ABCDEF", "another key"},
        {"decode " + P("cut.bin"), "multiple of 16"},
        {"decode " + P("cut16.bin"), "truncated"},
        {"decode " + P("foreign.bin"), "not a save file"},
        {"decode " + P("missing.bin"), "cannot open"},
        {"decode " + P("game.bin") + " --iv 123", "16 characters"},
        {"--settings " + P("settings.json") + " decode " + P("game.bin"), "/SaveKey"},
        {"encode " + P("bad.json") + " " + P("out.bin"), "/Game/PlayCount"},
        {"encode " + P("missing.json") + " " + P("out.bin"), "cannot open"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Savetool(c.args);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << " -> " << run.err;
        EXPECT_EQ(run.out, "") << c.args;
    }
    // The last two cases name out.bin as their target, and a rejected input must not create it.
    EXPECT_FALSE(fs::exists(dir / "out.bin"));
}
