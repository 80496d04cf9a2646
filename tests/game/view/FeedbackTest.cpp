/*
 * Plays the loaded "Game" scene frame by frame and checks what the player is shown in answer to
 * events: the timer's warning, the floating penalty, the camera shake, the coin count-up, the
 * fading button, the stage-clear show and the settings popup. The fixture brings each test to a
 * running play, with gc as the shared way in. Tests then send events, set the timer or inject
 * taps, let a number of frames pass with Step, and read labels, alphas and positions from the
 * views. The frame counts matter, because many checks look at a moment in the middle of an
 * animation.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/background/CameraShake.h"
#include "game/flow/CountDown.h"
#include "game/flow/GameController.h"
#include "game/save/SaveManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UiExtension.h"
#include "game/view/GameOver.h"
#include "game/view/FadeNearCraft.h"
#include "game/view/PenaltyFloat.h"
#include "game/view/SettingsPopup.h"
#include "game/view/Score.h"
#include "game/settings/GameSettings.h"
#include "game/ui/PopupSystem.h"
#include "engine/ui/Button.h"
#include "engine/platform/Platform.h"
#include "game/view/StageClearCelebration.h"
#include "game/view/StageName.h"
#include "game/scenario/ScenarioText.h"
#include "game/player/UnitPlayer.h"
#include "game/sound/SoundManager.h"
#include "game/text/TextData.h"
#include "engine/ui/CanvasGroup.h"
#include "game/view/Result.h"
#include "tests/support/GameSceneWorld.h"
#include "tests/support/ReturningPlayer.h"
#include "tests/support/SkipTutorial.h"

using namespace engine;
using App::GameEvent;
using App::GameStatus;

namespace {

// Every test starts in a play that is already running. The order in SetUp matters: the scene must
// be loaded before the controller is fetched, and the save must be edited before Retry is sent.
class FeedbackTest : public ovtest::GameSceneWorldTest {
protected:
    void SetUp() override {
        GameSceneWorldTest::SetUp();
        // Google Test allows one stdout capture at a time. This one stays open until TearDown, so
        // a test in this fixture must not start its own.
        testing::internal::CaptureStdout();
        ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
        ovtest::ReturningPlayer();  // a new save would open with the story and the tutorial
        Step(2);
        ovtest::SkipTutorial();  // a returning player
        // The save is changed in memory before Retry goes out, so the play that Retry starts
        // already finds these values.
        auto& game = App::SaveManager::Instance()->Game();
        game.PlayCount = 3;
        game.ScenarioFlag.EventNo = 0;
        game.ScenarioFlag.PhaseNo = 2;
        gc = App::GameController::Instance();
        gc->SendStatus(GameStatus::Retry);
        Step(5);
        // This press dismisses the start prompt. Down and up are injected in separate frames, so
        // the input code sees a press and then a release.
        Input::Inject({PointerEvent::Kind::Down, {540, 700}});
        Step();
        Input::Inject({PointerEvent::Kind::Up, {540, 700}});
        Step();
    }
    void TearDown() override {
        testing::internal::GetCapturedStdout();
        GameSceneWorldTest::TearDown();
    }
    // Not owned. SetUp fetches it anew after each scene load, since the controller belongs to the
    // loaded scene.
    App::GameController* gc = nullptr;
};

}  // namespace

// Sets the clock directly and reads the view with no Step between, so the view has to react to the
// value change itself and not to a later frame.
TEST_F(FeedbackTest, TheTimerWarnsAndBeatsThroughItsLastFiveSeconds) {
    auto* timer = GameObject::FindWithTag("CountDown");
    auto* view = timer->GetComponent<App::View::CountDown>();
    auto* label = timer->GetComponent<Text>();
    const Color normal = label->color();
    struct Case {
        float left;
        bool warning;
        float scale;
    };
    // The warned rows fit a scale of 1 + 0.25 * f^3, where f is the fraction of the current second
    // still left. At 4.5, f is 0.5 and the scale is 1 + 0.25 * 0.125 = 1.03125. Just under a whole
    // second f is nearly 1, which gives about 1.25, and at 4.001 or 0 the beat has died down to 1.
    // The 5.01 and 4.999 rows hold the threshold from both sides.
    for (const Case c : {Case{30.f, false, 1.f}, Case{5.01f, false, 1.f}, Case{4.999f, true, 1.25f}, Case{4.5f, true, 1.03125f},
                         Case{4.001f, true, 1.f}, Case{0.999f, true, 1.25f}, Case{0.f, true, 1.f}}) {
        timer->GetComponent<App::CountDown>()->_Timer.SetValue(c.left);
        EXPECT_EQ(view->IsWarning(), c.warning) << c.left;
        EXPECT_EQ(label->color() == view->_WarnColor, c.warning) << c.left;
        EXPECT_NEAR(timer->transform()->localScale().x, c.scale, 2e-3f) << c.left;
    }
    // The last case left the label in its warning colour, so this also proves that the warning is
    // undone when time goes back up.
    timer->GetComponent<App::CountDown>()->_Timer.SetValue(20.f);
    EXPECT_TRUE(label->color() == normal) << "back to its own colour";
}

// Reads the label at rest, early in the float, after its end, and after a restart in the middle.
TEST_F(FeedbackTest, AHitFloatsTheLostSecondsAwayFromTheTimer) {
    auto* penalty = FindObjectOfType<App::View::PenaltyFloat>();
    ASSERT_NE(penalty, nullptr);
    auto* label = penalty->GetComponent<Text>();
    auto* rt = penalty->GetComponent<RectTransform>();
    const Vec2 start = rt->anchoredPosition();
    EXPECT_EQ(label->alpha(), 0.f) << "hidden until a hit";
    const float sec = gc->DataPlayer()->PenaltySec;
    // With a penalty of zero the text check below would prove little, so the test stops here.
    ASSERT_GT(sec, 0.f);
    gc->SendEvent(GameEvent::Death);
    Step(6);
    EXPECT_EQ(label->text(), App::View::PenaltyFloat::Format(sec));
    EXPECT_EQ(App::View::PenaltyFloat::Format(3.f), "-3.00");
    EXPECT_EQ(label->alpha(), 1.f);
    EXPECT_LT(rt->anchoredPosition().y, start.y) << "drifts down from the timer";
    Step(90);
    EXPECT_EQ(label->alpha(), 0.f) << "gone after its second";
    // A hit during the float starts it again from the timer.
    gc->SendEvent(GameEvent::Death);
    Step(40);
    // The second hit lands 40 frames into the first float. One frame later the label must be
    // within 10 units of its start, which leaves room for a single frame of drift, and fully
    // opaque again.
    gc->SendEvent(GameEvent::Death);
    Step(1);
    EXPECT_NEAR(rt->anchoredPosition().y, start.y, 10.f);
    EXPECT_EQ(label->alpha(), 1.f);
}

// The rest position is read once, before the first shake, and every later check is made against
// it.
TEST_F(FeedbackTest, ABossKillShakesTheCameraAndPutsItBack) {
    auto* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vec3 rest = cam->transform()->localPosition();
    App::CameraShake::ShakeMain(0.16f, 0.5f);
    float moved = 0.f;
    for (int f = 0; f < 20; ++f) {
        Step();
        const Vec3 p = cam->transform()->localPosition();
        // Keeps the largest offset seen over the 20 frames. Without the lower bound after the
        // loop, a camera that never moved would pass the limit checks too.
        moved = std::max(moved, std::abs(p.x - rest.x) + std::abs(p.y - rest.y));
        EXPECT_LE(std::abs(p.x - rest.x), 0.16f + 1e-4f);
        EXPECT_EQ(p.z, rest.z);
    }
    EXPECT_GT(moved, 0.05f);
    // If the second shake took the shaken position as its rest position, the camera would end up
    // displaced. The exact comparisons below catch even a small leftover offset.
    App::CameraShake::ShakeMain(0.16f, 0.5f);  // a second kill during the shake
    Step(40);
    const Vec3 p = cam->transform()->localPosition();
    EXPECT_EQ(p.x, rest.x);
    EXPECT_EQ(p.y, rest.y);
    EXPECT_FALSE(cam->GetComponent<App::CameraShake>()->IsShaking());
}

// Ends a play by the clock, goes on to the result and reads the total at both ends of its count.
TEST_F(FeedbackTest, TheResultCountsTheBalanceUpFromWhatItWasToWhatItIs) {
    auto* timer = GameObject::FindWithTag("CountDown")->GetComponent<App::CountDown>();
    Step(300);  // some kills, so the play earns coins
    timer->_Timer.SetValue(0.f);
    Step(200);
    auto* over = FindObjectOfType<App::View::GameOver>(true);
    ASSERT_TRUE(over->IsShow());
    ASSERT_TRUE(over->_BtnDecide->gameObject()->activeInHierarchy());
    const App::CustomInteger earned = gc->StreamCoin().Value();
    // The total already includes this play's coins, so the count has to start at balance - earned.
    // With a balance of 500 and 120 earned, the label runs from 380 to 500.
    const App::CustomInteger balance = gc->TotalCoin();
    // With nothing earned, start and end would be the same number and the count could not be seen.
    ASSERT_GT(earned, 0);
    over->OnDecide();
    // A single frame, so that the total is read before it has visibly counted up.
    Step();
    auto* result = FindObjectOfType<App::View::Result>(true);
    ASSERT_TRUE(result->IsShow());
    EXPECT_EQ(result->_TextAddCoin->text(), earned.ToUnit());
    EXPECT_EQ(result->_TextTotalCoin->text(), (balance - earned).ToUnit()) << "the balance before this play";
    Step(200);
    EXPECT_EQ(result->_TextTotalCoin->text(), balance.ToUnit()) << "counted up to the balance";
}

// The craft is moved under the element and away again, then switched off, and finally replaced, to
// show that the view does not cling to one craft.
TEST_F(FeedbackTest, TheSpecialButtonLetsTheCraftShowThrough) {
    auto* fade = FindObjectOfType<App::View::FadeNearCraft>(true);
    ASSERT_NE(fade, nullptr);
    fade->gameObject()->SetActive(true);  // the skipped tutorial had put the gauge away
    auto* group = fade->GetComponent<CanvasGroup>();
    auto* craft = FindObjectOfType<App::UnitPlayer>();
    auto* cam = Camera::main();
    // Turns the centre of the element on screen into a world position, so the test holds wherever
    // the layout puts it. The craft's z is set to 0, not taken from the conversion.
    const Vec2 c = fade->GetComponent<RectTransform>()->screenRect().center();
    const Vec3 under = cam->ScreenToWorldPoint({c.x, c.y, 0.f});
    craft->transform()->SetPosition({under.x, under.y, 0.f});
    // IsNear is the decision and alpha follows it over time. The 20 frames let the fade reach its
    // end value before it is compared.
    Step(20);
    EXPECT_TRUE(fade->IsNear());
    EXPECT_NEAR(group->alpha(), fade->_Alpha, 1e-4f);
    craft->transform()->SetPosition({0.f, -3.f, 0.f});
    Step(20);
    EXPECT_FALSE(fade->IsNear());
    EXPECT_EQ(group->alpha(), 1.f);

    // Whichever craft is there now counts: one switched off does not, a new one does.
    craft->transform()->SetPosition({under.x, under.y, 0.f});
    Step(2);
    ASSERT_TRUE(fade->IsNear());
    craft->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(fade->IsNear()) << "a craft switched off";
    craft->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(fade->IsNear()) << "the same craft back";
    // The copy has to be made while the original still exists. It is then moved away, so if the
    // view still went by the old craft's last position, IsNear would stay true and the next check
    // would fail.
    auto* other = Instantiate(craft->gameObject(), craft->transform()->parent());
    other->transform()->SetPosition({0.f, -3.f, 0.f});
    Destroy(craft->gameObject());
    Step(2);
    EXPECT_FALSE(fade->IsNear()) << "the new craft is away from the element";
    other->transform()->SetPosition({under.x, under.y, 0.f});
    Step();
    EXPECT_TRUE(fade->IsNear()) << "the new craft is followed";
}

// Follows one stage clear from the flash to the closing of the settlement panel, checking at each
// stage that the celebration is still up.
TEST_F(FeedbackTest, AClearedStageCelebratesAboveTheSettlementPanel) {
    auto* party = FindObjectOfType<App::View::StageClearCelebration>();
    ASSERT_NE(party, nullptr);
    auto* group = party->_CanvasGroup.get();
    EXPECT_EQ(group->alpha(), 0.f);
    gc->SendEvent(GameEvent::StageClear);
    Step(60);
    EXPECT_FALSE(party->IsShowing()) << "waits for the white flash to give way";
    Step(40);
    ASSERT_TRUE(party->IsShowing());
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_EQ(party->_StageName->text(), App::TextData::Get("Text_StageName1"));
    EXPECT_TRUE(App::SoundManager::Instance()->IsPlayingSe(App::SoundManager::Se::StageClear, 0));

    // The stage's clear text comes up under the title and the stage name, not over them.
    App::Scenario::ScenarioText* balloon = nullptr;
    // Looks for the balloon once per frame, for at most 600 frames. The loop's Step also runs
    // after the search that finds it, so one more frame has passed when the loop ends.
    for (int i = 0; i < 600 && !balloon; ++i, Step()) balloon = FindObjectOfType<App::Scenario::ScenarioText>();
    ASSERT_NE(balloon, nullptr);
    Step(2);
    EXPECT_EQ(balloon->_CanvasGroup->alpha(), 0.f) << "no empty balloon while its first line waits";
    Step(90);
    EXPECT_EQ(balloon->_CanvasGroup->alpha(), 1.f);
    EXPECT_FALSE(balloon->_Text->text().empty());
    ASSERT_TRUE(party->IsShowing());
    auto* bubble = Core::UI::FindInTree(balloon->_CanvasGroup->gameObject(), "Balloon");
    ASSERT_NE(bubble, nullptr);
    // Compares laid-out screen rectangles, since the balloon and the titles sit in different parts
    // of the tree and their local positions cannot be compared.
    const Rect read = static_cast<RectTransform*>(bubble->transform())->screenRect();
    EXPECT_FALSE(read.Overlaps(party->_Title->screenRect()));
    EXPECT_FALSE(read.Overlaps(static_cast<RectTransform*>(party->_StageName->transform())->screenRect()));

    // The settlement panel opens under it, without the game-over title.
    gc->SendEvent(GameEvent::StageClearEventFinished);
    Step(30);
    auto* over = FindObjectOfType<App::View::GameOver>(true);
    ASSERT_TRUE(over->IsShow());
    // Reads the parent's own active flag, so a hidden ancestor further up could not make this
    // pass.
    EXPECT_FALSE(over->_TextTitle->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(party->IsShowing());
    // It leaves with the panel.
    Step(200);
    over->OnDecide();
    Step(30);
    EXPECT_FALSE(party->IsShowing());
    EXPECT_EQ(group->alpha(), 0.f);
}

// Each setting is changed by tapping its button, then checked in three places: the state in
// memory, the labels already on screen and, for notation and language, what Load gives back.
TEST_F(FeedbackTest, TheSettingsTakeEffectAtOnceAndAreKept) {
    // Kept for the end of the test, because the language buttons change state that outlives the
    // scene.
    const auto language = Platform::systemLanguage();
    App::GameSettings::Current() = {};
    // An ASSERT inside the lambda leaves only the lambda, not the test. The button's position is
    // worked out at each tap, so the tap follows the current layout.
    auto tap = [](Button* b) {
        ASSERT_NE(b, nullptr);
        const Vec2 at = static_cast<RectTransform*>(b->transform())->screenRect().center();
        Input::Inject({PointerEvent::Kind::Down, at});
        Step();
        Input::Inject({PointerEvent::Kind::Up, at});
        Step(8);
    };
    // Adds just the difference, so the score becomes 12345678 whatever the play has earned so far.
    // The notation checks below depend on its eight digits.
    gc->AddScore(App::CustomInteger(12345678) - gc->StreamScore().Value());
    Core::UI::PopupSystem::Instance()->Show("Settings");
    Step(40);
    auto* settings = FindObjectOfType<App::View::SettingsPopup>(true);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->IsShow());

    // Sound: the save's switch, applied at once.
    auto* save = App::SaveManager::Instance();
    ASSERT_TRUE(save->Config().IsSound);
    tap(settings->_BtnSound.get());
    EXPECT_FALSE(save->Config().IsSound);
    EXPECT_TRUE(App::SoundManager::Instance()->IsDisable());
    EXPECT_EQ(settings->_TextSound->text(), App::TextData::Get("Text_Settings_Off"));
    tap(settings->_BtnSound.get());
    EXPECT_TRUE(save->Config().IsSound);
    EXPECT_FALSE(App::SoundManager::Instance()->IsDisable());

    // Notation: every number label follows, and the settings file keeps it.
    auto* total = FindObjectOfType<App::View::Score>();  // the HUD's score, bound to the score stream
    ASSERT_NE(total, nullptr);
    // Both lambdas read the current value on each call, so label and score are compared as they
    // stand after each tap.
    auto shown = [&] { return total->_Text->text(); };
    auto score = [&] { return gc->StreamScore().Value(); };
    ASSERT_EQ(shown(), score().ToUnit());
    tap(settings->_BtnNotation.get());
    EXPECT_EQ(App::CurrentNumberNotation(), App::NumberNotation::Scientific);
    EXPECT_EQ(settings->_TextSample->text(), "1.23e30");
    EXPECT_EQ(shown(), score().ToUnit());
    // 12345678 is 1.2345678 * 10^7, so the scientific form has to end in "e7".
    EXPECT_EQ(shown().substr(shown().size() - 2), "e7") << shown();
    EXPECT_EQ(App::GameSettings::Load().Notation, App::NumberNotation::Scientific);
    tap(settings->_BtnNotation.get());
    EXPECT_EQ(shown(), score().ToUnit());
    // Engineering exponents are multiples of three, which gives 12.3... * 10^6. Two digits come
    // before the point, so it sits at index 2, where the scientific form has it at index 1.
    EXPECT_EQ(shown()[2], '.') << "engineering: " << shown();
    // The third tap wraps round to the first notation.
    tap(settings->_BtnNotation.get());
    EXPECT_EQ(App::CurrentNumberNotation(), App::NumberNotation::UnitWords);
    EXPECT_EQ(shown(), score().ToUnit());
    EXPECT_EQ(shown().find('e'), std::string::npos) << "unit words again: " << shown();

    // Language: the texts change at once, those the HUD fills from code too; "" follows the device again.
    auto* title = Core::UI::FindInTree(settings->RootObject(), "Title")->GetComponent<Text>();
    auto* stage = FindObjectOfType<App::View::StageName>();
    ASSERT_NE(stage, nullptr);
    // The stream counts stages from 0 and GetId from 1, so index 0 asks for the id of stage 1.
    const std::string stageKey = App::View::StageName::GetId(gc->StreamStageIndex().Value() + 1);
    tap(settings->_BtnLanguage.get());
    EXPECT_EQ(App::GameSettings::Current().Language, "ja");
    EXPECT_EQ(title->text(), "設定");
    EXPECT_EQ(stage->_Text->text(), App::TextData::Get(stageKey));
    // A copy of the text, not a reference to the label. Comparing only with TextData would also
    // pass if label and table had both stayed in the old language.
    const std::string japanese = stage->_Text->text();
    tap(settings->_BtnLanguage.get());
    EXPECT_EQ(title->text(), "SETTINGS");
    EXPECT_EQ(stage->_Text->text(), App::TextData::Get(stageKey));
    EXPECT_NE(stage->_Text->text(), japanese);
    EXPECT_EQ(App::GameSettings::Load().Language, "en");

    // The notation in use, the settings object, the platform language and the loaded texts are
    // separate pieces of state, so each is put back by its own call. Otherwise they would carry
    // over into later tests in the same process.
    App::SetCurrentNumberNotation(App::NumberNotation::UnitWords);
    App::GameSettings::Current() = {};
    Platform::SetSystemLanguage(language);
    App::TextData::ApplyLanguage(language);
}
