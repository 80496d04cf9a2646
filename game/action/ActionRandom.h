#pragma once
#include <cstdint>

namespace App::Action {

// Uniform draws for angles, indices, targets and delays of enemy behaviour (the game's one
// random source).
float RandomRange(float lo, float hi);  // [lo, hi]
int RandomIndex(int count);             // [0, count), 0 when count <= 0
void SetRandomSeed(std::uint32_t seed);

}  // namespace App::Action
