/*
 * Checks easing curves as plain functions, then tweens as they run over time. The tests create
 * tweens through Tweens, advance them with Step and compare the animated values, the callbacks and
 * the frames in which those callbacks ran. Tweens can be found through a handle, an id or a
 * target, and much of the code checks that these agree after a tween finishes, is cancelled, loses
 * its target or is dropped by World::Reset. Callbacks write to locals by reference, so those
 * locals must outlive the Steps that run the tweens.
 */
#include <cmath>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/task/Routine.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

using ovtest::Tag;

class TweenTest : public ovtest::WorldTest {};

// With this step a 0.4 s tween takes four frames and moves a quarter of the way in each.
constexpr float kDt = 0.1f;

}  // namespace

TEST(EasingTest, ValuesAtKeyPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The middle values follow from the usual formulas. InSine at 0.5 is 1 - cos(45 degrees) =
    // 0.2928932, and InOutSine at 0.25 is half of that. OutBack at 0.5 lies above 1 because it
    // overshoots before settling. Shake is 0 at both ends, so it returns to where it began.
    const Case cases[] = {
        {Ease::Linear, 0.f, 0.f},      {Ease::Linear, 0.25f, 0.25f},    {Ease::Linear, 1.f, 1.f},
        {Ease::InSine, 0.f, 0.f},      {Ease::InSine, 0.5f, 0.2928932f}, {Ease::InSine, 1.f, 1.f},
        {Ease::InOutSine, 0.f, 0.f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InOutSine, 0.75f, 0.8535534f}, {Ease::InOutSine, 1.f, 1.f},
        {Ease::OutBack, 0.f, 0.f},     {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 1.f, 1.f},
        {Ease::Shake, 0.f, 0.f},       {Ease::Shake, 1.f, 0.f},
        {Ease::Linear, -1.f, 0.f},     {Ease::Linear, 2.f, 1.f},  // clamped
    };
    for (const auto& c : cases)
        EXPECT_NEAR(easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease) << " at " << c.t;

    // Out-back overshoots past 1 and the overshoot parameter controls how far; 0 gives out-cubic.
    EXPECT_NEAR(easing::Evaluate(Ease::OutBack, 0.5f, 0.f), 0.875f, 1e-6f);
    // By the usual out-back formula an overshoot of 3 gives 1 + 4u^3 + 3u^2 with u = t - 1. That
    // peaks at t = 0.5 with 1 - 0.5 + 0.75 = 1.25, just above the bound checked here.
    float peak = 0.f;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, easing::Evaluate(Ease::OutBack, i / 100.f, 3.f));
    EXPECT_GT(peak, 1.2f);
    // Shake swings to both sides and decays.
    float early = 0.f, late = 0.f, low = 0.f;
    // Leaves out both ends, where the curve is 0. The largest swing before t = 0.3 is then
    // compared with the largest one after it.
    for (int i = 1; i < 100; ++i) {
        float v = easing::Evaluate(Ease::Shake, i / 100.f);
        low = std::min(low, v);
        (i < 30 ? early : late) = std::max(i < 30 ? early : late, std::fabs(v));
    }
    EXPECT_LT(low, -0.5f);
    EXPECT_GT(early, late);
}

