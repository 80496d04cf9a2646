#include "game/data/DataRegistration.h"

#include "engine/assets/Registry.h"
#include "game/data/DataAppSettings.h"
#include "game/data/DataGame.h"
#include "game/data/DataLevelDesign.h"
#include "game/data/DataSystem.h"
#include "game/data/ResourceManager.h"

namespace App {

void RegisterDataComponents() {
    using engine::Registry;
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    Registry::Data<DataAppSettingsAsset>("DataAppSettings").info().wholeReader =
        [](void* obj, const engine::Json& value, engine::ReadContext& ctx) {
            try {
                static_cast<DataAppSettingsAsset*>(obj)->Data = DataAppSettings::FromJson(value, ctx.file);
                return true;
            } catch (const std::exception& e) {
                return ctx.Error(e.what());
            }
        };

    Registry::Record<BonusEnemyData>("BonusEnemyData")
        .Field("FirstCount", &BonusEnemyData::FirstCount)
        .Field("Interval", &BonusEnemyData::Interval)
        .Field("AppearStartSec", &BonusEnemyData::AppearStartSec)
        .Field("AppearEndSec", &BonusEnemyData::AppearEndSec)
        .Field("Generatores", &BonusEnemyData::Generatores);
    Registry::Data<DataGame>("DataGame")
        .Field("ScoreToCoinRate", &DataGame::ScoreToCoinRate)
        .Field("TutorialCoin", &DataGame::TutorialCoin)
        .Field("PresentInterval", &DataGame::PresentInterval)
        .Field("PresentCoinRatio", &DataGame::PresentCoinRatio)
        .Field("DelaySecGameOverOk", &DataGame::DelaySecGameOverOk)
        .Field("GameOverCoinRatio", &DataGame::GameOverCoinRatio)
        .Field("PhaseSkipScoreCorrectionNum", &DataGame::PhaseSkipScoreCorrectionNum)
        .Field("BonusEnemy", &DataGame::BonusEnemy)
        .Field("RoundVitalRadix", &DataGame::RoundVitalRadix)
        .Field("RoundScoreRadix", &DataGame::RoundScoreRadix);

    Registry::Enum<TransitionType>("TransitionType", {{"Score", TransitionType::Score},
                                                      {"Immediately", TransitionType::Immediately},
                                                      {"BossVitality", TransitionType::BossVitality},
                                                      {"AllKillInPhase", TransitionType::AllKillInPhase},
                                                      {"Time", TransitionType::Time}});
    Registry::Record<StageData>("StageData")
        .Field("Transition", &StageData::Transition)
        .Field("Amount", &StageData::Amount)
        .Field("VitalityRate", &StageData::VitalityRate)
        .Field("ScoreRate", &StageData::ScoreRate)
        .Field("PhaseTemplate", &StageData::PhaseTemplate)
        .Field("IsBonusEnemy", &StageData::IsBonusEnemy);
    Registry::Record<PhaseSkipData>("PhaseSkipData")
        .Field("PhaseNo", &PhaseSkipData::PhaseNo)
        .Field("SkipNo", &PhaseSkipData::SkipNo)
        .Field("SpGaugeUsed", &PhaseSkipData::SpGaugeUsed);
    Registry::Record<LevelDesignData>("LevelDesignData")
        .Field("VitalityRate", &LevelDesignData::VitalityRate)
        .Field("ScoreRate", &LevelDesignData::ScoreRate)
        .Field("Level", &LevelDesignData::Level)
        .Field("PhaseSkip", &LevelDesignData::PhaseSkip);
    Registry::Data<DataLevelDesign>("DataLevelDesign").Field("LevelDesign", &DataLevelDesign::LevelDesign);
    Registry::Data<DataSystem>("DataSystem")
        .Field("AdInterstitialInterval", &DataSystem::AdInterstitialInterval)
        .Field("AdPopupDelay", &DataSystem::AdPopupDelay)
        .Field("ReviewPlayCount", &DataSystem::ReviewPlayCount)
        .Field("ReviewStageNo", &DataSystem::ReviewStageNo)
        .Field("ReviewMiddleBoss", &DataSystem::ReviewMiddleBoss);
    Registry::Register<ResourceManager>("ResourceManager").Field("_DataAppSettings", &ResourceManager::_DataAppSettings);
}

}  // namespace App
