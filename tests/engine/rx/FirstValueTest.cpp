/*
 * Checks that a routine waiting on FirstValue resumes with the first value that fits, and that its
 * subscription is gone however the wait ends: by a value, a stop, the object's destruction or the
 * stream's completion. Waiter logs what it receives, and the tests push values and then read the
 * log and the observer count. The last test covers subscriptions tied to a game object.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rx/Rx.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

using ovtest::Tag;

class FirstValueTest : public ovtest::WorldTest {};

struct Waiter : Component {
    std::vector<std::string> log;
    // The routine keeps a reference to the stream, not a copy, so the stream must outlive the
    // wait.
    Routine WaitForBig(Subject<int>& s) {
        int v = co_await FirstValue(s, [](const int& x) { return x >= 10; });
        log.push_back(Tag("got ", v));
        // Without a condition, whatever value comes next ends the wait.
        int w = co_await FirstValue(s);
        log.push_back(Tag("then ", w));
    }
    Routine WaitForProp(const IReadOnlyReactiveProperty<int>& p) {
        int v = co_await FirstValue(p, [](const int& x) { return x > 0; });
        log.push_back(Tag("prop ", v));
    }
};

}  // namespace

TEST_F(FirstValueTest, ResumesOnTheFirstMatchingValue) {
    Subject<int> s;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    auto h = w->StartRoutine(w->WaitForBig(s));
    s.OnNext(3);
    EXPECT_TRUE(w->log.empty());
    // 12 resumes the routine within this call, so the second wait is already subscribed when 13
    // arrives.
    s.OnNext(12);
    s.OnNext(13);
    EXPECT_EQ(w->log, (std::vector<std::string>{"got 12", "then 13"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(s.ObserverCount(), 0u);
}

TEST_F(FirstValueTest, CurrentValueEndsTheWaitAtOnce) {
    ReactiveProperty<int> p(0);
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->WaitForProp(p));
    EXPECT_TRUE(w->log.empty());
    p.SetValue(4);
    EXPECT_EQ(w->log, (std::vector<std::string>{"prop 4"}));

    auto* w2 = GameObject::Create("w2")->AddComponent<Waiter>();
    // The property already holds 4, so the routine finishes inside StartRoutine without a new
    // value.
    w2->StartRoutine(w2->WaitForProp(p));
    EXPECT_EQ(w2->log, (std::vector<std::string>{"prop 4"}));
    EXPECT_EQ(p.ObserverCount(), 0u);
}

TEST_F(FirstValueTest, StoppingTheRoutineUnsubscribes) {
    Subject<int> s;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    auto h = w->StartRoutine(w->WaitForBig(s));
    EXPECT_EQ(s.ObserverCount(), 1u);
    h.Stop();
    EXPECT_EQ(s.ObserverCount(), 0u);

    w->StartRoutine(w->WaitForBig(s));
    EXPECT_EQ(s.ObserverCount(), 1u);
    DestroyImmediate(w->gameObject());
    EXPECT_EQ(s.ObserverCount(), 0u);
    // 50 would satisfy the condition, so a leftover subscription would resume a routine whose
    // component is gone.
    s.OnNext(50);
    Step();
}

TEST_F(FirstValueTest, CompletedStreamStopsTheRoutine) {
    Subject<int> s;
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    auto h = w->StartRoutine(w->WaitForBig(s));
    // There is no value to hand back, so the routine ends at the wait and logs nothing.
    s.OnCompleted();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(w->log.empty());
    auto h2 = w->StartRoutine(w->WaitForBig(s));  // already completed
    EXPECT_FALSE(h2.IsRunning());
}

TEST(SubscriptionOwner, EarlyDisposeLeavesNoDestroyCallbackOnALivingOwner) {
    engine::World::Reset();
    auto* go = engine::GameObject::Create("owner");
    engine::Subject<int> s;
    int got = 0;
    // Each subscription is tied to the owner and disposed at once. Its destroy callback must go
    // with it, or a long-lived owner would collect a thousand of them. The count below allows only
    // the one for the kept subscription.
    for (int i = 0; i < 1000; ++i) s.Subscribe([&](int v) { got += v; }).AddTo(go).Dispose();
    auto kept = s.Subscribe([&](int v) { got += v; });
    kept.AddTo(go);
    s.OnNext(1);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(s.ObserverCount(), 1u);
    EXPECT_EQ(go->destroyCallbackCount(), 1u);
    // Dropping every handle: the owner still ends the subscription.
    kept = {};
    engine::DestroyImmediate(go);
    s.OnNext(1);
    EXPECT_EQ(got, 1);
    engine::World::Reset();
}
