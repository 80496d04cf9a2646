/*
 * Bends the shell by adding a fixed sideways vector to its heading each frame before the ordinary
 * flight.
 */
#include "game/enemy/UnitShellEmCurve.h"

#include <cmath>

#include "engine/core/Time.h"

namespace App {

void UnitShellEmCurve::Activated() {
    // The base must set _Dir first; from (0, 1) the right-hand vector is (1, 0).
    UnitShellEmBase::Activated();
    // dir x (0, 0, 1) turns right; dir x (0, 0, -1) turns left.
    _AddDir = _IsReverse ? engine::Vec3{-_Dir.y, _Dir.x, 0.0f} : engine::Vec3{_Dir.y, -_Dir.x, 0.0f};
}

void UnitShellEmCurve::Fly() {
    if (!_Finished) return;
    engine::Vec3 d = _Dir + _AddDir * (_Rate * engine::Time::deltaTime());
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Brought back to length 1, so turning doesn't change the speed.
    _Dir = len > 0.00001f ? d * (1.0f / len) : engine::Vec3{};
    UnitShellEmBase::Fly();
}

}  // namespace App
