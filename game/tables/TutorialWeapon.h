#pragma once

namespace App {

// Weapons the tutorial and the first gacha draw hand out.
struct TutorialWeapon {
    static constexpr int FirstWeaponNo = 98;
    static constexpr int GachaFirstWeaponNo = 100;
};

}  // namespace App
