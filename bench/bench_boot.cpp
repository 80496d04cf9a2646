// A headless boot, each in a fresh child process: the game to its first "GameStatus Init" against
// an empty scene ("ratio boot_over_empty V"), and the peak resident memory of ten piloted plays
// ("memory peak_rss_mib V").
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"

#include "TimingReporter.h"

namespace {

ov::AppOptions Headless(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() / ("ov-bench-boot-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ov::AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = 1;
    o.seedGiven = true;
    return o;
}

// Runs `child` in a forked process whose standard output comes back through a pipe; returns the
// seconds from the fork to the first line equal to `line` (or a negative number), then ends it.
template <class F>
double SecondsToLine(const char* line, F child) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::fflush(stdout);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], 1);
        child();
        std::fflush(stdout);
        ::_exit(0);
    }
    ::close(fds[1]);
    double seconds = -1;
    std::string buffer;
    char chunk[4096];
    for (ssize_t n; seconds < 0 && (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) {
        buffer.append(chunk, std::size_t(n));
        for (std::size_t at; seconds < 0 && (at = buffer.find('\n')) != std::string::npos; buffer.erase(0, at + 1))
            if (buffer.compare(0, at, line) == 0)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    return seconds;
}

void BM_BootToFirstInit(benchmark::State& state) {
    for (auto _ : state) {
        const double s = SecondsToLine("GameStatus Init", [] {
            auto session = ov::BootGame(Headless("game"));
            for (int i = 0; session && i < 600; ++i) engine::FrameLoop::Step(1.f / 60.f);
        });
        if (s < 0) state.SkipWithError("no GameStatus Init");
        state.SetIterationTime(std::max(s, 0.0));
    }
}
BENCHMARK(BM_BootToFirstInit)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BootEmptyScene(benchmark::State& state) {
    for (auto _ : state) {
        const double s = SecondsToLine("booted", [] {
            auto o = Headless("empty");
            o.scene = "BenchEmpty";
            auto session = ov::BootGame(o, [] { engine::SceneManager::RegisterScene("BenchEmpty", [](engine::Scene&) { return true; }); });
            if (!session) return;
            engine::FrameLoop::Step(1.f / 60.f);
            std::printf("booted\n");
        });
        if (s < 0) state.SkipWithError("the empty scene did not boot");
        state.SetIterationTime(std::max(s, 0.0));
    }
}
BENCHMARK(BM_BootEmptyScene)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Peak resident memory of one process playing ten plays with the pilot, in MiB.
double PeakRssOfTenPlays() {
    std::fflush(stdout);  // the child must not print what is buffered here again
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        auto o = Headless("rss");
        o.autoplay = true;
        o.plays = 10;
        auto session = ov::BootGame(o);
        for (long i = 0; session && i < 60L * 60 * 60 && !engine::FrameLoop::QuitRequested(); ++i)
            engine::FrameLoop::Step(1.f / 60.f);
        ::_exit(0);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return -1;
    return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ovbench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double game = reporter.Get("BM_BootToFirstInit/iterations:5/manual_time");
    const double empty = reporter.Get("BM_BootEmptyScene/iterations:5/manual_time");
    if (game > 0 && empty > 0) std::printf("ratio boot_over_empty %.3f\n", game / empty);
    const double rss = PeakRssOfTenPlays();
    if (rss > 0) std::printf("memory peak_rss_mib %.1f\n", rss);
    benchmark::Shutdown();
    return 0;
}
