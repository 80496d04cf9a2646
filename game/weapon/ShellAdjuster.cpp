/*
 * Works out where a shell starts from its weapon's position, barrel offset and scale. Orbits
 * listed in _AdjusterData get their spacing changed around a reference barrel; the others use the
 * plain offset.
 */
#include "game/weapon/ShellAdjuster.h"

#include "engine/core/Transform.h"

namespace App {

engine::Vec3 ShellAdjuster::GetPosition(engine::Vec3 weaponPos, const BarrelData& barrel,
                                        const WeaponParameter& weapon) const {
    float scale = weapon.Weapon() ? weapon.Weapon()->Scale : 1.f;
    const AdjusterData* entry = nullptr;
    if (weapon.Weapon())
        for (auto& a : _AdjusterData)
            if (a.OrbitName == weapon.Weapon()->OrbitName) { entry = &a; break; }
    if (!entry || !weapon.Orbit())
        return {weaponPos.x + barrel.Offset.x * scale, weaponPos.y + barrel.Offset.y * scale, weaponPos.z};

    const BarrelData* ref = nullptr;
    bool right = barrel.Offset.x >= 0.f;
    for (auto& b : weapon.Orbit()->Barrel) {
        // A negative product means the two offsets have opposite signs.
        if (b.Offset.x * barrel.Offset.x < 0.f) continue;  // other side
        if (!ref || (right ? b.Offset.x < ref->Offset.x : b.Offset.x > ref->Offset.x)) ref = &b;
    }
    if (!ref) ref = &barrel;
    // With barrels at x 1 and 2 and AdjustScale.x 1.5, the reference is 1: the outer barrel goes
    // to (2 - 1) * 1.5 + 1 = 2.5 and the inner stays at 1.
    float x = (barrel.Offset.x - ref->Offset.x) * entry->AdjustScale.x + ref->Offset.x;
    float y = (barrel.Offset.y - ref->Offset.y) * entry->AdjustScale.y + ref->Offset.y;
    return {weaponPos.x + x * scale, weaponPos.y + y * scale, weaponPos.z};
}

void ShellAdjuster::SetPosition(engine::Vec3 weaponPos, const BarrelData& barrel, const WeaponParameter& weapon) {
    transform()->SetPosition(GetPosition(weaponPos, barrel, weapon));
}

}  // namespace App
