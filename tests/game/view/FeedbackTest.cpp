#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/background/CameraShake.h"
#include "game/flow/CountDown.h"
#include "game/flow/GameController.h"
#include "game/save/SaveManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UiExtension.h"
#include "game/view/PenaltyFloat.h"
#include "tests/support/GameTestWorld.h"

using namespace engine;
using App::GameEvent;
using App::GameStatus;

namespace {

class FeedbackTest : public ovtest::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        Engine::Init({});
        Input::Reset();
        Core::UI::UIBase::ResetTransition();
        testing::internal::CaptureStdout();
        ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
        Step(2);
        auto& game = App::SaveManager::Instance()->Game();
        game.PlayCount = 3;
        game.ScenarioFlag.EventNo = 0;
        game.ScenarioFlag.PhaseNo = 2;
        gc = App::GameController::Instance();
        gc->SendStatus(GameStatus::Retry);
        Step(5);
        Input::Inject({PointerEvent::Kind::Down, {540, 700}});
        Step();
        Input::Inject({PointerEvent::Kind::Up, {540, 700}});
        Step();
    }
    void TearDown() override {
        testing::internal::GetCapturedStdout();
        GameWorldTest::TearDown();
    }
    App::GameController* gc = nullptr;
};

}  // namespace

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
    for (const Case c : {Case{30.f, false, 1.f}, Case{5.01f, false, 1.f}, Case{4.999f, true, 1.25f}, Case{4.5f, true, 1.03125f},
                         Case{4.001f, true, 1.f}, Case{0.999f, true, 1.25f}, Case{0.f, true, 1.f}}) {
        timer->GetComponent<App::CountDown>()->_Timer.SetValue(c.left);
        EXPECT_EQ(view->IsWarning(), c.warning) << c.left;
        EXPECT_EQ(label->color() == view->_WarnColor, c.warning) << c.left;
        EXPECT_NEAR(timer->transform()->localScale().x, c.scale, 2e-3f) << c.left;
    }
    timer->GetComponent<App::CountDown>()->_Timer.SetValue(20.f);
    EXPECT_TRUE(label->color() == normal) << "back to its own colour";
}

TEST_F(FeedbackTest, AHitFloatsTheLostSecondsAwayFromTheTimer) {
    auto* penalty = FindObjectOfType<App::View::PenaltyFloat>();
    ASSERT_NE(penalty, nullptr);
    auto* label = penalty->GetComponent<Text>();
    auto* rt = penalty->GetComponent<RectTransform>();
    const Vec2 start = rt->anchoredPosition();
    EXPECT_EQ(label->alpha(), 0.f) << "hidden until a hit";
    const float sec = gc->DataPlayer()->PenaltySec;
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
    gc->SendEvent(GameEvent::Death);
    Step(1);
    EXPECT_NEAR(rt->anchoredPosition().y, start.y, 10.f);
    EXPECT_EQ(label->alpha(), 1.f);
}

TEST_F(FeedbackTest, ABossKillShakesTheCameraAndPutsItBack) {
    auto* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vec3 rest = cam->transform()->localPosition();
    App::CameraShake::ShakeMain(0.16f, 0.5f);
    float moved = 0.f;
    for (int f = 0; f < 20; ++f) {
        Step();
        const Vec3 p = cam->transform()->localPosition();
        moved = std::max(moved, std::abs(p.x - rest.x) + std::abs(p.y - rest.y));
        EXPECT_LE(std::abs(p.x - rest.x), 0.16f + 1e-4f);
        EXPECT_EQ(p.z, rest.z);
    }
    EXPECT_GT(moved, 0.05f);
    App::CameraShake::ShakeMain(0.16f, 0.5f);  // a second kill during the shake
    Step(40);
    const Vec3 p = cam->transform()->localPosition();
    EXPECT_EQ(p.x, rest.x);
    EXPECT_EQ(p.y, rest.y);
    EXPECT_FALSE(cam->GetComponent<App::CameraShake>()->IsShaking());
}
