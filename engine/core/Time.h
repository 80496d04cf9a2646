#pragma once
#include <cstdint>

namespace engine {

// Frame clock. Scaled values follow timeScale; unscaled ones follow the loop's step.
class Time {
public:
    static float deltaTime() { return s_delta; }
    static float unscaledDeltaTime() { return s_unscaledDelta; }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.f ? 0.f : scale; }
    static double time() { return s_time; }
    static double unscaledTime() { return s_unscaledTime; }
    static double realtimeSinceStartup();
    static std::int64_t frameCount() { return s_frameCount; }

    // Called by the frame loop at the start of a frame.
    static void BeginFrame(float unscaledDelta);
    static void Reset();

private:
    static inline float s_delta = 0.f;
    static inline float s_unscaledDelta = 0.f;
    static inline float s_timeScale = 1.f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline std::int64_t s_frameCount = 0;
};

}  // namespace engine
