/*
 * Holds tuning numbers without logic; ratios and radixes start at 1, delays and rates at 0.
 */
#pragma once
#include <vector>

#include "engine/assets/Refs.h"

namespace App {

struct BonusEnemyData {
    int FirstCount = 0;
    int Interval = 0;
    float AppearStartSec = 0.f;
    float AppearEndSec = 0.f;
    // The key registered for this list has the same spelling, so a rename here leaves data files
    // unchanged.
    std::vector<engine::TemplateRef> Generatores;  // generator templates
};

// Game tuning ("data/DataGame.json").
struct DataGame : engine::DataAsset {
    float ScoreToCoinRate = 0.f;
    int TutorialCoin = 0;
    int PresentInterval = 0;
    float PresentCoinRatio = 1.f;
    float DelaySecGameOverOk = 0.f;
    float GameOverCoinRatio = 1.f;
    int PhaseSkipScoreCorrectionNum = 1;
    BonusEnemyData BonusEnemy;
    int RoundVitalRadix = 1;
    int RoundScoreRadix = 1;
};

}  // namespace App
