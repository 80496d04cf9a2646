#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/JsonFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The first error of a parse, or "" when it parsed.
std::string ParseError(const std::string& text, const JsonLimits& limits = {}) {
    AssetErrors errors;
    auto j = ParseJsonText(text, "f.json", errors, limits);
    EXPECT_EQ(j.has_value(), errors.empty()) << text.substr(0, 40);
    return errors.empty() ? "" : errors.front().ToString();
}

TEST(JsonFile, HostileTextIsRefusedBeforeParsing) {
    const JsonLimits small{64, 4};
    const struct {
        std::string text;
        const char* error;  // prefix, "" = parses
    } cases[] = {
        {Nested(4), ""},
        {"[[[[\"[[[[[[\"]]]]", ""},               // brackets inside strings do not count
        {"[[[[\"\\\"[[[[[[\"]]]]", ""},           // nor after an escaped quote
        {Nested(5), "f.json: arrays and objects nested deeper than 4"},
        {"{\"a\":{\"b\":{\"c\":{\"d\":{}}}}}", "f.json: arrays and objects nested deeper than 4"},
        {std::string(100000, '['), "f.json: file too large"},
        {"[" + std::string(70, ' ') + "]", "f.json: file too large"},
        {"{\"a\": }", "f.json: malformed JSON"},
    };
    for (const auto& c : cases) {
        const std::string error = ParseError(c.text, small);
        if (*c.error == '\0') EXPECT_EQ(error, "") << c.text;
        else EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text.substr(0, 40) << " -> " << error;
    }
    // The default limits: a deeply nested file (the kind that overflows a recursive reader) is refused.
    EXPECT_EQ(ParseError(Nested(100000)).rfind("f.json: arrays and objects nested deeper than", 0), 0u);
    EXPECT_EQ(ParseError(Nested(100)), "");
    EXPECT_EQ(JsonNestingDepth(Nested(1000), 10), 11);  // stops counting past the limit
}

TEST(JsonFile, OnlyRegularFilesOfBoundedSizeAreRead) {
    const fs::path dir = fs::temp_directory_path() / ("ov_jsonfile_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "ok.json") << "{\"a\": [1, 2]}";
    std::ofstream(dir / "big.json") << "[" << std::string(200, ' ') << "]";
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    fs::create_directories(dir / "folder.json");

    const struct {
        const char* name;
        const char* error;  // prefix after "x: ", "" = reads
    } cases[] = {
        {"ok.json", ""},
        {"missing.json", "file not found"},
        {"fifo.json", "not a regular file"},  // would block forever if opened for reading
        {"folder.json", "not a regular file"},
        {"big.json", "file too large"},
    };
    for (const auto& c : cases) {
        AssetErrors errors;
        auto j = ReadJsonFile((dir / c.name).string(), "x", errors, JsonLimits{100, 8});
        if (*c.error == '\0') {
            ASSERT_TRUE(j) << c.name;
            EXPECT_EQ((*j)["a"][1], 2);
        } else {
            EXPECT_FALSE(j) << c.name;
            ASSERT_EQ(errors.size(), 1u) << c.name;
            EXPECT_EQ(errors[0].ToString().rfind(std::string("x: ") + c.error, 0), 0u) << errors[0].ToString();
        }
    }
    fs::remove_all(dir);
}

}  // namespace
