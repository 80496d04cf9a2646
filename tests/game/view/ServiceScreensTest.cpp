/*
 * Runs the screens that deal with services outside the play in the real game scene: review prompt,
 * adverts, promotion row, connection watcher, ranking and sharing. The fixture loads the scene as
 * a returning player and catches opened addresses in a list. The tests act through statuses,
 * popups and buttons, then read screens, clipboard, files and the analytics log in the data
 * folder. Much of the state touched is static, such as platform handlers, time scale and the
 * mediation SDK, so TearDown puts it back before the world goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ad/AdBanner.h"
#include "game/ad/AdsManager.h"
#include "game/ad/HouseAdNetwork.h"
#include "game/ad/MediationSdk.h"
#include "game/boot/Init.h"
#include "game/data/DataSystem.h"
#include "game/data/ResourceManager.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "game/text/TextData.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/PopupSystem.h"
#include "game/ui/UIBase.h"
#include "game/view/AppIcons.h"
#include "game/view/InternetDisconnected.h"
#include "game/view/Ranking.h"
#include "game/view/Review.h"
#include "game/view/ShareBase.h"
#include "tests/support/GameSceneWorld.h"
#include "tests/support/ReturningPlayer.h"
#include "tests/support/SkipTutorial.h"

using namespace engine;
using App::GameStatus;

namespace {

// The "Game" scene of a returning player, with the advert manager of the boot scene.
class ServiceScreensTest : public ovtest::GameSceneWorldTest {
protected:
    void SetUp() override {
        GameSceneWorldTest::SetUp();
        opened.clear();
        // The handler records an address and reports success, so no browser opens. It captures the
        // fixture, which is why the platform is reset in TearDown.
        Platform::SetOpenURLHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });

        ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
        ovtest::ReturningPlayer();  // a new save would open with the story and the tutorial
        GameObject::Create("AdsManager")->AddComponent<Ad::AdsManager>();
        Step(2);
        ovtest::SkipTutorial();
        // Start-up may already have logged events; removing the file makes AnalyticsEvents return
        // just what the test causes.
        std::filesystem::remove(dataDir / App::Analytics::LogFileName());
        gc = App::GameController::Instance();
        save = App::SaveManager::Instance();
        ui = App::UIManager::Instance();
        review = FindObjectOfType<App::View::Review>();
        // A failed ASSERT leaves SetUp at once, so the lines below can rely on all four pointers.
        ASSERT_TRUE(gc && save && ui && review);
        save->Game().PlayCount = 3;
        // The lists in here begin empty, so no review moment applies until a test fills one.
        data = std::make_shared<App::DataSystem>();
        review->_DataSystem = data;
    }
    void TearDown() override {

        Platform::Reset();
        // One test leaves the scale at 0.5, and it is global, so the next test would run at half
        // speed.
        Time::SetTimeScale(1.f);
        Scene::Init::IsSetup().SetValue(false);
        Ad::Mediation::SetSdk(nullptr);
        App::View::ShareBase::ResetForTest();
        GameSceneWorldTest::TearDown();
    }
    // The review component reads its lists when it starts: start a fresh one.
    void RestartReview() {
        // Fill the lists in `data` before calling this. `review` then points to the new component,
        // while the one before it is not destroyed here.
        auto* go = GameObject::Create("Review2");
        review = go->AddComponent<App::View::Review>();
        review->_DataSystem = data;
        Step(1);
    }
    // The argument includes inactive objects, so a closed popup is found too; use IsShow to tell
    // whether it is open.
    App::View::CommonPopup* Popup() { return FindObjectOfType<App::View::CommonPopup>(true); }
    std::string PopupText() {
        auto* p = Popup();
        // Empty for a missing popup, a closed one or one without a text, so comparing with ""
        // means that nothing is shown.
        return p && p->IsShow() && p->_Text ? p->_Text->text() : "";
    }
    void Press(App::View::CommonPopup::BtnType b) {
        auto* go = Popup()->_Btn[std::size_t(b)].get();
        // The popup shows different buttons for different types, so a press counts only on one the
        // player could see. The ASSERT ends this helper, not the calling test.
        ASSERT_TRUE(go && go->activeInHierarchy());
        go->GetComponent<Button>()->Press();
        Step(40);  // closes, then the follow-up a frame later
    }
    std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> out;
        // The log holds one JSON object per line. A missing file gives an empty list, which the
        // tests read as nothing logged yet.
        std::ifstream in(dataDir / App::Analytics::LogFileName());
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["source"] != "Analytics") continue;
            std::string e = j["event"];
            // Joins the event name to the name of its first parameter: an event Review with a
            // parameter Negative becomes "Review:Negative". The parameter's value is ignored.
            if (j.contains("parameters")) e += ":" + j["parameters"].begin().key();
            out.push_back(e);
        }
        return out;
    }
    // One play from its start to its game over, ending at phase index `reached`.
    void Play(int round, int stageNo, int startPhaseNo, int reached, std::vector<int> bosses, bool clear = false) {
        auto& g = save->Game();
        // The progress is written before Retry so that the new play starts from it. `startPhaseNo`
        // counts from 1, while `reached` and `bosses` are indices from 0.
        g.ProgressRound = round;
        g.SetProgressStageNo(stageNo);
        g.SetProgressPhaseNo(startPhaseNo);
        gc->SendStatus(GameStatus::Retry);
        Step(2);
        gc->SetPhaseGauge({reached, bosses});
        // The clear goes out before the game over, in the order a won stage sends them.
        if (clear) gc->SendEvent(App::GameEvent::StageClear);
        gc->SendStatus(GameStatus::GameOver);
        Step(2);
    }

    App::GameController* gc = nullptr;
    App::SaveManager* save = nullptr;
    App::UIManager* ui = nullptr;
    App::View::Review* review = nullptr;
    std::shared_ptr<App::DataSystem> data;
    std::vector<std::string> opened;
};

TEST_F(ServiceScreensTest, ReviewIsDueAtItsMomentsOfTheFirstRoundOnly) {
    struct Case {
        const char* name;
        int round, stageNo, startPhaseNo, reached;
        bool clear;
        bool due;
    };
    // Stage 3 has bosses in phases 2 and 5 (indices): past the middle boss is phase number 4.
    const std::vector<Case> cases = {
        {"went past the middle boss", 0, 3, 1, 3, false, true},
        {"stopped at the middle boss", 0, 3, 1, 2, false, false},
        {"started after it", 0, 3, 4, 5, false, false},
        {"a later round", 1, 3, 1, 3, false, false},
        {"another stage", 0, 2, 1, 3, false, false},
        {"cleared a listed stage", 0, 5, 1, 6, true, true},
        {"cleared it in a later round", 1, 5, 1, 6, true, false},
    };
    // With bosses at 2 and 5, reaching index 3 passes the middle boss and index 2 does not.
    // Starting at phase number 4 is already index 3, so that play never passes the boss.
    data->ReviewMiddleBoss = {3};
    data->ReviewStageNo = {5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartReview();
        Play(c.round, c.stageNo, c.startPhaseNo, c.reached, {2, 5}, c.clear);
        EXPECT_EQ(review->IsReviewDue(), c.due);
        // Removed so that it does not react to the plays of the next case.
        engine::Destroy(review->gameObject());
    }
    // The play count counts in any round, once the play has been settled.
    data->ReviewMiddleBoss = {};
    data->ReviewStageNo = {};
    // The plays above may have raised the count, so the target is taken from its present value:
    // one more play reaches it.
    data->ReviewPlayCount = {save->Game().PlayCount + 1};
    RestartReview();
    // Round 2 with no bosses and both stage lists empty leaves the play count as the sole reason
    // for a review.
    Play(2, 1, 1, 0, {});
    EXPECT_TRUE(review->IsReviewDue());
}

TEST_F(ServiceScreensTest, ReviewPromptTakesTwoStepsAndNeverComesBackOnceAgreed) {
    using Btn = App::View::CommonPopup::BtnType;
    // Read from the settings in use, so the test does not depend on a particular address.
    const std::string store = App::ResourceManager::CurrentSettings().StoreUrl;

    // Closed with its close button: nothing more.
    review->ShowReview();
    Step(40);
    EXPECT_EQ(PopupText(), App::TextData::Get("Text_Review1"));
    Popup()->OnClose();
    Step(40);
    EXPECT_EQ(PopupText(), "");

    // "No": the negative answer is sent at once, then a thank-you with one button.
    review->ShowReview();
    Step(40);
    // Pressed without the Press helper, which steps 40 frames: the answer must be in the log
    // before any time passes.
    Popup()->_Btn[std::size_t(Btn::Cancel)]->GetComponent<Button>()->Press();
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"Review:Negative"}));
    Step(40);
    EXPECT_EQ(PopupText(), App::TextData::Get("Text_Review3"));
    Press(Btn::Close);

    // "Yes", then "no" to the store.
    review->ShowReview();
    Step(40);
    Press(Btn::Decide);
    EXPECT_EQ(PopupText(), App::TextData::Get("Text_Review2"));
    Press(Btn::Cancel);
    EXPECT_EQ(AnalyticsEvents().back(), "Review:PositiveNo");
    EXPECT_TRUE(opened.empty());
    // Declining the store keeps the flag clear, so the prompt can be shown again below.
    EXPECT_FALSE(save->Config().IsReview);

    // "Yes" twice: the store page opens and the agreement is kept.
    review->ShowReview();
    Step(40);
    Press(Btn::Decide);
    Press(Btn::Decide);
    // The whole list is compared, so the store must have been opened exactly once in the test.
    EXPECT_EQ(opened, (std::vector<std::string>{store}));
    EXPECT_TRUE(save->Config().IsReview);
    EXPECT_EQ(AnalyticsEvents().back(), "Review:PositiveDecide");

    // Due again at the result screen: nothing shows.
    data->ReviewPlayCount = {save->Game().PlayCount + 1};
    RestartReview();
    Play(0, 1, 1, 0, {});
    // The moment is still noted after the player has agreed; the agreement takes effect when the
    // prompt would open.
    ASSERT_TRUE(review->IsReviewDue());
    ui->SendEvent(App::UIEvent::ResultEventEnd);
    Step(40);
    // The event uses up the due moment even though no popup appears, so it cannot come back at a
    // later result.
    EXPECT_FALSE(review->IsReviewDue());
    EXPECT_EQ(PopupText(), "");
}

TEST_F(ServiceScreensTest, BannerAndRectangleFollowTheScreensMomentByMoment) {
    // Set by hand because this test enters the game scene without passing through the boot scene.
    Scene::Init::IsSetup().SetValue(true);
    GameObject* network = engine::Instantiate("Ad/AdNetwork");
    ASSERT_NE(network, nullptr);
    auto* house = network->GetComponent<Ad::HouseAdNetwork>();
    Ad::AdBanner::LoadAndShow();  // as the advert manager does when it starts beside the network
    const auto& adverts = App::ResourceManager::CurrentSettings().Adverts;
    // The wait is worked out from the configured delays at 60 frames a second, with 10 frames to
    // spare, so it follows a change of the settings.
    Step(int((adverts.InitSec + adverts.LoadSec) * 60.f) + 10);
    // Reads the flag the game has set, which can be ahead of what the network really displays.
    auto banner = [] { return Ad::AdBanner::Instance() && Ad::AdBanner::Instance()->IsShow; };
    auto openPopup = [] {
        auto param = std::make_shared<Core::UI::PopupParam>();
        param->ArgmentObject = App::View::CommonPopup::PopupParam{App::View::CommonPopup::PopupType::Single, "Text_Review3", ""};
        Core::UI::PopupSystem::Instance()->Show("CommonPopup", param);
    };
    save->Config().IsReview = true;  // no review prompt of its own in between
    auto* ranking = FindObjectOfType<App::View::Ranking>(true);
    ASSERT_TRUE(banner() && house && ranking);
    EXPECT_TRUE(house->IsBannerVisible());  // loaded and shown once the network is up

    // The moments build on each other: a row starts from the screens the row before it left open,
    // so their order matters. Banner and rectangle are never expected together.
    struct Moment {
        const char* name;
        std::function<void()> act;
        bool banner, rectangle;
    } moments[] = {
        {"game over", [&] { gc->SendStatus(GameStatus::GameOver); }, false, true},
        {"popup over the rectangle", openPopup, true, false},
        {"that popup closes", [&] { Popup()->OnClose(); }, false, true},
        {"retry", [&] { gc->SendStatus(GameStatus::Retry); }, true, false},
        {"stage clear", [&] { gc->SendEvent(App::GameEvent::StageClear); }, true, false},
        {"game over again", [&] { gc->SendStatus(GameStatus::GameOver); }, false, true},
        {"result opens", [&] { Core::UI::PopupSystem::Instance()->Show("Result"); }, true, false},
        {"ranking opens", [&] { Core::UI::PopupSystem::Instance()->Show("Ranking"); }, true, false},
        {"ranking closes", [&] { ranking->OnClose(); }, false, true},
        {"popup without the rectangle", [&] { Ad::AdRectangle::Hide(); openPopup(); }, false, false},
        {"and it closes", [&] { Popup()->OnClose(); }, false, false},
    };
    for (auto& m : moments) {
        m.act();
        Step(100);  // screens fade, the stage-clear sequence passes its white-out
        EXPECT_EQ(banner(), m.banner) << m.name;
        EXPECT_EQ(Ad::AdRectangle::IsShow(), m.rectangle) << m.name;
        // The strip behind the banner has to come and go with it, or an empty bar would stay on
        // the screen.
        EXPECT_EQ(Ad::AdBanner::Instance()->Background()->activeSelf(), m.banner) << m.name;
    }
    // What the player sees follows the flags once the reload behind a hidden advert is done.
    Ad::AdBanner::Show();
    // Up to here the flags were compared; after one more load time the network's own view has to
    // agree with them.
    Step(int(adverts.LoadSec * 60.f) + 10);
    EXPECT_TRUE(house->IsBannerVisible());
    EXPECT_FALSE(house->IsRectangleVisible());
}

TEST_F(ServiceScreensTest, PromotionRowShowsOnlyEntriesWithAnIconAndAWebAddress) {
    auto* res = FindObjectOfType<App::ResourceManager>();
    ASSERT_NE(res, nullptr);
    auto build = [&](std::vector<App::DataAppSettings::AppData> apps) {
        // Works on a copy of the current settings with the app list replaced, so the shared
        // settings stay as they are.
        auto settings = std::make_shared<App::DataAppSettings>(App::ResourceManager::CurrentSettings());
        settings->AppIcons.AndroidApps = std::move(apps);
        res->_DataAppSettings = settings;
        GameObject* root = engine::Instantiate("UI/Ranking");
        auto* icons = root->GetComponentInChildren<Utility::AppIcons>(true);
        // The ranking template starts hidden. The icons and all their parents are switched on,
        // since a component below an inactive object would not start.
        for (Transform* t = icons->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
        Step(2);
        return icons;
    };
    // Of the six entries only the first and the last are complete; the four between them each
    // break one condition.
    auto* row = build({{"player/craft", "https://example.org/one"},
                       {"player/craft", ""},                          // no address
                       {"", "https://example.org/no-icon"},          // no icon
                       {"no/such/sprite", "https://example.org/x"},  // an icon that does not load
                       {"player/craft", "javascript:alert(1)"},      // not a web address
                       {"enemy/drone", "https://example.org/two"}});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->IconCount(), 2);
    std::vector<Button*> buttons;
    for (auto* b : row->GetComponentsInChildren<Button>()) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 2u);
    auto x = [](Button* b) { return static_cast<RectTransform*>(b->transform())->anchoredPosition().x; };
    // Two icons centred on the row have opposite positions, and the 100 units between them rule
    // out one lying on the other.
    EXPECT_NEAR(x(buttons[0]), -x(buttons[1]), 0.01f);  // side by side, centred
    EXPECT_LT(x(buttons[0]), x(buttons[1]) - 100.f);
    auto* face = buttons[1]->transform()->Find("Icon");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->gameObject()->GetComponent<Image>()->sprite(), nullptr);
    // The second button carries the sixth entry, so skipped entries leave no gap and icons keep
    // the address that belongs to them.
    EXPECT_EQ(face->gameObject()->GetComponent<Image>()->sprite()->path, "enemy/drone");
    buttons[1]->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/two"}));
    auto* caption = row->GetComponentInChildren<Text>(true);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->enabled());

    // The sprite loads, so the missing address alone empties this row.
    row = build({{"player/craft", ""}});
    EXPECT_EQ(row->IconCount(), 0);
    EXPECT_FALSE(row->GetComponentInChildren<Text>(true)->enabled());  // no caption over nothing
}

TEST_F(ServiceScreensTest, LostConnectionFreezesPlayUntilItReturns) {
    auto* watcher = FindObjectOfType<Utility::InternetDisconnected>();
    ASSERT_NE(watcher, nullptr);
    ASSERT_NE(watcher->_Root.get(), nullptr);
    Time::SetTimeScale(0.5f);  // slowed down by something else
    // 70 frames are a little more than a second, enough for one check by the watcher; with a
    // connection it must stay hidden.
    Step(70);
    EXPECT_FALSE(watcher->_Root->activeSelf());

    Platform::SetInternetReachability(NetworkReachability::NotReachable);
    Step(70);  // noticed within a second
    EXPECT_TRUE(watcher->_Root->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(Ad::AdsManager::Instance()->IsNetworkUnreachable);

    Platform::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The scale is 0 by now, so the watcher cannot wait on scaled time or it would never notice
    // the return.
    Step(70);
    EXPECT_FALSE(watcher->_Root->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.5f);  // the scale before, not 1
    EXPECT_FALSE(Ad::AdsManager::Instance()->IsNetworkUnreachable);
}

TEST_F(ServiceScreensTest, RankingShowsTheSavedTotalScoreAndReturnsToTheResult) {
    auto* ranking = FindObjectOfType<App::View::Ranking>(true);
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->_TextScore->text(), "----");
    EXPECT_EQ(ranking->_TextRank->text().find("--") != std::string::npos, true);
    // Set while the screen is closed: the placeholders give way to the score when the ranking
    // opens.
    save->Game().SetScore(App::CustomInteger(1234567));
    std::vector<App::UIEvent> events;
    ui->StreamEvent().Subscribe([&](const App::UIEvent& e) { events.push_back(e); }).AddTo(ranking);
    Core::UI::PopupSystem::Instance()->Show("Ranking");
    Step(40);
    EXPECT_TRUE(ranking->IsShow());
    EXPECT_EQ(ranking->_TextScore->text(), App::CustomInteger(1234567).ToUnit());
    ranking->OnClose();
    Step(40);
    // The exact list also shows that opening the ranking sends no event of its own.
    EXPECT_EQ(events, (std::vector<App::UIEvent>{App::UIEvent::ReturnResult}));
}

TEST_F(ServiceScreensTest, ShareCopiesTheTextOpensTheShareAddressAndCompletesOnReturn) {
    Core::UI::PopupSystem::Instance()->Show("Result");
    // The search below skips inactive objects, so the result screen has to be open before its
    // share button can be found.
    Step(60);
    auto* share = FindObjectOfType<App::View::Share>();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(App::View::ShareBase::SharePath(), (dataDir / "images/share.png").string());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "images"));

    share->GetComponent<Button>()->Press();
    // No step lies between the presses, so a second address in `opened` would mean that the
    // throttle failed.
    share->GetComponent<Button>()->Press();  // throttled
    const std::string text = App::TextData::Get(share->_TextId);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Platform::clipboard(), text);
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_EQ(opened[0].find(' '), std::string::npos);  // the text travels encoded
    EXPECT_TRUE(AnalyticsEvents().empty());  // not before the player comes back

    // The share picture was drawn off-screen: 512 x 512, a real picture (the logo above, the
    // craft below, the sky around), and its objects are gone again.
    Bitmap png;
    std::string error;
    ASSERT_TRUE(ImageCodec::DecodeFile(App::View::ShareBase::SharePath(), png, error)) << error;
    ASSERT_EQ(png.width, 512);
    ASSERT_EQ(png.height, 512);
    std::set<std::uint32_t> colours;
    // Every eighth pixel is enough: 64 x 64 = 4096 samples. A blank or flat picture would not
    // reach 200 different colours.
    for (int y = 0; y < 512; y += 8)
        for (int x = 0; x < 512; x += 8) {
            const std::uint8_t* p = png.at(x, y);
            EXPECT_EQ(p[3], 255) << "opaque at " << x << "," << y;
            colours.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 200u);
    // The sum of red, green and blue, from 0 for black to 765 for white.
    auto brightness = [&](int x, int y) { const std::uint8_t* p = png.at(x, y); return p[0] + p[1] + p[2]; };
    EXPECT_GT(brightness(256, 400), 300);  // the white and cyan craft
    EXPECT_LT(brightness(8, 8), 200);      // the night sky in the corner
    // Destroyed objects need a frame to disappear. Whatever still lies at x 500 or beyond would be
    // left over from drawing the picture.
    Step(1);
    for (auto* r : Renderable::All()) EXPECT_LT(r->transform()->position().x, 500.f) << r->gameObject()->name();

    // The player leaves and returns twice, but one share may be logged once only.
    Platform::NotifyFocus(false);
    Platform::NotifyFocus(true);
    Platform::NotifyFocus(false);
    Platform::NotifyFocus(true);
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"share"}));
}

TEST_F(ServiceScreensTest, ShareImageStaysInTheDataFolderAndAFailedWriteStillSharesTheText) {
    Core::UI::PopupSystem::Instance()->Show("Result");
    Step(60);
    auto* share = FindObjectOfType<App::View::Share>();
    ASSERT_NE(share, nullptr);
    auto data = std::filesystem::weakly_canonical(dataDir);
    auto path = std::filesystem::weakly_canonical(App::View::ShareBase::SharePath());
    // Compares the paths part by part. If the data folder is used up first, all its parts begin
    // the picture's path; a plain string comparison would also accept a neighbour such as "data2".
    auto [d, p] = std::mismatch(data.begin(), data.end(), path.begin(), path.end());
    EXPECT_EQ(d, data.end()) << path << " lies outside " << data;

    // A file where the picture's folder should be: no picture, but the text is shared all the same.
    std::filesystem::remove_all(dataDir / "images");
    std::ofstream(dataDir / "images") << "not a folder";
    // Starts as true, so false afterwards proves that the callback ran, and ran before
    // CreateShareImage returned.
    bool written = true;
    share->CreateShareImage(nullptr, [&](bool ok) { written = ok; });
    EXPECT_FALSE(written);
    share->GetComponent<Button>()->Press();
    EXPECT_EQ(Platform::clipboard(), App::TextData::Get(share->_TextId));
    // The address opens although the picture failed, so sharing does not depend on the file.
    EXPECT_EQ(opened.size(), 1u);

    // A template without the camera and item it needs reports the failure instead of drawing.
    share->_ShareTemplate = "UI/Offline";
    // Set to true again, since the first failure left it false and would hide a callback that
    // never came.
    written = true;
    share->CreateShareImage(nullptr, [&](bool ok) { written = ok; });
    EXPECT_FALSE(written);
}

}  // namespace
