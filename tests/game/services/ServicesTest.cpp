#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ad/AdBanner.h"
#include "game/ad/AdVideo.h"
#include "game/services/Attribution.h"
#include "game/services/GAUtility.h"
#include "tests/support/GameTestWorld.h"

namespace {

using Utility::GAUtility;

class ServicesTest : public ovtest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        GAUtility::ResetForTest();
    }
    void TearDown() override {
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
    Step(5);
    EXPECT_EQ(GAUtility::SentEvents().size(), 1u);

    GAUtility::Initialize();
    Step(1);
    Step(5);
    const auto& sent = GAUtility::SentEvents();
    ASSERT_EQ(sent.size(), 4u);  // each queued call exactly once
    EXPECT_EQ(sent[0].status, GAUtility::ProgressionStatus::Fail);
    EXPECT_EQ(sent[1].kind, GAUtility::Event::Kind::Progression);
    EXPECT_EQ(sent[1].status, GAUtility::ProgressionStatus::Start);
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
    for (std::string line; std::getline(log, line);) names.push_back(line.substr(line.find('\t') + 1));
    EXPECT_EQ(names, (std::vector<std::string>{"stage1_clear", "SSR5"}));
}

TEST_F(ServicesTest, AdvertFacadesWithoutBackEndsAreSafe) {
    int rewards = 0, closed = 0;
    Ad::AdVideo::Show([&] { ++rewards; });
    Ad::AdInterstitial::Show([&] { ++closed; });
    EXPECT_EQ(rewards, 1);  // a build without adverts grants the reward
    EXPECT_EQ(closed, 1);
    Ad::AdBanner::Show();
    Ad::AdBanner::Hide();
    Ad::AdRectangle::Show();
    EXPECT_FALSE(Ad::AdRectangle::IsShow());
    EXPECT_EQ(Ad::AdVideo::OnStream(), nullptr);
    EXPECT_FALSE(Ad::AdVideo::IsWatchingVideo());
}

class FakeBanner : public Ad::AdBanner {
public:
    int loads = 0, shows = 0, hides = 0;
    void LoadAd() override { ++loads; }
    void ShowAd() override { ++shows; }
    void HideAd() override { ++hides; }
};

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
    video->Complete();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(showing, (std::vector<bool>{true}));
}

}  // namespace
