#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace fs = std::filesystem;

// Eight plays by the pilot from a fresh data folder, the first of them the tutorial: the
// interstitial after every third result once the tutorial is over, one reward per rewarded video
// watched to its end, the review prompt once, and the events in analytics.log.
TEST(AutoplayServices, AdvertsReviewAndAnalyticsFollowThePlays) {
    const fs::path dir = fs::temp_directory_path() / ("ov-autoplay-services-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    auto r = ovtest::RunProcess({ovtest::BuiltProgram("orbitvolley"), "--headless", "--autoplay", "--plays", "8",
                                 "--seed", "3", "--data-dir", dir.string()},
                                {}, 400);
    ASSERT_EQ(r.status, 0) << r.err;

    int results = 0, interstitials = 0, earned = 0, granted = 0, reviews = 0;
    std::vector<int> interstitialAfter;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) {
        if (line == "GameStatus GameOver") ++results;
        if (line == "Advert interstitial open") {
            ++interstitials;
            interstitialAfter.push_back(results);
        }
        if (line == "Advert rewarded video closed, reward earned") ++earned;
        if (line == "Advert reward granted") ++granted;
        if (line.rfind("OpenURL https://play.google.com/", 0) == 0) ++reviews;
    }
    EXPECT_EQ(results, 8);
    EXPECT_EQ(interstitialAfter, (std::vector<int>{4, 7})) << r.out;  // result 1 is the tutorial's
    EXPECT_GT(earned, 0) << "the pilot watches the game-over video now and then";
    EXPECT_EQ(granted, earned);
    EXPECT_EQ(reviews, 1);

    std::ifstream log(dir / "analytics.log");
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    for (const char* event : {R"("type":"initialize")", R"("event":"Gacha")", R"("event":"Review")",
                              R"("event":"tutorial_begin")", R"("event":"tutorial_complete")"})
        EXPECT_NE(all.find(event), std::string::npos) << event << " missing from\n" << all;
    std::size_t reviewLines = 0;
    for (auto at = all.find(R"("event":"Review")"); at != std::string::npos; at = all.find(R"("event":"Review")", at + 1))
        ++reviewLines;
    EXPECT_EQ(reviewLines, 1u);
    fs::remove_all(dir);
}