TEST_F(TweenTest, MoveRunsFromTheStartPositionAndCallsBack) {
    auto* go = GameObject::Create("m");
    go->transform()->SetLocalPosition({1.f, 0.f, 0.f});
    std::vector<std::string> log;
    std::vector<float> ratios;
    Tweens::MoveLocal(go->transform(), {3.f, 4.f, 0.f}, 0.4f)
        .OnStart([&] { log.push_back(Tag("start@", Time::frameCount())); })
        .OnUpdate([&](float e) { ratios.push_back(e); })
        .OnComplete([&] { log.push_back(Tag("done@", Time::frameCount())); });
    // A quarter of the way from (1, 0) to (3, 4) is (1.5, 1). OnStart runs in this frame and not
    // when the tween is created.
    Step(1, kDt);
    EXPECT_NEAR(go->transform()->localPosition().x, 1.5f, 1e-4f);
    EXPECT_NEAR(go->transform()->localPosition().y, 1.f, 1e-4f);
    // Three more frames would finish it. The other two show that no further update or completion
    // follows, so there are four ratios in all.
    Step(5, kDt);
    // Compared exactly: the last frame must land on the end value itself and not on a rounded
    // neighbour.
    EXPECT_EQ(go->transform()->localPosition(), (Vec3{3.f, 4.f, 0.f}));
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "done@4"}));
    ASSERT_EQ(ratios.size(), 4u);
    EXPECT_FLOAT_EQ(ratios.back(), 1.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartAndCarriesTheRemainder) {
    auto* go = GameObject::Create("d");
    float v = -1.f;
    int starts = 0;
    Tweens::Value(go, 0.f, 1.f, 1.f, [&](float x) { v = x; }).SetDelay(0.25f).OnStart([&] { ++starts; });
    Step(2, kDt);  // 0.2 s: still waiting
    // The starting -1 is a value the tween cannot produce, so finding it unchanged proves that the
    // setter was not called during the delay.
    EXPECT_EQ(v, -1.f);
    EXPECT_EQ(starts, 0);
    // The start value of a To tween is read when it starts, not when it is made.
    go->transform()->SetLocalScale({2.f, 2.f, 1.f});
    // Made at 0.2 s with a 0.1 s delay, so it starts at 0.3 s, after the scale has become 3. Had
    // the start value been read here, the next check would see 2.
    Tweens::Scale(go->transform(), {4.f, 4.f, 1.f}, 0.2f).SetDelay(0.1f);
    go->transform()->SetLocalScale({3.f, 3.f, 1.f});
    Step(1, kDt);  // 0.3 s: started 0.05 s ago
    EXPECT_EQ(starts, 1);
    // The delay ended at 0.25 s and the frame at 0.3 s; the 0.05 s left over counts towards the
    // tween instead of being lost.
    EXPECT_NEAR(v, 0.05f, 1e-4f);
    EXPECT_NEAR(go->transform()->localScale().x, 3.f, 1e-4f);
    Step(2, kDt);
    EXPECT_NEAR(go->transform()->localScale().x, 4.f, 1e-4f);
}

TEST_F(TweenTest, CancelByIdOrTargetWithAndWithoutCompletion) {
    struct Case {
        bool byId;
        bool complete;
    };
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        World::Reset();
        auto* go = GameObject::Create("c");
        auto* other = GameObject::Create("o");
        float v = 0.f, w = 0.f;
        int done = 0, otherDone = 0;
        auto h = Tweens::RotateZ(go->transform(), 90.f, 1.f).SetId(7).OnComplete([&] { ++done; });
        // Shares id 7 with the rotation but has no target, so cancelling by id ends both and
        // cancelling by the object ends the rotation alone.
        Tweens::Value(nullptr, 0.f, 10.f, 1.f, [&](float x) { v = x; }).SetId(7).OnComplete([&] { ++done; });
        Tweens::Value(other, 0.f, 1.f, 0.5f, [&](float x) { w = x; }).SetId(8).OnComplete([&] { ++otherDone; });
        // 0.2 s of a 1 s tween: the rotation stands at 18 of 90 degrees and the value at 2 of 10.
        Step(2, kDt);
        // Returns how many tweens were ended. With completion they jump to their end values and
        // run OnComplete; without it they stay where they are.
        int n = c.byId ? Tweens::Cancel(7, c.complete) : Tweens::Cancel(go, c.complete);
        EXPECT_EQ(n, c.byId ? 2 : 1);
        EXPECT_FALSE(h.IsActive());
        const float z = go->transform()->localEulerAngles().z;
        if (c.complete) {
            EXPECT_NEAR(z, 90.f, 1e-3f);
            EXPECT_EQ(done, c.byId ? 2 : 1);
        } else {
            EXPECT_NEAR(z, 18.f, 1e-3f);
            EXPECT_EQ(done, 0);
        }
        if (c.byId) {
            EXPECT_NEAR(v, c.complete ? 10.f : 2.f, 1e-3f);
        }
        // Long enough for the tweens that were not cancelled to finish, so an unwanted side effect
        // on them would show in their completion counts.
        Step(10, kDt);
        EXPECT_NEAR(go->transform()->localEulerAngles().z, z, 1e-6f);  // no further change
        // By target the id-7 value tween (no target) runs on and completes by itself.
        EXPECT_EQ(done, (c.complete ? (c.byId ? 2 : 1) : 0) + (c.byId ? 0 : 1));
        EXPECT_EQ(otherDone, 1);
        EXPECT_FLOAT_EQ(w, 1.f);
    }
    EXPECT_EQ(Tweens::Cancel(-1), 0);
}

