/*
 * Drives the special-attack HUD by setting the weapon gauge on a game controller, then reads back
 * what the views show and counts the attacks that come out. The fixture builds the controller
 * first, then the HUD template, and keeps pointers to the parts the tests inspect. Gauge values go
 * in through the controller, and button presses come back as SpecialAttack events on its stream.
 * Setting a value equal to the current one publishes nothing, so a test that wants the button
 * ready again must lower the gauge before refilling it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/IdentificationManager.h"
#include "game/view/WeaponButton.h"
#include "game/view/WeaponGauge.h"
#include "game/view/WeaponGaugeFull.h"
#include "game/view/WeaponGaugeText.h"
#include "game/view/WeaponGaugeTextAnim.h"
#include "tests/support/GameTestWorld.h"

using namespace App;

namespace {

// The authored special HUD (gauge ring, button and read-outs) over a game controller.
class SpecialHud : public ovtest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Engine::Init({});
        engine::ui::Install();
        // Input and the event system are shared across tests, so pointer state left by an earlier
        // one is cleared before the HUD exists.
        engine::Input::Reset();
        engine::Input::ClearBackends();
        engine::EventSystem::current().Reset();
        auto* gcGo = engine::GameObject::Create("GameController");
        gcGo->AddComponent<IdentificationManager>();
        gc = gcGo->AddComponent<GameController>();
        // Counts every SpecialAttack on the stream, whether the button or a direct SendEvent
        // caused it.
        gc->StreamEvent().Subscribe([this](GameEvent e) {
            if (e == GameEvent::SpecialAttack) ++attacks;
        });
        hud = engine::Instantiate("UI/HudSpecial");
        ASSERT_TRUE(hud);
        Step(2);
        button = hud->GetComponentInChildren<engine::Button>();
        // The view components mark the objects; the tests read the Image or Text sitting beside
        // them, which is what the player sees.
        ring = hud->GetComponentInChildren<View::WeaponGauge>()->GetComponent<engine::Image>();
        ready = hud->GetComponentInChildren<View::WeaponGaugeFull>()->GetComponent<engine::Image>();
        percent = hud->GetComponentInChildren<View::WeaponGaugeText>()->GetComponent<engine::Text>();
        pulse = hud->GetComponentInChildren<View::WeaponGaugeTextAnim>();
        ASSERT_TRUE(button && ring && ready && percent && pulse);
    }
    void TearDown() override {
        engine::Input::Reset();
        GameWorldTest::TearDown();
    }
    void Gauge(float v) { gc->SetWeaponGauge(v); }
    engine::Vec2 ButtonCentre() const { return static_cast<engine::RectTransform*>(button->transform())->screenRect().center(); }

    GameController* gc = nullptr;
    engine::GameObject* hud = nullptr;
    engine::Button* button = nullptr;
    engine::Image* ring = nullptr;
    engine::Image* ready = nullptr;
    engine::Text* percent = nullptr;
    View::WeaponGaugeTextAnim* pulse = nullptr;
    int attacks = 0;
};

}  // namespace

TEST(WeaponGaugeText, PercentRoundsUp) {
    // Any fraction above zero counts as a whole percent, so 0.001 gives 1 and 29/30 (96.67) gives
    // 97, while 0.29 must stay 29 and not slip to 30.
    const std::pair<float, const char*> cases[] = {{0.f, "0"},       {0.29f, "29"}, {29.f / 30.f, "97"},
                                                   {0.001f, "1"},    {1.f, "100"},  {0.5f, "50"}};
    for (auto [v, text] : cases) EXPECT_EQ(View::WeaponGaugeText::Percent(v), text) << v;
}

// Filling, full, running, finished: what the ring, the ready glow, the read-outs and the button show.
TEST_F(SpecialHud, ViewsAndButtonFollowTheGauge) {
    struct Row {
        float gauge;
        bool interactable;
        float readyAlpha;
        const char* text;
        bool pulsing;
    };
    const Row rows[] = {
        {29.f / 30.f, false, 0.f, "97", false},  // filling
        {1.f, true, 1.f, "100", true},           // full
        {0.6f, false, 0.f, "60", false},         // draining during the special
        {0.f, false, 0.f, "0", false},           // finished
    };
    gc->SendStatus(GameStatus::Init);
    // The rows share one HUD and their order matters: the 0.6 row also proves that the glow and
    // pulse from the full row are switched off again.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gauge);
        Gauge(r.gauge);
        Step(1);
        EXPECT_FLOAT_EQ(ring->fillAmount(), r.gauge);
        EXPECT_EQ(button->interactable(), r.interactable);
        EXPECT_EQ(ready->alpha(), r.readyAlpha);
        EXPECT_EQ(percent->text(), r.text);
        EXPECT_EQ(pulse->IsPulsing(), r.pulsing);
        auto* rect = static_cast<engine::RectTransform*>(percent->transform());
        // The number sits at x = 0 only when full; below that it is shifted 14 units left.
        EXPECT_EQ(rect->anchoredPosition().x, r.gauge >= 1.f ? 0.f : -14.f);
        // At rest the pulsing text is invisible, at normal scale, and its id is -1.
        if (!r.pulsing) {
            EXPECT_EQ(pulse->GetComponent<engine::Text>()->alpha(), 0.f);
            EXPECT_EQ(pulse->transform()->localScale().x, 1.f);
            EXPECT_EQ(pulse->_UniqueId, -1);
        }
    }
}

TEST_F(SpecialHud, AFullGaugeStartsThePulseOnce) {
    Gauge(1.f);
    Step(20);  // 1/3 into the pulse
    const float alpha = pulse->GetComponent<engine::Text>()->alpha();
    const int id = pulse->_UniqueId;
    EXPECT_LT(alpha, 0.9f);
    EXPECT_GT(pulse->transform()->localScale().x, 1.05f);
    Gauge(1.f);  // a 31st kill: the same value publishes nothing
    Step(1);
    EXPECT_EQ(pulse->_UniqueId, id);
    // The alpha has fallen further, so the running pulse carried on; a restart would have raised
    // it again.
    EXPECT_LT(pulse->GetComponent<engine::Text>()->alpha(), alpha);
}

TEST_F(SpecialHud, ATapOnTheReadyButtonSendsOneSpecialAttack) {
    Gauge(1.f);
    Step(1);
    const auto c = ButtonCentre();
    // Press and release go in on separate frames, at the button's screen position, so the click
    // passes through the event system.
    engine::Input::Inject({engine::PointerEvent::Kind::Move, c, 0});
    engine::Input::Inject({engine::PointerEvent::Kind::Down, c, 0});
    Step(1);
    engine::Input::Inject({engine::PointerEvent::Kind::Up, c, 0});
    Step(1);
    EXPECT_EQ(attacks, 1);
    EXPECT_FALSE(button->interactable());  // until the gauge is full again
    // Calling Press directly skips the pointer path, yet a disabled button still sends nothing.
    button->Press();
    EXPECT_EQ(attacks, 1);
}

TEST_F(SpecialHud, ClicksWithinATenthOfASecondAreDropped) {
    Gauge(1.f);
    // No frame is stepped after filling the gauge: the button becomes ready within the call
    // itself.
    button->Press();
    EXPECT_EQ(attacks, 1);
    // Full again at once (the special had nothing to run): a second click inside the window is dropped.
    Gauge(0.f);
    Gauge(1.f);
    ASSERT_TRUE(button->interactable());
    Step(3);  // 0.05 s
    button->Press();
    EXPECT_EQ(attacks, 1);
    // Seven frames after the accepted click is about 0.117 s, but only 0.067 s after the dropped
    // one. The next press counts, so a dropped click does not restart the window.
    Step(4);  // past 0.1 s
    button->Press();
    EXPECT_EQ(attacks, 2);
}

TEST_F(SpecialHud, InitAndEverySpecialAttackDisableTheButton) {
    Gauge(1.f);
    ASSERT_TRUE(button->interactable());
    gc->SendStatus(GameStatus::Init);
    EXPECT_FALSE(button->interactable());
    // The gauge is still 1 after Init, so it has to dip before a full value is published and
    // enables the button.
    Gauge(0.5f);
    Gauge(1.f);
    ASSERT_TRUE(button->interactable());
    gc->SendEvent(GameEvent::SpecialAttack);  // e.g. sent by the tutorial
    EXPECT_FALSE(button->interactable());
}
