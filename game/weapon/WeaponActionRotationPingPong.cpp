/*
 * Swings the weapon's z angle by running a phase from 0 to 2 through a cosine on each update.
 */
#include "game/weapon/WeaponActionRotationPingPong.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace App {

void WeaponActionRotationPingPong::Setup() {
    if (!_WeaponParam || !_WeaponParam->Orbit()) return;
    timer = 0.f;
    angle = _WeaponParam->Orbit()->Angle;
    // Phase per second: a speed of 180 gives 1, so a full swing of 2 takes two seconds.
    speed = _WeaponParam->Orbit()->Speed / 180.f;
    _Update = [this] {
        timer = std::fmod(timer + speed * engine::Time::deltaTime(), 2.f);
        // fmod keeps the sign, so a negative speed needs this to bring the phase back into range.
        if (timer < 0.f) timer += 2.f;
        float b = std::cos(3.14159265358979f * timer) * 0.5f + 0.5f;
        b = engine::mathf::Clamp(b, 0.f, 1.f);
        auto e = transform()->localEulerAngles();
        // For an angle of 60, phase 0 gives 30, phase 0.5 gives 0 and phase 1 gives -30.
        e.z = -angle / 2.f + b * angle;
        transform()->SetLocalEulerAngles(e);
    };
}

}  // namespace App
