#pragma once
#include "game/tables/WeaponParameter.h"

namespace App {

// One equipment slot: its 0-based index (0 is the main slot) and the weapon in it (null: empty).
struct EquipData {
    int Slot = 0;
    WeaponParameterPtr WeaponParameter;

    // The weapon number in the slot, -1 when empty.
    int WeaponNo() const { return WeaponParameter && WeaponParameter->Weapon() ? WeaponParameter->Weapon()->No : -1; }
};

}  // namespace App
