#include "game/data/DataRegistration.h"

#include "engine/assets/Registry.h"
#include "game/data/DataAppSettings.h"
#include "game/data/DataGame.h"
#include "game/data/DataLevelDesign.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataShell.h"
#include "game/data/DataWeapon.h"
#include "game/data/DataWeaponBasic.h"
#include "game/data/DataWeaponOrbit.h"
#include "game/data/DataWeaponSpecial.h"

namespace App {

namespace {

using engine::Json;
using engine::ReadContext;
using engine::Registry;

template <class T> Registry::Builder<T> Table(const std::string& name) {
    return Registry::Data<T>(name).Field("Name", &DataBase::Name);
}

void RegisterWeaponTables() {
    Registry::Enum<Rarity>("Rarity", {{"R", Rarity::R}, {"SR", Rarity::SR}, {"SSR", Rarity::SSR}});
    Registry::Enum<SpecialType>("SpecialType",
                                {{"Sp1", SpecialType::Sp1}, {"Sp2", SpecialType::Sp2}, {"Sp3", SpecialType::Sp3}});
    Registry::Enum<DamageRatioType>("DamageRatioType",
                                    {{"AA", DamageRatioType::AA}, {"A", DamageRatioType::A}, {"BB", DamageRatioType::BB},
                                     {"B", DamageRatioType::B}, {"CC", DamageRatioType::CC}, {"C", DamageRatioType::C}});
    Registry::Enum<ShellType>("ShellType", {{"Normal", ShellType::Normal},
                                            {"Laser", ShellType::Laser},
                                            {"Refraction", ShellType::Refraction},
                                            {"Reflection", ShellType::Reflection},
                                            {"Through", ShellType::Through},
                                            {"BothSideLaser", ShellType::BothSideLaser},
                                            {"FullScreen", ShellType::FullScreen}});
    Registry::Enum<WeaponActionType>("WeaponActionType", {{"Fixed", WeaponActionType::Fixed},
                                                          {"RotationPingPong", WeaponActionType::RotationPingPong},
                                                          {"Rotation", WeaponActionType::Rotation},
                                                          {"Delay", WeaponActionType::Delay}});

    Registry::Record<WeaponData>("WeaponData")
        .Field("No", &WeaponData::No)
        .Field("Name", &WeaponData::Name)
        .Field("Name_en", &WeaponData::Name_en)
        .Field("ShellTemplate", &WeaponData::ShellTemplate)
        .Field("ShellNo", &WeaponData::ShellNo)
        .Field("OrbitName", &WeaponData::OrbitName)
        .Field("Rarity", &WeaponData::Rarity)
        .Field("Special", &WeaponData::Special)
        .Field("IntervalShot", &WeaponData::IntervalShot)
        .Field("DamageRatio", &WeaponData::DamageRatio)
        .Field("Scale", &WeaponData::Scale);
    Table<DataWeapon>("DataWeapon").Field("WeaponList", &DataWeapon::WeaponList);

    Table<DataWeaponBasic>("DataWeaponBasic")
        .Field("Damage", &DataWeaponBasic::Damage)
        .Field("CostRatio", &DataWeaponBasic::CostRatio)
        .Field("CostInitValue", &DataWeaponBasic::CostInitValue)
        .Field("DamageRatio", &DataWeaponBasic::DamageRatio)
        .Field("DamageRatioSub", &DataWeaponBasic::DamageRatioSub);

    Registry::Record<BarrelData>("BarrelData").Field("Angle", &BarrelData::Angle).Field("Offset", &BarrelData::Offset);
    Registry::Record<OrbitData>("OrbitData")
        .Field("Name", &OrbitData::Name)
        .Field("WeaponAction", &OrbitData::WeaponAction)
        .Field("Angle", &OrbitData::Angle)
        .Field("Speed", &OrbitData::Speed)
        .Field("Barrel", &OrbitData::Barrel);
    Table<DataWeaponOrbit>("DataWeaponOrbit").Field("Orbit", &DataWeaponOrbit::Orbit);

    Registry::Record<SpecialData>("SpecialData")
        .Field("Name", &SpecialData::Name)
        .Field("WeaponTemplate", &SpecialData::WeaponTemplate)
        .Field("ShellTemplate", &SpecialData::ShellTemplate)
        .Field("ShellNo", &SpecialData::ShellNo)
        .Field("DamageRate", &SpecialData::DamageRate)
        .Field("GaugeEnemyNum", &SpecialData::GaugeEnemyNum)
        .Field("GaugeCountRate", &SpecialData::GaugeCountRate)
        .Field("ShotNum", &SpecialData::ShotNum)
        .Field("IntervalShot", &SpecialData::IntervalShot);
    Table<DataWeaponSpecial>("DataWeaponSpecial").Field("Special", &DataWeaponSpecial::Special);

    Registry::Record<ShellData>("ShellData")
        .Field("No", &ShellData::No)
        .Field("PoolNum", &ShellData::PoolNum)
        .Field("Type", &ShellData::Type)
        .Field("Speed", &ShellData::Speed)
        .Field("Life", &ShellData::Life)
        .Field("IntervalHit", &ShellData::IntervalHit)
        .Field("Length", &ShellData::Length)
        .Field("RefractionSec", &ShellData::RefractionSec)
        .Field("CrossDistance", &ShellData::CrossDistance)
        .Field("Description", &ShellData::Description);
    Table<DataShell>("DataShell").Field("ShellList", &DataShell::ShellList);

    Table<DataPlayer>("DataPlayer").Field("PenaltySec", &DataPlayer::PenaltySec);
}

void RegisterGameTables() {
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
}

// Save cipher texts: 16 characters from 0-9 and A-F.
bool ReadCipherText(std::string& out, const Json& j, ReadContext& ctx) {
    std::string text;
    if (!Registry::Read(text, j, ctx)) return false;
    if (!DataAppSettings::IsCipherText16(text)) return ctx.Error("expected 16 characters from 0-9 and A-F");
    out = std::move(text);
    return true;
}

void RegisterSettings() {
    Registry::Data<DataAppSettings>("DataAppSettings")
        .Custom("SaveKey", [](DataAppSettings& s, const Json& j, ReadContext& ctx) { return ReadCipherText(s.SaveKey, j, ctx); })
        .Custom("SaveIV", [](DataAppSettings& s, const Json& j, ReadContext& ctx) { return ReadCipherText(s.SaveIV, j, ctx); })
        .Field("AttributionApiKey_Android", &DataAppSettings::AttributionApiKey_Android);
}

}  // namespace

void RegisterDataTypes() {
    RegisterWeaponTables();
    RegisterGameTables();
    RegisterSettings();
}

}  // namespace App
