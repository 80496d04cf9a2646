// Per-frame cost of the presentation components: particle simulation and drawing, the mask cover.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"

using namespace engine;

static void BM_ParticleStepAndDraw(benchmark::State& state) {
    World::Reset();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    auto* go = GameObject::Create("fx");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.maxParticles = int(state.range(0));
    ps->main.startLifetime = 1.f;
    ps->emission.rateOverTime = float(state.range(0));
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(1.f, 0.f);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = {{{0.f, Color::White()}, {1.f, Color::Clear()}}};
    go->SetActive(true);
    for (int i = 0; i < 120; ++i) ps->Simulate(1.f / 60.f);
    DrawList list;
    DrawContext ctx{list, *cam};
    for (auto _ : state) {
        ps->Simulate(1.f / 60.f);
        list.Clear();
        ps->Emit(ctx);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["particles"] = ps->particleCount();
    World::Reset();
}
BENCHMARK(BM_ParticleStepAndDraw)->Arg(100)->Arg(1000)->Arg(5000);

static void BM_MaskCover(benchmark::State& state) {
    World::Reset();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    auto* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    for (int i = 0; i < state.range(0); ++i) mask->AddCircleHole({-2.f + 1.3f * float(i), 0.3f * float(i)}, 0.8f);
    DrawList list;
    DrawContext ctx{list, *cam};
    for (auto _ : state) {
        list.Clear();
        mask->Emit(ctx);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = double(list.indices.size() / 3);
    World::Reset();
}
BENCHMARK(BM_MaskCover)->Arg(1)->Arg(2)->Arg(4);

BENCHMARK_MAIN();
