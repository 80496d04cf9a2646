#pragma once
#include <cstdint>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"

namespace engine {

// Deferred calls tied to an owner: a call whose owner is gone is dropped.
// Timers and frame waits run after Update (frame step 4); end-of-frame calls at step 7.
class Scheduler {
public:
    using Id = std::uint64_t;

    // After `seconds` of scaled (or unscaled) time.
    static Id After(OwnerToken owner, double seconds, InlineFunction<void()> fn, bool unscaled = false);
    // In the frame `frames` after the current one (1 = next frame), after Update.
    static Id AfterFrames(OwnerToken owner, int frames, InlineFunction<void()> fn);
    // At the end of the current frame (or of the next one when asked during end-of-frame).
    static Id EndOfFrame(OwnerToken owner, InlineFunction<void()> fn);
    // Every frame after Update until cancelled or the owner is gone.
    static Id EveryFrame(OwnerToken owner, InlineFunction<void()> fn);
    static void Cancel(Id id);
    static bool IsPending(Id id);

    static void RunTimers();
    static void RunEndOfFrame();
    static void Reset();
    static std::size_t PendingCount();
};

}  // namespace engine
