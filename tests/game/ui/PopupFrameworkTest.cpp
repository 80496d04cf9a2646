/*
 * Drives the popup screens through a small canvas built in code and checks what opens, what closes
 * and when the callbacks run. A test builds its screens, steps the world once, asks PopupSystem
 * for a screen by name, and then alternates button presses with stepped frames. The transition
 * flag is static and shared by all screens, so the fixture resets it before and after each test.
 * Most checks sit on one side or the other of a fade: a screen stops being shown when closing
 * starts, while its Root stays active and its close callback waits until the fade has ended.
 */
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonChildImage.h"
#include "game/ui/ButtonChildText.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/PopupBg.h"
#include "game/ui/PopupSystem.h"
#include "game/text/TextData.h"
#include "game/ui/UIBase.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Core::UI::PopupParam;
using Core::UI::PopupSystem;
using Core::UI::UIBase;

namespace {

// The mask answer can be switched while the screen is open, which lets the dimmer test compare
// both cases on one object.
class TestScreen : public UIBase {
public:
    TestScreen() : UIBase("TestScreen") {}
    bool IsBgMask() const override { return mask; }
    bool mask = true;
};

// Keeps the base class's mask answer. The dimmer test expects the full 0.6 alpha below this
// screen.
class OtherScreen : public UIBase {
public:
    OtherScreen() : UIBase("OtherScreen") {}
};

// One frame at 60 per second. The usual Step(30, kDt) is 0.5 s and so outlasts the 0.3 s fade-in,
// which takes 18 frames.
constexpr float kDt = 1.f / 60.f;

class PopupFrameworkTest : public ovtest::WorldTest {
protected:
    // The base class sets up first because the objects below are created in its world. The static
    // transition flag is cleared before any screen exists, since a leftover true would make
    // buttons ignore their presses.
    void SetUp() override {
        WorldTest::SetUp();
        UIBase::ResetTransition();
        World::BeginBatch();
        canvas = ui::CreateCanvas("CanvasUI");
        canvas->AddComponent<PopupSystem>();
        bg = ui::CreateRect("PopupBg", canvas->transform());
        bgRoot = ui::CreateRect("Root", bg->transform());
        // This alpha is the one the dimmer test expects back while the top screen asks for a mask.
        bgRoot->AddComponent<Image>()->SetAlpha(0.6f);
        bgComp = bg->AddComponent<Core::UI::PopupBg>();
        World::EndBatch(canvas);
    }
    // A test may end in the middle of a fade, so the static flag is cleared again here and does
    // not reach the next test.
    void TearDown() override {
        UIBase::ResetTransition();
        WorldTest::TearDown();
    }

    // A screen object named like its type with Root (canvas group) and the three buttons.
    template <class T> T* MakeScreen(const std::string& name, bool withGroup = true) {
        World::BeginBatch();
        // The object's name is the key that Show looks for, so it has to match the name the test
        // requests.
        GameObject* go = ui::CreateRect(name, canvas->transform());
        GameObject* root = ui::CreateRect("Root", go->transform());
        // Without this group a screen has nothing to fade and opens and closes at once.
        if (withGroup) root->AddComponent<CanvasGroup>();
        GameObject* row = ui::CreateRect("Buttons", root->transform());
        for (const char* b : {"ButtonDecide", "ButtonCancel", "ButtonClose"})
            ui::CreateRect(b, row->transform())->AddComponent<Button>();
        // Root starts inactive, as a closed screen's does, so a later active Root proves that the
        // request opened it.
        root->SetActive(false);
        // The screen component goes on last, when Root and the three buttons are already in place
        // below it.
        T* s = go->AddComponent<T>();
        World::EndBatch(go);
        return s;
    }
    // Neither lookup is checked for null, so the name must belong to an object under the screen's
    // Root that carries a Button.
    static Button* ButtonOf(UIBase* s, const std::string& name) {
        return Core::UI::FindInTree(s->RootObject(), name)->GetComponent<Button>();
    }

