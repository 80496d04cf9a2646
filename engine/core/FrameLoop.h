#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// One frame, in this order:
//  1 Input      platform events and this frame's pointer state
//  2            Start for components that became live since the last frame
//  3 Physics    bodies follow transforms, trigger enter/stay delivered
//  4            Update; then timers, delays, routines; then AfterUpdate hooks (tweens)
//  5            LateUpdate, then the LateUpdate hooks
//  6 Render     (nothing is drawn headless)
//  7 EndOfFrame end-of-frame calls
//  8            deferred destroys, scene loads and unloads
enum class FramePhase { Input, Physics, AfterUpdate, LateUpdate, Render, EndOfFrame, FrameEnd };

class FrameLoop {
public:
    using HookId = std::uint64_t;
    // Hooks with a lower `order` run first within a phase. Hooks persist across World::Reset.
    static HookId AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    static void RemoveHook(HookId id);

    // Runs one frame of `unscaledDelta` seconds.
    static void Step(float unscaledDelta);
    // Runs `n` frames of `dt` seconds each.
    static void StepFrames(int n, float dt = 1.f / 60.f);

    struct RunOptions {
        double fixedDt = 0.0;       // > 0: fixed step; otherwise measured, capped at maxDt
        double maxDt = 0.1;
        std::int64_t maxFrames = -1;  // stop after this many frames (< 0: no limit)
        bool paced = false;           // no more frames a second than TargetFrameRate() (windows)
        std::function<void(double stepSeconds)> afterFrame;  // after each frame, with the time its step took
    };
    // Runs until RequestQuit() or maxFrames; returns the number of frames run.
    static std::int64_t Run(const RunOptions& options);
    // The frame rate a paced loop keeps to (<= 0: as fast as the display allows). Default 0.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static void RequestQuit();
    static bool QuitRequested();
    static void ClearQuit();
};

}  // namespace engine
