#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/FramePacer.h"

using engine::FramePacer;

namespace {

// A loop on a fake clock: each frame works for `work(i)` seconds, then the pacer waits.
// Returns the times at which the frames ended their wait.
struct FakeLoop {
    double now = 0.0;
    double sleepOvershoot = 0.0;
    std::vector<double> frameEnds;
    void Run(int rate, int frames, const std::function<double(int)>& work) {
        FramePacer pacer(rate, [this] { return now; }, [this](double s) { now += s + sleepOvershoot; });
        for (int i = 0; i < frames; ++i) {
            now += work(i);
            pacer.Wait();
            frameEnds.push_back(now);
        }
    }
};

}  // namespace

TEST(FramePacer, HoldsTheRateWithoutBurstsAfterAStall) {
    struct Case {
        const char* name;
        int rate;
        double work;       // seconds per frame
        double overshoot;  // the sleep wakes this much late
        double minSeconds, maxSeconds;  // for 120 frames
    };
    const Case cases[] = {
        // A fast display or no vertical sync: 120 quick frames take two seconds at 60.
        {"fast frames", 60, 0.001, 0.0, 2.0 - 1e-9, 2.0 + 1e-9},
        // A coarse sleep does not lower the average rate.
        {"late wake-ups", 60, 0.001, 0.004, 2.0 - 1e-9, 2.0 + 1.0 / 60},
        // Frames slower than the rate are never held back.
        {"slow frames", 60, 0.030, 0.0, 120 * 0.030 - 1e-9, 120 * 0.030 + 1e-9},
        // No rate: nothing waits.
        {"unpaced", 0, 0.001, 0.0, 0.120 - 1e-9, 0.120 + 1e-9},
        {"30 a second", 30, 0.001, 0.0, 4.0 - 1e-9, 4.0 + 1e-9},
    };
    for (const auto& c : cases) {
        FakeLoop loop;
        loop.sleepOvershoot = c.overshoot;
        loop.Run(c.rate, 120, [&](int) { return c.work; });
        EXPECT_GE(loop.now, c.minSeconds) << c.name;
        EXPECT_LE(loop.now, c.maxSeconds) << c.name;
    }

    // One frame stalls for 0.2 s: the frames after it keep their spacing instead of catching up.
    FakeLoop loop;
    loop.Run(60, 40, [](int i) { return i == 10 ? 0.2 : 0.001; });
    for (std::size_t i = 12; i < loop.frameEnds.size(); ++i)
        EXPECT_NEAR(loop.frameEnds[i] - loop.frameEnds[i - 1], 1.0 / 60, 1e-9) << "frame " << i;
}

TEST(FramePacer, APacedRunKeepsToTheTargetFrameRate) {
    // The loop itself, on the real clock: 12 frames at 120 a second take at least 0.1 s, however
    // fast the frames are; unpaced, the same frames need not wait.
    engine::FrameLoop::SetTargetFrameRate(120);
    engine::FrameLoop::RunOptions run;
    run.fixedDt = 1.0 / 120;
    run.maxFrames = 12;
    run.paced = true;
    std::vector<double> steps;
    run.afterFrame = [&](double s) { steps.push_back(s); };
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(engine::FrameLoop::Run(run), 12);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    engine::FrameLoop::SetTargetFrameRate(0);
    EXPECT_GE(took, 12.0 / 120 - 0.002);
    EXPECT_EQ(steps.size(), 12u);
}
