#pragma once
#include "game/weapon/WeaponActionBase.h"

namespace App {

// Swings the weapon between +Angle/2 and -Angle/2 with a cosine ease; one swing out and back
// takes 360 / Orbit.Speed seconds.
class WeaponActionRotationPingPong : public WeaponActionBase {
protected:
    void Setup() override;

private:
    float timer = 0.f;
    float angle = 0.f;
    float speed = 0.f;
};

}  // namespace App
