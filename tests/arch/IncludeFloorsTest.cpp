#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/arch/IncludeFloors.h"

namespace {

namespace fs = std::filesystem;

std::string Joined(const std::vector<arch::Finding>& findings) {
    std::string out;
    for (const auto& f : findings) out += arch::ToString(f) + "\n";
    return out;
}

// The source tree itself: no include runs up a floor or closes a loop.
TEST(IncludeFloors, SourceTreeIsLayered) {
    ASSERT_FALSE(arch::ReadFloors("game/README.md").empty()) << "game/README.md has no \"## Floors\" section";
    const auto findings = arch::CheckIncludes(fs::current_path());
    EXPECT_TRUE(findings.empty()) << Joined(findings);
}

// A small tree with every kind of fault: each is reported with its file and line.
TEST(IncludeFloors, FixtureFaultsAreReported) {
    const fs::path root = fs::path("tests/fixtures/floors");
    ASSERT_TRUE(fs::is_directory(root));
    const auto findings = arch::CheckIncludes(root);
    const std::string all = Joined(findings);

    struct Case {
        const char* where;   // file:line
        const char* reason;  // a piece of the message
    };
    const Case cases[] = {
        {"game/base/Clock.h:3:", "runs up: top is on floor 2, base on floor 0"},
        {"game/base/Clock.h:3:", "closing a loop between game/base, game/top"},
        {"game/mid/Rule.h:2:", "runs up: side is on floor 1, mid on floor 1"},
        {"game/mid/Rule.h:3:", "game/ may not include app/"},
        {"game/mid/Rule.h:4:", "a file above every floor of game/"},
        {"game/stray/Odd.h:2:", "folder game/stray is missing from the floors"},
        {"game/top/Screen.h:3:", "folder game/lost is missing from the floors"},
        {"engine/core/Loop.h:2:", "engine/ may not include game/"},
        {"app/Main.cpp:2:", "app/ may not include tools/"},
        {"game/side/Other.h:2:", "game/ may not include demo/"},
    };
    for (const auto& c : cases) {
        bool found = false;
        for (const auto& f : findings) {
            const std::string line = arch::ToString(f);
            if (line.rfind(c.where, 0) == 0 && line.find(c.reason) != std::string::npos) found = true;
        }
        EXPECT_TRUE(found) << "expected " << c.where << " ... " << c.reason << "\nin:\n" << all;
    }
    // Allowed includes stay quiet: down a floor (also the downward half of a loop), inside a
    // folder, engine without floors.
    for (const char* quiet : {"game/top/Screen.h:2:", "game/top/Screen.h:4:", "game/mid/Rule.h:5:", "engine/render/Draw.h", "app/Main.cpp:3:", "tools/cli/Cli.h:", "demo/Tour.h:"}) {
        for (const auto& f : findings) EXPECT_NE(arch::ToString(f).rfind(quiet, 0), 0u) << quiet << " reported:\n" << all;
    }
    EXPECT_EQ(findings.size(), std::size(cases)) << all;
}

// Floor lines: bottom first, several folders on a floor, other sections ignored.
TEST(IncludeFloors, ReadsFloorLines) {
    const auto floors = arch::ReadFloors("tests/fixtures/floors/game/README.md");
    EXPECT_EQ(floors.size(), 4u);
    EXPECT_EQ(floors.at("base"), 0);
    EXPECT_EQ(floors.at("mid"), 1);
    EXPECT_EQ(floors.at("side"), 1);
    EXPECT_EQ(floors.at("top"), 2);
    EXPECT_TRUE(arch::ReadFloors("tests/fixtures/floors/engine/README.md").empty());
    EXPECT_TRUE(arch::ReadFloors("tests/fixtures/floors/nowhere/README.md").empty());
}

}  // namespace
