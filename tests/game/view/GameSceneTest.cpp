/*
 * Checks that the "Game" scene brings up its screens and that a whole play can be run through them
 * by taps. Some screens exist as soon as the scene is loaded, while the others are deferred and
 * built after the first frame, or earlier if one is requested. The tests therefore look at the
 * scene before and after particular Step calls, and adding a frame in between would change what
 * they prove. Asset errors raised along the way are gathered in the fixture and compared with an
 * empty string.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/Template.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/CountDown.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManager.h"
#include "game/text/TextData.h"
#include "game/ui/Header.h"
#include "game/ui/PopupBg.h"
#include "game/ui/UIBase.h"
#include "game/view/GameOver.h"
#include "game/view/Result.h"
#include "tests/support/GameSceneWorld.h"
#include "tests/support/ReturningPlayer.h"
#include "tests/support/SkipTutorial.h"

using namespace engine;
using App::GameStatus;

namespace {

// Unlike a fixture that loads the scene itself, this one leaves loading to each test, since two of
// them need to look at the scene before its first frame.
class GameSceneTest : public ovtest::GameSceneWorldTest {
protected:
    void SetUp() override {
        GameSceneWorldTest::SetUp();
        // Installed before any test loads the scene, so errors during loading are caught too. The
        // callback holds this fixture's pointer, which is why TearDown has to remove it before the
        // fixture is destroyed.
        Resources::SetErrorReporter([this](const AssetError& e) { errors += e.ToString() + "\n"; });
    }
    void TearDown() override {
        Resources::SetErrorReporter(nullptr);
        GameSceneWorldTest::TearDown();
    }
    static void Tap(Vec2 at) {
        // Press and release each get a frame of their own, so the input code handles them one
        // after the other.
        Input::Inject({PointerEvent::Kind::Down, at});
        Step();
        Input::Inject({PointerEvent::Kind::Up, at});
        Step();
    }
    // Taps the centre of a button as a player would.
    static void TapButton(Button* b) {
        // On a null button this returns from the helper only, and the calling test carries on with
        // a recorded failure.
        ASSERT_NE(b, nullptr);
        auto* rt = static_cast<RectTransform*>(b->transform());
        Tap(rt->screenRect().center());
    }
    std::string errors;
};

}  // namespace

// One pass from start prompt to game over, result and retry. Each step relies on the state left by
// the one before.
TEST_F(GameSceneTest, TheSceneHoldsEveryScreenAndAPlayRunsThroughThemByTaps) {
    testing::internal::CaptureStdout();
    ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
    EXPECT_EQ(errors, "");
    ovtest::ReturningPlayer();  // a new save would open with the story and the tutorial
    Step(2);

    for (const char* tag : {"MainCamera", "CountDown", "CanvasUI", "Pooler/Shell", "Pooler/Enemy", "Pooler/ShellEnemy"})
        EXPECT_NE(GameObject::FindWithTag(tag), nullptr) << tag;
    EXPECT_NE(GameObject::FindWithTag("CountDown")->GetComponent<App::CountDown>(), nullptr);
    EXPECT_NE(GameObject::FindWithTag("CanvasUI")->GetComponent<App::UIManager>(), nullptr);
    std::set<std::string> screens;
    // The search includes inactive objects, because most screens are hidden at this point.
    for (auto* ui : FindObjectsOfType<Core::UI::UIBase>(true)) screens.insert(ui->TypeName());
    for (const char* name : {"GameOver", "Result", "Custom", "CommonPopup", "MessagePopup", "Header"})
        EXPECT_TRUE(screens.count(name)) << name;

    auto* gc = App::GameController::Instance();
    ASSERT_NE(gc, nullptr);
    std::vector<GameStatus> statuses;
    gc->StreamStatus().Subscribe([&](const GameStatus& s) { statuses.push_back(s); }).AddTo(gc);
    ovtest::SkipTutorial();
    gc->SendStatus(GameStatus::Retry);
    Step(5);
    Tap({540, 700});  // the start prompt
    ASSERT_FALSE(statuses.empty());
    // Searches the whole list, because Play need not be the last status received.
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), GameStatus::Play), statuses.end());

    // End the play on the clock.
    auto* countDown = GameObject::FindWithTag("CountDown")->GetComponent<App::CountDown>();
    // Setting the clock to zero ends the play at once, without waiting for it to run down.
    countDown->_Timer.SetValue(0.f);
    Step(2);
    EXPECT_EQ(statuses.back(), GameStatus::GameOver);
    auto* over = FindObjectOfType<App::View::GameOver>(true);
    ASSERT_TRUE(over->IsShow());
    EXPECT_FALSE(over->_BtnDecide->gameObject()->activeSelf());
    Step(120);  // the decide button shows after DelaySecGameOverOk
    ASSERT_TRUE(over->_BtnDecide->gameObject()->activeInHierarchy());
    TapButton(over->_BtnDecide.get());
    Step(30);

    auto* result = FindObjectOfType<App::View::Result>(true);
    ASSERT_TRUE(result->IsShow());
    EXPECT_FALSE(over->IsShow());
    auto* header = FindObjectOfType<App::View::Header>(true);
    EXPECT_TRUE(header->IsShow());
    EXPECT_EQ(header->_TextName->text(), App::TextData::Get("Text_StageName1"));
    Step(150);
    auto* retry = Core::UI::FindInTree(result->RootObject(), "ButtonDecide")->GetComponent<Button>();
    // A Retry was already sent to start this play, so the list is emptied before Retry is counted.
    statuses.clear();
    TapButton(retry);
    // A second tap on the same button must not send a second Retry, which would restart the play
    // twice.
    TapButton(retry);
    Step(30);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), GameStatus::Retry), 1);
    EXPECT_EQ(statuses.back(), GameStatus::Init);
    EXPECT_FALSE(result->IsShow());
    EXPECT_FALSE(header->IsShow());
    testing::internal::GetCapturedStdout();
}

// The screens not shown at Init are built after the frame that sends it, each once, and start as
// if they had been there: they answer their status and reach the shared dimmer.
// One asked for before that is built when it is asked for.
TEST_F(GameSceneTest, TheScreensHiddenAtInitComeInAfterItAndCatchUp) {
    const std::vector<std::string> later = {"GameOver", "Result",  "Custom",   "Enhancement",   "Equipment", "Gacha",
                                            "WeaponDetails", "Ranking", "Settings", "CommonPopup", "MessagePopup"};
    // Counts hidden screens as well, adding 1 for each matching type name. Comparing with exactly
    // 0 or 1 also catches a screen that was built twice.
    auto count = [](const std::string& name) {
        int n = 0;
        for (auto* ui : FindObjectsOfType<Core::UI::UIBase>(true)) n += ui->TypeName() == name;
        return n;
    };
    testing::internal::CaptureStdout();
    ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
    EXPECT_EQ(errors, "");
    ovtest::ReturningPlayer();
    // No frame has run since the load, so the deferred screens must still be waiting.
    EXPECT_TRUE(HasDeferred());
    for (const auto& name : later) EXPECT_EQ(count(name), 0) << name;
    // The lookup may give null or an empty list, and both mean that nothing carries the tag yet.
    // It gets its one object when the late screens are built.
    const auto* retry = World::TaggedObjects("Tutorial/Result/Retry");
    EXPECT_TRUE(!retry || retry->empty());
    EXPECT_EQ(count("Header"), 1);

    // This one frame both sends Init and empties the deferred work, as the checks below show.
    Step(1);
    auto* gc = App::GameController::Instance();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(gc->LastStatus());
    EXPECT_EQ(*gc->LastStatus(), GameStatus::Init);
    EXPECT_FALSE(HasDeferred());
    Step(2);
    for (const auto& name : later) EXPECT_EQ(count(name), 1) << name;
    for (const char* tag : {"Tutorial/Result/Retry", "Tutorial/Equipment/Slot0"}) {
        const auto* tagged = World::TaggedObjects(tag);
        EXPECT_TRUE(tagged && tagged->size() == 1) << tag;
    }

    // A late screen opens on its status; one asked for is dimmed like the others.
    gc->SendStatus(GameStatus::GameOver);
    Step(1);
    EXPECT_TRUE(FindObjectOfType<App::View::GameOver>(true)->IsShow());
    auto* bg = FindObjectOfType<Core::UI::PopupBg>(true);
    ASSERT_NE(bg, nullptr);
    // Game over opens without the dimmer. Checking that first proves it is the Settings request
    // that turns it on.
    EXPECT_FALSE(bg->DimmerRoot()->activeSelf());
    App::UIManager::Instance()->Show("Settings");
    Step(2);
    EXPECT_TRUE(bg->DimmerRoot()->activeSelf());
    testing::internal::GetCapturedStdout();
}

// Asks for a screen between the load and the first frame, when it does not exist yet.
TEST_F(GameSceneTest, AScreenAskedForBeforeItIsBuiltIsBuiltThenAndOnce) {
    testing::internal::CaptureStdout();
    ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
    ovtest::ReturningPlayer();
    auto* ui = App::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(HasDeferred());
    ui->Show("Ranking");
    // No Step has run since Show, so the building happened inside that call. Nothing at all is
    // left waiting, not just the screen that was asked for.
    EXPECT_FALSE(HasDeferred());
    std::vector<Core::UI::UIBase*> ranking;
    // Keeps the pointers, so the check at the end looks at the same instance and not at a later
    // copy.
    for (auto* s : FindObjectsOfType<Core::UI::UIBase>(true))
        if (s->TypeName() == "Ranking") ranking.push_back(s);
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_TRUE(ranking[0]->IsShow());
    // Init goes out during these frames. It must neither build a second copy nor close the screen
    // that is already open.
    Step(3);
    int n = 0;
    for (auto* s : FindObjectsOfType<Core::UI::UIBase>(true)) n += s->TypeName() == "Ranking";
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(ranking[0]->IsShow());
    EXPECT_EQ(errors, "");
    testing::internal::GetCapturedStdout();
}
