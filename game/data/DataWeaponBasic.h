/*
 * Plain data for weapon damage and cost; enumerator values are list positions, so reordering them
 * changes which ratio is read.
 */
#pragma once

#include <vector>

#include "game/data/DataBase.h"

namespace App {

enum class DamageRatioType {
    AA = 0,
    A = 1,
    BB = 2,
    B = 3,
    CC = 4,
    C = 5,
};

struct DataWeaponBasic : DataBase {
    int Damage = 0;
    float CostRatio = 1.0f;
    float CostInitValue = 10.0f;
    std::vector<float> DamageRatio;     // indexed by DamageRatioType
    std::vector<float> DamageRatioSub;  // indexed by DamageRatioType
};

}  // namespace App
