/*
 * Runs the screen header and the safe-area setter against real components in a small test world.
 * The header is driven through the fixture's UIManager, by pushed titles and gacha events, and its
 * state is read back from its own fields. The setter is checked case by case: a screen size is set
 * first, then an element is built and its position and height are compared. That screen size
 * outlives a world, so the fixture drops it after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/ScreenUtility.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManagerComponent.h"
#include "game/ui/Header.h"
#include "game/ui/UIBase.h"
#include "game/view/AnchorFooter.h"
#include "game/view/CanvasAspectSetter.h"
#include "game/view/ResultButton.h"
#include "game/view/SafeAreaSetter.h"
#include "game/view/SafeAreaSetterEx.h"
#include "game/view/SideContent.h"
#include "game/tables/WeaponManagerComponent.h"
#include "tests/game/view/ScreenWorld.h"
#include "tests/support/GameTestWorld.h"

using namespace engine;

namespace {

class HeaderLayoutTest : public ovtest::ScreenWorldTest {
protected:
    void TearDown() override {
        // A size set by SetScreenSizeForTest would otherwise still apply in the next test.
        Util::ScreenUtility::ResetCache();
        ScreenWorldTest::TearDown();
    }
};

}  // namespace

TEST_F(HeaderLayoutTest, HeaderFollowsTheTitleStackAndTheGachaTickets) {
    // The references are filled in before EndBatch, so the header does not meet half of them empty
    // when it starts.
    World::BeginBatch();
    GameObject* go = ui::CreateRect("Header", canvas->transform());
    GameObject* root = ui::CreateRect("Root", go->transform());
    auto* header = go->AddComponent<App::View::Header>();
    header->_TextName = ui::CreateRect("Title", root->transform())->AddComponent<Text>();
    header->_Result = ui::CreateRect("Result", root->transform());
    header->_CGTotalCoin = ui::CreateRect("Coin", root->transform())->AddComponent<CanvasGroup>();
    header->_CGGachaTicket = ui::CreateRect("Ticket", root->transform())->AddComponent<CanvasGroup>();
    root->SetActive(false);
    World::EndBatch(go);
    Step(2);

    ui->PushHeader("Text_Result");  // a top-level screen opens the header
    EXPECT_TRUE(header->IsShow());
    EXPECT_TRUE(header->_Result->activeSelf());
    ui->PushHeader("Text_Custom");  // a screen above it: no _Result
    EXPECT_FALSE(header->_Result->activeSelf());
    ui->PopHeader();
    EXPECT_TRUE(header->IsShow());
    ui->PopHeader();  // empty stack: closed
    EXPECT_FALSE(header->IsShow());

    ui->SendEvent(App::UIEvent::ShowGacha);  // no tickets: coins stay
    EXPECT_FLOAT_EQ(header->_CGTotalCoin->alpha(), 1.f);
    EXPECT_FLOAT_EQ(header->_CGGachaTicket->alpha(), 0.f);
    ui->AddGachaTicket(2);
    ui->SendEvent(App::UIEvent::ShowGacha);
    EXPECT_FLOAT_EQ(header->_CGTotalCoin->alpha(), 0.f);
    EXPECT_FLOAT_EQ(header->_CGGachaTicket->alpha(), 1.f);
    ui->SendEvent(App::UIEvent::HideGacha);
    EXPECT_FLOAT_EQ(header->_CGTotalCoin->alpha(), 1.f);
}

TEST_F(HeaderLayoutTest, SafeAreaSetterMovesElementsOnlyOnTallScreens) {
    struct Case {
        int w, h;
        float y;         // anchored y from the canvas centre
        bool scaling;
        float expectY;   // anchored y after
        float expectH;   // height after
    };
    // On the 2400 high screen 500 becomes 456 and -500 becomes -466. With scaling the height is
    // 100 - 44 - 34 = 22 and the centre moves by -(44 - 34) = -10.
    const float head = 44.f, foot = 34.f;  // density 1
    const Case cases[] = {
        {1080, 1920, 500, false, 500, 100},                  // not tall: unchanged
        {1080, 2400, 500, false, 500 - head, 100},           // above the centre: down by the header margin
        {1080, 2400, -500, false, -500 + foot, 100},         // below: up by the footer margin
        {1080, 2400, 0, false, 0, 100},                      // at the centre: stays
        {1080, 2400, 0, true, -(head - foot), 100 - head - foot},  // scaling: shrinks and shifts
    };
    for (const auto& c : cases) {
        // The size has to be set before the element exists: the setter works once and then removes
        // itself, so it would miss a later change.
        Util::ScreenUtility::SetScreenSizeForTest(c.w, c.h);
        World::BeginBatch();
        GameObject* go = ui::CreateRect("Element", canvas->transform());
        RT(go)->SetAnchoredPosition({0, c.y});
        auto* setter = go->AddComponent<App::View::SafeAreaSetter>();
        setter->_IsScaling = c.scaling;
        World::EndBatch(go);
        // Read with no step after EndBatch, so the element must already be in place before its
        // first frame.
        EXPECT_FLOAT_EQ(RT(go)->anchoredPosition().y, c.expectY) << c.h << " " << c.y << " " << c.scaling;
        EXPECT_FLOAT_EQ(RT(go)->sizeDelta().y, c.expectH) << c.h << " " << c.y << " " << c.scaling;
        // The removal of the component needs a frame to take effect; the element itself stays.
        Step();
        EXPECT_EQ(go->GetComponent<App::View::SafeAreaSetter>(), nullptr);  // removed itself
    }
}