// Cancel and IsTweening by target follow the tweens as they are tied, re-tied, finished and
// pruned, on an object and on its components, and never reach another object's.
TEST_F(TweenTest, TargetLookUpsFollowTheTweensAsTheyChange) {
    struct Case {
        const char* what;
        // Includes the tweens tied to a's transform, because looking up an object also finds those
        // on its components.
        int onA;         // tweens that Cancel(a) must end
        int onB;         // the same for b
        int onPicture;   // for a's transform component alone
    };
    const Case cases[] = {
        {"re-tied from a to b", 0, 1, 0},
        {"one of two on a finished and pruned", 1, 0, 0},
        {"on a's transform, seen through a", 1, 0, 1},
        {"tied to nothing", 0, 0, 0},
        {"after a reset", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        auto* a = GameObject::Create("a");
        auto* b = GameObject::Create("b");
        auto* picture = a->transform();
        // A std::string makes the comparisons below compare text; comparing the char pointers
        // would compare addresses.
        const std::string what = c.what;
        if (what == "re-tied from a to b") {
            // SetTarget moves the tween to b, so a must no longer find it.
            Tweens::Value(a, 0.f, 1.f, 1.f, [](float) {}).SetTarget(b);
        } else if (what == "one of two on a finished and pruned") {
            Tweens::Value(a, 0.f, 1.f, 0.1f, [](float) {});
            Tweens::Value(b, 0.f, 1.f, 0.1f, [](float) {});
            Tweens::Value(a, 0.f, 1.f, 5.f, [](float) {});
            // Ends the tweens on b and one of the two on a. The long one on a must still be found
            // once its neighbour has been removed.
            Step(3, kDt);  // the short ones end
        } else if (what == "on a's transform, seen through a") {
            Tweens::Scale(picture, {2.f, 2.f, 2.f}, 1.f);
        } else if (what == "tied to nothing") {
            Tweens::Value(nullptr, 0.f, 1.f, 1.f, [](float) {});
        } else {
            Tweens::Value(a, 0.f, 1.f, 1.f, [](float) {});
            World::Reset();
            // The reset took the old objects with it, so all three pointers are replaced before
            // they are used again.
            a = GameObject::Create("a2");
            b = GameObject::Create("b2");
            picture = a->transform();
            Tweens::Value(a, 0.f, 1.f, 1.f, [](float) {});
        }
        Step(1, kDt);
        EXPECT_EQ(Tweens::IsTweening(a), c.onA > 0);
        EXPECT_EQ(Tweens::IsTweening(b), c.onB > 0);
        EXPECT_EQ(Tweens::IsTweening(picture), c.onPicture > 0);
        // The transform goes first, on purpose of the count: whatever is cancelled here can no
        // longer be counted for a, hence the subtraction in the next check.
        EXPECT_EQ(Tweens::Cancel(picture), c.onPicture);
        EXPECT_EQ(Tweens::Cancel(a), c.onA - c.onPicture);
        EXPECT_EQ(Tweens::Cancel(b), c.onB);
        EXPECT_FALSE(Tweens::IsTweening(a));
        EXPECT_FALSE(Tweens::IsTweening(b));
        // A new tween on an object whose tweens are all gone is found again.
        Tweens::Value(b, 0.f, 1.f, 1.f, [](float) {});
        // The look-up for b must work again after it had become empty.
        EXPECT_TRUE(Tweens::IsTweening(b));
        EXPECT_EQ(Tweens::Cancel(b), 1);
    }
}

TEST_F(TweenTest, LoopCounts) {
    // 0.2 s loops, stepped in 0.1 s frames; value after each frame.
    struct Case {
        LoopType type;
        int count;
        std::vector<float> values;
        // Also decides whether the handle should still be active at the end of the case.
        int completeFrame;  // 0: never
    };
    // A frame that falls exactly between two loops already shows the start of the next one, so
    // Restart with two loops reads 0 in frame 2 and 1 only at its very end. PingPong runs
    // backwards in every second loop, so an even count ends on 0 and an odd one on 1. A count of 0
    // behaves like 1, and -1 keeps running.
    const std::vector<Case> cases = {
        {LoopType::Restart, 1, {0.5f, 1.f, 1.f, 1.f}, 2},
        {LoopType::Restart, 0, {0.5f, 1.f, 1.f, 1.f}, 2},
        {LoopType::Restart, 2, {0.5f, 0.f, 0.5f, 1.f, 1.f}, 4},
        {LoopType::PingPong, 1, {0.5f, 1.f, 1.f}, 2},
        {LoopType::PingPong, 2, {0.5f, 1.f, 0.5f, 0.f, 0.f}, 4},
        {LoopType::PingPong, 3, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f, 1.f}, 6},
        {LoopType::PingPong, -1, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f, 0.5f, 0.f, 0.5f}, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Drops what an earlier case left behind, such as an endless tween, and starts frame
        // counting afresh.
        World::Reset();
        const auto& c = cases[i];
        float v = -1.f;
        int completeFrame = 0;
        auto h = Tweens::Value(nullptr, 0.f, 1.f, 0.2f, [&](float x) { v = x; })
                     .SetLoops(c.count, c.type)
                     .OnComplete([&] { completeFrame = int(Time::frameCount()); });
        for (std::size_t f = 0; f < c.values.size(); ++f) {
            Step(1, kDt);
            EXPECT_NEAR(v, c.values[f], 1e-4f) << "case " << i << " frame " << f + 1;
        }
        EXPECT_EQ(completeFrame, c.completeFrame) << "case " << i;
        EXPECT_EQ(h.IsActive(), c.completeFrame == 0) << "case " << i;
    }
}

