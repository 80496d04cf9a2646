#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Pilot.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "game/base/Tag.h"
#include "game/flow/GameController.h"
#include "game/save/SaveManager.h"
#include "game/tables/WeaponManager.h"
#include "game/text/TextData.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialRaycaster.h"
#include "game/ui/UIBase.h"
#include "tests/support/GameSceneWorld.h"
#include "tests/support/ReturningPlayer.h"

using namespace engine;
using App::Tutorial::TutorialManager;
using Effect = TutorialManager::EffectType;

namespace {

// The "Game" scene of a new player, with the tutorial scene the sequencer adds over it.
class TutorialTest : public ovtest::GameSceneWorldTest {
protected:
    void SetUp() override {
        GameSceneWorldTest::SetUp();
        LoadGame();
    }
    void TearDown() override {
        Time::SetTimeScale(1.f);
        GameSceneWorldTest::TearDown();
    }
    void LoadGame() {
        ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
        ovtest::ReturningPlayer(0);  // a new player, past the opening story that would cover the screen
        Step(3);
        tutorial = TutorialManager::Instance();
        ASSERT_NE(tutorial, nullptr) << "the tutorial scene was not added";
    }
    static void Press(Vec2 at) {
        Input::Inject({PointerEvent::Kind::Down, at});
        Step();
    }
    static void Release(Vec2 at) {
        Input::Inject({PointerEvent::Kind::Up, at});
        Step();
    }
    static void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
    TutorialManager* tutorial = nullptr;
};

// A 300 x 120 button in a canvas of its own, centred at `at`, counting its clicks.
struct CountedButton {
    GameObject* go = nullptr;
    int clicks = 0;
    CountedButton(Vec2 at) {
        GameObject* canvas = ui::CreateCanvas("TestCanvas", 50);
        go = ui::CreateRect("TestButton", canvas->transform());
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({300, 120});
        rt->SetAnchoredPosition(at);
        go->AddComponent<Image>();
        go->AddComponent<Button>()->OnClick([this] { ++clicks; });
    }
};

}  // namespace

// Taps inside a cut-out press the highlighted button through the relay; the blocker swallows
// every other tap, over the button too; without the blocker the button answers by itself.
TEST_F(TutorialTest, TheCutOutRelaysTapsToItsButtonAndTheBlockerSwallowsTheRest) {
    CountedButton button({540, 600});
    Step();
    struct Case {
        const char* what;
        bool circle;  // else the box
        Vec2 tap;
        int clicks;
    };
    // The circle's radius is 1 unit (100 px), the box 2 x 1 units, both over the button's centre.
    const Case cases[] = {
        {"circle, centre", true, {540, 600}, 1},
        {"circle, inside the radius", true, {610, 620}, 1},
        {"circle, on the button but outside the radius", true, {685, 600}, 0},
        {"circle, far off", true, {540, 1500}, 0},
        {"box, centre", false, {540, 600}, 1},
        {"box, inside its half width", false, {630, 560}, 1},
        {"box, on the button but outside the box", false, {680, 600}, 0},
        {"box, far off", false, {100, 100}, 0},
    };
    for (const Case& c : cases) {
        tutorial->SetBlack(true, true);
        if (c.circle) tutorial->SetCircle(true, button.go, 1.f, nullptr, Effect::CustomButton);
        else tutorial->SetBox(true, button.go, Vec2{2.f, 1.f}, Effect::CommonButton);
        Step();
        button.clicks = 0;
        Tap(c.tap);
        EXPECT_EQ(button.clicks, c.clicks) << c.what;
        auto* relay = (c.circle ? tutorial->_CircleMask : tutorial->_BoxMask)->GetComponent<App::Tutorial::TutorialRaycaster>();
        EXPECT_EQ(relay->TargetButton.get(), button.go) << c.what;
        tutorial->SetCircle(false);
        tutorial->SetBox(false);
    }
    // The blocker alone: nothing gets through.
    button.clicks = 0;
    Tap({540, 600});
    EXPECT_EQ(button.clicks, 0);
    // Input free again.
    tutorial->SetBlack(false, false);
    Step();
    Tap({540, 600});
    EXPECT_EQ(button.clicks, 1);
}

