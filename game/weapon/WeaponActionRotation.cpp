/*
 * Turns the weapon by Orbit speed times frame time, so the rate doesn't depend on the frame rate;
 * without an orbit record Setup installs no motion.
 */
#include "game/weapon/WeaponActionRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace App {

void WeaponActionRotation::Setup() {
    if (!_WeaponParam || !_WeaponParam->Orbit()) return;
    float speed = _WeaponParam->Orbit()->Speed;
    _Update = [this, speed] { transform()->Rotate(speed * engine::Time::deltaTime()); };
}

}  // namespace App
