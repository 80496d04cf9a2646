#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/data/DataBase.h"
#include "game/data/DataWeaponBasic.h"
#include "game/data/DataWeaponSpecial.h"

namespace App {

enum class Rarity {
    R = 0,
    SR = 1,
    SSR = 2,
};

struct WeaponData {
    int No = 0;
    std::string Name;     // Japanese
    std::string Name_en;  // every other language
    std::string ShellTemplate;  // resource path of the shell; "" = not a valid weapon
    int ShellNo = 0;
    std::string OrbitName;
    App::Rarity Rarity = App::Rarity::R;
    SpecialType Special = SpecialType::Sp1;
    float IntervalShot = 0.0f;  // seconds
    DamageRatioType DamageRatio = DamageRatioType::AA;
    float Scale = 1.0f;

    // Name in the current display language: Name in Japanese, the local name for Chinese and
    // Korean when one is known, else Name_en.
    const std::string& WeaponName() const;

    // The weapon's icon sprite ("ui/weapon/w{No}"), drawn from its orbit, shell and rarity.
    std::string IconSprite() const { return "ui/weapon/w" + std::to_string(No); }

    // Where local names come from (the text table); the result must outlive the call site's use.
    using LocalNames = std::function<const std::string*(int no)>;
    static void SetLocalNames(LocalNames lookup);
};

struct DataWeapon : DataBase {
    std::vector<WeaponData> WeaponList;
};

}  // namespace App
