#pragma once
#include <vector>

#include "game/weapon/UnitWeaponBase.h"

namespace App {

// Raises one endless beam per barrel while playing; withdraws them during a special attack.
class UnitWeaponLaser : public UnitWeaponBase {
public:
    const std::vector<engine::Ref<engine::GameObject>>& Shells() const { return _Shell; }
    bool IsPlayable() const { return isPlayable; }

protected:
    void Setup() override;

private:
    void createShell();
    std::vector<engine::Ref<engine::GameObject>> _Shell;
    bool isPlayable = false;
};

}  // namespace App
