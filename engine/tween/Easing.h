#pragma once

namespace engine {

enum class Ease {
    Linear,
    OutBack,    // overshoots the end, then settles (overshoot parameter, default 1.70158)
    InSine,
    InOutSine,
    Shake,      // oscillates about the start value with decaying amplitude, ends at the start
};

namespace easing {

constexpr float kDefaultOvershoot = 1.70158f;
constexpr int kDefaultShakeCycles = 4;

float Linear(float t);
// 1 + (s + 1)(t - 1)^3 + s (t - 1)^2; s = 0 is an out-cubic.
float OutBack(float t, float overshoot = kDefaultOvershoot);
float InSine(float t);
float InOutSine(float t);
// sin(2 pi cycles t) * (1 - t): 0 at both ends, the full amplitude near the start.
float Shake(float t, int cycles = kDefaultShakeCycles);

// Eases t in [0, 1]; t is clamped.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, int shakeCycles = kDefaultShakeCycles);

}  // namespace easing
}  // namespace engine
