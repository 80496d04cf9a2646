/*
 * Describes the game's data types to the engine's registry by tying JSON keys to C++ members.
 * RegisterDataComponents is the way in and runs three groups in turn: weapon tables, game tables
 * and settings. Within a group, small records come before the tables that hold them. Plain members
 * use Field, while the save texts and the advert durations go through custom readers that check a
 * value before storing it. The key strings are the contract with the data files: renaming a member
 * does not affect them, but changing a key does.
 */
#include "game/data/DataGacha.h"
#include "game/data/DataRegistration.h"

#include "engine/assets/Registry.h"
#include "game/data/DataAppSettings.h"
#include "game/data/DataGame.h"
#include "game/data/DataLevelDesign.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataShell.h"
#include "game/data/DataSystem.h"
#include "game/data/DataWeapon.h"
#include "game/data/DataWeaponBasic.h"
#include "game/data/DataWeaponOrbit.h"
#include "game/data/DataWeaponSpecial.h"
#include "game/data/ResourceManager.h"

namespace App {

namespace {

using engine::Json;
using engine::ReadContext;
using engine::Registry;

// For tables derived from DataBase: adds the inherited Name and returns the builder, so the caller
// can chain its own fields. Types derived straight from DataAsset, such as DataGacha and DataGame,
// have no such member and use Registry::Data instead.
template <class T> Registry::Builder<T> Table(const std::string& name) {
    return Registry::Data<T>(name).Field("Name", &DataBase::Name);
}

// Covers the same tables as the parsers in DataJson. A field added to one of these records has to
// be added in both places if both ways of reading are to know it.
void RegisterWeaponTables() {
    // The registry is given names for the enumerators, whereas DataJson reads the same
    // enumerations as integers.
    Registry::Enum<Rarity>("Rarity", {{"R", Rarity::R}, {"SR", Rarity::SR}, {"SSR", Rarity::SSR}});
    Registry::Enum<SpecialType>("SpecialType",
                                {{"Sp1", SpecialType::Sp1}, {"Sp2", SpecialType::Sp2}, {"Sp3", SpecialType::Sp3}});
    Registry::Enum<DamageRatioType>("DamageRatioType",
                                    {{"AA", DamageRatioType::AA}, {"A", DamageRatioType::A}, {"BB", DamageRatioType::BB},
                                     {"B", DamageRatioType::B}, {"CC", DamageRatioType::CC}, {"C", DamageRatioType::C}});
    // Max has no entry, because it marks the end of the range and is not a type a shell can have.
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

    // The values sit directly in the table, without a record type. DamageRatio is not an
    // enumerator here, unlike the member of that name in WeaponData.
    Table<DataWeaponBasic>("DataWeaponBasic")
        .Field("Damage", &DataWeaponBasic::Damage)
        .Field("CostRatio", &DataWeaponBasic::CostRatio)
        .Field("CostInitValue", &DataWeaponBasic::CostInitValue)
        .Field("DamageRatio", &DataWeaponBasic::DamageRatio)
        .Field("DamageRatioSub", &DataWeaponBasic::DamageRatioSub);

    // Described from the inside out: the table holds orbits, and an orbit holds barrels.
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
    // Special is a list of records in this table, while in WeaponData the same key holds a single
    // enumerator.
    Table<DataWeaponSpecial>("DataWeaponSpecial").Field("Special", &DataWeaponSpecial::Special);

    // Life is a plain field although it is in seconds: 0 or less means endless, so the check in
    // SecondsField would refuse valid negative values.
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

// Tables that have no parser in DataJson; they are described to the registry alone here.
void RegisterGameTables() {
    // Comes first because DataGame embeds this record as its BonusEnemy member.
    Registry::Record<BonusEnemyData>("BonusEnemyData")
        .Field("FirstCount", &BonusEnemyData::FirstCount)
        .Field("Interval", &BonusEnemyData::Interval)
        .Field("AppearStartSec", &BonusEnemyData::AppearStartSec)
        .Field("AppearEndSec", &BonusEnemyData::AppearEndSec)
        .Field("Generatores", &BonusEnemyData::Generatores);
    // The unusual capitals of COstN are the same in the key and the member; a corrected key would
    // no longer match files written with this one.
    Registry::Data<DataGacha>("DataGacha")
        .Field("Probability", &DataGacha::Probability)
        .Field("CostA", &DataGacha::CostA)
        .Field("COstN", &DataGacha::COstN)
        .Field("CostC", &DataGacha::CostC)
        .Field("SaleRate", &DataGacha::SaleRate);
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
    // Score has no entry because it is computed at the start of play; the other three members are
    // the authored ones.
    Registry::Record<PhaseSkipData>("PhaseSkipData")
        .Field("PhaseNo", &PhaseSkipData::PhaseNo)
        .Field("SkipNo", &PhaseSkipData::SkipNo)
        .Field("SpGaugeUsed", &PhaseSkipData::SpGaugeUsed);
    // Joins the two records above: a stage keeps its phases in Level and the skips it offers in
    // PhaseSkip.
    Registry::Record<LevelDesignData>("LevelDesignData")
        .Field("VitalityRate", &LevelDesignData::VitalityRate)
        .Field("ScoreRate", &LevelDesignData::ScoreRate)
        .Field("Level", &LevelDesignData::Level)
        .Field("PhaseSkip", &LevelDesignData::PhaseSkip);
    Registry::Data<DataLevelDesign>("DataLevelDesign").Field("LevelDesign", &DataLevelDesign::LevelDesign);
    // Registered through Registry::Data and not Table, so no Name key is added here.
    Registry::Data<DataSystem>("DataSystem")
        .Field("AdInterstitialInterval", &DataSystem::AdInterstitialInterval)
        .Field("AdPopupDelay", &DataSystem::AdPopupDelay)
        .Field("ReviewPlayCount", &DataSystem::ReviewPlayCount)
        .Field("ReviewStageNo", &DataSystem::ReviewStageNo)
        .Field("ReviewMiddleBoss", &DataSystem::ReviewMiddleBoss);
}

// Save cipher texts: 16 characters from 0-9 and A-F.
bool ReadCipherText(std::string& out, const Json& j, ReadContext& ctx) {
    // Read into a local first, so a failed read or a rejected text leaves `out` as it was. A text
    // of 15 characters or one with a lower-case "a" ends in the error below.
    std::string text;
    if (!Registry::Read(text, j, ctx)) return false;
    if (!DataAppSettings::IsCipherText16(text)) return ctx.Error("expected 16 characters from 0-9 and A-F");
    out = std::move(text);
    return true;
}

// A duration: a number of seconds >= 0.
template <class T> void SecondsField(Registry::Builder<T>& b, const std::string& key, float T::*member) {
    // The member pointer is captured by value because the reader is stored and runs after this
    // function has returned.
    b.Custom(key, [member](T& t, const Json& j, ReadContext& ctx) {
        float v = 0.f;
        if (!Registry::Read(v, j, ctx)) return false;
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused along with negative numbers. 0 passes, -0.5 does not, and the member changes
        // only after the check.
        if (!(v >= 0.f)) return ctx.Error("expected a number of seconds >= 0");
        t.*member = v;
        return true;
    });
}

// The nested sections are described first, then the settings asset that embeds them.
void RegisterSettings() {
    using S = DataAppSettings;
    // The iOS ids are registered like the Android ones, although only the Android ones are read by
    // the game.
    Registry::Record<S::IronSourceData>("IronSourceData")
        .Field("Id_Android", &S::IronSourceData::Id_Android)
        .Field("BannerAdUnitId_Android", &S::IronSourceData::BannerAdUnitId_Android)
        .Field("InterstitialAdUnitId_Android", &S::IronSourceData::InterstitialAdUnitId_Android)
        .Field("RewardedVideoAdUnitId_Android", &S::IronSourceData::RewardedVideoAdUnitId_Android)
        .Field("Id_iOS", &S::IronSourceData::Id_iOS)
        .Field("BannerAdUnitId_iOS", &S::IronSourceData::BannerAdUnitId_iOS)
        .Field("InterstitialAdUnitId_iOS", &S::IronSourceData::InterstitialAdUnitId_iOS)
        .Field("RewardedVideoAdUnitId_iOS", &S::IronSourceData::RewardedVideoAdUnitId_iOS);
    // Held in a variable because SecondsField takes the builder by reference and adds the four
    // checked durations to it, which a single chain of Field calls could not do.
    auto adverts = Registry::Record<S::AdvertsData>("AdvertsData")
                       .Field("Enabled", &S::AdvertsData::Enabled)
                       .Field("LoadFails", &S::AdvertsData::LoadFails)
                       .Field("DisplayFails", &S::AdvertsData::DisplayFails)
                       .Field("RewardAfterClose", &S::AdvertsData::RewardAfterClose);
    SecondsField(adverts, "InitSec", &S::AdvertsData::InitSec);
    SecondsField(adverts, "LoadSec", &S::AdvertsData::LoadSec);
    SecondsField(adverts, "InterstitialSec", &S::AdvertsData::InterstitialSec);
    SecondsField(adverts, "VideoSec", &S::AdvertsData::VideoSec);
    // The nesting in the file follows these records: AppIcons holds AndroidApps, whose entries
    // have an Icon and a Url.
    Registry::Record<S::AppData>("AppData").Field("Icon", &S::AppData::Icon).Field("Url", &S::AppData::Url);
    Registry::Record<S::AppIconsData>("AppIconsData").Field("AndroidApps", &S::AppIconsData::AndroidApps);
    // SaveKey and SaveIV use the checking reader because the cipher takes their characters as 16
    // bytes. The check covers the form alone: a different but well-formed text is accepted and
    // makes existing save files unreadable.
    Registry::Data<S>("DataAppSettings")
        .Custom("SaveKey", [](S& s, const Json& j, ReadContext& ctx) { return ReadCipherText(s.SaveKey, j, ctx); })
        .Custom("SaveIV", [](S& s, const Json& j, ReadContext& ctx) { return ReadCipherText(s.SaveIV, j, ctx); })
        .Field("AttributionApiKey_Android", &S::AttributionApiKey_Android)
        .Field("IronSource", &S::IronSource)
        .Field("Adverts", &S::Adverts)
        .Field("AppIcons", &S::AppIcons)
        .Field("Offline", &S::Offline)
        .Field("StoreUrl", &S::StoreUrl)
        .Field("ShareUrl", &S::ShareUrl);
}

}  // namespace

void RegisterDataComponents() {
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made during registration returns at once and does not
    // register the types twice.
    done = true;
    // The resource manager goes through Register, unlike the data assets, and exposes one field,
    // its link to the settings.
    Registry::Register<ResourceManager>("ResourceManager").Field("_DataAppSettings", &ResourceManager::_DataAppSettings);
    RegisterWeaponTables();
    RegisterGameTables();
    RegisterSettings();
}

}  // namespace App