    // These four are borrowed pointers filled in by SetUp. The fixture frees none of them, and
    // they are of no use after TearDown.
    GameObject* canvas = nullptr;
    GameObject* bg = nullptr;
    GameObject* bgRoot = nullptr;
    Core::UI::PopupBg* bgComp = nullptr;
};

}  // namespace

TEST_F(PopupFrameworkTest, RequestOpensTheScreenOfThatNameAndCallbacksRunInOrder) {
    auto* screen = MakeScreen<TestScreen>("TestScreen");
    auto* other = MakeScreen<OtherScreen>("OtherScreen");
    // The new screens get one frame before the first request.
    Step();
    std::vector<std::string> log;
    // Show returns the parameter of the request it has just opened, so callbacks can still be
    // attached afterwards. They are looked up when a button is pressed or a close ends.
    auto param = PopupSystem::Instance()->Show("TestScreen");
    param->SetDecide([&] { log.push_back("decide"); }).SetClose([&] { log.push_back("close"); });
    EXPECT_TRUE(screen->IsShow());
    EXPECT_FALSE(other->IsShow());
    EXPECT_TRUE(screen->RootObject()->activeSelf());
    // The flag is already up when Show returns, without a frame in between.
    EXPECT_TRUE(UIBase::IsTransition());
    Step(30, kDt);  // fade-in of 0.3 s done
    EXPECT_FALSE(UIBase::IsTransition());
    EXPECT_FLOAT_EQ(screen->RootCanvasGroup()->alpha(), 1.f);

    ButtonOf(screen, "ButtonDecide")->Press();
    // Decide runs at once, the close callback only after the fade-out.
    EXPECT_EQ(log, std::vector<std::string>{"decide"});
    // From here the screen counts as closed, yet its Root must stay active so that the fade-out
    // can be seen.
    EXPECT_FALSE(screen->IsShow());
    EXPECT_TRUE(screen->RootObject()->activeSelf());
    Step(30, kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"decide", "close"}));
    EXPECT_FALSE(screen->RootObject()->activeSelf());
    // The parameter is let go once the close is complete, so its callbacks cannot run again.
    EXPECT_EQ(screen->CurrentParam(), nullptr);
    EXPECT_FALSE(UIBase::IsTransition());
}

TEST_F(PopupFrameworkTest, ButtonClicksAreThrottledAndIgnoredWhileFadingOrClosing) {
    auto* screen = MakeScreen<TestScreen>("TestScreen");
    Step();
    int decides = 0, cancels = 0;
    PopupSystem::Instance()->Show("TestScreen")->SetDecide([&] { ++decides; }).SetCancel([&] { ++cancels; });
    // During the fade-in every button is ignored.
    ButtonOf(screen, "ButtonClose")->Press();
    // The press came in the same frame as the request, with the fade still running, so the screen
    // is still open.
    EXPECT_TRUE(screen->IsShow());
    Step(30, kDt);

    // A new request while open: the parameter is replaced, its callbacks are not run.
    int firstClose = 0;
    auto first = screen->CurrentParam();
    // The counter hangs on the parameter that is about to be replaced. It has to stay 0 to the
    // end, even after the screen has closed.
    first->SetClose([&] { ++firstClose; });
    PopupSystem::Instance()->Show("TestScreen")->SetDecide([&] { ++decides; });
    Step(30, kDt);
    EXPECT_NE(screen->CurrentParam(), first);

    // Two clicks 50 ms apart: one decision; after it the screen is closing and ignores clicks.
    ButtonOf(screen, "ButtonDecide")->Press();
    Step(3, kDt);
    ButtonOf(screen, "ButtonDecide")->Press();
    ButtonOf(screen, "ButtonCancel")->Press();
    EXPECT_EQ(decides, 1);
    EXPECT_EQ(cancels, 0);
    // The fade-out must finish before the last check, because a close callback would run only
    // then.
    Step(30, kDt);
    EXPECT_EQ(firstClose, 0);
}

