#include "game/action/ActionRandom.h"

#include <random>

namespace App::Action {

namespace {
std::mt19937& Engine() {
    static std::mt19937 e(12345u);
    return e;
}
}  // namespace

float RandomRange(float lo, float hi) {
    if (!(hi > lo)) return lo;
    std::uniform_real_distribution<float> d(lo, hi);
    float v = d(Engine());
    return v > hi ? hi : v;
}

int RandomIndex(int count) {
    if (count <= 0) return 0;
    std::uniform_int_distribution<int> d(0, count - 1);
    return d(Engine());
}

void SetRandomSeed(std::uint32_t seed) { Engine().seed(seed); }

}  // namespace App::Action
