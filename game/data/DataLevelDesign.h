#pragma once
#include <vector>

#include "engine/assets/Refs.h"
#include "game/numbers/CustomInteger.h"

namespace App {

enum class TransitionType { Score = 0, Immediately = 1, BossVitality = 2, AllKillInPhase = 3, Time = 4 };

// One phase of a stage.
struct StageData {
    TransitionType Transition = TransitionType::Score;
    float Amount = 0.f;
    float VitalityRate = 1.f;
    float ScoreRate = 1.f;
    engine::TemplateRef PhaseTemplate;
    bool IsBonusEnemy = true;
};

// One offered phase skip. `Score` is computed at the start of play, not authored.
struct PhaseSkipData {
    int PhaseNo = 0;
    int SkipNo = 0;
    int SpGaugeUsed = 0;
    CustomInteger Score;
};

// One stage.
struct LevelDesignData {
    float VitalityRate = 1.f;
    float ScoreRate = 1.f;
    std::vector<StageData> Level;
    std::vector<PhaseSkipData> PhaseSkip;
};

// The stage and phase tables ("data/DataLevelDesign.json"); one entry per stage of a round.
struct DataLevelDesign : engine::DataAsset {
    std::vector<LevelDesignData> LevelDesign;
};

}  // namespace App
