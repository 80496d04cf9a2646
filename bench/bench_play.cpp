// A headless play with the demo pilot: speed over real time, and heap allocations per frame
// once the pools are filled.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "game/base/Tag.h"
#include "game/flow/GameController.h"

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}

// Counting replacements of the global allocation functions (malloc/free underneath).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::unique_ptr<ov::GameSession> Boot(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() / ("ov-bench-play-" + tag);
    std::filesystem::remove_all(dir);
    ov::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.dataDir = dir.string();
    o.seed = 1;
    o.seedGiven = true;
    o.scene = "Boot";
    return ov::BootGame(o);
}

bool Playing() {
    auto* gc = App::GameController::Instance();
    return gc && !engine::GameObject::FindGameObjectsWithTag(App::Tag::Unit::Enemy).empty();
}

void BM_PilotPlay30s(benchmark::State& state) {
    for (auto _ : state) {
        auto session = Boot("speed");
        const int frames = 30 * 60;  // 30 s of game time at 1/60 s
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames && !engine::FrameLoop::QuitRequested(); ++i) engine::FrameLoop::Step(1.f / 60.f);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["speed_factor"] = 30.0 / wall;
        state.SetIterationTime(wall);
        std::printf("30 s of play took %.3f s: %.1fx real time (goal >= 100)\n", wall, 30.0 / wall);
    }
}
BENCHMARK(BM_PilotPlay30s)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AllocationsPerFrameInPlay(benchmark::State& state) {
    for (auto _ : state) {
        auto session = Boot("alloc");
        // Warm up: boot, the start prompt, the first waves fill the pools.
        int warm = 0;
        while (warm < 60 * 60 && !(Playing() && warm > 20 * 60)) {
            engine::FrameLoop::Step(1.f / 60.f);
            ++warm;
        }
        // OV_BENCH_FRAMES: how many steady frames to count (600); 0 with a heap profiler gives
        // the boot alone, to tell the frames' allocations from it.
        const char* env = std::getenv("OV_BENCH_FRAMES");
        const int frames = env ? std::max(0, std::atoi(env)) : 600;
        // The pilot plays on, and its own look-ups count too.
        std::uint64_t before = g_allocations.load();
        for (int i = 0; i < frames; ++i) engine::FrameLoop::Step(1.f / 60.f);
        std::uint64_t count = g_allocations.load() - before;
        const double perFrame = frames > 0 ? double(count) / frames : 0.0;
        state.counters["allocs_per_frame"] = perFrame;
        std::printf("heap allocations in %d steady frames: %llu (%.2f per frame; goal 0)%s\n", frames,
                    static_cast<unsigned long long>(count), perFrame, Playing() ? "" : " [not in play]");
        std::printf("allocations steady_frame %.2f\n", perFrame);
    }
}
BENCHMARK(BM_AllocationsPerFrameInPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
