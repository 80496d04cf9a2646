/*
 * Feeds made-up pointer events to the touch gesture components and compares what they emit with an
 * expected sequence. An injected event takes effect in the next step, so a step follows each
 * press, move and release. Record turns an observable's values into strings in one shared log,
 * which shows both the order of events and their positions. Gestures that depend on time run in
 * frames of 0.1 s, so intervals can be counted in frames. The long-press component gets its
 * pointer calls directly, without injected input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "game/touch/DoubleClick.h"
#include "game/touch/DoubleTouch2D.h"
#include "game/touch/Drag2D.h"
#include "game/touch/Drag2DNoCollider.h"
#include "game/touch/ObservableLongPointerInterval.h"
#include "game/touch/Swipe.h"
#include "game/touch/Touch2D.h"
#include "tests/support/PlayerKit.h"

using engine::PointerEvent;
using ovtest::PlayerWorld;

class Gesture : public PlayerWorld {
protected:
    // An object with a circle of radius 0.5 at the world point (1, 2).
    engine::GameObject* Target() {
        auto* go = engine::GameObject::Create("Target");
        go->transform()->SetPosition({1.f, 2.f, 0.f});
        go->AddComponent<engine::CircleCollider2D>(0.5f);
        return go;
    }
    // Takes world coordinates and converts them to the screen pixels that input events carry;
    // PressScreen and ReleaseScreen below take pixels as they are.
    void Press(engine::Vec2 world) { engine::Input::Inject({PointerEvent::Kind::Down, Screen(world.x, world.y)}); }
    void Move(engine::Vec2 world) { engine::Input::Inject({PointerEvent::Kind::Move, Screen(world.x, world.y)}); }
    void Release(engine::Vec2 world) { engine::Input::Inject({PointerEvent::Kind::Up, Screen(world.x, world.y)}); }
    void PressScreen(engine::Vec2 s) { engine::Input::Inject({PointerEvent::Kind::Down, s}); }
    void ReleaseScreen(engine::Vec2 s) { engine::Input::Inject({PointerEvent::Kind::Up, s}); }

    std::vector<std::string> log;
    // Positions are multiplied by ten and rounded, so small float errors do not matter: a start at
    // (1.2, 2) is logged as start(12,20). The subscription is tied to the owner, and the name is
    // copied because it is used long after this call returns.
    void Record(engine::Observable<engine::Vec3> s, std::string name, engine::Object* owner) {
        s.Subscribe([this, name](const engine::Vec3& p) {
             log.push_back(name + "(" + std::to_string(int(std::lround(p.x * 10))) + "," +
                           std::to_string(int(std::lround(p.y * 10))) + ")");
         })
            .AddTo(owner);
    }
    // For events without a position only the name is logged.
    void Record(engine::Observable<engine::Unit> s, std::string name, engine::Object* owner) {
        s.Subscribe([this, name](const engine::Unit&) { log.push_back(name); }).AddTo(owner);
    }
};

TEST_F(Gesture, Drag2DStartsOnlyOnItsObject) {
    auto* go = Target();
    auto* d = go->AddComponent<Touch::Drag2D>();
    Record(d->OnDragStart(), "start", go);
    Record(d->OnDrag(), "drag", go);
    Record(d->OnDragEnd(), "end", go);
    Step(1);
    Press({-2.f, -2.f});  // off the object
    Step(1);
    // Sliding onto the object with the finger already down starts nothing; where the press landed
    // decides.
    Move({1.f, 2.f});
    Step(1);
    Release({1.f, 2.f});
    Step(1);
    EXPECT_TRUE(log.empty());

    // 0.2 from the centre, so inside the circle of radius 0.5.
    Press({1.2f, 2.f});
    Step(1);
    // About 1.4 from the centre: once started, the drag goes on outside the collider.
    Move({2.f, 3.f});
    Step(1);
    Step(1);  // held still: still dragging
    // The frame of the release gives only an end, at the release point, and no further drag.
    Release({2.5f, 3.f});
    Step(1);
    // Two more frames show that nothing follows the end.
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start(12,20)", "drag(20,30)", "drag(20,30)", "end(25,30)"}));
}

TEST_F(Gesture, Drag2DNoColliderWorksAnywhereAndOnlyOnMovement) {
    // No collider here, so the press may land anywhere.
    auto* go = engine::GameObject::Create("Pad");
    auto* d = go->AddComponent<Touch::Drag2DNoCollider>();
    Record(d->OnDragStart(), "start", go);
    Record(d->OnDrag(), "drag", go);
    Record(d->OnDragEnd(), "end", go);
    Step(1);
    Press({-2.f, -2.f});
    Step(1);
    // Three still frames add nothing to the log, unlike Drag2D, which repeats its drag while held.
    Step(3);  // resting finger
    Move({-1.f, -2.f});
    Step(1);
    // The release is one unit away from the last move, yet it gives an end at the new point and no
    // drag.
    Release({-1.f, -1.f});
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start(-20,-20)", "drag(-10,-20)", "end(-10,-10)"}));
    EXPECT_FALSE(Touch::Drag2DNoCollider::IsTouchEvent(engine::TouchPhase::Stationary));
}

TEST_F(Gesture, Touch2DReportsPressAndReleaseOnTheObject) {
    auto* go = Target();
    auto* t = go->AddComponent<Touch::Touch2D>();
    Record(t->OnTouchDown(), "down", go);
    Record(t->OnTouchUp(), "up", go);
    Step(1);
    Press({1.f, 2.f});
    Step(1);
    // The release is reported where it happens, 0.1 beside the press but still on the object.
    Release({1.1f, 2.f});
    Step(1);
    Press({1.f, 2.f});  // released elsewhere: the touch ends silently
    Step(1);
    Release({-3.f, 2.f});
    Step(1);
    Press({-3.f, 2.f});  // released on it without a press on it
    Step(1);
    Release({1.f, 2.f});
    Step(1);
    // The first touch gives a pair, the second only its down, and the third nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"down(10,20)", "up(11,20)", "down(10,20)"}));
}

TEST_F(Gesture, SwipeNeedsSpeedAndDistance) {
    struct Case {
        engine::Vec2 delta;  // screen pixels
        int frames;          // press to release, 0.1 s each
        const char* expected;
    } cases[] = {
        {{-150.f, 0.f}, 5, "left"},   {{-150.f, 0.f}, 12, ""},       {{-90.f, 0.f}, 5, ""},
        {{120.f, 120.f}, 5, "right"},  // an exact diagonal counts as horizontal
        {{0.f, 200.f}, 5, "up"},       {{10.f, -200.f}, 5, "down"},   {{150.f, 0.f}, 9, "right"},
    };
    for (const auto& c : cases) {
        auto* go = engine::GameObject::Create("Swipe");
        auto* s = go->AddComponent<Touch::Swipe>();
        log.clear();
        Record(s->OnSwipeLeft(), "left", go);
        Record(s->OnSwipeRight(), "right", go);
        Record(s->OnSwipeUp(), "up", go);
        Record(s->OnSwipeDown(), "down", go);
        Step(1, 0.1f);
        engine::Vec2 a{500.f, 900.f};
        PressScreen(a);
        Step(1, 0.1f);
        // The press has used one frame, so with 5 frames four more pass here and the release is
        // handled 0.5 s after the press.
        Step(c.frames - 1, 0.1f);
        // No move is injected: the release position alone carries the whole distance.
        ReleaseScreen(a + c.delta);
        Step(1, 0.1f);
        std::string got = log.empty() ? "" : log[0];
        EXPECT_EQ(got, c.expected) << c.delta.x << "," << c.delta.y << " after " << c.frames;
        EXPECT_LE(log.size(), 1u);
        // A swipe left alive would also see the next case's input and write to the same log.
        engine::World::DestroyImmediate(go);
    }
}

TEST_F(Gesture, DoubleClickNeedsALongThenAShortInterval) {
    auto* go = engine::GameObject::Create("Double");
    auto* d = go->AddComponent<Touch::DoubleClick>();
    Record(d->OnDoubleClickDown(), "down", go);
    Record(d->OnDoubleClickUp(), "up", go);
    Step(1, 0.1f);  // start at t = 0.1
    // Presses at 1.0, 2.0, 2.2 and 2.4 s (frames of 0.1 s), each released one frame later.
    std::vector<int> pressFrames = {10, 20, 22, 24};
    // Each event with the frame it came in, since the log alone has no times.
    std::vector<std::pair<int, std::string>> seen;
    int frame = 1;
    // Frame 1 is already done, so after the step for f the clock stands at f tenths of a second.
    for (int f = 2; f <= 30; ++f) {
        for (int p : pressFrames) {
            if (f == p) PressScreen({300.f, 400.f});
            if (f == p + 1) ReleaseScreen({300.f, 400.f});
        }
        // Entries beyond this size were added by the coming step and so belong to frame f.
        std::size_t before = log.size();
        Step(1, 0.1f);
        frame = f;
        for (std::size_t i = before; i < log.size(); ++i) seen.push_back({frame, log[i]});
    }
    ASSERT_EQ(seen.size(), 2u);
    // The press at 2.2 s counts because 0.2 s follows an interval of 1.0 s. The one at 2.4 s does
    // not, as the interval before it was short too, so three quick clicks give one double click.
    // The position is in pixels, 300 by 400, times ten.
    EXPECT_EQ(seen[0], (std::pair<int, std::string>{22, "down(3000,4000)"}));
    EXPECT_EQ(seen[1], (std::pair<int, std::string>{23, "up(3000,4000)"}));
}

TEST_F(Gesture, DoubleTouch2DCountsOnlyTouchesOnTheObject) {
    auto* go = Target();
    auto* d = go->AddComponent<Touch::DoubleTouch2D>();
    Record(d->OnDoubleTouchDown(), "down", go);
    Record(d->OnDoubleTouchUp(), "up", go);
    Step(1, 0.1f);
    Step(9, 0.1f);
    // A tap lasts two frames, so two taps in a row have their presses 0.2 s apart.
    auto tap = [&](engine::Vec2 w) {
        Press(w);
        Step(1, 0.1f);
        Release(w);
        Step(1, 0.1f);
    };
    tap({-3.f, -3.f});  // elsewhere: not counted
    // Puts the first press on the object at 2.1 s, 1.0 s after the one elsewhere; the second
    // follows at 2.3 s and completes the pair.
    Step(8, 0.1f);
    tap({1.f, 2.f});
    tap({1.f, 2.f});
    EXPECT_EQ(log, (std::vector<std::string>{"down(10,20)", "up(10,20)"}));
}

TEST_F(Gesture, LongPressRepeatsAndAShortPressTaps) {
    struct Case {
        int holdFrames;  // 0.1 s each
        std::vector<std::pair<int, std::string>> expected;  // frame after the press, event
    } cases[] = {
        {5, {{5, "short"}, {5, "tap"}, {5, "pointerUp"}}},
        {17, {{10, "long"}, {10, "tap"}, {13, "long"}, {13, "tap"}, {16, "long"}, {16, "tap"}, {17, "pointerUp"}}},
    };
    for (const auto& c : cases) {
        auto* go = engine::GameObject::Create("Button");
        auto* l = go->AddComponent<Touch::ObservableLongPointerInterval>();
        Step(1, 0.1f);
        std::vector<std::pair<int, std::string>> seen;
        // Captured by reference, so each handler notes the frame current when it is called.
        int frame = 0;
        l->OnObservableShort().Subscribe([&](const engine::Unit&) { seen.push_back({frame, "short"}); }).AddTo(go);
        l->OnObservableLong().Subscribe([&](const engine::Unit&) { seen.push_back({frame, "long"}); }).AddTo(go);
        l->OnObservableTap().Subscribe([&](const engine::Unit&) { seen.push_back({frame, "tap"}); }).AddTo(go);
        l->OnObservablePointerUp().Subscribe([&](const engine::Unit&) { seen.push_back({frame, "pointerUp"}); }).AddTo(go);
        l->OnPointerDown();
        for (frame = 1; frame <= c.holdFrames; ++frame) {
            // The release takes the place of the last step: a hold of 17 has run 16 steps, just
            // enough for the third long event at 1.6 s.
            if (frame == c.holdFrames) l->OnPointerUp();
            else Step(1, 0.1f);
        }
        EXPECT_EQ(seen, c.expected) << c.holdFrames;
        // Destroyed while the captured locals still exist, and before the next case makes its own
        // button.
        engine::World::DestroyImmediate(go);
    }
}

TEST_F(Gesture, LongPressStopsOnExitAndStillEndsAsShort) {
    auto* go = engine::GameObject::Create("Button");
    auto* l = go->AddComponent<Touch::ObservableLongPointerInterval>();
    int shortTaps = 0, longTaps = 0;
    l->OnObservableShort().Subscribe([&](const engine::Unit&) { ++shortTaps; }).AddTo(go);
    l->OnObservableLong().Subscribe([&](const engine::Unit&) { ++longTaps; }).AddTo(go);
    Step(1, 0.1f);
    engine::PointerEventData e;
    engine::ExecuteEvents::Execute(go, e, engine::ExecuteEvents::pointerDownHandler);  // as the UI delivers it
    Step(5, 0.1f);
    // The finger leaves after 0.5 s, before the first long event is due.
    engine::ExecuteEvents::Execute(go, e, engine::ExecuteEvents::pointerExitHandler);
    // Two more seconds would bring several long events if leaving had not stopped the count.
    Step(20, 0.1f);
    engine::ExecuteEvents::Execute(go, e, engine::ExecuteEvents::pointerUpHandler);
    EXPECT_EQ(longTaps, 0);
    EXPECT_EQ(shortTaps, 1);

    l->OnPointerDown();
    Step(5, 0.1f);
    engine::Time::SetTimeScale(0.f);  // the game clock's pause does not stop it
    // With the 0.5 s before the pause this makes 1.3 s of real time; on the game clock only 0.5 s
    // would have passed and no long event would come.
    Step(8, 0.1f);
    engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(longTaps, 2);  // at 1.0 and 1.3 s
    bool completed = false;
    // Not tied to the object by AddTo, so the completion has to come from the component itself
    // when its object is destroyed.
    l->OnObservableTap().Subscribe([](const engine::Unit&) {}, [&] { completed = true; });
    engine::World::DestroyImmediate(go);
    EXPECT_TRUE(completed);
}
