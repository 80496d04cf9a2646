#pragma once
#include "game/weapon/UnitWeaponSpBase.h"

namespace App {

// First special: one shell held on the craft for its whole life.
class UnitWeaponSp1 : public UnitWeaponSpBase {
protected:
    SoundManager::Se ShotSe() const override { return SoundManager::Se::Special1; }
    void Shot(std::function<void()> cbFinished) override;
};

}  // namespace App
