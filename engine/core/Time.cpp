/*
 * Advances static clocks once per BeginFrame; only realtimeSinceStartup reads steady_clock, so it
 * moves within a frame and ignores Reset.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

namespace {
const auto kStartup = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStartup).count();
}

void Time::BeginFrame(float unscaledDelta) {
    s_unscaledDelta = unscaledDelta;
    // With a scale of 0.5, a 0.02 step gives 0.01.
    s_delta = unscaledDelta * s_timeScale;
    s_unscaledTime += unscaledDelta;
    s_time += s_delta;
    ++s_frameCount;
}

void Time::Reset() {
    s_delta = s_unscaledDelta = 0.f;
    s_timeScale = 1.f;
    s_time = s_unscaledTime = 0.0;
    s_frameCount = 0;
}

}  // namespace engine