TEST_F(PopupFrameworkTest, RequestDuringTheFadeOutReopensAndStillRunsTheFirstCloseOnce) {
    auto* screen = MakeScreen<TestScreen>("TestScreen");
    Step();
    int firstClose = 0, secondClose = 0;
    PopupSystem::Instance()->Show("TestScreen")->SetClose([&] { ++firstClose; });
    Step(30, kDt);
    // Closing directly bypasses the button and with it the click throttle.
    screen->OnClose();
    Step(10, kDt);  // a third of the way out
    EXPECT_FALSE(screen->IsShow());
    EXPECT_EQ(firstClose, 0);

    PopupSystem::Instance()->Show("TestScreen")->SetClose([&] { ++secondClose; });
    EXPECT_TRUE(screen->IsShow());
    // The reopened screen will not reach the end of its first fade-out, so the pending close
    // callback runs inside the new Show, before any further frame.
    EXPECT_EQ(firstClose, 1);
    Step(60, kDt);
    // Open again, fully faded in, and the first request's callback did not run a second time.
    EXPECT_EQ(firstClose, 1);
    EXPECT_EQ(secondClose, 0);
    EXPECT_TRUE(screen->RootObject()->activeSelf());
    EXPECT_FLOAT_EQ(screen->RootCanvasGroup()->alpha(), 1.f);
    EXPECT_FALSE(UIBase::IsTransition());

    // A complete second close runs the second callback and leaves the first at 1, so each request
    // is answered once.
    screen->OnClose();
    Step(30, kDt);
    EXPECT_EQ(firstClose, 1);
    EXPECT_EQ(secondClose, 1);
    EXPECT_FALSE(screen->RootObject()->activeSelf());
}

TEST_F(PopupFrameworkTest, ScreenWithoutCanvasGroupOpensAndClosesAtOnce) {
    auto* screen = MakeScreen<TestScreen>("TestScreen", false);
    Step();
    int closed = 0;
    PopupSystem::Instance()->Show("TestScreen")->SetClose([&] { ++closed; });
    EXPECT_FALSE(UIBase::IsTransition());
    // No frame is stepped in this test after the request. With no fade under way the press is
    // accepted at once, and the callback and the hiding of Root both happen inside Press.
    ButtonOf(screen, "ButtonClose")->Press();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(screen->RootObject()->activeSelf());
    EXPECT_FALSE(UIBase::IsTransition());
}

TEST_F(PopupFrameworkTest, DimmerSitsBelowTheTopScreenAtItsMaskAlpha) {
    auto* a = MakeScreen<TestScreen>("TestScreen");
    auto* b = MakeScreen<OtherScreen>("OtherScreen");
    Step(2);
    // With nothing open the dimmer's Root is hidden.
    EXPECT_FALSE(bgRoot->activeSelf());
    PopupSystem::Instance()->Show("TestScreen");
    PopupSystem::Instance()->Show("OtherScreen");
    // The dimmer follows the screens from frame to frame, so it needs steps after a change before
    // its place and alpha can be checked.
    Step(2);
    ASSERT_TRUE(bgRoot->activeSelf());
    // Later siblings are drawn over earlier ones. One index below the top screen puts the dimmer
    // over the screen underneath and behind the top one.
    EXPECT_EQ(bg->transform()->GetSiblingIndex(), b->SiblingIndex() - 1);
    EXPECT_FLOAT_EQ(bgRoot->GetComponent<Image>()->alpha(), 0.6f);
    b->OnClose();
    // The remaining top screen now declines the mask. The dimmer moves below it and stays active,
    // but its alpha drops to 1/255, the smallest step of an 8-bit channel and practically
    // invisible.
    a->mask = false;
    Step(2);
    EXPECT_EQ(bg->transform()->GetSiblingIndex(), a->SiblingIndex() - 1);
    EXPECT_FLOAT_EQ(bgRoot->GetComponent<Image>()->alpha(), 1.f / 255.f);
    a->OnClose();
    Step(2);
    EXPECT_FALSE(bgRoot->activeSelf());
}

