// Per-frame cost of enemies in play: units with their screen watch and movement, spawned from pools
// by generators, and the kill and hit-mark effects.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/action/ActionGenerator.h"
#include "game/action/GenerateDirector.h"
#include "game/action/Generator.h"
#include "game/action/ActionRegistration.h"
#include "game/enemy/EnemyRegistration.h"
#include "game/pool/PoolRegistration.h"
#include "game/unit/UnitRegistration.h"
#include "game/unit/UnitEnemyBase.h"
#include "game/flow/GameController.h"
#include "game/pool/EffectManager.h"
#include "game/pool/PoolManager.h"

using namespace App::Action;

namespace {

// Starts from an empty world each time: the benchmarks share the engine's global world, and the
// library may call a benchmark function several times while it settles on an iteration count.
void MakeField() {
    engine::World::Reset();
    App::RegisterPoolComponents();
    App::RegisterUnitComponents();
    App::RegisterActionComponents();
    App::RegisterEnemyComponents();
    engine::InitAssets(engine::Resources::DefaultRoot());
    engine::GameObject::Create("GameController")->AddComponent<App::GameController>();
    auto* pool = engine::GameObject::Create("PoolerEnemy");
    pool->SetTag("Pooler/Enemy");
    pool->AddComponent<App::PoolManager>();
    auto* fx = engine::GameObject::Create("EffectManager")->AddComponent<App::EffectManager>();
    fx->_Templates = {{engine::TemplateRef("Effect/Kill"), 12}, {engine::TemplateRef("Effect/HitMark"), 16}};
}

// A generator that keeps `num` drones circling in place.
void AddCircleGenerator(int num, float x) {
    // The circle size 1.2 is set twice below, once for the action that moves the drones and once
    // for the generator that places them.
    auto* go = engine::GameObject::Create("Generator");
    go->transform()->SetPosition({x, 2.f, 0.f});
    auto* ag = go->AddComponent<ActionGenerator>();
    ag->_ActionType = ActionType::Circle;
    CircleData c;
    c.Size = 1.2f;
    c.Speed.Speed = 0.5f;
    ag->_ActionCircleData->CircleDataList = {c};
    auto* g = go->AddComponent<Generator>();
    g->_EnemyTemplate = "Enemy/Drone";
    g->_GeneratorType = Generator::GeneratorType::Circle;
    g->_PatternType = Generator::PatternType::Evenly;
    g->_Num = num;
    g->_GeneratorCircleData->Size = 1.2f;
    go->AddComponent<GenerateDirector>();
}

}  // namespace

static void BM_EnemiesInPlay(benchmark::State& state) {
    MakeField();
    // Integer division, so the argument should be a multiple of four: 80 gives 20 per generator,
    // while 82 would also give 20.
    const int perGenerator = int(state.range(0)) / 4;
    // The four generators stand at x = -2.4, -0.8, 0.8 and 2.4.
    for (int i = 0; i < 4; ++i) AddCircleGenerator(perGenerator, -2.4f + 1.6f * float(i));
    // Untimed frames, so that the start of the generators and their first spawns stay out of the
    // measurement.
    engine::FrameLoop::StepFrames(3, 1.f / 60.f);
    for (auto _ : state) engine::FrameLoop::StepFrames(1, 1.f / 60.f);
    // Counts the units really present rather than the number asked for, so a shortfall in spawning
    // shows in the output. It has to be read before the reset.
    state.counters["enemies"] = double(engine::FindObjectsOfType<App::UnitEnemyBase>().size());
    engine::World::Reset();
}
BENCHMARK(BM_EnemiesInPlay)->Arg(20)->Arg(80)->Arg(200);

static void BM_HitsAndKills(benchmark::State& state) {
    MakeField();
    AddCircleGenerator(40, 0.f);
    engine::FrameLoop::StepFrames(3, 1.f / 60.f);
    // Goes up with each hit and is not reset between frames, so no two hits in a run carry the
    // same number.
    int hit = 1;
    for (auto _ : state) {
        // Ten hits a frame, every fifth one a kill; the generator refills nothing, so recycle.
        auto units = engine::FindObjectsOfType<App::UnitEnemyBase>();
        // The list is taken once per frame, before the hits. With fewer than ten units the index
        // wraps: with 7, hits 7 to 9 land on units 0 to 2 again. An empty list skips the loop,
        // which also avoids a modulo by zero.
        for (int i = 0; i < 10 && !units.empty(); ++i) {
            auto* u = units[std::size_t(i) % units.size()];
            // Hits 0 and 5 of each frame deal 100000, the other eight deal 1.
            App::CustomInteger dmg(i % 5 == 0 ? 100000 : 1);
            benchmark::DoNotOptimize(u->OnDamage(App::DamageParameter(dmg, hit++, {0.f, 0.f})));
        }
        engine::FrameLoop::StepFrames(1, 1.f / 60.f);
        // Tests the count from before this frame's hits, so the refill happens at the end of a
        // frame that began with fewer than ten units.
        if (units.size() < 10) {
            // Adding a generator and its first two frames are kept off the clock; only the hits,
            // the lookup and the regular frame are measured.
            state.PauseTiming();
            AddCircleGenerator(40, 0.f);
            engine::FrameLoop::StepFrames(2, 1.f / 60.f);
            state.ResumeTiming();
        }
    }
    engine::World::Reset();
}
BENCHMARK(BM_HitsAndKills);
BENCHMARK_MAIN();
