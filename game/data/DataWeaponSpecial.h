#pragma once

#include <string>
#include <vector>

#include "game/data/DataBase.h"

namespace App {

enum class SpecialType {
    Sp1 = 0,
    Sp2 = 1,
    Sp3 = 2,
};

struct SpecialData {
    std::string Name;
    std::string WeaponTemplate;  // resource path of the special weapon; "" = no special
    std::string ShellTemplate;   // resource path of its shell
    int ShellNo = 0;
    float DamageRate = 0.0f;
    int GaugeEnemyNum = 30;
    std::vector<float> GaugeCountRate;
    int ShotNum = 0;
    float IntervalShot = 0.0f;
};

struct DataWeaponSpecial : DataBase {
    std::vector<SpecialData> Special;  // indexed by SpecialType
};

}  // namespace App
