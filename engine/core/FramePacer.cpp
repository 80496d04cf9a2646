/*
 * Sleeps out the rest of each frame's time slot, with clock and sleep replaceable by the caller.
 */
#include "engine/core/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer(int rate, Clock now, Sleep sleep)
    : rate_(rate), period_(rate > 0 ? 1.0 / rate : 0.0), now_(std::move(now)), sleep_(std::move(sleep)) {
    if (!now_)
        now_ = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
    if (!sleep_) sleep_ = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
    slotEnd_ = now_() + period_;
}

void FramePacer::Wait() {
    if (rate_ <= 0) return;
    const double t = now_();
    if (t < slotEnd_) sleep_(slotEnd_ - t);
    // With 0.02 s slots and an end at 1.00, t = 1.005 gives 1.02 next, but t = 1.03 gives 1.05.
    slotEnd_ = t - slotEnd_ < period_ ? slotEnd_ + period_ : t + period_;
}

}  // namespace engine
