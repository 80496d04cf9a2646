#pragma once
#include "game/weapon/WeaponActionBase.h"

namespace App {

// Turns the weapon steadily about its own z axis (Orbit.Speed degrees per second, counter-clockwise).
class WeaponActionRotation : public WeaponActionBase {
protected:
    void Setup() override;
};

}  // namespace App
