/*
 * Plays through the in-game screens: game over, result, present, gauges, start prompt and balloon.
 * A test builds the screens it needs, starts a GameController with simple tuning values, then
 * sends statuses and events or presses buttons and reads labels, alphas and slider values. Time
 * moves only through Step, so waits are frame counts at a fixed frame length. The advert tests
 * also register a video as the static facade and have to clear it again, because it does not
 * belong to the world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ad/AdVideo.h"
#include "game/base/ObjectEvent.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManagerComponent.h"
#include "game/text/TextData.h"
#include "game/ui/UIBase.h"
#include "game/view/GameOver.h"
#include "game/view/Balloon.h"
#include "game/view/BossGauge.h"
#include "game/view/CanvasHud.h"
#include "game/view/Coin.h"
#include "game/view/DamageScreen.h"
#include "game/view/DamageShake.h"
#include "game/view/Score.h"
#include "game/view/StartText.h"
#include "game/view/TotalCoin.h"
#include "game/view/PhaseGauge.h"
#include "game/view/Present.h"
#include "game/view/Result.h"
#include "game/view/StageName.h"
#include "game/tables/WeaponManagerComponent.h"
#include "tests/game/view/ScreenWorld.h"
#include "tests/support/GameTestWorld.h"

using namespace engine;
using App::CustomInteger;
using App::GameController;
using App::GameEvent;
using App::GameStatus;
using App::UIEvent;

namespace {

// Sixty steps make one second, so Step(150, kDt) is 2.5 s and Step(24, kDt) is 0.4 s.
constexpr float kDt = 1.f / 60.f;

Text* AddText(const char* name, Transform* parent) { return ui::CreateRect(name, parent)->AddComponent<Text>(); }

// Tests that need the game-over screen call MakeGameOver before StartController, because the
// controller's tuning is passed on to a screen that exists by then. The pointers stay null for
// whatever a test did not build.
class ScreensTest : public ovtest::ScreenWorldTest {
protected:

    // The controller comes last and starts the play (Init) in its first frame.
    void StartController(float okDelay = 2.f) {
        auto* go = GameObject::Create("GameController");
        go->AddComponent<App::IdentificationManager>();
        gc = go->AddComponent<GameController>();
        tuning = std::make_shared<App::DataGame>();
        // These rates keep the sums easy to follow: a score of 1000 gives 1000 coins, and an
        // interval of 1 makes the present due after every play.
        tuning->ScoreToCoinRate = 1.f;
        tuning->PresentInterval = 1;
        tuning->PresentCoinRatio = 2.f;
        tuning->GameOverCoinRatio = 2.f;
        tuning->DelaySecGameOverOk = okDelay;
        gc->_Asset = tuning;
        auto design = std::make_shared<App::DataLevelDesign>();
        design->LevelDesign.resize(4);
        gc->_AssetLevelDesign = design;
        if (gameOver) gameOver->_DataGame = tuning;
        // The start-up frames run before the subscription, so `statuses` begins empty and holds
        // just what the test itself causes.
        Step(2);
        gc->StreamStatus().Subscribe([this](const GameStatus& s) { statuses.push_back(s); }).AddTo(gc);
    }

    App::View::GameOver* MakeGameOver() {
        // Everything up to EndBatch is set up as one unit, so the screen starts with all its
        // labels and buttons assigned.
        World::BeginBatch();
        GameObject* go = ui::CreateRect("GameOver", canvas->transform());
        GameObject* root = ui::CreateRect("Root", go->transform());
        root->AddComponent<CanvasGroup>();
        gameOver = go->AddComponent<App::View::GameOver>();
        gameOver->_TextScore = AddText("Score", root->transform());
        // The bonus text gets a parent of its own because the screen hides the whole line, not
        // just the text.
        GameObject* line = ui::CreateRect("BonusLine", root->transform());
        gameOver->_TextBonusEnemy = AddText("Bonus", line->transform());
        gameOver->_TextCoin = AddText("Coin", root->transform());
        gameOver->_TextAdsCoin = AddText("AdsCoin", root->transform());
        gameOver->_BtnDecide = ui::CreateRect("ButtonDecide", root->transform())->AddComponent<Button>();
        gameOver->_BtnAds = ui::CreateRect("ButtonAds", root->transform())->AddComponent<Button>();
        // The root starts inactive, as on a closed screen; the component sits on the parent, which
        // stays active and can still react to statuses.
        root->SetActive(false);
        World::EndBatch(go);
        return gameOver;
    }

    App::View::Result* MakeResult() {
        World::BeginBatch();
        GameObject* go = ui::CreateRect("Result", canvas->transform());
        GameObject* root = ui::CreateRect("Root", go->transform());
        root->AddComponent<CanvasGroup>();
        result = go->AddComponent<App::View::Result>();
        result->_TextAddCoin = AddText("AddCoin", root->transform());
        result->_TextTotalCoin = AddText("TotalCoin", root->transform());
        GameObject* fly = ui::CreateRect("Fly", root->transform());
        result->_CanvasGroupCoin = fly->AddComponent<CanvasGroup>();
        result->_CoinMoveTarget = ui::CreateRect("Target", root->transform());
        RT(result->_CoinMoveTarget.get())->SetAnchoredPosition({300, 800});
        // This button is assigned to no field. Its name is what ResultRetry searches for, so
        // renaming it breaks the lookup.
        ui::CreateRect("ButtonDecide", root->transform())->AddComponent<Button>();
        presentButton = ui::CreateRect("Present", root->transform());
        presentButton->AddComponent<CanvasGroup>();
        presentButton->AddComponent<Image>();
        presentButton->AddComponent<Button>();
        // Present shares the object of the result screen but fades and moves `presentButton`,
        // which it gets through its field.
        present = go->AddComponent<App::View::Present>();
        present->_Present = presentButton;
        root->SetActive(false);
        World::EndBatch(go);
        return result;
    }

    // Searches below the result's root, so it cannot pick up the game-over button of the same
    // name.
    Button* ResultRetry() { return Core::UI::FindInTree(result->RootObject(), "ButtonDecide")->GetComponent<Button>(); }

    GameController* gc = nullptr;
    std::shared_ptr<App::DataGame> tuning;
    App::View::GameOver* gameOver = nullptr;
    App::View::Result* result = nullptr;
    App::View::Present* present = nullptr;
    GameObject* presentButton = nullptr;
    std::vector<GameStatus> statuses;
};

}  // namespace

// Stage numbers are held within 1 to 7: -3 and 0 give the first name, 9 gives the seventh.
TEST(StageNameTest, KeyClampsTheStageNumber) {
    const std::pair<int, const char*> cases[] = {
        {-3, "Text_StageName1"}, {0, "Text_StageName1"}, {1, "Text_StageName1"},
        {4, "Text_StageName4"},  {7, "Text_StageName7"}, {9, "Text_StageName7"},
    };
    for (auto& [v, key] : cases) EXPECT_EQ(App::View::StageName::GetId(v), key) << v;
}

// 1.1f is not exactly 1.1, yet the label must show no stray digits; whole ratios lose the decimal
// point, but 10 keeps its zero.
TEST(GameOverLabelTest, RatioInShortestDecimalForm) {
    const std::pair<float, const char*> cases[] = {{2.f, "x2"}, {1.5f, "x1.5"}, {1.1f, "x1.1"}, {3.25f, "x3.25"}, {10.f, "x10"}};
    for (auto& [r, text] : cases) EXPECT_EQ(App::View::GameOver::RatioLabel(r), text) << r;
}

TEST_F(ScreensTest, GameOverOpensAtOnceOnTimeOutButAfterTheClearSequenceOnAClear) {
    MakeGameOver();
    StartController();
    gc->SendStatus(GameStatus::Play);
    Step();
    gc->SendStatus(GameStatus::GameOver);
    EXPECT_TRUE(gameOver->IsShow());
    // The screen is closed directly and given half a second to finish, so the second half starts
    // from a closed screen.
    gameOver->OnClose();
    Step(30, kDt);

    gc->SendStatus(GameStatus::Retry);
    Step(3);
    gc->SendStatus(GameStatus::Play);
    gc->SendEvent(GameEvent::StageClear);
    Step(10, kDt);
    gc->SendStatus(GameStatus::GameOver);
    // The status comes while the clear sequence still runs, so the screen has to remember it and
    // open when StageClearEventFinished arrives.
    EXPECT_FALSE(gameOver->IsShow());
    Step(10, kDt);
    gc->SendEvent(GameEvent::StageClearEventFinished);
    EXPECT_TRUE(gameOver->IsShow());
}

TEST_F(ScreensTest, GameOverCountsAndShowsDecideOnlyAfterTheDelay) {
    MakeGameOver();
    // The delay is 3 s. After 150 frames (2.5 s) the button must still be hidden, and after 190
    // frames (about 3.2 s) it must be there.
    StartController(3.f);
    gc->SendStatus(GameStatus::Play);
    gc->AddScore(CustomInteger(1000));
    Step();
    gc->SendStatus(GameStatus::GameOver);  // 1000 coins at rate 1
    ASSERT_TRUE(gameOver->IsShow());
    // Score and coins run against each other: the score label falls from 1000 to 0 while the coin
    // label climbs from 0 to 1000.
    EXPECT_EQ(gameOver->_TextScore->text(), CustomInteger(1000).ToUnit());
    EXPECT_EQ(gameOver->_TextCoin->text(), "0");
    EXPECT_FALSE(gameOver->_BtnDecide->gameObject()->activeSelf());
    // Only plain score was added, so the bonus line has nothing to show.
    EXPECT_FALSE(gameOver->_TextBonusEnemy->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(gameOver->_TextAdsCoin->text(), "x2");
    Step(150, kDt);  // 2.5 s: the count animations are over, the decide button still hidden
    EXPECT_EQ(gameOver->_TextScore->text(), "0");
    EXPECT_EQ(gameOver->_TextCoin->text(), CustomInteger(1000).ToUnit());
    EXPECT_FALSE(gameOver->_BtnDecide->gameObject()->activeSelf());
    Step(40, kDt);
    EXPECT_TRUE(gameOver->_BtnDecide->gameObject()->activeSelf());
}

TEST_F(ScreensTest, GameOverIgnoresTheZeroCoinsOfANewPlay) {
    MakeGameOver();
    StartController();
    gc->SendStatus(GameStatus::Play);
    gc->AddScore(CustomInteger(40));
    gc->SendStatus(GameStatus::GameOver);
    ASSERT_TRUE(gameOver->IsShow());
    // Init publishes coins 0 while the count is running; the count keeps its 40.
    gc->SendStatus(GameStatus::Init);
    // Long enough for the count to end, so the label shows the target it really kept: 40 coins for
    // a score of 40.
    Step(150, kDt);
    EXPECT_EQ(gameOver->_TextCoin->text(), "40");
}

TEST_F(ScreensTest, DecideLeadsToTheResultAndRetryPressedTwiceSendsOneRetry) {
    MakeGameOver();
    MakeResult();
    // With no delay the decide button can be used after the half second below.
    StartController(0.f);
    gc->SendStatus(GameStatus::Play);
    gc->AddScore(CustomInteger(10));
    gc->SendStatus(GameStatus::GameOver);
    Step(30, kDt);
    std::vector<UIEvent> events;
    // Subscribed after the game over, so the list holds only what the decide button sets off.
    ui->StreamEvent().Subscribe([&](const UIEvent& e) { events.push_back(e); }).AddTo(ui);
    Core::UI::FindInTree(gameOver->RootObject(), "ButtonDecide")->GetComponent<Button>()->Press();
    EXPECT_FALSE(gameOver->IsShow());
    EXPECT_TRUE(result->IsShow());
    EXPECT_EQ(events, std::vector<UIEvent>{UIEvent::Result});
    EXPECT_EQ(result->_TextAddCoin->text(), "10");
    Step(30, kDt);  // the fades are over

    // Drops the statuses of the play so far; from here on only the presses below can add a Retry.
    statuses.clear();
    ResultRetry()->Press();
    ResultRetry()->Press();
    Step(10, kDt);
    // Called directly, this goes past the button and any limit on its presses, so the screen
    // itself has to refuse a second decide.
    result->OnDecide();  // a second decide while the screen closes
    Step(10, kDt);
    ResultRetry()->Press();
    int retries = 0;
    // The comparison adds 1 for a Retry and 0 for any other status.
    for (auto s : statuses) retries += s == GameStatus::Retry;
    EXPECT_EQ(retries, 1);
    // The balance label jumped to the final balance when the retry cut the count short.
    EXPECT_EQ(result->_TextTotalCoin->text(), gc->TotalCoin().ToUnit());
}

TEST_F(ScreensTest, PresentStaysHiddenWithoutAnAdvertReady) {
    MakeResult();
    StartController();
    auto* group = presentButton->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    // The present is due, so the missing advert is the one thing left that can keep it hidden.
    ASSERT_TRUE(gc->IsPresent());
    ui->SendEvent(UIEvent::Result);  // no advert back-end: nothing is ready
    Step(60, kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_FALSE(present->IsVideoLoaded());
}

TEST_F(ScreensTest, PhaseGaugePlacesTheBossMarkerAndSlidesTheValue) {
    StartController();
    World::BeginBatch();
    GameObject* go = ui::CreateRect("PhaseGauge", canvas->transform());
    RT(go)->SetSizeDelta({600, 40});
    auto* slider = go->AddComponent<Slider>();
    GameObject* marker = ui::CreateRect("Boss", go->transform());
    // Both anchors lie on the left edge, so the marker's x is its distance from there; the
    // starting 20 is also the margin the gauge keeps at both ends.
    RT(marker)->SetAnchors({0, 0.5f}, {0, 0.5f});
    RT(marker)->SetAnchoredPosition({20, 0});
    marker->SetActive(false);
    auto* gauge = go->AddComponent<App::View::PhaseGauge>();
    gauge->_GaugeAll = RT(go);
    gauge->_ImageBoss1 = RT(marker);
    World::EndBatch(go);
    Step();
    gc->SetPhaseGauge({2, {4}});  // one boss phase only: ignored
    EXPECT_FALSE(marker->activeSelf());
    gc->SetPhaseGauge({2, {4, 8}});
    EXPECT_TRUE(marker->activeSelf());
    // The bosses sit at phases 4 and 8. The usable width is 600 - 2 * 20 = 560, and 4 of 8 is half
    // of it, so the marker lands at 280 + 20 = 300.
    EXPECT_FLOAT_EQ(RT(marker)->anchoredPosition().x, (600.f - 40.f) / 2.f + 20.f);
    // The target is phase 2 of 8, or 0.25. After 15 frames the slider is on its way, and after 35
    // it has arrived.
    Step(15, kDt);
    EXPECT_GT(slider->value(), 0.f);
    EXPECT_LT(slider->value(), 0.25f);
    Step(20, kDt);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(ScreensTest, BossGaugeIgnoresVitalityDuringTheSlideIn) {
    World::BeginBatch();
    GameObject* go = ui::CreateRect("BossGauge", canvas->transform());
    auto* slider = go->AddComponent<Slider>();
    auto* gauge = go->AddComponent<App::View::BossGauge>();
    gauge->_Slider = slider;
    gauge->_CanvasGroup = go->AddComponent<CanvasGroup>();
    World::EndBatch(go);
    StartController();
    EXPECT_FLOAT_EQ(gauge->_CanvasGroup->alpha(), 0.f);
    gc->SendEvent(GameEvent::StageBoss);
    EXPECT_FLOAT_EQ(gauge->_CanvasGroup->alpha(), 1.f);
    // Both rates come during the slide-in and are dropped, not kept for later: the slider ends at
    // 1 and not at 0.8.
    gc->SetBossVitalityRate(1, 0.9f);
    gc->SetBossVitalityRate(1, 0.8f);
    Step(10, kDt);
    EXPECT_LT(slider->value(), 0.8f);  // still sliding in towards 1
    Step(30, kDt);
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    gc->SetBossVitalityRate(1, 0.7f);
    // Once the slide-in is over, a rate shows at once, with no step in between.
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
}

TEST_F(ScreensTest, StartPromptTurnsOnlyTheFirstTapIntoPlay) {
    // Input and the text table are shared by the whole program, so both are put into a known state
    // before the prompt reads them. The language is fixed because the test compares English words.
    Engine::Init({});
    Input::Reset();
    App::TextData::LoadTable("Text");
    App::TextData::ApplyLanguage(SystemLanguage::English);
    World::BeginBatch();
    GameObject* go = ui::CreateRect("StartText", canvas->transform());
    auto* prompt = go->AddComponent<App::View::StartText>();
    prompt->_CanvasGroup = go->AddComponent<CanvasGroup>();
    prompt->_VariableName = "Text_TapToStart";
    prompt->_TextLeft = AddText("Left", go->transform());
    prompt->_TextRight = AddText("Right", go->transform());
    World::EndBatch(go);
    StartController();
    EXPECT_FLOAT_EQ(prompt->_CanvasGroup->alpha(), 0.f);
    // One text id fills both labels, the first word on the left and the rest on the right.
    EXPECT_EQ(prompt->_TextLeft->text(), "TAP");
    EXPECT_EQ(prompt->_TextRight->text(), "TO START");
    Input::Inject({PointerEvent::Kind::Down, {540, 900}});  // before WaitTap: nothing
    Step();
    gc->SendEvent(GameEvent::WaitTap);
    EXPECT_FLOAT_EQ(prompt->_CanvasGroup->alpha(), 1.f);
    // The early tap must not be stored and replayed once the prompt opens, hence two frames with
    // no new input.
    Step(2);
    EXPECT_TRUE(statuses.empty());
    Input::Inject({PointerEvent::Kind::Down, {540, 900}});
    Step();
    Input::Inject({PointerEvent::Kind::Up, {540, 900}});
    Step(2);
    // A second full tap on a prompt that has already been used must not send another Play.
    Input::Inject({PointerEvent::Kind::Down, {540, 900}});
    Step(2);
    EXPECT_EQ(statuses, std::vector<GameStatus>{GameStatus::Play});
    EXPECT_FLOAT_EQ(prompt->_CanvasGroup->alpha(), 0.f);  // no animator: hidden at once
}

TEST_F(ScreensTest, PresentSlidesInWhenOfferedAndItsRewardAnimatesThePresentCoins) {
    auto* adObject = GameObject::Create("AdVideo");
    auto* ad = adObject->AddComponent<Ad::AdVideo>();
    // Registered and marked as loaded before the controller starts, so the present finds an advert
    // ready from the beginning.
    Ad::AdVideo::SetFacadeInstance(ad);
    ad->StreamLoad.SetValue(true);
    MakeGameOver();
    MakeResult();
    auto* rect = RT(presentButton);
    rect->SetAnchoredPosition({100, 50});
    StartController(0.f);
    ASSERT_TRUE(present->IsVideoLoaded());
    gc->SendStatus(GameStatus::Play);
    gc->AddScore(CustomInteger(100));
    gc->SendStatus(GameStatus::GameOver);  // 100 coins; the present is due every play
    ASSERT_TRUE(gc->IsPresent());
    gameOver->OnDecide();
    auto* group = presentButton->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    // The button is already opaque but still stands AnimOffset to the side; the slide brings it
    // back to the 100 it had at the start.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.f + App::View::Present::AnimOffset);
    Step(24, kDt);  // still inside the 0.5 s delay
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.f + App::View::Present::AnimOffset);
    Step(66, kDt);
    EXPECT_NEAR(rect->anchoredPosition().x, 100.f, 0.5f);
    // The reward writes to the same two labels, so the first count must be finished before it
    // comes.
    Step(60, kDt);  // the result's own coin animation is over

    // Both amounts are read before the press, since the reward changes the balance they are
    // compared with.
    const CustomInteger before = gc->TotalCoin();
    const CustomInteger gift = gc->GetPresentCoin();
    presentButton->GetComponent<Button>()->Press();
    ad->Complete();  // the network reports the reward
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_FALSE(presentButton->GetComponent<Button>()->interactable());
    EXPECT_EQ(gc->TotalCoin(), before + gift);
    EXPECT_EQ(result->_TextAddCoin->text(), gift.ToUnit());
    EXPECT_EQ(result->_TextTotalCoin->text(), before.ToUnit());  // counts up from the old balance
    Step(180, kDt);
    EXPECT_EQ(result->_TextTotalCoin->text(), gc->TotalCoin().ToUnit());

    // The next play hides the offer again.
    group->SetAlpha(1.f);
    // The reward had already hidden the button, so the alpha is raised by hand; otherwise the
    // check would pass even if Init did nothing.
    gc->SendStatus(GameStatus::Init);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    // The facade is a static pointer to a component of this world and must not outlast it.
    Ad::AdVideo::SetFacadeInstance(nullptr);
}

TEST_F(ScreensTest, BalloonShowsForAWhileOnEachEventSentToItsObject) {
    World::BeginBatch();
    GameObject* go = ui::CreateRect("Balloon", canvas->transform());
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(0.f);
    auto* balloon = go->AddComponent<App::View::Balloon>();
    balloon->_ShowSec = 1.f;
    World::EndBatch(go);
    // One frame lets the balloon start before the first event is sent to its object.
    Step();
    EXPECT_EQ(Utility::SendEvent(go), 1);
    EXPECT_NE(balloon->_UniqueId, -1);
    Step(24, kDt);  // 0.4 s: faded in
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    Step(42, kDt);  // 1.1 s: still shown
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    Utility::SendEvent(go);  // a new event restarts the showing
    // The second event comes at 1.1 s. Without a restart the balloon would be gone by 2.1 s; with
    // it, the balloon is still opaque here and has faded 0.7 s later.
    Step(60, kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    Step(42, kDt);  // shown 1 s, then faded out over 0.3 s
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_EQ(balloon->_UniqueId, -1);
    Utility::SendEvent(go);
    // At 0.1 s the fade-in is still running, so disabling has to stop a fade midway; an id of -1
    // means no showing is in progress.
    Step(6, kDt);
    go->SetActive(false);  // disabling hides it at once
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_EQ(balloon->_UniqueId, -1);
}

namespace {
// Reports the reward from inside ShowAd, so the whole chain from press to result screen runs
// within one call and needs no steps.
class InstantVideo : public Ad::AdVideo {
public:
    void ShowAd() override { Complete(); }
};
}  // namespace

TEST_F(ScreensTest, AdvertOnTheGameOverScreenMultipliesTheCoinsAndLeadsToTheResult) {
    auto* ad = GameObject::Create("AdVideo")->AddComponent<InstantVideo>();
    Ad::AdVideo::SetFacadeInstance(ad);
    MakeGameOver();
    MakeResult();
    StartController();
    EXPECT_FALSE(gameOver->_BtnAds->interactable());  // nothing ready yet
    // The button follows the load state while the screen is still closed.
    ad->StreamLoad.SetValue(true);
    EXPECT_TRUE(gameOver->_BtnAds->interactable());
    gc->SendStatus(GameStatus::Play);
    gc->AddScore(CustomInteger(200));
    gc->SendStatus(GameStatus::GameOver);  // 200 coins
    ASSERT_TRUE(gameOver->IsShow());
    // Taken after the game over, so it already holds the 200 coins. The advert raises the play to
    // 400 and adds just the missing 200; a second advert would show up in both sums.
    const CustomInteger total = gc->TotalCoin();
    gameOver->_BtnAds->Press();
    gameOver->_BtnAds->Press();  // throttled: one advert
    EXPECT_EQ(gc->Coin(), CustomInteger(400));
    EXPECT_EQ(gc->TotalCoin(), total + CustomInteger(200));
    EXPECT_FALSE(gameOver->IsShow());
    EXPECT_TRUE(result->IsShow());
    // The result shows the full 400 of the play, not only the part the advert added.
    EXPECT_EQ(result->_TextAddCoin->text(), CustomInteger(400).ToUnit());
    Ad::AdVideo::SetFacadeInstance(nullptr);
}
