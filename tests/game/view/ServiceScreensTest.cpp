#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ad/AdsManager.h"
#include "game/data/DataSystem.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "game/text/TextData.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/PopupSystem.h"
#include "game/ui/UIBase.h"
#include "game/view/InternetDisconnected.h"
#include "game/view/Ranking.h"
#include "game/view/Review.h"
#include "game/view/ShareBase.h"
#include "tests/support/GameTestWorld.h"

using namespace engine;
using App::GameStatus;

namespace {

// The "Game" scene of a returning player, with the advert manager of the boot scene.
class ServiceScreensTest : public ovtest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        Engine::Init({});
        Input::Reset();
        Core::UI::UIBase::ResetTransition();
        opened.clear();
        Platform::SetOpenURLHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });

        ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
        GameObject::Create("AdsManager")->AddComponent<Ad::AdsManager>();
        Step(2);
        gc = App::GameController::Instance();
        save = App::SaveManager::Instance();
        ui = App::UIManager::Instance();
        review = FindObjectOfType<App::View::Review>();
        ASSERT_TRUE(gc && save && ui && review);
        save->Game().PlayCount = 3;
        data = std::make_shared<App::DataSystem>();
        review->_DataSystem = data;
    }
    void TearDown() override {

        Platform::Reset();
        Time::SetTimeScale(1.f);
        App::View::ShareBase::ResetForTest();
        GameWorldTest::TearDown();
    }
    // The review component reads its lists when it starts: start a fresh one.
    void RestartReview() {
        auto* go = GameObject::Create("Review2");
        review = go->AddComponent<App::View::Review>();
        review->_DataSystem = data;
        Step(1);
    }
    App::View::CommonPopup* Popup() { return FindObjectOfType<App::View::CommonPopup>(true); }
    std::string PopupText() {
        auto* p = Popup();
        return p && p->IsShow() && p->_Text ? p->_Text->text() : "";
    }
    void Press(App::View::CommonPopup::BtnType b) {
        auto* go = Popup()->_Btn[std::size_t(b)].get();
        ASSERT_TRUE(go && go->activeInHierarchy());
        go->GetComponent<Button>()->Press();
        Step(40);  // closes, then the follow-up a frame later
    }
    std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> out;
        std::ifstream in(dataDir / App::Analytics::LogFileName());
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["source"] != "Analytics") continue;
            std::string e = j["event"];
            if (j.contains("parameters")) e += ":" + j["parameters"].begin().key();
            out.push_back(e);
        }
        return out;
    }
    // One play from its start to its game over, ending at phase index `reached`.
    void Play(int round, int stageNo, int startPhaseNo, int reached, std::vector<int> bosses, bool clear = false) {
        auto& g = save->Game();
        g.ProgressRound = round;
        g.SetProgressStageNo(stageNo);
        g.SetProgressPhaseNo(startPhaseNo);
        gc->SendStatus(GameStatus::Retry);
        Step(2);
        gc->SetPhaseGauge({reached, bosses});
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
    data->ReviewMiddleBoss = {3};
    data->ReviewStageNo = {5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartReview();
        Play(c.round, c.stageNo, c.startPhaseNo, c.reached, {2, 5}, c.clear);
        EXPECT_EQ(review->IsReviewDue(), c.due);
        engine::Destroy(review->gameObject());
    }
    // The play count counts in any round, once the play has been settled.
    data->ReviewMiddleBoss = {};
    data->ReviewStageNo = {};
    data->ReviewPlayCount = {save->Game().PlayCount + 1};
    RestartReview();
    Play(2, 1, 1, 0, {});
    EXPECT_TRUE(review->IsReviewDue());
}

TEST_F(ServiceScreensTest, ReviewPromptTakesTwoStepsAndNeverComesBackOnceAgreed) {
    using Btn = App::View::CommonPopup::BtnType;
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
    EXPECT_FALSE(save->Config().IsReview);

    // "Yes" twice: the store page opens and the agreement is kept.
    review->ShowReview();
    Step(40);
    Press(Btn::Decide);
    Press(Btn::Decide);
    EXPECT_EQ(opened, (std::vector<std::string>{store}));
    EXPECT_TRUE(save->Config().IsReview);
    EXPECT_EQ(AnalyticsEvents().back(), "Review:PositiveDecide");

    // Due again at the result screen: nothing shows.
    data->ReviewPlayCount = {save->Game().PlayCount + 1};
    RestartReview();
    Play(0, 1, 1, 0, {});
    ASSERT_TRUE(review->IsReviewDue());
    ui->SendEvent(App::UIEvent::ResultEventEnd);
    Step(40);
    EXPECT_FALSE(review->IsReviewDue());
    EXPECT_EQ(PopupText(), "");
}

TEST_F(ServiceScreensTest, LostConnectionFreezesPlayUntilItReturns) {
    auto* watcher = FindObjectOfType<Utility::InternetDisconnected>();
    ASSERT_NE(watcher, nullptr);
    ASSERT_NE(watcher->_Root.get(), nullptr);
    Time::SetTimeScale(0.5f);  // slowed down by something else
    Step(70);
    EXPECT_FALSE(watcher->_Root->activeSelf());

    Platform::SetInternetReachability(NetworkReachability::NotReachable);
    Step(70);  // noticed within a second
    EXPECT_TRUE(watcher->_Root->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(Ad::AdsManager::Instance()->IsNetworkUnreachable);

    Platform::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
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
    save->Game().SetScore(App::CustomInteger(1234567));
    std::vector<App::UIEvent> events;
    ui->StreamEvent().Subscribe([&](const App::UIEvent& e) { events.push_back(e); }).AddTo(ranking);
    Core::UI::PopupSystem::Instance()->Show("Ranking");
    Step(40);
    EXPECT_TRUE(ranking->IsShow());
    EXPECT_EQ(ranking->_TextScore->text(), App::CustomInteger(1234567).ToUnit());
    ranking->OnClose();
    Step(40);
    EXPECT_EQ(events, (std::vector<App::UIEvent>{App::UIEvent::ReturnResult}));
}

TEST_F(ServiceScreensTest, ShareCopiesTheTextOpensTheShareAddressAndCompletesOnReturn) {
    Core::UI::PopupSystem::Instance()->Show("Result");
    Step(60);
    auto* share = FindObjectOfType<App::View::Share>();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(App::View::ShareBase::SharePath(), (dataDir / "images/share.png").string());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "images"));

    share->GetComponent<Button>()->Press();
    share->GetComponent<Button>()->Press();  // throttled
    const std::string text = App::TextData::Get(share->_TextId);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(Platform::clipboard(), text);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_EQ(opened[0].find(' '), std::string::npos);  // the text travels encoded
    EXPECT_TRUE(AnalyticsEvents().empty());  // not before the player comes back

    Platform::NotifyFocus(false);
    Platform::NotifyFocus(true);
    Platform::NotifyFocus(false);
    Platform::NotifyFocus(true);
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"share"}));
}

}  // namespace
