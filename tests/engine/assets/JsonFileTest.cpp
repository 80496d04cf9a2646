/*
 * Tests how JSON text and files become values or errors. ParseJsonText is given text directly,
 * first with tight limits on size and nesting, then against nlohmann's own parser, which serves as
 * the reference for both values and error wording. ReadJsonFile is then tried on real directory
 * entries, including some that are not regular files. Throughout, a result comes back either with
 * a value and no errors or with errors and no value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/JsonFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Builds arrays inside each other with nothing in the innermost: a depth of 3 gives "[[[]]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The first error of a parse, or "" when it parsed.
std::string ParseError(const std::string& text, const JsonLimits& limits = {}) {
    // A parse must give either a value or an error, never both or neither; each case run through
    // here checks that as well.
    AssetErrors errors;
    auto j = ParseJsonText(text, "f.json", errors, limits);
    EXPECT_EQ(j.has_value(), errors.empty()) << text.substr(0, 40);
    return errors.empty() ? "" : errors.front().ToString();
}

TEST(JsonFile, HostileTextIsRefusedBeforeParsing) {
    // At most 64 bytes and 4 levels. The text of 70 spaces in brackets is 72 bytes, so it is too
    // large though only one level deep. The run of 100000 brackets breaks both limits and is
    // reported for its size, so size is checked first.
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
        // An empty prefix would match any error text, so the cases that must parse need a
        // comparison of their own.
        if (*c.error == '\0') EXPECT_EQ(error, "") << c.text;
        else EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text.substr(0, 40) << " -> " << error;
    }
    // The default limits: a deeply nested file (the kind that overflows a recursive reader) is refused.
    EXPECT_EQ(ParseError(Nested(100000)).rfind("f.json: arrays and objects nested deeper than", 0), 0u);
    // Ordinary depth has to stay within the default limits: 100 levels still parse.
    EXPECT_EQ(ParseError(Nested(100)), "");
    EXPECT_EQ(JsonNestingDepth(Nested(1000), 10), 11);  // stops counting past the limit
}

// Same value and same kind of number all the way down (nlohmann's == calls 1 and 1u equal).
bool Same(const nlohmann::json& a, const nlohmann::json& b) {
    // The type tells signed, unsigned and floating numbers apart, which is the difference that ==
    // ignores.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // nlohmann keeps object keys sorted, so walking both objects in step pairs equal keys. The
        // size check above keeps jt from running past its end.
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
            if (it.key() != jt.key() || !Same(*it, *jt)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// Every text reads as nlohmann's own parser reads it: the same values, or an error with its words.
void ExpectReadAsNlohmannDoes(const std::string& text, const std::string& what) {
    AssetErrors errors;
    auto got = ParseJsonText(text, "f.json", errors);
    try {
        // The last two arguments let the parser throw and make it skip comments, so commented JSON
        // counts as valid here.
        const auto want = nlohmann::json::parse(text, nullptr, true, true);
        ASSERT_TRUE(got) << what << ": " << (errors.empty() ? "" : errors[0].ToString());
        // Catches the base exception because not every refusal is a syntax error: 1e999 is well
        // formed but raises an out-of-range error.
        EXPECT_TRUE(Same(*got, want)) << what << ": " << got->dump() << " vs " << want.dump();
    } catch (const nlohmann::json::exception& e) {
        ASSERT_FALSE(got) << what;
        ASSERT_EQ(errors.size(), 1u) << what;
        std::string msg = e.what();
        // Drops nlohmann's bracketed id, so "[json.exception.parse_error.101] parse error at ..."
        // is compared from "parse error" on.
        msg = msg.substr(msg.find("] ") + 2);
        EXPECT_EQ(errors[0].message, "malformed JSON: " + msg) << what;
    }
}

TEST(JsonFile, ReadsExactlyAsNlohmann) {
    // The long integers sit on both sides of the 64-bit limits: 18446744073709551615 still fits an
    // unsigned integer, while one more turns into a floating number. Same would notice if only one
    // parser changed kind.
    const char* cases[] = {
        "{\"a\": 1, \"b\": -1, \"c\": 1.5, \"d\": -0, \"e\": 0, \"f\": 2e3, \"g\": 1E-2, \"h\": -0.0}",
        "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
        "[1e999]", "[1e-400]", "[01]", "[.5]", "[+1]", "[1.]", "[1e]", "[-]",
        "{\"k\": 1, \"k\": [2]}",  // the last value of a repeated key
        "\"top\"", "true", "null", "  42  ", "", "   ", "{", "[1,]", "{\"a\":1,}", "{,}", "[1 2]", "{\"a\" 1}",
        "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]", "[\"\\u00e9\\ud83d\\ude00\"]", "[\"\\x\"]", "[\"tab\there\"]",
        "[\"\xC3\xA9\xE3\x82\xB9\xF0\x9F\x98\x80\"]", "[\"\xC3\"]", "[\"\xC0\xAF\"]", "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]",
        "\xEF\xBB\xBF{}", "{} x", "[true, false, nul]", "[tru]",
        "// lead\n{\"a\": /* in */ 1} // tail", "{\"a\": 1 /* open", "{\"a\": 1} /", "{\"a\": 1} /x",
        "// \"quoted\" [\n[1]", "/* { */ [2]", "{\"a\":\"//not a comment\"}",
    };
    for (const char* c : cases) ExpectReadAsNlohmannDoes(c, c);
    // The length is passed explicitly, as a plain C string would end at the NUL and lose the bytes
    // after it.
    ExpectReadAsNlohmannDoes(std::string("[1]\0[", 5), "a NUL after the value");
    ExpectReadAsNlohmannDoes(std::string("[\"a\0b\"]", 7), "a NUL in a string");
    // Every authored file of the game.
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(OV_ASSETS_DIR))) {
        if (e.path().extension() != ".json") continue;
        // Opened as binary so the parsers get the bytes exactly as stored.
        std::ifstream in(e.path(), std::ios::binary);
        ExpectReadAsNlohmannDoes(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                                 e.path().string());
        ++files;
    }
    // Keeps the loop from passing without having compared much, for instance when the directory
    // holds no JSON.
    EXPECT_GT(files, 50);
}

TEST(JsonFile, OnlyRegularFilesOfBoundedSizeAreRead) {
    // The process id keeps test runs at the same time out of each other's folder; the removal
    // clears anything left under a reused id.
    const fs::path dir = fs::temp_directory_path() / ("ov_jsonfile_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each temporary stream closes at the end of its statement, so the contents are on disk before
    // anything is read.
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
        // With a limit of 100 bytes, ok.json fits and big.json, at 202 bytes, does not. The "x" is
        // the label that errors start with in place of the real path.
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
