/*
 * Tests the advert code from two ends. The first tests install a scripted mediation SDK and fire
 * its video events by hand, so that any order of events can be tried; the later ones instantiate
 * the Ad/AdNetwork template and let its timed loads and count-downs run on stepped frames. The
 * fixture holds its own copy of the settings, which a test edits before calling the helper that
 * hands them to the resource manager. Adverts are then requested through the static facades, and
 * the outcome is read from callbacks, streams and the recorded music pauses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ad/AdBanner.h"
#include "game/ad/AdVideo.h"
#include "game/ad/AdsManager.h"
#include "game/ad/HouseAdNetwork.h"
#include "game/ad/ISAdInterstitial.h"
#include "game/ad/MediationSdk.h"
#include "game/boot/Init.h"
#include "game/data/ResourceManager.h"
#include "game/data/DataSystem.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManagerComponent.h"
#include "game/tutorial/TutorialManager.h"
#include "game/view/AdInterstitialPresenter.h"
#include "tests/support/GameTestWorld.h"

namespace {

using engine::GameObject;
using Ad::HouseAdNetwork;

// The advert manager, the settings and (optionally) the network template, as the boot scene has them.
class AdvertTest : public ovtest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // The flag is shared by the whole process, so a true value from an earlier test would
        // carry over into this one.
        Scene::Init::IsSetup().SetValue(false);
        // Taken by value: a test can change durations or switches here, but only before Services()
        // copies them on.
        settings = App::ResourceManager::CurrentSettings();
        paused.clear();
        Ad::AdMusic::SetPaused = [this](bool p) { paused.push_back(p); };
    }
    void TearDown() override {
        // The hook captures this fixture, so it is removed before the fixture is destroyed; a
        // later call would write to a vector that no longer exists.
        Ad::AdMusic::SetPaused = nullptr;
        Scene::Init::IsSetup().SetValue(false);
        // Scripted SDKs live on a test's stack, so the global pointer must not outlast the test.
        Ad::Mediation::SetSdk(nullptr);
        GameWorldTest::TearDown();
    }

    // Replaces the resource manager's settings with a copy of the fixture's before the advert
    // manager is made. Later edits to the fixture's settings do not reach that copy.
    void Services() {
        auto* res = GameObject::Create("ResourceManager")->AddComponent<App::ResourceManager>();
        res->_DataAppSettings = std::make_shared<App::DataAppSettings>(settings);
        ads = GameObject::Create("AdsManager")->AddComponent<Ad::AdsManager>();
    }
    // The boot scene's advert objects; the services are set up at once.
    HouseAdNetwork* Boot() {
        Services();
        Scene::Init::IsSetup().SetValue(true);
        GameObject* root = engine::Instantiate("Ad/AdNetwork");
        EXPECT_NE(root, nullptr);
        // ASSERT cannot be used in a function that returns a value, so a missing template is
        // recorded as a failure and returned as null. Callers assert on the result before using
        // it.
        return root ? root->GetComponent<HouseAdNetwork>() : nullptr;
    }
    // Converts seconds to whole frames at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest frame, so 0.9 s gives 54 even if the product falls slightly short.
    static void StepSec(float sec) { Step(static_cast<int>(sec * 60.f + 0.5f)); }
    // A null stream counts as not ready, so a test can ask without checking for a back-end first.
    static bool VideoReady() {
        auto* s = Ad::AdVideo::OnStream();
        return s && s->Value();
    }

    App::DataAppSettings settings;
    Ad::AdsManager* ads = nullptr;
    // Pause requests in the order they came; the last entry is the current state of the music.
    std::vector<bool> paused;
};

// --- The rewarded video's state machine, driven event by event -------------------------------

class ScriptedRewarded : public Ad::Mediation::IRewardedAd {
public:
    // Independent of the events: firing OnAdLoaded() does not set it, so a test that wants a
    // showing must set it as well.
    bool ready = false;
    // Calls are only counted. Nothing loads or plays by itself, and the test fires each event that
    // would follow.
    int loads = 0, shows = 0;
    void LoadAd() override { ++loads; }
    bool IsAdReady() const override { return ready; }
    void ShowAd() override { ++shows; }
};

// Claims to be initialised from the start and offers a rewarded video only; banner and
// interstitial come back null.
class ScriptedSdk : public Ad::Mediation::ISdk {
public:
    ScriptedRewarded* rewarded = nullptr;
    void Init(const std::string&, const std::vector<Ad::Mediation::AdFormat>&) override {}
    bool IsInitialized() const override { return true; }
    // Runs the callback inside the call, so no frames have to pass for the initialisation.
    void AddInitializationSuccess(std::function<void()> cb) override { cb(); }
    void OnApplicationPause(bool) override {}
    std::unique_ptr<Ad::Mediation::IBannerAd> CreateBanner(const std::string&, Ad::Mediation::BannerSize) override {
        return nullptr;
    }
    std::unique_ptr<Ad::Mediation::IInterstitialAd> CreateInterstitial(const std::string&) override { return nullptr; }
    std::unique_ptr<Ad::Mediation::IRewardedAd> CreateRewarded(const std::string&) override {
        auto ad = std::make_unique<ScriptedRewarded>();
        // The caller owns the ad; this plain pointer stays valid only while the caller keeps it,
        // and names the latest one created.
        rewarded = ad.get();
        return ad;
    }
};

// Replays each event list on a fresh scripted ad. A reward needs both a reward event and a close,
// in either order, and repeats add nothing. In the last case the second Show() drops the first
// showing, so the reward event that comes before the second "displayed" belongs to neither, and
// the count stays 0.
TEST_F(AdvertTest, RewardedVideoGrantsOneRewardOnlyAfterAClosedRewardedShowing) {
    struct Case {
        const char* name;
        std::vector<std::string> events;
        int rewards;
    };
    const std::vector<Case> cases = {
        {"reward, then close", {"displayed", "rewarded", "closed"}, 1},
        {"close, then reward", {"displayed", "closed", "rewarded"}, 1},
        {"close without reward", {"displayed", "closed"}, 0},
        {"reward, not yet closed", {"displayed", "rewarded"}, 0},
        {"repeated reward events", {"displayed", "rewarded", "rewarded", "closed", "rewarded"}, 1},
        {"display failure", {"displayFailed"}, 0},
        // A reward for a video closed early that arrives once the next one is asked for.
        {"late reward after a new show", {"displayed", "closed", "show", "rewarded", "displayed", "closed"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's video component, so that the facade's instance checked below
        // can only be this case's.
        engine::World::Reset();
        paused.clear();
        ScriptedSdk sdk;
        // Installed before the services and the video component are made, so that the ad they
        // request comes from this SDK and ends up in sdk.rewarded.
        Ad::Mediation::SetSdk(&sdk);
        Services();
        ads->InitializedSDK();
        auto* video = GameObject::Create("Video")->AddComponent<Ad::IS::AdVideo>();
        Step(1);
        ASSERT_EQ(Ad::AdVideo::Instance(), video);
        ASSERT_NE(sdk.rewarded, nullptr);
        EXPECT_EQ(sdk.rewarded->loads, 1);  // loads once the SDK is up
        sdk.rewarded->OnAdLoaded();
        EXPECT_TRUE(VideoReady());
        sdk.rewarded->ready = true;

        int rewards = 0;
        Ad::AdVideo::Show([&] { ++rewards; });
        EXPECT_EQ(sdk.rewarded->shows, 1);
        for (const auto& e : c.events) {
            if (e == "displayed") sdk.rewarded->OnAdDisplayed();
            if (e == "rewarded") sdk.rewarded->OnAdRewarded();
            if (e == "closed") sdk.rewarded->OnAdClosed();
            if (e == "displayFailed") sdk.rewarded->OnAdDisplayFailed({1, "failed"});
            if (e == "show") Ad::AdVideo::Show([&] { ++rewards; });
        }
        EXPECT_EQ(rewards, c.rewards);
        // Only cases ending in a close or a display failure get the checks below. "Close, then
        // reward" ends in "rewarded", so it is judged by its reward count alone.
        const bool ended = c.events.back() != "rewarded" && c.events.back() != "displayed";
        if (ended) {
            EXPECT_FALSE(Ad::AdVideo::IsWatchingVideo());
            EXPECT_FALSE(VideoReady());            // waits for the next video
            // A lower bound, not an exact count, because the last case has two showings.
            EXPECT_GE(sdk.rewarded->loads, 2);     // which is being loaded
            ASSERT_FALSE(paused.empty());
            EXPECT_FALSE(paused.back());           // the music plays again
        }
        // The SDK goes out of scope at the end of this pass, so the global pointer to it is
        // cleared first.
        Ad::Mediation::SetSdk(nullptr);
    }
}

// OnAdLoaded() is not fired and the ready flag stays false, so Show() has to turn the request down
// by itself.
TEST_F(AdvertTest, RewardedVideoThatIsNotReadyGrantsNothingAndReloads) {
    ScriptedSdk sdk;
    Ad::Mediation::SetSdk(&sdk);
    Services();
    ads->InitializedSDK();
    auto* video = GameObject::Create("Video")->AddComponent<Ad::IS::AdVideo>();
    Step(1);
    std::vector<bool> showing;
    // Tied to the component, so the subscription ends with it. The list expected below has no
    // entry before the true, so subscribing must not deliver a value of its own.
    Ad::AdVideo::OnStreamShowing().Subscribe([&](const bool& v) { showing.push_back(v); }).AddTo(video);
    int rewards = 0;
    Ad::AdVideo::Show([&] { ++rewards; });
    EXPECT_EQ(sdk.rewarded->shows, 0);
    // One load from the start and one caused by the refused showing.
    EXPECT_EQ(sdk.rewarded->loads, 2);
    // The showing stream goes on and off again within the one Show() call, so a listener that
    // reacts to true is released by the false.
    EXPECT_EQ(showing, (std::vector<bool>{true, false}));
    sdk.rewarded->OnAdClosed();  // a stray close does not run the old callback
    EXPECT_EQ(rewards, 0);
}

// --- The local network behind the back-ends ---------------------------------------------------

TEST_F(AdvertTest, HouseVideoRewardsOnceInEitherEventOrderAndNotWhenLeftEarly) {
    struct Case {
        bool rewardAfterClose;
        bool waitForCountDown;
        int rewards;
    };
    // Both event orders, each watched to the end and left early. The order must make no
    // difference; only the watching decides the reward.
    for (const Case c : {Case{false, true, 1}, Case{true, true, 1}, Case{false, false, 0}, Case{true, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "reward after close " << c.rewardAfterClose << ", watched "
                                        << c.waitForCountDown);
        engine::World::Reset();
        Scene::Init::IsSetup().SetValue(false);
        // Has to be set before Boot(), which copies the settings.
        settings.Adverts.RewardAfterClose = c.rewardAfterClose;
        HouseAdNetwork* net = Boot();
        ASSERT_NE(net, nullptr);
        EXPECT_FALSE(VideoReady());
        // The first load follows the initialisation, so the two times add up; the extra 0.1 s is
        // six frames of slack.
        StepSec(settings.Adverts.InitSec + settings.Adverts.LoadSec + 0.1f);
        ASSERT_TRUE(VideoReady());

        int rewards = 0;
        Ad::AdVideo::Show([&] { ++rewards; });
        Step(2);
        EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::Rewarded);
        EXPECT_TRUE(Ad::AdVideo::IsWatchingVideo());
        EXPECT_TRUE(net->CanClose());  // may be left early, without the reward
        // One second counts as leaving early only while VideoSec is longer than that.
        StepSec(c.waitForCountDown ? settings.Adverts.VideoSec + 0.1f : 1.f);
        EXPECT_EQ(rewards, 0);  // nothing before the close
        net->Close();
        // A reward event that follows the close needs time to arrive before the rewards are
        // counted.
        Step(2);
        EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::None);
        EXPECT_FALSE(Ad::AdVideo::IsWatchingVideo());
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_FALSE(VideoReady());
        StepSec(settings.Adverts.LoadSec + 0.1f);
        EXPECT_TRUE(VideoReady());  // the next one is loaded
        // Counted again after the reload, because loading the next video must not pay out for the
        // last one.
        EXPECT_EQ(rewards, c.rewards);
        Scene::Init::IsSetup().SetValue(false);
    }
}

// The counter runs through the whole test: 1 with nothing ready, 2 after an advert was closed, 3
// and 4 while loads fail.
TEST_F(AdvertTest, InterstitialRunsTheCallbackOnceWhateverHappens) {
    HouseAdNetwork* net = Boot();
    ASSERT_NE(net, nullptr);
    int done = 0;
    Ad::AdInterstitial::Show([&] { ++done; });  // before the SDK is up: nothing ready
    EXPECT_EQ(done, 1);
    StepSec(settings.Adverts.InitSec + settings.Adverts.LoadSec + 0.1f);

    Ad::AdInterstitial::Show([&] { ++done; });
    Step(2);
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::Interstitial);
    EXPECT_FALSE(net->CanClose());  // not during the count-down
    // A close during the count-down is ignored, so the advert is still showing afterwards.
    net->Close();
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::Interstitial);
    ASSERT_FALSE(paused.empty());
    EXPECT_TRUE(paused.back());
    StepSec(settings.Adverts.InterstitialSec + 0.1f);
    // The end of the count-down alone does not run the callback; the close does.
    EXPECT_EQ(done, 1);
    net->Close();
    // Checked without stepping a frame: the callback runs inside Close().
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(paused.back());
    Step(2);
    EXPECT_EQ(done, 2);

    // Loads that fail: the callback runs at once, and the failure reported later runs nothing more.
    auto s = net->Settings();
    // Changed on the running network itself, since the fixture's settings were already copied in
    // Boot().
    s.LoadFails = true;
    net->SetSettings(s);
    Ad::AdInterstitial::Show([&] { ++done; });  // the reload after the close is still on its way
    EXPECT_EQ(done, 3);
    // Long enough for the load under way to fail. If that failure ran the third callback again,
    // the final count would be above 4.
    StepSec(settings.Adverts.LoadSec * 2 + 0.2f);
    Ad::AdInterstitial::Show([&] { ++done; });
    StepSec(settings.Adverts.LoadSec + 0.1f);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::None);
}

// The advert screens come in with the first advert to be seen (the banner once loaded), once,
// where they always sat (first under the network), started in that frame, the close button wired.
TEST_F(AdvertTest, TheAdvertScreensAreBuiltOnceWithTheFirstAdvertShown) {
    HouseAdNetwork* net = Boot();
    ASSERT_NE(net, nullptr);
    // Taken before any advert is seen, so the later "+ 1" means exactly one object was added.
    const int children = net->transform()->childCount();
    Step(2);
    EXPECT_EQ(net->BuiltParts(), nullptr) << "no advert seen yet";
    EXPECT_FALSE(net->IsBannerVisible());

    // Steps frame by frame, for at most 600 frames (10 s), so that the loop stops on the very
    // frame the screens come in. Larger steps could not tell whether the canvas had started in
    // that frame.
    for (int f = 0; f < 600 && !net->BuiltParts(); ++f) Step(1);
    const Ad::HouseAdParts* parts = net->BuiltParts();
    ASSERT_NE(parts, nullptr);
    EXPECT_TRUE(parts->GetComponent<engine::Canvas>()->HasStarted()) << "started in the frame it came in";
    EXPECT_EQ(net->transform()->childCount(), children + 1);
    EXPECT_EQ(parts->transform()->GetSiblingIndex(), 0);
    ASSERT_TRUE(parts->_Full && parts->_FullClose && parts->_FullCount && parts->_Banner && parts->_Rectangle);
    EXPECT_TRUE(net->IsBannerVisible());
    EXPECT_FALSE(parts->_Rectangle->activeSelf());
    EXPECT_FALSE(parts->_Full->activeSelf());

    int done = 0;
    Ad::AdInterstitial::Show([&] { ++done; });
    Step(2);
    // The interstitial uses the screens already built for the banner.
    EXPECT_EQ(net->BuiltParts(), parts);
    EXPECT_EQ(net->transform()->childCount(), children + 1);
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::Interstitial);
    EXPECT_TRUE(parts->_Full->activeInHierarchy());
    StepSec(settings.Adverts.InterstitialSec + 0.1f);
    ASSERT_TRUE(parts->_FullClose->gameObject()->activeInHierarchy());
    // Goes through the button rather than net->Close(), which proves that the template's button is
    // wired to the network.
    parts->_FullClose->Press();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::None);
    EXPECT_FALSE(parts->_Full->activeSelf());
}

TEST_F(AdvertTest, BannerAndRectangleAppearOnceLoadedAndFollowTheFacades) {
    HouseAdNetwork* net = Boot();
    ASSERT_NE(net, nullptr);
    Step(1);  // the advert manager starts: load and show the banner
    EXPECT_FALSE(net->IsBannerVisible());  // nothing before the SDK is up and the load is done
    StepSec(settings.Adverts.InitSec + settings.Adverts.LoadSec + 0.1f);
    EXPECT_TRUE(net->IsBannerVisible());
    EXPECT_FALSE(net->IsRectangleVisible());  // loaded and kept hidden
    GameObject* bg = Ad::AdBanner::Instance()->Background();
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->activeSelf());

    Ad::AdBanner::Hide();
    Ad::AdRectangle::Show();
    EXPECT_FALSE(net->IsBannerVisible());
    EXPECT_FALSE(bg->activeSelf());
    // Visible without waiting for a load, because the rectangle was loaded earlier and kept
    // hidden.
    EXPECT_TRUE(net->IsRectangleVisible());
    EXPECT_TRUE(Ad::AdRectangle::IsShow());
    Ad::AdRectangle::Hide();
    Ad::AdBanner::Show();
    EXPECT_FALSE(net->IsRectangleVisible());
    StepSec(settings.Adverts.LoadSec + 0.1f);  // the banner reloaded while hidden
    EXPECT_TRUE(net->IsBannerVisible());
    EXPECT_TRUE(bg->activeSelf());
}

TEST_F(AdvertTest, FailingLoadsLeaveEverythingHiddenAndGrantNothing) {
    settings.Adverts.LoadFails = true;
    HouseAdNetwork* net = Boot();
    ASSERT_NE(net, nullptr);
    StepSec(settings.Adverts.InitSec + settings.Adverts.LoadSec * 3);
    EXPECT_FALSE(net->IsBannerVisible());
    EXPECT_FALSE(VideoReady());
    int rewards = 0;
    Ad::AdVideo::Show([&] { ++rewards; });
    // Longer than a whole video, so a reward that came late would still be counted.
    StepSec(settings.Adverts.VideoSec + 1.f);
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::None);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdvertTest, AdvertsTurnedOffLeaveNoBackEndsAndGrantRewardsAtOnce) {
    settings.Adverts.Enabled = false;
    HouseAdNetwork* net = Boot();
    ASSERT_NE(net, nullptr);
    StepSec(settings.Adverts.InitSec + settings.Adverts.LoadSec + 0.1f);
    EXPECT_EQ(Ad::AdVideo::Instance(), nullptr);
    EXPECT_EQ(Ad::AdInterstitial::Instance(), nullptr);
    EXPECT_EQ(Ad::AdBanner::Instance(), nullptr);
    EXPECT_EQ(Ad::AdRectangle::Instance(), nullptr);
    EXPECT_FALSE(net->IsInitialized());
    int rewards = 0;
    Ad::AdVideo::Show([&] { ++rewards; });
    // Granted inside Show(), with no back-end and no frame in between. This differs from failing
    // loads, where the same call grants nothing.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::None);
}

TEST_F(AdvertTest, InterstitialFollowsEveryThirdResultButNotDuringTheTutorial) {
    HouseAdNetwork* net = Boot();
    ASSERT_NE(net, nullptr);
    auto* save = GameObject::Create("SaveManager")->AddComponent<App::SaveManagerComponent>()->Manager();
    ASSERT_NE(save, nullptr);
    auto* ui = GameObject::Create("UIManager")->AddComponent<App::UIManager>();
    auto* presenter = GameObject::Create("Presenter")->AddComponent<App::View::AdInterstitialPresenter>();
    auto system = std::make_shared<App::DataSystem>();
    system->AdInterstitialInterval = 3;
    presenter->_DataSystem = system;
    StepSec(settings.Adverts.InitSec + settings.Adverts.LoadSec + 0.1f);
    // A reference into the live save, so the test can both read the presenter's counter and reset
    // it.
    auto& count = save->Game().Ad.InterstitialCount;

    App::Tutorial::TutorialManager::IsTutorial = true;
    // Four results with an interval of 3: the count runs past 3 without being reset, which shows
    // that the tutorial holds back the showing but not the counting.
    for (int i = 0; i < 4; ++i) ui->SendEvent(App::UIEvent::Result);
    // The flag is static, so it is put back at once; left on, it would also block the second half
    // of this test.
    App::Tutorial::TutorialManager::IsTutorial = false;
    StepSec(1.5f);
    EXPECT_EQ(count, 4);  // counted, nothing shown
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::None);

    count = 0;
    ui->SendEvent(App::UIEvent::Present);  // other events do not count
    ui->SendEvent(App::UIEvent::Result);
    ui->SendEvent(App::UIEvent::Result);
    StepSec(1.5f);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::None);
    // The third result reaches the interval: the count returns to 0 at once, while the advert
    // comes about a second later.
    ui->SendEvent(App::UIEvent::Result);
    EXPECT_EQ(count, 0);
    // 0.9 s is 54 frames and the next 0.2 s brings it to 66, so the two checks lie on either side
    // of the one-second delay.
    StepSec(0.9f);
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::None);  // a second later
    StepSec(0.2f);
    EXPECT_EQ(net->CurrentShowing(), HouseAdNetwork::Showing::Interstitial);
}

}  // namespace
