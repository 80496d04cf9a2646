/*
 * Checks the static controller for drag threshold and input, and the click stream that drops
 * clicks coming too soon. The controller remembers a threshold and the event system is shared by
 * all tests, so the fixture resets both before and after each test. The click test runs on frames
 * of one sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/rx/Observable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "game/base/EventSystemController.h"
#include "tests/support/TestWorld.h"

namespace {

class EventSystemControllerTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        EventSystemController::ResetForTest();
        engine::EventSystem::current().SetPixelDragThreshold(15);
    }
    void TearDown() override {
        EventSystemController::ResetForTest();
        engine::EventSystem::current().SetPixelDragThreshold(-1);
        engine::EventSystem::current().SetInputEnabled(true);
        WorldTest::TearDown();
    }
};

TEST_F(EventSystemControllerTest, DragThresholdRestoresTheFirstSeenValue) {
    auto& events = engine::EventSystem::current();
    EventSystemController::SetDragThreshold(-1);  // before any positive call: unchanged
    EXPECT_EQ(events.pixelDragThreshold(), 15);
    EventSystemController::SetDragThreshold(50);
    EXPECT_EQ(events.pixelDragThreshold(), 50);
    // Zero restores the 15 found at the first positive call, not the 50 set since.
    EventSystemController::SetDragThreshold(0);
    EXPECT_EQ(events.pixelDragThreshold(), 15);

    EventSystemController::SetIsEnable(false);
    EXPECT_FALSE(events.inputEnabled());
    EventSystemController::SetIsEnable(true);
    EXPECT_TRUE(events.inputEnabled());
}

TEST_F(EventSystemControllerTest, ClickObservableDropsClicksForATenthOfASecond) {
    auto* button = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
    int clicks = 0;
    auto sub = Ext::ClickObservable(*button).Subscribe([&](const engine::Unit&) { ++clicks; });
    button->Press();
    // The first press passes at once and opens the 0.1 s window, so a second press in the same
    // frame is dropped.
    button->Press();
    EXPECT_EQ(clicks, 1);
    Step(3);  // 0.05 s
    button->Press();
    EXPECT_EQ(clicks, 1);
    Step(4);  // past 0.1 s
    // Seven frames, about 0.117 s, have passed since the accepted click. The press dropped at 0.05
    // s did not restart the window, or this one would be dropped too.
    button->Press();
    EXPECT_EQ(clicks, 2);
    sub.Dispose();
    // The wait lets the window run out, so only the disposed subscription can explain why the next
    // press is not counted.
    Step(10);
    button->Press();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
