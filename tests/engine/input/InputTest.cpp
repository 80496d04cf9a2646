/*
 * Feeds pointer events to Input, injected directly or played from a script, then steps frames and
 * reads back button, position and touch state. Events are queued before the Step whose result is
 * checked. Input's state is static and would outlive a test, so the fixture resets it on both
 * sides.
 */
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Kind = PointerEvent::Kind;

namespace {
class InputTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Input::Reset();
        Engine::Init({});
    }
    void TearDown() override {
        Input::Reset();
        WorldTest::TearDown();
    }
    struct Frame {
        bool down, held, up;
    };
    // Takes all three button flags together, so a test can compare whole frames after later steps
    // have changed Input.
    static Frame Now() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }
};
}  // namespace

TEST_F(InputTest, PressAndReleaseInOneFrameStillMakeATap) {
    Input::Inject({Kind::Down, {100, 200}});
    Input::Inject({Kind::Up, {110, 200}});
    Step();
    auto f1 = Now();
    EXPECT_TRUE(f1.down);
    EXPECT_TRUE(f1.held);
    EXPECT_FALSE(f1.up);
    // The release is held back to this second frame, so polling code sees the button held for one
    // frame even though both events came together.
    Step();
    auto f2 = Now();
    EXPECT_FALSE(f2.down);
    EXPECT_FALSE(f2.held);
    EXPECT_TRUE(f2.up);
    EXPECT_EQ(Input::mousePosition(), (Vec2{110, 200}));
    Step();
    auto f3 = Now();
    EXPECT_FALSE(f3.down || f3.held || f3.up);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ScriptedDragReportsPhasesAndDeltas) {
    auto script = std::make_shared<ScriptedInput>();
    script->At(1, Kind::Down, {500, 500});
    script->At(2, Kind::Move, {520, 540});
    script->At(2, Kind::Move, {530, 560});
    script->At(4, Kind::Up, {530, 560});
    Input::AddBackend(script);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Both moves fall in one frame and add up to a single delta: (530, 560) - (500, 500) = (30,
    // 60).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, 60}));
    // Nothing is scripted for frame 3, so the finger rests before its release in frame 4.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(script->Idle());
}

TEST_F(InputTest, OddSequencesAreIgnored) {
    Input::Inject({Kind::Up, {1, 1}});        // release without press
    Input::Inject({Kind::Move, {2e9f, -2e9f}}); // absurd position is clamped
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_LE(Input::mousePosition().x, 1e6f);
    Input::Inject({Kind::Down, {5, 5}, 42});  // unknown finger
    Input::Inject({Kind::Down, {5, 5}});
    Input::Inject({Kind::Down, {6, 6}});       // second press, held already
    // The second frame shows that the repeated press neither ends the hold nor adds a touch.
    Step(2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
}
