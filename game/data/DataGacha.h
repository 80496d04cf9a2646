#pragma once
#include <vector>

#include "engine/assets/Refs.h"

namespace App {

// Gacha odds and prices ("data/DataGacha.json").
struct DataGacha : engine::DataAsset {
    std::vector<int> Probability;  // draw weights by Rarity (R, SR, SSR)
    float CostA = 1.f;             // price factor
    int COstN = 1;                 // price exponent
    int CostC = 0;                 // price constant
    float SaleRate = 0.f;          // share of the coin price refunded for a weapon already owned
};

}  // namespace App
