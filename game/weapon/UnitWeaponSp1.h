#pragma once
#include "game/weapon/UnitWeaponSpBase.h"

namespace App {

// First special: one shell held on the craft for its whole life.
class UnitWeaponSp1 : public UnitWeaponSpBase {
protected:
    void Shot(std::function<void()> cbFinished) override;
};

}  // namespace App
