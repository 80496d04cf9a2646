#pragma once
#include <chrono>
#include <functional>

#include "engine/rx/Disposable.h"

namespace engine {
class Object;
}

// Shared constants and delay utilities. Every delay is tied to its owner: a callback whose owner
// has been destroyed is never called. An empty callback is skipped.
class Def {
public:
    static constexpr float ClickInterval = 0.1f;
    static void Nop() {}

    // Which per-frame step a frame delay counts.
    enum class FrameCountType { Update, FixedUpdate, EndOfFrame };

    static std::chrono::duration<double> FromSeconds(double seconds) { return std::chrono::duration<double>(seconds); }

    // `cb` once after `sec` seconds of scaled game time.
    static engine::Subscription DelaySec(float sec, engine::Object* owner, std::function<void()> cb);
    // The same in unscaled time.
    static engine::Subscription DelaySecIgnoreTimeScale(float sec, engine::Object* owner, std::function<void()> cb);
    // `cb` once `frame` frames later (after Update; 0 or less counts as 1).
    static engine::Subscription DelayFrame(int frame, engine::Object* owner, std::function<void()> cb,
                                           FrameCountType type = FrameCountType::Update);
    // `cb` at the end of the current frame.
    static engine::Subscription EndOfFrame(engine::Object* owner, std::function<void()> cb);
};
