/*
 * Wraps the engine scheduler's delays in subscriptions that can cancel them. Each method passes an
 * owner token with the callback, and an empty callback schedules nothing and yields an empty
 * subscription.
 */
#include "game/base/Def.h"

#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"

namespace {

// The scheduler already drops a call whose owner is gone; the handle cancels it earlier.
engine::Subscription Tie(engine::Scheduler::Id id, engine::Object*) {
    return engine::Subscription([id] { engine::Scheduler::Cancel(id); });
}

}  // namespace

engine::Subscription Def::DelaySec(float sec, engine::Object* owner, std::function<void()> cb) {
    if (!cb) return {};
    return Tie(engine::Scheduler::After(engine::OwnerToken(owner), sec, std::move(cb), false), owner);
}

engine::Subscription Def::DelaySecIgnoreTimeScale(float sec, engine::Object* owner, std::function<void()> cb) {
    if (!cb) return {};
    return Tie(engine::Scheduler::After(engine::OwnerToken(owner), sec, std::move(cb), true), owner);
}

engine::Subscription Def::DelayFrame(int frame, engine::Object* owner, std::function<void()> cb, FrameCountType type) {
    if (!cb) return {};
    // Negative counts become 0, so -2 behaves like 0.
    const int frames = frame < 0 ? 0 : frame;
    if (type == FrameCountType::EndOfFrame) {
        // With no frames to wait, the call goes straight to the end of the current frame.
        if (frames == 0) return Tie(engine::Scheduler::EndOfFrame(engine::OwnerToken(owner), std::move(cb)), owner);
        engine::OwnerToken token(owner);
        // Waits in two stages: the frame count, then the end of that frame. The token is captured
        // so the second stage is tied to the owner too, and mutable lets cb be moved out.
        return Tie(engine::Scheduler::AfterFrames(token, frames, [token, cb = std::move(cb)]() mutable {
                       engine::Scheduler::EndOfFrame(token, std::move(cb));
                   }),
                   owner);
    }
    return Tie(engine::Scheduler::AfterFrames(engine::OwnerToken(owner), frames, std::move(cb)), owner);
}

engine::Subscription Def::EndOfFrame(engine::Object* owner, std::function<void()> cb) {
    if (!cb) return {};
    return Tie(engine::Scheduler::EndOfFrame(engine::OwnerToken(owner), std::move(cb)), owner);
}