TEST_F(TweenTest, LongFrameSkipsWholeLoops) {
    float v = -1.f;
    bool done = false;
    Tweens::Value(nullptr, 0.f, 1.f, 0.2f, [&](float x) { v = x; }).SetLoops(3, LoopType::PingPong).OnComplete([&] {
        done = true;
    });
    Step(1, 0.5f);  // two and a half loops: halfway through the third (forward) one
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    EXPECT_FALSE(done);
    // Goes far past the total of 0.6 s. The value still stops at the end of the third loop, which
    // runs forwards and so ends on 1.
    Step(1, 1.f);
    EXPECT_FLOAT_EQ(v, 1.f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, UnscaledTweenRunsUnderTimeScaleZero) {
    float scaled = 0.f, unscaled = 0.f;
    Tweens::Value(nullptr, 0.f, 1.f, 0.5f, [&](float x) { scaled = x; });
    Tweens::Value(nullptr, 0.f, 1.f, 0.5f, [&](float x) { unscaled = x; }).SetUnscaledTime().SetDelay(0.1f);
    Time::SetTimeScale(0.f);
    // 0.3 s unscaled less the 0.1 s delay leaves 0.2 s of a 0.5 s tween, which is 0.4. The scaled
    // tween has not moved.
    Step(3, kDt);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_NEAR(unscaled, 0.4f, 1e-4f);
    Step(3, kDt);
    EXPECT_FLOAT_EQ(unscaled, 1.f);
    Time::SetTimeScale(1.f);
    // The scaled tween gets its first 0.1 s here: 0.1 / 0.5 = 0.2. The time spent at scale zero is
    // not made up.
    Step(1, kDt);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    auto* go = GameObject::Create("t");
    auto* child = GameObject::Create("child", go->transform());
    int calls = 0;
    // Tied to the child, which goes when its parent is destroyed, so this handle must turn
    // inactive as well.
    auto move = Tweens::Move(child->transform(), {5.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++calls; });
    auto value = Tweens::Value(go, 0.f, 1.f, 1.f, [&](float) { ++calls; }).OnComplete([&] { ++calls; });
    Step(1, kDt);
    EXPECT_EQ(calls, 1);
    Destroy(go);  // end of this frame: the tweens still run in it
    Step(1, kDt);
    // One more update from the frame in which the object went, and no completion: a lost target is
    // neither a finish nor a cancel with completion.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    Step(20, kDt);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // Cancel with completion on a dead target runs nothing.
    move.Cancel(true);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, ResetDropsEveryTween) {
    int calls = 0;
    Tweens::Value(nullptr, 0.f, 1.f, 1.f, [&](float) { ++calls; }).OnComplete([&] { ++calls; });
    Step(1, kDt);
    World::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Step(20, kDt);
    // The single call is the update from before the reset. Dropping a tween this way does not run
    // its OnComplete.
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweens) {
    // Chained: each completion starts the next tween with the same id, which starts next frame.
    auto* go = GameObject::Create("chain");
    std::vector<std::int64_t> starts;
    // Declared before it is assigned so that the lambda can call itself through the reference. It
    // must stay in scope while the chain runs.
    std::function<void()> next;
    int left = 3;
    next = [&] {
        // Three calls start a tween; the fourth, made by the last completion, finds 0 and ends the
        // chain.
        if (left-- == 0) return;
        Tweens::Value(go, 0.f, 1.f, 0.1f, [](float) {})
            .SetId(1)
            .OnStart([&] { starts.push_back(Time::frameCount()); })
            .OnComplete([&] { next(); });
    };
    next();
    // An update callback that cancels its own id (with completion) ends the tween once.
    int completes = 0;
    // Cancels the tween from inside its own update, so the completion runs while that update is
    // still on the stack. It must be counted once and not again when the update returns.
    Tweens::Value(nullptr, 0.f, 1.f, 1.f, [](float) {}).SetId(2).OnUpdate([](float) { Tweens::Cancel(2, true); }).OnComplete(
        [&] { ++completes; });
    // A 0.1 s tween starts and finishes within one frame, and the one made in its completion waits
    // for the next frame, which gives starts in frames 1, 2 and 3.
    Step(8, kDt);
    EXPECT_EQ(starts, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tweens::IsTweening(1));
}

TEST_F(TweenTest, ShakeEndsOnTheStartValue) {
    auto* go = GameObject::Create("s");
    go->transform()->SetLocalPosition({2.f, 0.f, 0.f});
    float maxDev = 0.f;
    // The curve is scaled by the distance of 0.5 between start and target, so a full swing to
    // either side would move x by 0.5. As Shake ends on 0, the tween comes to rest at 2 and not at
    // the target 2.5.
    Tweens::MoveLocal(go->transform(), {2.5f, 0.f, 0.f}, 1.f).SetEase(Ease::Shake).OnUpdate([&](float) {
        maxDev = std::max(maxDev, std::fabs(go->transform()->localPosition().x - 2.f));
    });
    // Together with the next line this makes 1.2 s, enough for the 1 s tween to finish.
    Step(12, 0.05f);
    Step(12, 0.05f);
    EXPECT_GT(maxDev, 0.2f);
    EXPECT_LE(maxDev, 0.5f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2.f);
}

// g++ 12 may destroy a lambda temporary of a co_await expression twice (once from a bitwise copy),
// so `co_await WaitUntil([tween] { ... })` is sound only while a handle has nothing to release.
static_assert(std::is_trivially_copyable_v<TweenHandle> && std::is_trivially_destructible_v<TweenHandle>);

TEST_F(TweenTest, RoutineWaitsOnATweenHandleThroughEveryEnding) {
    struct Fader : Component {
        Object* tweenTarget = nullptr;
        TweenHandle fade;
        int resumed = 0;
        // Starts as true so that the later check for false also proves that the line after the
        // first wait ran.
        bool activeAfter = true;
        Routine Run() {
            fade = Tweens::Value(tweenTarget, 0.f, 1.f, 0.5f, [](float) {});
            // The lambdas capture this copy by value, so the waits keep following this tween
            // whatever is later stored in fade.
            auto held = fade;
            co_await WaitUntil([held] { return !held.IsActive(); });
            activeAfter = held.IsActive();
            ++resumed;
            // The tween has ended by now, so the condition is already false and the wait must let
            // the routine through instead of hanging.
            co_await WaitWhile([held] { return held.IsActive(); });
            ++resumed;
        }
    };
    enum class End { Finishes, Cancelled, CancelledComplete, TargetDestroyed, OwnerDestroyed, Stopped, Reset };
    struct Case {
        End end;
        int resumed;
    };
    // A count of 2 means that both waits were passed. 0 means that the routine itself ended first,
    // because its owner went, it was stopped or the world was reset. Losing just the tween's
    // target still lets the routine go on, since it runs on another object.
    const Case cases[] = {{End::Finishes, 2},       {End::Cancelled, 2},      {End::CancelledComplete, 2},
                          {End::TargetDestroyed, 2}, {End::OwnerDestroyed, 0}, {End::Stopped, 0},
                          {End::Reset, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.end));
        auto* target = GameObject::Create("target");
        auto* go = GameObject::Create("fader");
        auto* f = go->AddComponent<Fader>();
        f->tweenTarget = target;
        auto h = f->StartRoutine(f->Run());
        Step(2, kDt);
        // Copied out of the component because f may be destroyed before the handle is checked
        // below.
        TweenHandle fade = f->fade;
        ASSERT_TRUE(fade.IsActive());
        ASSERT_EQ(f->resumed, 0);
        switch (c.end) {
            case End::Finishes: break;
            case End::Cancelled: fade.Cancel(); break;
            case End::CancelledComplete: fade.Cancel(true); break;
            case End::TargetDestroyed: Destroy(target); break;
            case End::OwnerDestroyed: Destroy(go); break;
            // Stops the routine but not the tween, which runs on and finishes by itself during the
            // Steps below.
            case End::Stopped: h.Stop(); break;
            case End::Reset: World::Reset(); break;
        }
        // Other tweens come and go meanwhile: a stale handle must not see them.
        for (int i = 0; i < 3; ++i) Tweens::Value(nullptr, 0.f, 1.f, kDt, [](float) {});
        // Together with the two frames before it this is 1 s, so the 0.5 s tween has ended even in
        // the cases that leave it alone.
        Step(8, kDt);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_FALSE(fade.IsActive());
        if (c.end == End::OwnerDestroyed || c.end == End::Reset) continue;  // f is gone
        EXPECT_EQ(f->resumed, c.resumed);
        if (c.resumed) {
            EXPECT_FALSE(f->activeAfter);
        }
        // The loop has no reset at its head, so it clears up after itself. The target is skipped
        // where the case has already destroyed it.
        Destroy(go);
        if (c.end != End::TargetDestroyed) Destroy(target);
        // Lets the deferred destruction take effect before the next case creates its objects.
        Step();
    }
}
