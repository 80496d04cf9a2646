#pragma once

namespace App {

enum class EffectType { Kill = 0, HitMark = 1, Max = 2 };

}  // namespace App
