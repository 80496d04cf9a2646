/*
 * Measures what event streams and tweens cost: delivering values to existing subscribers, setting
 * up and tearing down subscriptions and tweens, and stepping a frame with many tweens running.
 * Each benchmark prepares its objects before the timed loop, and its callbacks write to a local
 * that is kept from being optimised away. The set-up and tear-down cases also report heap
 * allocations through a scoped counter, which has to be created after the preparation and before
 * the loop.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tween.h"
#include "bench/AllocationCounter.h"

using namespace engine;

// Publishing a value to N subscribers, each behind a filter and a map.
static void BM_SubjectPublish(benchmark::State& state) {
    Subject<int> s;
    long sum = 0;
    std::vector<Subscription> subs;
    for (int i = 0; i < state.range(0); ++i)
        subs.push_back(s.AsObservable()
                           .Where([](const int& v) { return v >= 0; })
                           .Select([](const int& v) { return v * 2; })
                           .Subscribe([&sum](const int& v) { sum += v; }));
    // Counting up from 0 gets every value past the filter, so each subscriber does its full work:
    // with 16 of them, publishing 3 adds 16 * 6 = 96 to the sum.
    int v = 0;
    for (auto _ : state) {
        s.OnNext(v++);
        benchmark::DoNotOptimize(sum);
    }
    // An item is one delivery to one subscriber, which makes the rates comparable across the
    // subscriber counts.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubjectPublish)->Arg(1)->Arg(16)->Arg(256);

static void BM_ReactivePropertySet(benchmark::State& state) {
    ReactiveProperty<float> p(0.f);
    float last = 0.f;
    auto sub = p.Subscribe([&last](const float& v) { last = v; });
    float v = 0.f;
    for (auto _ : state) {
        p.SetValue(v += 1.f);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_ReactivePropertySet);

// Heap allocations per iteration, as a counter.
struct AllocationsPerIteration {
    benchmark::State& state;
    // Taken when the object is created, so allocations made earlier in the benchmark stay out.
    std::uint64_t before = ovbench::Allocations();
    // Runs when the benchmark function returns, after its closing World::Reset, so allocations
    // made there are spread over the iterations too. The lower bound of 1 avoids a division by
    // zero if no iteration ran.
    ~AllocationsPerIteration() {
        state.counters["allocs"] =
            double(ovbench::Allocations() - before) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    }
};

// Subscribing through a filter and a map, tied to an owner, then disposing: what a component
// pays in Start and OnDestroy per stream it listens to.
static void BM_SubscribeDispose(benchmark::State& state) {
    World::Reset();
    Subject<int> s;
    ReactiveProperty<int> p(1);
    auto* owner = GameObject::Create("owner");
    long sum = 0;
    AllocationsPerIteration count{state};
    for (auto _ : state) {
        // Nothing is published on this subject during the loop, so the cost is that of building
        // and dropping the chain, not of delivering through it.
        Subscription a = s.AsObservable()
                             .Where([](const int& v) { return v >= 0; })
                             .Select([](const int& v) { return v * 2; })
                             .Subscribe([&sum](const int& v) { sum += v; });
        a.AddTo(owner);
        Subscription b = p.Subscribe([&sum, owner](const int& v) { sum += v + int(owner->name().size()); });
        a.Dispose();
        b.Dispose();
        benchmark::DoNotOptimize(sum);
    }
    World::Reset();
}
BENCHMARK(BM_SubscribeDispose);

// Starting a value tween with a completion callback and cancelling it.
static void BM_TweenStartCancel(benchmark::State& state) {
    World::Reset();
    float sink = 0.f;
    auto* owner = GameObject::Create("owner");
    AllocationsPerIteration count{state};
    for (auto _ : state) {
        auto h = Tweens::Value(owner, 0.f, 1.f, 1.f, [&sink, owner](float x) { sink += x + float(owner->layer()); })
                     .OnComplete([&sink] { sink += 1.f; });
        // No frame is stepped between start and cancel, so the tween does not advance and the loop
        // shows only the bookkeeping around it.
        h.Cancel();
        benchmark::DoNotOptimize(sink);
    }
    World::Reset();
}
BENCHMARK(BM_TweenStartCancel);

// One frame with N running value tweens.
static void BM_TweenFrame(benchmark::State& state) {
    World::Reset();
    float sink = 0.f;
    // Endless loops keep all N tweens alive; played once, a one-second tween would be over after
    // about 60 of the measured frames.
    for (int i = 0; i < state.range(0); ++i)
        Tweens::Value(nullptr, 0.f, 1.f, 1.f, [&sink](float x) { sink += x; }).SetLoops(-1, LoopType::PingPong);
    // This is a whole engine frame, so it includes the fixed cost of stepping a world without game
    // objects; comparing 100 with 1,000 tweens separates the two.
    for (auto _ : state) {
        FrameLoop::Step(1.f / 60.f);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    World::Reset();
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
