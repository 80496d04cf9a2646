#pragma once
#include <functional>

namespace engine {

// Holds a loop to at most `rate` frames a second. Each frame owns a slot of 1/rate seconds;
// Wait(), called once a frame is done, sleeps until its slot ends. A frame late by less than a slot
// shortens the next slot (the average rate holds on displays that do not divide it); a frame later
// than that starts a fresh schedule, so a stall never brings a burst of frames to catch up.
class FramePacer {
public:
    using Clock = std::function<double()>;       // monotonic seconds
    using Sleep = std::function<void(double)>;   // sleeps about this many seconds

    // rate <= 0: Wait() never sleeps.
    explicit FramePacer(int rate, Clock now = {}, Sleep sleep = {});
    void Wait();
    int rate() const { return rate_; }

private:
    int rate_;
    double period_;
    Clock now_;
    Sleep sleep_;
    double slotEnd_;
};

}  // namespace engine
