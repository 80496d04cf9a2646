#pragma once
#include <string>
#include <vector>

#include "engine/assets/Refs.h"
#include "game/data/DataBase.h"

namespace App {

struct EnemyData {
    int No = 0;
    int Vitality = 0;
    int Score = 0;
    float ShellVitalityRate = 0.0f;
    float ShellScoreRate = 0.0f;
    bool IsBoss = false;
    float ShellVitalityRateEx = 0.0f;
    float ShellScoreRateEx = 0.0f;
};

// The enemy records of a stage (or of the whole game), looked up by number.
struct DataEnemy : DataBase {
    std::vector<EnemyData> EnemyList;
    // The first record with this number, or null.
    const EnemyData* Find(int no) const {
        for (auto& e : EnemyList)
            if (e.No == no) return &e;
        return nullptr;
    }
};

}  // namespace App
