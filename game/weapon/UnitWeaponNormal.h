#pragma once
#include "game/weapon/UnitWeaponBase.h"

namespace App {

// Fires one shell per barrel every IntervalShot seconds of play; holds fire during a special attack.
class UnitWeaponNormal : public UnitWeaponBase {
public:
    bool IsAtkSpecial() const { return isAtkSpecial; }

protected:
    void Setup() override;
    // One shell from `barrel`: taken from the pool, its orders rewritten, placed, handed back when done.
    void createShell(const BarrelData& barrel);

private:
    void Volley();
    bool isAtkSpecial = false;
};

}  // namespace App
