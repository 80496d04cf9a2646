#pragma once
#include <vector>

#include "engine/assets/Refs.h"
#include "game/flow/PhaseSkipData.h"

namespace App {

// How a phase ends.
enum class TransitionType { Score = 0, Immediately = 1, BossVitality = 2, AllKillInPhase = 3, Time = 4 };

// One phase of a stage.
struct StageData {
    TransitionType Transition = TransitionType::Score;
    float Amount = 0.f;  // score target, boss vitality rate or seconds, by Transition
    float VitalityRate = 1.f;
    float ScoreRate = 1.f;
    engine::TemplateRef PhaseTemplate;  // the phase content (its generators)
    bool IsBonusEnemy = true;           // the phase allows a bonus enemy
};

// One stage: its phases and the phase skips it offers.
struct LevelDesignData {
    float VitalityRate = 1.f;
    float ScoreRate = 1.f;
    std::vector<StageData> Level;
    std::vector<PhaseSkipData> PhaseSkip;
};

// The stage and phase tables, one entry per stage index ("DataLevelDesign").
struct DataLevelDesign : engine::DataAsset {
    std::vector<LevelDesignData> LevelDesign;
};

// Registers DataLevelDesign, its records and TransitionType with the asset registry (idempotent).
void RegisterDataLevelDesign();

}  // namespace App
