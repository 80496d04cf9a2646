#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tween.h"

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
    int v = 0;
    for (auto _ : state) {
        s.OnNext(v++);
        benchmark::DoNotOptimize(sum);
    }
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

// One frame with N running value tweens.
static void BM_TweenFrame(benchmark::State& state) {
    World::Reset();
    float sink = 0.f;
    for (int i = 0; i < state.range(0); ++i)
        Tweens::Value(nullptr, 0.f, 1.f, 1.f, [&sink](float x) { sink += x; }).SetLoops(-1, LoopType::PingPong);
    for (auto _ : state) {
        FrameLoop::Step(1.f / 60.f);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    World::Reset();
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
