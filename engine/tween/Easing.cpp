/*
 * Maps a time ratio to an eased ratio; Evaluate clamps its input and picks the curve.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine::easing {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

float Linear(float t) { return t; }

// Passes the end before settling: at t = 0.5 with the default overshoot it gives about 1.088.
float OutBack(float t, float overshoot) {
    const float u = t - 1.f;
    return 1.f + (overshoot + 1.f) * u * u * u + overshoot * u * u;
}

float InSine(float t) { return 1.f - std::cos(t * kPi * 0.5f); }

float InOutSine(float t) { return -(std::cos(kPi * t) - 1.f) * 0.5f; }

float Shake(float t, int cycles) {
    if (t <= 0.f || t >= 1.f) return 0.f;
    // With 4 cycles, t = 1/16 gives sin(pi / 2) * 15/16 = 0.9375.
    return std::sin(2.f * kPi * float(cycles < 1 ? 1 : cycles) * t) * (1.f - t);
}

float Evaluate(Ease ease, float t, float overshoot, int shakeCycles) {
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    switch (ease) {
        case Ease::Linear: return Linear(t);
        // Returning 1 outright keeps rounding out of the final value.
        case Ease::OutBack: return t >= 1.f ? 1.f : OutBack(t, overshoot);
        case Ease::InSine: return t >= 1.f ? 1.f : InSine(t);
        case Ease::InOutSine: return t >= 1.f ? 1.f : InOutSine(t);
        case Ease::Shake: return Shake(t, shakeCycles);
    }
    return t;
}

}  // namespace engine::easing