// A text's lines come one per tap, "{0}" filled with the tutorial coins. A finger already down
// when the text comes up must lift and tap again: its release neither completes nor turns a line.
TEST_F(TutorialTest, PlayTextTurnsALinePerTapAndIgnoresTheFingerThatWasAlreadyDown) {
    const auto lines = App::TextData::GetTutorial(1);
    ASSERT_GE(lines.size(), 3u);
    ASSERT_NE(lines[2].find("{0}"), std::string::npos) << "text 1 line 2 holds the coins";
    Press({300, 300});
    bool done = false;
    auto flow = [&]() -> Routine {
        co_await tutorial->PlayText(1);
        done = true;
    };
    tutorial->StartRoutine(flow());
    auto* panel = tutorial->_Canvas.get();
    auto* anim = panel->GetComponentInChildren<TypewriterText>();
    auto* text = anim->GetComponent<Text>();
    ASSERT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(text->text(), lines[0]);

    Release({300, 300});  // the finger that was down: nothing happens
    EXPECT_FALSE(anim->isComplete());
    EXPECT_EQ(text->text(), lines[0]);
    Tap({300, 300});  // completes the line at once
    EXPECT_TRUE(anim->isComplete());
    EXPECT_EQ(text->text(), lines[0]);
    Tap({300, 300});  // the next line
    EXPECT_EQ(text->text(), lines[1]);
    Step(400);  // typed out on its own, ten characters a second
    EXPECT_TRUE(anim->isComplete());
    Tap({300, 300});
    const std::string coin = std::to_string(tutorial->_DataGame->TutorialCoin);
    EXPECT_EQ(text->text().find("{0}"), std::string::npos);
    EXPECT_NE(text->text().find(coin), std::string::npos) << text->text();
    for (std::size_t i = 2; i < lines.size(); ++i) {
        Tap({300, 300});
        Tap({300, 300});
    }
    EXPECT_FALSE(done);  // fading out
    Step(40);
    EXPECT_TRUE(done);
    EXPECT_FALSE(panel->activeInHierarchy());
}

