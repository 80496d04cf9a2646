/*
 * Checks the game's service facades on the desktop, where no real advert, analytics or attribution
 * back end stands behind them. The tests look at effects that stay on the machine: event lists in
 * memory, log files in the data folder, the clipboard and a list of opened addresses. Several
 * services keep static state, so ServicesTest resets it around the tests; adverts are tried first
 * without a back end and then with counting fakes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ad/AdBanner.h"
#include "game/ad/AdVideo.h"
#include "engine/platform/Platform.h"
#include "game/services/Analytics.h"
#include "game/services/AndroidPermission.h"
#include "game/services/Attribution.h"
#include "game/services/GAUtility.h"
#include "game/services/Plugins.h"
#include "game/services/WebAddress.h"
#include "tests/support/GameTestWorld.h"

namespace {

using Utility::GAUtility;

class ServicesTest : public ovtest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // Reset on both sides of a test: here against anything an earlier test left queued or
        // sent, and in TearDown so that nothing is passed on.
        GAUtility::ResetForTest();
    }
    void TearDown() override {
        // Some tests install URL handlers that capture local vectors by reference, so platform
        // state must not carry over into the next test.
        engine::Platform::Reset();
        GAUtility::ResetForTest();
        Utility::Attribution::Instance().ClearForTest(false);
        GameWorldTest::TearDown();
    }
};

TEST_F(ServicesTest, AnalyticsCallsBeforeInitializeWaitForIt) {
    GAUtility::SendLevelStart(3);
    GAUtility::SendDesignEvent("Boss", 2.5f);
    GAUtility::SendRestoreSaveData("Backup");
    GAUtility::SendLevelFail(3);  // sent at once
    ASSERT_EQ(GAUtility::SentEvents().size(), 1u);
    // Passing frames alone do not release the queue; the count stays at the single level fail.
    Step(5);
    EXPECT_EQ(GAUtility::SentEvents().size(), 1u);

    GAUtility::Initialize();
    Step(1);
    // The first Step lets the queue go out, and the further ones would expose a call that is sent
    // again on later frames.
    Step(5);
    const auto& sent = GAUtility::SentEvents();
    ASSERT_EQ(sent.size(), 4u);  // each queued call exactly once
    // The fail comes first although it was called last, because it did not wait. The queued calls
    // follow in the order they were made.
    EXPECT_EQ(sent[0].status, GAUtility::ProgressionStatus::Fail);
    EXPECT_EQ(sent[1].kind, GAUtility::Event::Kind::Progression);
    EXPECT_EQ(sent[1].status, GAUtility::ProgressionStatus::Start);
    // Level numbers are padded to three digits: 3 becomes "003", and 12 below becomes "012".
    EXPECT_EQ(sent[1].progression, (std::vector<std::string>{"All", "003", "Level_Progress"}));
    EXPECT_EQ(sent[2].name, "Boss");
    EXPECT_FLOAT_EQ(sent[2].value, 2.5f);
    EXPECT_EQ(sent[3].name, "RestoreSaveData:Backup");
    EXPECT_FLOAT_EQ(sent[3].value, 1.f);

    GAUtility::SendLevelStart(12);  // after Initialize: at once
    EXPECT_EQ(GAUtility::SentEvents().back().progression[1], "012");
}

TEST_F(ServicesTest, AttributionEventsAreRecordedAndLogged) {
    auto& attribution = Utility::Attribution::GetInstance("key");
    attribution.ClearForTest(true);
    attribution.SendEvent("stage1_clear");
    attribution.SendEvent("SSR5");
    EXPECT_EQ(attribution.Events(), (std::vector<std::string>{"stage1_clear", "SSR5"}));
    std::ifstream log(dataDir / Utility::Attribution::LogFileName());
    std::vector<std::string> names;
    // The event name follows the first tab of a log line. Without a tab, npos + 1 wraps to 0 and
    // the whole line is taken.
    for (std::string line; std::getline(log, line);) names.push_back(line.substr(line.find('\t') + 1));
    EXPECT_EQ(names, (std::vector<std::string>{"stage1_clear", "SSR5"}));
}

TEST_F(ServicesTest, AdvertFacadesWithoutBackEndsAreSafe) {
    int rewards = 0, closed = 0;
    Ad::AdVideo::Show([&] { ++rewards; });
    Ad::AdInterstitial::Show([&] { ++closed; });
    // No Step lies between Show and this check, so both callbacks must run inside the call itself.
    EXPECT_EQ(rewards, 1);  // a build without adverts grants the reward
    EXPECT_EQ(closed, 1);
    Ad::AdBanner::Show();
    Ad::AdBanner::Hide();
    Ad::AdRectangle::Show();
    EXPECT_FALSE(Ad::AdRectangle::IsShow());
    EXPECT_EQ(Ad::AdVideo::OnStream(), nullptr);
    EXPECT_FALSE(Ad::AdVideo::IsWatchingVideo());
}

// Replaces the three hooks with counters, so a test sees which calls reach the back end and how
// often.
class FakeBanner : public Ad::AdBanner {
public:
    int loads = 0, shows = 0, hides = 0;
    void LoadAd() override { ++loads; }
    void ShowAd() override { ++shows; }
    void HideAd() override { ++hides; }
};

// Showing only counts and does not complete the video. The test calls Complete itself, which keeps
// showing and rewarding apart.
class FakeVideo : public Ad::AdVideo {
public:
    int shows = 0;
    void ShowAd() override { ++shows; }
};

TEST_F(ServicesTest, AdvertFacadesForwardToTheirBackEnd) {
    auto* go = engine::GameObject::Create("Banner");
    auto* banner = go->AddComponent<FakeBanner>();
    auto* bg = engine::GameObject::Create("BannerBg", go->transform());
    Ad::AdBanner::SetFacadeInstance(banner);
    Ad::AdBanner::Show();
    // Switched off by hand between the two calls, so the second Show has to turn the background on
    // again even though it does not reach ShowAd a second time.
    bg->SetActive(false);
    Ad::AdBanner::Show();
    EXPECT_EQ(banner->shows, 1);  // shown once
    EXPECT_TRUE(bg->activeSelf());  // the background comes back each time
    Ad::AdBanner::Hide();
    EXPECT_EQ(banner->hides, 2);  // hidden, then reloaded while hidden
    EXPECT_EQ(banner->loads, 1);
    EXPECT_FALSE(bg->activeSelf());

    auto* video = engine::GameObject::Create("Video")->AddComponent<FakeVideo>();
    Ad::AdVideo::SetFacadeInstance(video);
    std::vector<bool> showing;
    Ad::AdVideo::OnStreamShowing().Subscribe([&](const bool& v) { showing.push_back(v); }).AddTo(video);
    int rewards = 0;
    Ad::AdVideo::Show([&] { ++rewards; });
    EXPECT_EQ(video->shows, 1);
    EXPECT_EQ(rewards, 0);  // only the back-end's completion grants it
    video->Complete();
    // The second completion finds no reward callback left, so one viewing grants one reward.
    video->Complete();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(showing, (std::vector<bool>{true}));
}

TEST_F(ServicesTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a%20b", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},  // a line break
        {"https://example.com/x\"y", false},
        {"https://example.com/\x01", false},
        {"", false},
    };
    std::vector<std::string> opened;
    engine::Platform::SetOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::WebAddress::IsWeb(c.url), c.web) << c.url;
        // Open must agree with IsWeb. The handler records what reaches it, so the final comparison
        // also shows that refused addresses were not handed on.
        EXPECT_EQ(Utility::WebAddress::Open(c.url), c.web) << c.url;
        if (c.web) expected.push_back(c.url);
    }
    EXPECT_EQ(opened, expected);
}

TEST_F(ServicesTest, ShareCopiesTheTextAndOpensTheEncodedShareAddress) {
    std::vector<std::string> opened;
    engine::Platform::SetOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The three escaped bytes form one UTF-8 character, and the expected address encodes them byte
    // by byte as %E3%81%82.
    const std::string text = "Orbit Volley! #OrbitVolley & more \xE3\x81\x82";
    EXPECT_TRUE(Plugins::ShareTwitter(text, ""));
    EXPECT_EQ(engine::Platform::clipboard(), text);
    ASSERT_EQ(opened.size(), 1u);
    // Space, !, # and & become %20, %21, %23 and %26. Left as they are, & would end the text
    // parameter and # would start a fragment, cutting the message short.
    EXPECT_EQ(opened[0], "https://twitter.com/intent/tweet?text=Orbit%20Volley%21%20%23OrbitVolley%20%26%20more%20%E3%81%82");
    // A share address that is not a web address is refused.
    EXPECT_EQ(Plugins::ShareAddress("javascript:{text}", "x"), "javascript:x");
    // Filling in the text leaves the scheme as it was, so the refusal comes from WebAddress and
    // not from ShareAddress.
    EXPECT_FALSE(Utility::WebAddress::Open(Plugins::ShareAddress("javascript:{text}", "x")));
    // The desktop bridge: no navigation bar, no notifications, no vibration.
    EXPECT_EQ(Plugins::GetNavBarHeight(), 0);
    EXPECT_FALSE(Plugins::IsNotificationEnabled());
    EXPECT_FALSE(Plugins::Vibration(100, 200));
    EXPECT_FLOAT_EQ(Plugins::GetDensity(), engine::Platform::density());
}

TEST_F(ServicesTest, AnalyticsEventsAreJsonLinesOfTheDataFolder) {
    App::Analytics::SendEvent("Gacha", "Count", 1);
    App::Analytics::SendEvent("WeaponLv", std::vector<std::pair<std::string, int>>{{"Lv10", 1}, {"Lv20", 2}});
    // The quote and the line break have to be escaped in the file. A raw line break would split
    // the record in two, and getline below would hand the parser half an object.
    App::Analytics::SendEvent("Name", "Text", std::string("a \"quoted\"\nline"));
    App::Analytics::Share();
    GAUtility::Initialize();
    GAUtility::SendLevelComplete(7);
    GAUtility::SendError("boom");
    std::ifstream in(dataDir / App::Analytics::LogFileName());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // Four calls on Analytics and three on GAUtility, Initialize among them, end up in the same
    // file in call order.
    ASSERT_EQ(lines.size(), 7u);
    for (const auto& l : lines) EXPECT_TRUE(l["time"].is_number_integer());
    EXPECT_EQ(lines[0]["event"], "Gacha");
    EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"Count", 1}}));
    EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"Lv10", 1}, {"Lv20", 2}}));
    EXPECT_EQ(lines[2]["parameters"]["Text"], "a \"quoted\"\nline");
    EXPECT_EQ(lines[3]["event"], "share");
    EXPECT_EQ(lines[4]["type"], "initialize");
    EXPECT_EQ(lines[5]["progression"], (nlohmann::json{"All", "007", "Level_Progress"}));
    EXPECT_EQ(lines[5]["status"], "Complete");
    EXPECT_EQ(lines[6]["message"], "boom");
}

TEST_F(ServicesTest, PermissionsAreGrantedAtOnceAndTheCallbacksForgotten) {
    using Utility::AndroidPermission;
    using Utility::AndroidPermissionDef;
    EXPECT_EQ(AndroidPermission::PermissionName(AndroidPermissionDef::ACCESS_COARSE_LOCATION),
              "android.permission.ACCESS_COARSE_LOCATION");
    EXPECT_EQ(AndroidPermission::PermissionName(AndroidPermissionDef::WRITE_EXTERNAL_STORAGE),
              "android.permission.WRITE_EXTERNAL_STORAGE");
    EXPECT_TRUE(AndroidPermission::IsPermitted(AndroidPermissionDef::CAMERA));
    int yes = 0, no = 0;
    // The grant arrives inside the request, with no Step needed. Both callbacks are dropped
    // together, so the late NotPermit leaves no at 0 just as the late OnPermit leaves yes at 1.
    AndroidPermission::RequestPremission(AndroidPermissionDef::CAMERA, [&] { ++yes; }, [&] { ++no; });
    AndroidPermission::OnPermit();  // a second answer finds nothing to run
    AndroidPermission::NotPermit();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
}

}  // namespace