TEST_F(PopupFrameworkTest, CommonPopupShowsTheButtonsOfItsType) {
    World::BeginBatch();
    GameObject* go = ui::CreateRect("CommonPopup", canvas->transform());
    GameObject* root = ui::CreateRect("Root", go->transform());
    auto* text = ui::CreateRect("Text", root->transform())->AddComponent<Text>();
    text->SetText("authored");
    auto* popup = go->AddComponent<App::View::CommonPopup>();
    // The order in this list is the order of _Btn and so of the flags compared below: decide,
    // cancel, close.
    for (const char* n : {"ButtonDecide", "ButtonCancel", "ButtonClose"}) {
        GameObject* b = ui::CreateRect(n, root->transform());
        b->AddComponent<Button>();
        popup->_Btn.emplace_back(b);
    }
    popup->_Text = text;
    root->SetActive(false);
    World::EndBatch(go);
    Step();

    using P = App::View::CommonPopup::PopupParam;
    auto show = [&](P p) {
        // Two types share this name. The outer one is the general request parameter, and P, the
        // popup's own settings, travels inside it as ArgmentObject.
        auto param = std::make_shared<PopupParam>();
        param->ArgmentObject = p;
        PopupSystem::Instance()->Show("CommonPopup", param);
        std::vector<bool> shown;
        // The flags are read straight after Show. Root has no CanvasGroup here, so there is no
        // fade to wait for, and the popup can be asked again while it is still open.
        for (auto& b : popup->_Btn) shown.push_back(b->activeSelf());
        return shown;
    };
    EXPECT_EQ(show({App::View::CommonPopup::PopupType::Single, "", ""}), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(text->text(), "authored");
    // Double swaps the set around: decide and cancel appear and close goes away, so buttons hidden
    // by the previous request have to come back.
    EXPECT_EQ(show({App::View::CommonPopup::PopupType::Double, "", "literal"}), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(text->text(), "literal");
    // A text key wins over a literal text.
    ASSERT_TRUE(App::TextData::LoadTable("Text"));
    App::TextData::ApplyLanguage(SystemLanguage::English);
    show({App::View::CommonPopup::PopupType::Single, "Text_Ok", "literal"});
    EXPECT_EQ(text->text(), "OK");
    // The text table is shared state, so it is unloaded before other tests run.
    App::TextData::Unload();
}

TEST_F(PopupFrameworkTest, ClickDroppedDuringTheFadeStillOpensTheThrottleWindow) {
    auto* screen = MakeScreen<TestScreen>("TestScreen");
    Step();
    PopupSystem::Instance()->Show("TestScreen");
    int frames = 0;
    // Steps until the fade is nearly over, so that the first press is dropped but the fade ends
    // soon after it. The limit of 60 frames stops the loop if the fade does not get there.
    while (!UIBase::IsTransition() || screen->RootCanvasGroup()->alpha() < 0.9f) {
        Step(1, kDt);
        ASSERT_LT(++frames, 60);
    }
    ButtonOf(screen, "ButtonClose")->Press();  // dropped: fading
    int after = 0;
    while (UIBase::IsTransition()) {
        Step(1, kDt);
        ++after;
    }
    // Guards the timing of the test itself. The fade must end within five frames (0.083 s) of the
    // first press, or the next press would fall outside the window.
    ASSERT_LT(after * kDt, 0.1f);
    ButtonOf(screen, "ButtonClose")->Press();  // dropped: inside the 0.1 s window
    EXPECT_TRUE(screen->IsShow());
    // Seven frames are about 0.117 s, longer than the window even when counted from the second
    // press.
    Step(7, kDt);
    ButtonOf(screen, "ButtonClose")->Press();
    EXPECT_FALSE(screen->IsShow());
}

TEST_F(PopupFrameworkTest, ButtonChildrenFollowTheButtonsInteractableState) {
    World::BeginBatch();
    GameObject* b = ui::CreateRect("Button", canvas->transform());
    auto* button = b->AddComponent<Button>();
    ColorBlock colors = button->colors();
    // The icon brings its own DisableAlpha of 0.25, while the label has none and takes this 0.4
    // from the button's colours. The two values differ so that a mix-up would show.
    colors.disabledColor.a = 0.4f;
    button->SetColors(colors);
    GameObject* icon = ui::CreateRect("Icon", b->transform());
    auto* image = icon->AddComponent<Image>();
    auto* imageChild = icon->AddComponent<Core::UI::ButtonChildImage>();
    imageChild->DisableAlpha = 0.25f;
    GameObject* lab = ui::CreateRect("Label", b->transform());
    auto* label = lab->AddComponent<Text>();
    auto* outline = lab->AddComponent<Outline>();
    lab->AddComponent<Core::UI::ButtonChildText>();
    // A child of an object without a button removes itself.
    GameObject* stray = ui::CreateRect("Stray", canvas->transform());
    stray->AddComponent<Image>();
    stray->AddComponent<Core::UI::ButtonChildImage>();
    World::EndBatch(canvas);
    button->SetInteractable(false);
    Step(2);
    EXPECT_FLOAT_EQ(image->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(label->alpha(), 0.4f);
    EXPECT_FALSE(outline->enabled());
    // Switching back must restore full alpha and the outline, not just stop the dimming.
    button->SetInteractable(true);
    Step(2);
    EXPECT_FLOAT_EQ(image->alpha(), 1.f);
    EXPECT_FLOAT_EQ(label->alpha(), 1.f);
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(stray->GetComponent<Core::UI::ButtonChildImage>(), nullptr);
}

TEST_F(PopupFrameworkTest, ScreenDestroyedDuringItsFadeReleasesTheFadeFlag) {
    auto* screen = MakeScreen<TestScreen>("TestScreen");
    auto* other = MakeScreen<OtherScreen>("OtherScreen");
    Step();
    PopupSystem::Instance()->Show("TestScreen");
    ASSERT_TRUE(UIBase::IsTransition());
    // The fade can no longer finish by itself, so the destroyed screen has to give the flag back.
    World::DestroyImmediate(screen->gameObject());
    EXPECT_FALSE(UIBase::IsTransition());
    PopupSystem::Instance()->Show("OtherScreen");
    Step(30, kDt);
    // A flag left standing would make this press count as one during a fade, and the second screen
    // could not be closed.
    ButtonOf(other, "ButtonClose")->Press();
    EXPECT_FALSE(other->IsShow());
}

TEST_F(PopupFrameworkTest, BackKeyPressesTheCloseButtonOfTheOpenScreen) {
    Engine::Init({});
    Input::Reset();
    auto* screen = MakeScreen<TestScreen>("TestScreen");
    Button* close = ButtonOf(screen, "ButtonClose");
    // The checked cast gives access to the size, and the test stops here if the transform is of
    // another type.
    auto* rt = dynamic_cast<RectTransform*>(close->transform());
    ASSERT_NE(rt, nullptr);
    rt->SetSizeDelta({120, 120});
    close->gameObject()->AddComponent<Image>();
    Step();
    int closes = 0;
    PopupSystem::Instance()->Show("TestScreen")->SetClose([&] { ++closes; });
    Step(30, kDt);
    ASSERT_TRUE(screen->IsShow());
    Input::InjectKey({Key::Escape, true});
    // The key is handled in the next frame, and the screen stops being shown in that same frame.
    Step();
    // The key is released so that the second Escape below counts as a new press.
    Input::InjectKey({Key::Escape, false});
    EXPECT_FALSE(screen->IsShow());
    Step(30, kDt);
    EXPECT_EQ(closes, 1);
    // With nothing open the key does nothing.
    Input::InjectKey({Key::Escape, true});
    Step();
    // The return value tells the caller whether a screen took the key.
    EXPECT_FALSE(PopupSystem::PressBack());
    // Input state is global, and Escape is still held at this point.
    Input::Reset();
}
