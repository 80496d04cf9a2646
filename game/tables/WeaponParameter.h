#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/data/DataShell.h"
#include "game/data/DataWeapon.h"
#include "game/data/DataWeaponOrbit.h"
#include "game/data/DataWeaponSpecial.h"
#include "game/numbers/CustomInteger.h"

namespace App {

class WeaponManager;

// One weapon at one level, bound to its table records. Built only by WeaponManager::GetWeaponData;
// the computed values are fixed when it is built (a level change builds a new record).
// The record pointers keep their tables alive; any of them is null when its key does not resolve.
class WeaponParameter {
public:
    std::uint64_t Lv() const { return _Lv; }
    const std::string& Name1() const { return _Name1; }
    const std::optional<std::string>& Name2() const { return _Name2; }  // none when the name has no space
    const std::shared_ptr<const WeaponData>& Weapon() const { return _Weapon; }
    const std::shared_ptr<const ShellData>& Shell() const { return _Shell; }
    const std::shared_ptr<const OrbitData>& Orbit() const { return _Orbit; }
    const std::shared_ptr<const SpecialData>& Special() const { return _Special; }
    const std::shared_ptr<const ShellData>& SpShell() const { return _SpShell; }
    const CustomInteger& Damage() const { return _Damage; }
    const CustomInteger& NextDamage() const { return _NextDamage; }
    const CustomInteger& NextCost() const { return _NextCost; }
    const CustomInteger& Dps() const { return _Dps; }
    const CustomInteger& SpDamage() const { return _SpDamage; }

private:
    friend class WeaponManager;
    std::uint64_t _Lv = 0;
    std::string _Name1;
    std::optional<std::string> _Name2;
    std::shared_ptr<const WeaponData> _Weapon;
    std::shared_ptr<const ShellData> _Shell;
    std::shared_ptr<const OrbitData> _Orbit;
    std::shared_ptr<const SpecialData> _Special;
    std::shared_ptr<const ShellData> _SpShell;
    CustomInteger _Damage;
    CustomInteger _NextDamage;
    CustomInteger _NextCost;
    CustomInteger _Dps;
    CustomInteger _SpDamage;
};

using WeaponParameterPtr = std::shared_ptr<const WeaponParameter>;

}  // namespace App
