#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace ov {

namespace {

struct FrameStats {
    std::vector<double> frameMs;
    void Print() const {
        if (frameMs.empty()) return;
        auto sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        auto pct = [&](double p) { return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))]; };
        std::printf("frames: %zu  frame ms p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n", sorted.size(), pct(0.5),
                    pct(0.9), pct(0.99), sorted.back());
        std::printf("objects at exit: %zu\n", engine::World::ObjectCount());
    }
};

}  // namespace

int RunApplication(AppOptions o) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!o.dataDir.empty()) engine::Platform::SetPersistentDataPath(o.dataDir);
    if (!o.lang.empty()) engine::Platform::SetSystemLanguage(engine::Platform::ParseLanguage(o.lang));

    if (!o.headless) {
        std::fprintf(stderr, "orbitvolley: the window back-end is not built yet; running headless\n");
        o.headless = true;
    }
    for (const char* later : {"--autoplay", "--plays", "--screenshot"}) {
        bool asked = (std::string(later) == "--autoplay" && o.autoplay) || (std::string(later) == "--plays" && o.plays >= 0) ||
                     (std::string(later) == "--screenshot" && !o.screenshot.empty());
        if (asked) std::fprintf(stderr, "orbitvolley: %s is not built yet; ignored\n", later);
    }

    engine::EngineConfig config;
    config.headless = o.headless;
    config.assetRoot = o.assetRoot;
    engine::Engine::Init(config);

    engine::SceneManager::LoadSceneNow(o.scene);

    engine::FrameLoop::RunOptions run;
    run.fixedDt = o.fixedDt > 0 ? o.fixedDt : (o.headless ? 1.0 / 60.0 : 0.0);
    run.maxFrames = o.frames;
    FrameStats stats;
    if (o.stats) {
        // Frame times measured around each step.
        engine::FrameLoop::RunOptions one = run;
        one.maxFrames = 1;
        std::int64_t n = 0;
        while (!engine::FrameLoop::QuitRequested() && (run.maxFrames < 0 || n < run.maxFrames)) {
            auto t0 = std::chrono::steady_clock::now();
            engine::FrameLoop::Run(one);
            stats.frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            ++n;
        }
        stats.Print();
    } else {
        engine::FrameLoop::Run(run);
    }
    engine::World::Reset();
    return 0;
}

}  // namespace ov
