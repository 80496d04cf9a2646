#pragma once

namespace App {

// Kind of a weapon object, derived from its shell type.
enum class WeaponType { Normal = 0, Laser = 1 };

}  // namespace App
