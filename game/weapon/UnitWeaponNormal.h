#pragma once
#include "game/weapon/UnitWeaponBase.h"

namespace App {

// Fires one shell per barrel every IntervalShot seconds of play; holds fire during a special attack.
class UnitWeaponNormal : public UnitWeaponBase {
public:
    bool IsAtkSpecial() const { return isAtkSpecial; }

protected:
    void Setup() override;

private:
    void Volley();
    void createShell(const BarrelData& barrel);
    bool isAtkSpecial = false;
};

}  // namespace App
