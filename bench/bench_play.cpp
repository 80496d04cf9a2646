// A headless play with the demo pilot: speed over real time, and heap allocations per frame
// once the pools are filled.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "game/base/Tag.h"
#include "game/flow/GameController.h"
#include "bench/AllocationCounter.h"
#include "bench/AllocationTrace.h"
#include "bench/ReturningSession.h"

namespace {

// The boot scene, then the "Game" scene it loads next starts a stage at once.
std::unique_ptr<ov::GameSession> Boot(const std::string& tag) {
    return ovbench::BootReturningPlayer("play-" + tag, "Boot", true);
}

// What the counted frames should be: a stage running with enemies out and the pilot's shells
// flying.
struct PlayWatch {
    App::GameStatus status = App::GameStatus::Init;
    std::vector<engine::GameObject*> found;

    PlayWatch() { found.reserve(1024); }  // the watch's own look-ups stay out of the count

    void Install() {
        auto previous = App::GameController::OnStarted;
        App::GameController::OnStarted = [this, previous](App::GameController& gc) {
            if (previous) previous(gc);
            gc.StreamStatus().Subscribe([this](const App::GameStatus& s) { status = s; }).AddTo(&gc);
        };
    }
    int Count(const char* tag) {
        engine::GameObject::FindGameObjectsWithTag(tag, found);
        return static_cast<int>(found.size());
    }
    bool InPlay() {
        return App::GameController::Instance() && status == App::GameStatus::Play && Count(App::Tag::Unit::Enemy) > 0 &&
               Count(App::Tag::Unit::Shell) > 0;
    }
};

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
        PlayWatch watch;
        auto session = Boot("alloc");
        watch.Install();
        // Warm up: the boot, the start prompt, then a few seconds of play fill the pools
        // (OV_BENCH_WARM_SECONDS of them, 5 by default).
        const char* warmEnv = std::getenv("OV_BENCH_WARM_SECONDS");
        const int warmPlay = 60 * (warmEnv ? std::max(1, std::atoi(warmEnv)) : 5);
        int warm = 0, inPlay = 0;
        while (warm < 120 * 60 + warmPlay && !(inPlay >= warmPlay && watch.InPlay())) {
            engine::FrameLoop::Step(1.f / 60.f);
            ++warm;
            if (watch.status == App::GameStatus::Play) ++inPlay;
        }
        // OV_BENCH_FRAMES: how many steady frames to count (600); 0 with a heap profiler gives
        // the boot alone, to tell the frames' allocations from it.
        const char* env = std::getenv("OV_BENCH_FRAMES");
        const int frames = env ? std::max(0, std::atoi(env)) : 600;
        // The pilot plays on, and its own look-ups count too; so do the play checks.
        int framesInPlay = 0, framesWithUnits = 0, framesWithout = 0;
        std::uint64_t worst = 0;
        std::uint64_t before = ovbench::Allocations();
        ovbench::StartAllocationTrace();
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t start = ovbench::Allocations();
            engine::FrameLoop::Step(1.f / 60.f);
            const std::uint64_t n = ovbench::Allocations() - start;
            worst = std::max(worst, n);
            if (n == 0) ++framesWithout;
            if (watch.status == App::GameStatus::Play) ++framesInPlay;
            if (watch.InPlay()) ++framesWithUnits;
        }
        ovbench::StopAllocationTrace();
        std::uint64_t count = ovbench::Allocations() - before;
        const double perFrame = frames > 0 ? double(count) / frames : 0.0;
        state.counters["allocs_per_frame"] = perFrame;
        state.counters["frames_in_play"] = framesInPlay;
        state.counters["frames_without_alloc"] = framesWithout;
        std::printf("warm-up %d frames; of %d counted frames %d in play, %d with enemies out and shells flying\n", warm,
                    frames, framesInPlay, framesWithUnits);
        std::printf("frames without allocation: %d of %d; most in one frame: %llu\n", framesWithout, frames,
                    static_cast<unsigned long long>(worst));
        std::printf("heap allocations in %d steady frames: %llu (%.2f per frame; goal 0)%s\n", frames,
                    static_cast<unsigned long long>(count), perFrame, framesInPlay == frames && framesWithUnits > 0 ? "" : " [not in play]");
        std::printf("allocations steady_frame %.3f\n", perFrame);
        ovbench::PrintAllocationTraces();
    }
}
BENCHMARK(BM_AllocationsPerFrameInPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
