/*
 * Checks how values travel from a Subject, a ReactiveProperty or a time source through operators
 * to subscribers, and when a subscription ends. The tests publish by hand or let Step advance the
 * clock, collect what arrives in local variables and compare the result, so both order and count
 * matter. Timed operators deliver while Step runs, which makes the order of publishes and Steps
 * decide the expected frame numbers. Callbacks capture those locals by reference, so the locals
 * have to outlive the last publish or Step that can reach them.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/rx/Rx.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

using ovtest::Tag;

// Expected frame numbers rely on a test beginning at frame 0, so the first Step is frame 1.
class StreamTest : public ovtest::WorldTest {};

// A value type compared by identity: copies share one instance, a new computation makes another.
struct Boxed {
    std::shared_ptr<const int> p;
    static Boxed Make(int v) { return {std::make_shared<const int>(v)}; }
    // Reads through both pointers, so neither box may be empty.
    bool operator==(const Boxed& o) const { return *p == *o.p; }  // value equality (not used)
};

}  // namespace

// Must stand before the first use of ReactiveProperty<Boxed>, because a template cannot be
// specialised after it has been instantiated. With operator== two boxes of 10 would count as
// equal; comparing the pointers tells them apart.
template <>
struct engine::EqualityPolicy<Boxed> {
    static bool Equals(const Boxed& a, const Boxed& b) { return a.p == b.p; }
};

TEST_F(StreamTest, ReactivePropertyHandsCurrentValueAndPublishesOnlyChanges) {
    ReactiveProperty<int> prop(5);
    const IReadOnlyReactiveProperty<int>& view = prop;
    std::vector<int> got;
    auto sub = view.Subscribe([&](const int& v) { got.push_back(v); });
    // The 5 has arrived before Subscribe returned, without a publish.
    EXPECT_EQ(got, (std::vector<int>{5}));
    prop.SetValue(5);
    prop.SetValue(7);
    prop = 7;
    prop.SetValue(5);
    // Skips the comparison with the current value, so the second 5 in a row still goes out. The
    // whole run is 5 on subscribing, 5 dropped, 7 sent, 7 dropped, 5 sent, 5 forced.
    prop.SetValueAndForceNotify(5);
    EXPECT_EQ(got, (std::vector<int>{5, 7, 5, 5}));
    EXPECT_EQ(view.Value(), 5);
    // A late subscriber gets only the current value.
    std::vector<int> late;
    view.Subscribe([&](const int& v) { late.push_back(v); });
    EXPECT_EQ(late, (std::vector<int>{5}));
}

TEST_F(StreamTest, IdentityPolicyPublishesNewInstancesAndNotHandedBackOnes) {
    auto a = Boxed::Make(10);
    ReactiveProperty<Boxed> prop(a);
    int published = 0;
    // The returned Subscription is dropped and later values still arrive, so letting go of the
    // handle does not unsubscribe.
    prop.Subscribe([&](const Boxed&) { ++published; });
    ASSERT_EQ(published, 1);
    prop.SetValue(a);                 // the same instance handed back: not published
    EXPECT_EQ(published, 1);
    prop.SetValue(Boxed::Make(10));   // equal number, new instance: published
    EXPECT_EQ(published, 2);
    auto kept = prop.Value();
    prop.SetValue(kept);              // a copy of the current one shares the instance
    EXPECT_EQ(published, 2);
}

TEST_F(StreamTest, SubjectDispatchesOnlyToSubscribersPresentWhenPublishingStarts) {
    Subject<int> s;
    std::vector<std::string> log;
    // Declared ahead of the callbacks, which capture them by reference and assign or dispose them
    // while a publish is running.
    Subscription second, third, late;
    auto first = s.Subscribe([&](const int& v) {
        log.push_back(Tag("a", v));
        if (v == 1) {
            // Added during a publish: gets nothing of it.
            late = s.Subscribe([&](const int& x) { log.push_back(Tag("late", x)); });
            // Removed during a publish before being called: not called.
            third.Dispose();
        }
    });
    second = s.Subscribe([&](const int& v) {
        log.push_back(Tag("b", v));
        second.Dispose();  // disposing itself while being called
    });
    third = s.Subscribe([&](const int& v) { log.push_back(Tag("c", v)); });
    // Publishing 1 calls a, which adds late and removes third, then b, which removes itself.
    // Publishing 2 therefore finds first and late, giving a2 and late2 and an observer count of 2.
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "late2"}));
    EXPECT_EQ(s.ObserverCount(), 2u);

    bool done = false;
    s.Subscribe([](const int&) {}, [&] { done = true; });
    // Completion drops the remaining observers too, including first and late, which gave no
    // completion callback.
    s.OnCompleted();
    EXPECT_TRUE(done);
    EXPECT_EQ(s.ObserverCount(), 0u);
    log.clear();
    s.OnNext(3);
    EXPECT_TRUE(log.empty());
    bool lateDone = false;
    // Subscribing to a finished subject runs the completion callback inside the Subscribe call, so
    // a late subscriber is not left waiting for an end that has already happened.
    s.Subscribe([](const int&) {}, [&] { lateDone = true; });
    EXPECT_TRUE(lateDone);
}

TEST_F(StreamTest, SubjectDestroyedDuringItsOwnPublishIsSafe) {
    auto s = std::make_unique<Subject<int>>();
    int calls = 0;
    s->Subscribe([&](const int&) {
        ++calls;
        // Destroys the subject while its OnNext is still on the call stack. The second subscriber
        // is called after this, so the rest of the publish cannot depend on the subject's own
        // memory. From here on s is null and must not be dereferenced.
        s.reset();
    });
    auto keep = s->Subscribe([&](const int&) { ++calls; });
    s->OnNext(1);
    EXPECT_EQ(calls, 2);
    keep.Dispose();  // the subject is gone: nothing to touch
}

TEST_F(StreamTest, OperatorsComposePerSubscription) {
    Subject<int> s;
    std::vector<std::string> got;
    std::vector<int> seen;
    // Builds a chain that does no work until someone subscribes. For 1 to 6, Do sees all six
    // values, Where keeps 2, 4 and 6, Skip drops the 2, and Select turns the rest into v4 and v6.
    auto obs = s.AsObservable()
                   .Do([&](const int& v) { seen.push_back(v); })
                   .Where([](const int& v) { return v % 2 == 0; })
                   .Skip(1)
                   .Select([](const int& v) { return Tag("v", v); });
    obs.Subscribe([&](const std::string& v) { got.push_back(v); });
    for (int i = 1; i <= 6; ++i) s.OnNext(i);
    EXPECT_EQ(got, (std::vector<std::string>{"v4", "v6"}));
    EXPECT_EQ(seen.size(), 6u);
    // A second subscription has its own Skip count.
    std::vector<std::string> got2;
    obs.Subscribe([&](const std::string& v) { got2.push_back(v); });
    // The new subscription spends its Skip on 8, so 10 is the first value it passes on.
    s.OnNext(8);
    s.OnNext(10);
    EXPECT_EQ(got2, (std::vector<std::string>{"v10"}));
}

TEST_F(StreamTest, FirstTakesOneMatchingValueThenLeavesTheSource) {
    Subject<int> s;
    std::vector<int> got;
    bool completed = false;
    auto sub = s.AsObservable().First([](const int& v) { return v > 2; }).Subscribe(
        [&](const int& v) { got.push_back(v); }, [&] { completed = true; });
    s.OnNext(1);
    // 1 failed the predicate; 3 matches, so it is delivered, completes the stream and removes the
    // observer. The 4 that follows finds nobody.
    s.OnNext(3);
    s.OnNext(4);
    EXPECT_EQ(got, (std::vector<int>{3}));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(sub.IsDisposed());
    EXPECT_EQ(s.ObserverCount(), 0u);

    // On a reactive property the current value is taken while subscribing.
    ReactiveProperty<int> prop(9);
    int v = 0;
    // The stream finishes inside Subscribe, before sub2 has been assigned, so the handle that
    // comes back must already report itself disposed.
    auto sub2 = prop.AsObservable().First().Subscribe([&](const int& x) { v = x; });
    EXPECT_EQ(v, 9);
    EXPECT_TRUE(sub2.IsDisposed());
    EXPECT_EQ(prop.ObserverCount(), 0u);
}

TEST_F(StreamTest, ThrottleFirstWindows) {
    // Values published at these frames (dt 0.1 s), window 0.3 s.
    struct Case {
        ThrottleWindow window;
        std::vector<int> frames;
        std::vector<int> passed;
    };
    // FromPassed measures the window from the last value let through: after frame 1 the next pass
    // is 4, then 7. FromEvery restarts it at every value, passed or not: in 1, 3, 5, 8, 12 the 3
    // and 5 arrive 0.2 s after their predecessors and are dropped, while 8 comes 0.3 s after 5 and
    // passes. A gap of exactly the window length is enough. A repeated frame number means two
    // publishes in the same frame.
    const std::vector<Case> cases = {
        {ThrottleWindow::FromPassed, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 4, 7}},
        {ThrottleWindow::FromPassed, {1, 1, 5, 6, 8}, {1, 5, 8}},
        {ThrottleWindow::FromEvery, {1, 2, 3, 4, 5, 6, 7, 8}, {1}},
        {ThrottleWindow::FromEvery, {1, 3, 5, 8, 12}, {1, 8, 12}},
        {ThrottleWindow::FromEvery, {1, 1, 3, 6, 7}, {1, 6}},
        {ThrottleWindow::FromEvery, {1, 1, 4, 5}, {1, 4}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Starts the clock again, so that frame numbers in a case count from 1.
        World::Reset();
        const auto& c = cases[i];
        Subject<int> s;
        std::vector<int> passed;
        auto sub = s.AsObservable().ThrottleFirst(0.3, c.window).Subscribe([&](const int& f) { passed.push_back(f); });
        std::size_t next = 0;
        // Covers the largest frame number in the table, which is 12; a later one would need a
        // longer loop. The index next moves forward only, so the frames of a case must be in
        // ascending order.
        for (int frame = 1; frame <= 12; ++frame) {
            Step(1, 0.1f);
            while (next < c.frames.size() && c.frames[next] == frame) s.OnNext(c.frames[next++]);
        }
        EXPECT_EQ(passed, c.passed) << "case " << i;
    }
}

TEST_F(StreamTest, ThrottleFirstCanUseUnscaledTime) {
    Subject<int> s;
    std::vector<int> passed;
    // With 0.1 s steps, 2 comes 0.1 s after 1 and is dropped, 3 comes 0.2 s after 1 and passes,
    // and 4 is again too early.
    auto sub = s.AsObservable().ThrottleFirst(0.15, ThrottleWindow::FromPassed, true).Subscribe([&](const int& v) {
        passed.push_back(v);
    });
    // Scaled time now stands still, so a window measured in it would not run out and 2, 3 and 4
    // would all be dropped.
    Time::SetTimeScale(0.f);
    for (int f = 1; f <= 4; ++f) {
        Step(1, 0.1f);
        s.OnNext(f);
    }
    EXPECT_EQ(passed, (std::vector<int>{1, 3}));
}

TEST_F(StreamTest, DelayFrameDeliversAfterUpdateOfTheLaterFrame) {
    Subject<int> s;
    std::vector<std::pair<int, std::int64_t>> got;
    auto sub = s.AsObservable().DelayFrame(2).Subscribe([&](const int& v) { got.push_back({v, Time::frameCount()}); });
    Step();  // frame 1
    // Published after frame 1 has run, so a delay of two frames lands in frame 3. Both values
    // arrive there in the order they were published.
    s.OnNext(1);
    s.OnNext(2);
    Step();
    EXPECT_TRUE(got.empty());
    Step();  // frame 3
    EXPECT_EQ(got, (std::vector<std::pair<int, std::int64_t>>{{1, 3}, {2, 3}}));
    // DelayFrame(0) passes at once.
    int now = 0;
    // No Step follows the publish, so the value has to arrive inside OnNext itself.
    s.AsObservable().DelayFrame(0).Subscribe([&](const int& v) { now = v; });
    s.OnNext(5);
    EXPECT_EQ(now, 5);
}

TEST_F(StreamTest, DelayFollowsTheTimeScale) {
    Subject<int> s;
    std::vector<std::int64_t> scaledAt, unscaledAt;
    auto a = s.AsObservable().Delay(1.0).Subscribe([&](const int&) { scaledAt.push_back(Time::frameCount()); });
    auto b = s.AsObservable().Delay(1.0, true).Subscribe([&](const int&) { unscaledAt.push_back(Time::frameCount()); });
    // At half speed one scaled second takes two unscaled ones, so the same publish arrives at
    // frame 10 unscaled and at frame 20 scaled.
    Time::SetTimeScale(0.5f);
    s.OnNext(1);  // frame 0
    Step(9, 0.1f);
    EXPECT_TRUE(scaledAt.empty());
    EXPECT_TRUE(unscaledAt.empty());
    Step(1, 0.1f);  // 1 s unscaled, 0.5 s scaled
    EXPECT_EQ(unscaledAt, (std::vector<std::int64_t>{10}));
    EXPECT_TRUE(scaledAt.empty());
    Step(10, 0.1f);
    EXPECT_EQ(scaledAt, (std::vector<std::int64_t>{20}));
}

TEST_F(StreamTest, DisposedDelayNeverDelivers) {
    Subject<int> s;
    int got = 0;
    auto sub = s.AsObservable().Delay(0.2).Subscribe([&](const int& v) { got = v; });
    s.OnNext(1);
    Step(1, 0.1f);
    // The value is due in frame 2 and is still pending here; disposal must drop it as well as
    // detach from the subject.
    sub.Dispose();
    Step(5, 0.1f);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(s.ObserverCount(), 0u);
}

TEST_F(StreamTest, AddToDisposesWhenTheOwnerIsDestroyed) {
    Subject<int> s;
    auto* owner = GameObject::Create("owner");
    auto* comp = GameObject::Create("c")->AddComponent<Component>();
    std::vector<int> direct, delayed, viaComponent;
    s.Subscribe([&](const int& v) { direct.push_back(v); }).AddTo(owner);
    s.AsObservable().DelayFrame(1).Subscribe([&](const int& v) { delayed.push_back(v); }).AddTo(owner);
    CompositeDisposable group;
    s.Subscribe([&](const int& v) { viaComponent.push_back(v); }).AddTo(group);
    // The group passes the owner's end on to the subscriptions in it, so they need no owner of
    // their own.
    group.AddTo(comp);

    s.OnNext(1);
    Step();
    s.OnNext(2);                  // its delayed copy is pending when the owner goes
    // Takes effect at once: direct misses the 3, and the delayed copy of 2 is thrown away although
    // it was published in time.
    DestroyImmediate(owner);
    // The component's subscription stays alive until the coming frame ends, so it still receives 3
    // but not 4.
    Destroy(comp->gameObject());  // takes effect at the end of the frame
    s.OnNext(3);
    Step();
    s.OnNext(4);
    Step(2);
    EXPECT_EQ(direct, (std::vector<int>{1, 2}));
    EXPECT_EQ(delayed, (std::vector<int>{1}));
    EXPECT_EQ(viaComponent, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.ObserverCount(), 0u);
    EXPECT_TRUE(group.IsDisposed());

    // Tying to an already destroyed owner (memory kept until the frame ends) disposes at once.
    auto* gone = GameObject::Create("gone");
    DestroyImmediate(gone);
    auto sub = s.Subscribe([](const int&) {});
    sub.AddTo(gone);
    EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(StreamTest, TimeSources) {
    std::vector<std::int64_t> every, timer, interval;
    bool timerDone = false;
    auto e = rx::EveryUpdate().Subscribe([&](const std::int64_t& f) { every.push_back(f); });
    // The clock moves in 0.1 s steps, so 0.25 s is first reached in frame 3.
    rx::Timer(0.25).Subscribe([&](const std::int64_t&) { timer.push_back(Time::frameCount()); }, [&] { timerDone = true; });
    // Packs the running index and the frame into one number: index 1 arriving in frame 4 gives
    // 104.
    auto i = rx::Interval(0.2).Subscribe([&](const std::int64_t& n) { interval.push_back(n * 100 + Time::frameCount()); });
    Step(3, 0.1f);
    e.Dispose();
    Step(3, 0.1f);
    i.Dispose();
    // Extra frames that would expose a source still running after its disposal or completion.
    Step(3, 0.1f);
    EXPECT_EQ(every, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(timer, (std::vector<std::int64_t>{3}));
    EXPECT_TRUE(timerDone);
    EXPECT_EQ(interval, (std::vector<std::int64_t>{2, 104, 206}));
}

TEST_F(StreamTest, NestedPublishSeesItsOwnSubscribersAndDisposalsSettleAfterwards) {
    Subject<int> s;
    std::vector<std::string> log;
    Subscription b, c;
    auto a = s.Subscribe([&](const int& v) {
        log.push_back(Tag("a", v));
        // Keeps the inner publish of 2 from nesting again without end.
        if (v == 1) {
            c = s.Subscribe([&](const int& x) { log.push_back(Tag("c", x)); });
            s.OnNext(2);  // reaches c (present when this publish starts), not the outer value
            b.Dispose();
        }
    });
    b = s.Subscribe([&](const int& v) { log.push_back(Tag("b", v)); });
    // The outer 1 reaches a, which publishes 2 to a, b and c. By the time the outer publish goes
    // on, b is disposed and c was added too late, so neither logs a 1.
    s.OnNext(1);
    s.OnNext(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "c2", "a3", "c3"}));
    EXPECT_EQ(s.ObserverCount(), 2u);
}

// Disposals outside a publish, many of them and in a scattered pattern, then more subscribers:
// each disposed observer lets go of what it holds at once, and the rest keep subscription order.
TEST_F(StreamTest, DisposalsReleaseAtOnceAndKeepTheOthersInOrder) {
    Subject<int> s;
    std::vector<int> log;
    std::vector<std::shared_ptr<int>> held;
    std::vector<Subscription> subs;
    // The id doubles as the index into held and subs, so ids must be added in unbroken order from
    // 0.
    auto add = [&](int id) {
        held.push_back(std::make_shared<int>(id));
        // The callback owns its own reference to the number. Once it is destroyed, held has the
        // last one, which is what the use count of 1 checks.
        subs.push_back(s.Subscribe([&log, h = held.back()](const int&) { log.push_back(*h); }));
    };
    for (int i = 0; i < 12; ++i) add(i);
    for (int i : {1, 3, 4, 6, 7, 8, 10}) {
        subs[std::size_t(i)].Dispose();
        EXPECT_EQ(held[std::size_t(i)].use_count(), 1) << "observer " << i << " still held after its disposal";
    }
    s.OnNext(0);
    EXPECT_EQ(log, (std::vector<int>{0, 2, 5, 9, 11}));
    add(12);
    add(13);
    // Removes the oldest observer, the last of the first batch and one of the two just added,
    // leaving 2, 5, 9 and 13.
    for (int i : {0, 11, 12}) subs[std::size_t(i)].Dispose();
    log.clear();
    s.OnNext(0);
    EXPECT_EQ(log, (std::vector<int>{2, 5, 9, 13}));
    EXPECT_EQ(s.ObserverCount(), 4u);
}

TEST_F(StreamTest, DelayedCompletionFollowsTheDelayedValues) {
    Subject<int> s;
    std::vector<std::string> log;
    auto sub = s.AsObservable().Delay(0.2).Subscribe([&](const int& v) { log.push_back(std::to_string(v)); },
                                                      [&] { log.push_back("end"); });
    s.OnNext(1);
    Step(1, 0.1f);
    s.OnNext(2);
    // The 2 was published at 0.1 s and is due in frame 3. The end must wait behind it, otherwise
    // "end" would be logged ahead of "2" or the 2 would be lost.
    s.OnCompleted();
    Step(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"1"}));
    Step(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "end"}));
    EXPECT_TRUE(sub.IsDisposed());
}
