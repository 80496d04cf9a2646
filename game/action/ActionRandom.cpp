/*
 * Routes the random draws of enemy behaviour to the generator held in Utility.
 */
#include "game/action/ActionRandom.h"

#include <random>

#include "game/base/Utility.h"

namespace App::Action {

float RandomRange(float lo, float hi) {
    // An empty or reversed range, or a NaN bound, gives lo.
    if (!(hi > lo)) return lo;
    std::uniform_real_distribution<float> d(lo, hi);
    float v = d(Utility::_Random());
    return v > hi ? hi : v;
}

int RandomIndex(int count) { return count <= 0 ? 0 : Utility::GetRandom(count); }

void SetRandomSeed(std::uint32_t seed) { Utility::SetRandomSeed(seed); }

}  // namespace App::Action
