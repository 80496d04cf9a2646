/*
 * Gives the registry the names under which the stage tables are authored, from the transition enum
 * and the phase records up to the asset that holds them.
 */
#include "game/flow/DataLevelDesign.h"

#include "engine/assets/Registry.h"

namespace App {

void RegisterDataLevelDesign() {
    using engine::Registry;
    // Each name is paired with its value by hand, so a new TransitionType needs a pair here before
    // data can use it by name.
    Registry::Enum<TransitionType>("TransitionType", {{"Score", TransitionType::Score},
                                                      {"Immediately", TransitionType::Immediately},
                                                      {"BossVitality", TransitionType::BossVitality},
                                                      {"AllKillInPhase", TransitionType::AllKillInPhase},
                                                      {"Time", TransitionType::Time}});
    // Score is computed at the start of a play and never authored.
    Registry::Record<PhaseSkipData>("PhaseSkipData")
        .Field("PhaseNo", &PhaseSkipData::PhaseNo)
        .Field("SkipNo", &PhaseSkipData::SkipNo)
        .Field("SpGaugeUsed", &PhaseSkipData::SpGaugeUsed);
    Registry::Record<StageData>("StageData")
        .Field("Transition", &StageData::Transition)
        .Field("Amount", &StageData::Amount)
        .Field("VitalityRate", &StageData::VitalityRate)
        .Field("ScoreRate", &StageData::ScoreRate)
        .Field("PhaseTemplate", &StageData::PhaseTemplate)
        .Field("IsBonusEnemy", &StageData::IsBonusEnemy);
    // Level and PhaseSkip hold the records registered above; the two rates here belong to the
    // stage and are separate from those of each phase.
    Registry::Record<LevelDesignData>("LevelDesignData")
        .Field("VitalityRate", &LevelDesignData::VitalityRate)
        .Field("ScoreRate", &LevelDesignData::ScoreRate)
        .Field("Level", &LevelDesignData::Level)
        .Field("PhaseSkip", &LevelDesignData::PhaseSkip);
    Registry::Data<DataLevelDesign>("DataLevelDesign").Field("LevelDesign", &DataLevelDesign::LevelDesign);
}

}  // namespace App