// The pilot plays the tutorial as a new player, tapping only inside the cut-outs. The texts come
// in order, the cut-outs sit on the objects the steps name, nothing is saved before the last
// lesson and the save there is the first one; the tutorial then finishes.
TEST_F(TutorialTest, ThreePlaysWalkTheStepsInOrderAndTheOnlyEarlySaveIsTheLastLesson) {
    auto* gc = App::GameController::Instance();
    auto* save = App::SaveManager::Instance();
    ASSERT_TRUE(gc && save);
    bool finished = false;
    gc->StreamEvent()
        .Where([](App::GameEvent e) { return e == App::GameEvent::TutorialFinished; })
        .Subscribe([&](const App::GameEvent&) { finished = true; })
        .AddTo(gc);
    ov::Pilot pilot;
    pilot.Install();

    std::vector<std::string> highlighted;  // tag (or name) of each highlighted object, in order
    std::vector<std::string> firstLines;   // first line of each text, in order
    int lastStep = -1, stepAtFirstSave = -1;
    auto* text = tutorial->_Canvas->GetComponentInChildren<TypewriterText>(true)->GetComponent<Text>();
    std::string shownLine;
    // What was stored before the tutorial began (a fresh folder may hold the default save).
    const int savesBefore = save->System().SaveCount;
    auto bytes = [this] {
        std::ifstream in(dataDir / "game.bin", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string fileBefore = bytes();
    for (int frame = 0; frame < 40000 && !finished; ++frame) {
        Step();
        auto* now = TutorialManager::Instance();
        if (!now) break;
        const int step = now->Step();
        EXPECT_GE(step, lastStep) << "steps run forwards";
        lastStep = step;
        for (auto* mask : {now->_CircleMask.get(), now->_BoxMask.get()}) {
            if (!mask->activeInHierarchy()) continue;
            auto* target = mask->GetComponent<App::Tutorial::TutorialRaycaster>()->TargetButton.get();
            const std::string id = target ? (target->tag() != "Untagged" && !target->tag().empty() ? target->tag() : target->name()) : "?";
            if (highlighted.empty() || highlighted.back() != id) highlighted.push_back(id);
        }
        if (now->_Canvas->activeInHierarchy() && text->text() != shownLine) {
            shownLine = text->text();
            for (int no = 1; no <= 9; ++no)
                if (shownLine == App::TextData::GetTutorial(no).front()) firstLines.push_back(shownLine);
        }
        if (stepAtFirstSave < 0 && save->System().SaveCount > savesBefore) {
            stepAtFirstSave = step;
            EXPECT_EQ(save->System().SaveCount, savesBefore + 1) << "one save";
            EXPECT_NE(bytes(), fileBefore);
        }
        if (step < 51) {
            ASSERT_EQ(save->System().SaveCount, savesBefore) << "saved at step " << step;
            ASSERT_EQ(bytes(), fileBefore) << "written at step " << step;
        }
    }
    ASSERT_TRUE(finished) << "stuck at step " << lastStep;
    EXPECT_EQ(stepAtFirstSave, 51);
    EXPECT_FALSE(TutorialManager::IsTutorial);

    const std::vector<std::string> expected = {
        "Tutorial/Result/Custom",        "Tutorial/Enhancement/Enhancement", "Tutorial/Enhancement/Back",
        "Tutorial/Result/Retry",         "Button" /* the special */,         "Tutorial/Result/Gacha",
        "Tutorial/Gacha/Gacha",          "Tutorial/WeaponDetail/Back",       "Tutorial/Gacha/Back",
        "Tutorial/Result/Custom",        "Tutorial/Enhancement/Equipment",   "Tutorial/Equipment/Slot2",
        "WeaponSelectItem" /* no. 100 */, "Tutorial/WeaponDetail/Equipment", "Tutorial/Equipment/Back",
        "Tutorial/Enhancement/Back",     "Tutorial/Result/Retry",
    };
    EXPECT_EQ(highlighted, expected);
    std::vector<std::string> texts;
    for (int no = 1; no <= 9; ++no) texts.push_back(App::TextData::GetTutorial(no).front());
    EXPECT_EQ(firstLines, texts);

    // What the lessons left: the starter at level 10, weapon 100 owned and in the second slot.
    const auto* starter = save->GetWeaponData(98);
    ASSERT_NE(starter, nullptr);
    EXPECT_GE(starter->Lv, 10u);
    EXPECT_NE(save->GetWeaponData(100), nullptr);
    EXPECT_GE(save->Game().GachaCount, 1);
}

// Leaving in the middle of the tutorial (nothing was saved) starts it again from the beginning.
TEST_F(TutorialTest, ASaveLeftMidTutorialStartsTheTutorialAgain) {
    {
        ov::Pilot pilot;
        pilot.Install();
        for (int frame = 0; frame < 20000 && TutorialManager::Instance()->Step() < 12; ++frame) Step();
        ASSERT_EQ(TutorialManager::Instance()->Step(), 12) << "the first lessons were played";
        EXPECT_GE(App::SaveManager::Instance()->GetWeaponData(98)->Lv, 10u);
        EXPECT_EQ(App::SaveManager::Instance()->Game().PlayCount, 1);
    }
    // The application ends here and starts again.
    World::Reset();
    App::WeaponManager::SetInstance(nullptr);
    Core::UI::UIBase::ResetTransition();
    EXPECT_FALSE(TutorialManager::IsTutorial);
    LoadGame();
    EXPECT_EQ(App::SaveManager::Instance()->Game().PlayCount, 0);
    EXPECT_EQ(App::SaveManager::Instance()->GetWeaponData(98)->Lv, 1u);
    EXPECT_EQ(tutorial->Step(), 0);
    EXPECT_TRUE(TutorialManager::IsTutorial);
}

// Every tag the tutorial looks for is carried by the object it names, once.
TEST_F(TutorialTest, EveryTutorialTagIsOnTheObjectItNames) {
    using T = App::Tag::Tutorial;
    struct Case {
        const char* tag;
        const char* object;  // name of the tagged object
        const char* screen;  // the screen (or HUD) it belongs to
    };
    const Case cases[] = {
        {T::Result::Custom, "ButtonCustom", "Result"},
        {T::Result::Retry, "ButtonDecide", "Result"},
        {T::Result::Gacha, "ButtonGacha", "Result"},
        {T::Enhancement::_Enhancement, "Slot0", "Enhancement"},
        {T::Enhancement::Equipment, "ButtonEquipment", "Enhancement"},
        {T::Enhancement::Back, "ButtonClose", "Enhancement"},
        {T::Equipment::Slot2, "Slot2", "Equipment"},
        {T::Equipment::WeaponList, "Content", "Equipment"},
        {T::Equipment::Back, "ButtonClose", "Equipment"},
        {T::WeaponDetail::Equipment, "ButtonEquip", "WeaponDetails"},
        {T::WeaponDetail::Enhancement, "ButtonVideo", "WeaponDetails"},
        {T::WeaponDetail::Back, "ButtonClose", "WeaponDetails"},
        {T::Gacha::GachaBtn, "ButtonGacha", "Gacha"},
        {T::Gacha::Back, "ButtonClose", "Gacha"},
        {T::Hud::WeaponGauge, "Special", "CanvasHudSpecial"},
        {T::Hud::WeaponGaugeFull, "Ready", "CanvasHudSpecial"},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> found;
        World::ForEachObject([&](GameObject* g) {
            if (g->tag() == c.tag) found.push_back(g);
        }, true);
        ASSERT_EQ(found.size(), 1u) << c.tag;
        EXPECT_EQ(found[0]->name(), c.object) << c.tag;
        bool under = false;
        for (Transform* t = found[0]->transform(); t && !under; t = t->parent()) under = t->gameObject()->name() == c.screen;
        EXPECT_TRUE(under) << c.tag << " is not on the " << c.screen << " screen";
    }
}
