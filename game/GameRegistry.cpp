#include "game/GameRegistry.h"

#include "engine/assets/Registry.h"
#include "game/ad/AdRegistration.h"
#include "game/base/DontDestroy.h"
#include "game/base/FadeManager.h"
#include "game/boot/Init.h"
#include "game/base/Resolution.h"
#include "game/data/ResourceManager.h"
#include "game/boot/Splash.h"
#include "game/data/DataGame.h"
#include "game/data/DataLevelDesign.h"
#include "game/data/DataSystem.h"
#include "game/flow/FlowRegistration.h"
#include "game/enemy/EnemyRegistration.h"
#include "game/flow/GameController.h"
#include "game/flow/IdentificationManager.h"
#include "game/player/PlayerRegistration.h"
#include "game/scenario/ScenarioRegistration.h"
#include "game/ui/UiRegistration.h"
#include "game/save/SaveManagerComponent.h"
#include "game/sound/SoundManager.h"
#include "game/ad/AdVideo.h"
#include "game/data/DataWeapon.h"
#include "game/text/TextData.h"
#include "game/text/TextSetter.h"
#include "game/background/BackgroundRegistration.h"
#include "game/view/ViewRegistration.h"
#include "game/tables/WeaponManagerComponent.h"

namespace App {

namespace {

void RegisterData() {
    using engine::Registry;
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
}

void RegisterComponents() {
    using engine::Registry;
    Registry::Register<Scene::Init>("Init");
    Registry::Register<Utility::Splash>("Splash")
        .Field("_FadeSec", &Utility::Splash::_FadeSec)
        .Field("_Splash", &Utility::Splash::_Splash)
        .Field("_Background", &Utility::Splash::_Background);
    Registry::Register<Utility::DontDestroy>("DontDestroy");
    Registry::Register<Util::Resolution>("Resolution");
    Registry::Register<ResourceManager>("ResourceManager").Field("_DataAppSettings", &ResourceManager::_DataAppSettings);
    Registry::Register<Core::FadeManager>("FadeManager").Field("IsTransition", &Core::FadeManager::IsTransition);
    Registry::Register<SaveManagerComponent>("SaveManager");
    Registry::Register<WeaponManagerComponent>("WeaponManager");
    Registry::Register<TextData>("TextData").Field("_Json", &TextData::_Json);
    Registry::Register<FontAsset>("FontAsset").Field("_Font", &FontAsset::_Font);
    Registry::Enum<TextSetter::CommonText>("CommonText", {{"None", TextSetter::CommonText::None},
                                                          {"Score", TextSetter::CommonText::Score},
                                                          {"CmnBack", TextSetter::CommonText::CmnBack}});
    Registry::Register<TextSetter>("TextSetter")
        .Field("_CommonText", &TextSetter::_CommonText)
        .Field("_VariableName", &TextSetter::_VariableName);
    Registry::Register<FontSetter>("FontSetter");
    Registry::Register<TextLineSpacingSetter>("TextLineSpacingSetter")
        .Field("_ja", &TextLineSpacingSetter::_ja)
        .Field("_en", &TextLineSpacingSetter::_en)
        .Field("_zh", &TextLineSpacingSetter::_zh);
    Registry::Register<IdentificationManager>("IdentificationManager").Field("Id", &IdentificationManager::Id);
    Registry::Register<GameController>("GameController")
        .Field("_Asset", &GameController::_Asset)
        .Field("_AssetLevelDesign", &GameController::_AssetLevelDesign);
}

}  // namespace

void RegisterGameTypes() {
    RegisterData();
    RegisterComponents();
    RegisterFlowComponents();
    RegisterUiComponents();
    RegisterScenarioComponents();
    RegisterEnemyComponents();
    RegisterSoundComponents();
    RegisterBackgroundComponents();
    RegisterPlayerComponents();
    RegisterViewComponents();
    Ad::RegisterAdComponents();
    // Weapon names in the languages the weapon table has no column for come from the text table.
    WeaponData::SetLocalNames([](int no) { return TextData::Find("Text_Weapon_" + std::to_string(no)); });
    // Full-screen adverts pause the music.
    Ad::AdMusic::SetPaused = [](bool paused) {
        if (auto* sound = SoundManager::Instance()) paused ? sound->PauseBgm() : sound->ResumeBgm();
    };
}

void RegisterGameScenes() { RegisterGameTypes(); }

}  // namespace App
