/*
 * Drives the game frame by frame: hooks sit in one list sorted by phase and order, and Step runs
 * them between the World and Scheduler stages in a fixed sequence. Run repeats Step with a fixed
 * or measured delta until the quit flag or the frame limit ends it, pacing frames when asked.
 * Hooks, quit flag and target rate share one state object built on first use.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FramePacer.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

struct Hook {
    FrameLoop::HookId id;
    FramePhase phase;
    int order;
    std::shared_ptr<std::function<void()>> fn;  // shared: a running hook may remove itself
};

struct LoopState {
    std::vector<Hook> hooks;
    FrameLoop::HookId nextId = 1;
    bool quit = false;
    int targetFrameRate = 0;
};

LoopState& L() {
    static LoopState s;
    return s;
}

void RunPhase(FramePhase phase) {
    // By id, as a hook may add or remove hooks; a removed hook does not run, a new one waits.
    static std::vector<FrameLoop::HookId> ids;
    // Gathered at the start of each phase, so a hook added for a later phase still runs in this
    // frame.
    ids.clear();
    for (auto& h : L().hooks)
        if (h.phase == phase) ids.push_back(h.id);
    for (auto id : ids) {
        auto& hooks = L().hooks;
        // Searched afresh for each id, since the hook before may have shifted positions; an id no
        // longer found is skipped.
        for (std::size_t i = 0; i < hooks.size(); ++i)
            if (hooks[i].id == id) {
                auto fn = hooks[i].fn;  // keeps it alive if it removes itself while running
                (*fn)();
                break;
            }
    }
}

}  // namespace

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    auto& s = L();
    HookId id = s.nextId++;
    Hook h{id, phase, order, std::make_shared<std::function<void()>>(std::move(fn))};
    // Lands after hooks of equal phase and order, so ties run in the order added: with orders 0,
    // 0, 5 present, a new 0 goes third.
    auto pos = std::upper_bound(s.hooks.begin(), s.hooks.end(), h, [](const Hook& a, const Hook& b) {
        return a.phase < b.phase || (a.phase == b.phase && a.order < b.order);
    });
    s.hooks.insert(pos, std::move(h));
    return id;
}

void FrameLoop::RemoveHook(HookId id) {
    auto& h = L().hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; }), h.end());
}

void FrameLoop::Step(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    RunPhase(FramePhase::Input);
    World::RunStarts();
    RunPhase(FramePhase::Physics);
    World::RunUpdates();
    Scheduler::RunTimers();
    RunPhase(FramePhase::AfterUpdate);
    World::RunLateUpdates();
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Render);
    Scheduler::RunEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
    World::FlushDestroys();
    World::ProcessSceneRequests();
    RunPhase(FramePhase::FrameEnd);
    World::ReleaseGraveyard();
}

void FrameLoop::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Step(dt);
}

std::int64_t FrameLoop::Run(const RunOptions& o) {
    using clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    auto last = clock::now();
    std::optional<FramePacer> pacer;
    // The flag is read between frames, so a quit request lets the current frame finish; left set,
    // it makes the next Run return 0.
    while (!L().quit && (o.maxFrames < 0 || frames < o.maxFrames)) {
        double dt;
        if (o.fixedDt > 0) {
            dt = o.fixedDt;
        } else {
            auto now = clock::now();
            // After a 3 s stall, a maxDt of 0.1 advances the game by 0.1 s.
            dt = std::min(std::chrono::duration<double>(now - last).count(), o.maxDt);
            last = now;
        }
        auto frameStart = clock::now();
        Step(float(dt));
        ++frames;
        if (o.afterFrame) o.afterFrame(std::chrono::duration<double>(clock::now() - frameStart).count());
        if (o.paced) {
            // The rate may be asked for while running (the game does it as it boots).
            if (!pacer || pacer->rate() != L().targetFrameRate) pacer.emplace(L().targetFrameRate);
            // A pacer just built starts its slot after the frame's work, so this first wait lasts
            // nearly a full period.
            pacer->Wait();
        }
    }
    return frames;
}

void FrameLoop::SetTargetFrameRate(int fps) { L().targetFrameRate = fps; }
int FrameLoop::TargetFrameRate() { return L().targetFrameRate; }

void FrameLoop::RequestQuit() { L().quit = true; }
bool FrameLoop::QuitRequested() { return L().quit; }
void FrameLoop::ClearQuit() { L().quit = false; }

}  // namespace engine
