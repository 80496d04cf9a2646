#include "game/enemy/EnemyRegistration.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/assets/PropertyField.h"
#include "game/action/ActionAdjustDir.h"
#include "game/action/ActionAppearAlpha.h"
#include "game/action/ActionDirector.h"
#include "game/action/ActionGenerator.h"
#include "game/action/ActionGeneratorInvoker.h"
#include "game/action/ActionRotation.h"
#include "game/action/GenerateDirector.h"
#include "game/action/Generator.h"
#include "game/action/GeneratorAction.h"
#include "game/action/move/ActionCircle.h"
#include "game/action/move/ActionCurve.h"
#include "game/action/move/ActionIdol.h"
#include "game/action/move/ActionLine.h"
#include "game/action/move/ActionLinePingPong.h"
#include "game/action/move/ActionSpiral.h"
#include "game/action/move/ActionZigZag.h"
#include "game/action/move/ActionZone.h"
#include "game/enemy/BossRegistration.h"
#include "game/unit/DataEnemy.h"
#include "game/enemy/EnemyFireRegistration.h"
#include "game/unit/EnemyProvider.h"
#include "game/enemy/UnitEnemyDiamond.h"
#include "game/enemy/UnitEnemyDirector.h"
#include "game/enemy/UnitEnemyGroup.h"
#include "game/pool/EffectBurst2.h"
#include "game/pool/EffectManager.h"
#include "game/pool/EffectParticle.h"
#include "game/pool/EffectSpritePulse.h"
#include "game/pool/PoolManager.h"
#include "game/pool/PoolSetter.h"

namespace App {

using engine::Json;
using engine::ReadContext;
using engine::Registry;
using namespace App::Action;

namespace {

// A record held by shared pointer (handed out to spawned enemies), read in place of the default.
template <class B, class C, class T>
void SharedRecord(B& b, const std::string& key, std::shared_ptr<T> C::*member) {
    b.Custom(key, [member](C& c, const Json& j, ReadContext& ctx) {
        auto p = std::make_shared<T>();
        if (!Registry::Read(*p, j, ctx)) return false;
        c.*member = std::move(p);
        return true;
    });
}

template <class B>
void EnemyAsset(B& b) {
    b.Custom("_Asset", [](UnitBase& u, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            u._Asset.reset();
            return true;
        }
        if (!j.is_string()) return ctx.Error("expected a data asset path");
        const engine::TypeInfo* info = Registry::Find(typeid(DataEnemy));
        if (!info) return ctx.Error("DataEnemy is not registered");
        auto data = engine::detail::LoadDataForField(*info, j.get<std::string>(), ctx);
        if (!data) return false;
        u._Asset = data;
        return true;
    });
}

template <class B>
void EnemyFields(B& b) {
    EnemyAsset(b);
    b.Field("_DataNo", &UnitEnemyBase::_DataNo);
}

template <class B>
void ActionGeneratorFields(B& b) {
    b.Field("_ActionType", &ActionGenerator::_ActionType);
    SharedRecord(b, "_ActionLineData", &ActionGenerator::_ActionLineData);
    SharedRecord(b, "_ActionPingPongData", &ActionGenerator::_ActionPingPongData);
    SharedRecord(b, "_ActionZigZagData", &ActionGenerator::_ActionZigZagData);
    SharedRecord(b, "_ActionCircleData", &ActionGenerator::_ActionCircleData);
    SharedRecord(b, "_ActionSpiralData", &ActionGenerator::_ActionSpiralData);
    SharedRecord(b, "_ActionZoneData", &ActionGenerator::_ActionZoneData);
    SharedRecord(b, "_ActionCurveData", &ActionGenerator::_ActionCurveData);
    SharedRecord(b, "_ActionConditionData", &ActionGenerator::_ActionConditionData);
}

template <class B>
void EffectSystemFields(B& b) {
    b.Field("_Templates", &Core::Effect::EffectSystem::_Templates);
}


// The component entry of `type` on a template node, or null.
const engine::TemplateNode::ComponentEntry* FindEntry(const engine::TemplateNode& node, const char* type) {
    for (const auto& c : node.components)
        if (c.type && c.type->name == type) return &c;
    return nullptr;
}

bool HasComponent(const engine::TemplateNode& node, const char* type) {
    if (FindEntry(node, type)) return true;
    return node.instanceOf && HasComponent(node.instanceOf->root, type);
}

// The record number `key` of an entry (its default when the key is left out).
int IntField(const engine::TemplateNode::ComponentEntry& e, const char* key, int fallback) {
    auto it = e.fields.find(key);
    return it != e.fields.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string StringField(const engine::TemplateNode::ComponentEntry& e, const char* key) {
    auto it = e.fields.find(key);
    return it != e.fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The enemy record an enemy template's unit would use with record number `no` (null: none).
const EnemyData* RecordOf(const engine::TemplateNode::ComponentEntry& unit, int no) {
    const std::string asset = StringField(unit, "_Asset");
    if (asset.empty()) return nullptr;
    auto data = engine::Resources::LoadData<DataEnemy>(asset);
    return data ? data->Find(no) : nullptr;
}

const engine::TemplateNode::ComponentEntry* EnemyUnit(const engine::TemplateNode& node) {
    for (const char* t : {"UnitEnemyDirector", "UnitEnemyGroup", "UnitEnemyDiamond"})
        if (auto* e = FindEntry(node, t)) return e;
    return nullptr;
}

void CheckNode(engine::AssetCheckContext& ctx, const std::string& file, const engine::TemplateNode& node) {
    const std::string at = node.jsonPath.empty() ? "" : node.jsonPath;
    if (const auto* unit = EnemyUnit(node)) {
        const int no = IntField(*unit, "_DataNo", 1);
        if (!RecordOf(*unit, no))
            ctx.Error(file, unit->jsonPath, "no enemy record " + std::to_string(no) + " in \"" + StringField(*unit, "_Asset") + "\"");
        if (unit->type->name == "UnitEnemyGroup") {
            const std::string member = StringField(*unit, "_EnemyTemplate");
            auto t = member.empty() ? nullptr : engine::Resources::LoadTemplate(member);
            const auto* memberUnit = t ? EnemyUnit(t->root) : nullptr;
            const int division = IntField(*unit, "_DivisionDataNo", 0);
            if (!memberUnit)
                ctx.Error(file, unit->jsonPath, "member template \"" + member + "\" has no enemy unit");
            else if (!RecordOf(*memberUnit, division))
                ctx.Error(file, unit->jsonPath, "member template \"" + member + "\" has no enemy record " + std::to_string(division));
        }
    }
    if (const auto* gen = FindEntry(node, "Generator")) {
        const std::string enemy = StringField(*gen, "_EnemyTemplate");
        auto t = enemy.empty() ? nullptr : engine::Resources::LoadTemplate(enemy);
        if (!t || !HasComponent(t->root, "EnemyProvider"))
            ctx.Error(file, gen->jsonPath, "enemy template \"" + enemy + "\" carries no EnemyProvider");
    }
    for (const auto& c : node.children) CheckNode(ctx, file, *c);
}

// Every enemy finds its record, every group its members' record, every generator an enemy.
void CheckEnemyTemplates(engine::AssetCheckContext& ctx) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(engine::Resources::Root()) / "templates";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::string path = fs::relative(it->path(), root, ec).replace_extension().generic_string();
        auto t = engine::Resources::LoadTemplate(path);
        if (t) CheckNode(ctx, t->file, t->root);
    }
}

}  // namespace

void RegisterEnemyComponents() {
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    // Enumerations (names or numbers in files).
    Registry::Enum<ActionType>("ActionType", {{"Idol", ActionType::Idol},
                                              {"Line", ActionType::Line},
                                              {"PingPong", ActionType::PingPong},
                                              {"ZigZag", ActionType::ZigZag},
                                              {"Circle", ActionType::Circle},
                                              {"Spiral", ActionType::Spiral},
                                              {"Zone", ActionType::Zone},
                                              {"Curve", ActionType::Curve}});
    Registry::Enum<StartType>("StartType", {{"Immediately", StartType::Immediately}, {"Time", StartType::Time}});
    Registry::Enum<LoopType>("LoopType", {{"Once", LoopType::Once}, {"PingPong", LoopType::PingPong}, {"Loop", LoopType::Loop}});
    Registry::Enum<ActionConditionData::StartType>("ActionConditionData.StartType",
                                                   {{"Immediate", ActionConditionData::StartType::Immediate},
                                                    {"VitalityRate", ActionConditionData::StartType::VitalityRate},
                                                    {"Division", ActionConditionData::StartType::Division}});
    Registry::Enum<ActionCircleData::OrderType>("ActionCircleData.OrderType",
                                                {{"Normal", ActionCircleData::OrderType::Normal},
                                                 {"Reverse", ActionCircleData::OrderType::Reverse},
                                                 {"Random", ActionCircleData::OrderType::Random}});
    Registry::Enum<RadialData::ShotIntervalType>("RadialData.ShotIntervalType",
                                                 {{"Evenly", RadialData::ShotIntervalType::Evenly},
                                                  {"Random", RadialData::ShotIntervalType::Random}});
    Registry::Enum<Generator::GeneratorType>("Generator.GeneratorType", {{"Point", Generator::GeneratorType::Point},
                                                                         {"Circle", Generator::GeneratorType::Circle},
                                                                         {"Zone", Generator::GeneratorType::Zone},
                                                                         {"Radial", Generator::GeneratorType::Radial}});
    Registry::Enum<Generator::PatternType>("Generator.PatternType", {{"Once", Generator::PatternType::Once},
                                                                     {"Infinity", Generator::PatternType::Infinity},
                                                                     {"Loop", Generator::PatternType::Loop},
                                                                     {"Evenly", Generator::PatternType::Evenly},
                                                                     {"Limit", Generator::PatternType::Limit}});
    Registry::Enum<GenerateDirector::DirectorType>("GenerateDirector.DirectorType",
                                                   {{"Immediately", GenerateDirector::DirectorType::Immediately},
                                                    {"Time", GenerateDirector::DirectorType::Time},
                                                    {"Dead", GenerateDirector::DirectorType::Dead}});
    Registry::Enum<UnitEnemyGroup::DivisionStartType>("UnitEnemyGroup.DivisionStartType",
                                                      {{"OneHit", UnitEnemyGroup::DivisionStartType::OneHit},
                                                       {"Death", UnitEnemyGroup::DivisionStartType::Death}});

    // Records.
    Registry::Record<ActionConditionData>("ActionConditionData")
        .Field("Type", &ActionConditionData::Type)
        .Field("Value", &ActionConditionData::Value);
    Registry::Record<ActionSpeedData>("ActionSpeedData")
        .Field("Speed", &ActionSpeedData::Speed)
        .Field("IsDeceleration", &ActionSpeedData::IsDeceleration)
        .Field("MinimumSpeed", &ActionSpeedData::MinimumSpeed)
        .Field("DecelerationSpeedSec", &ActionSpeedData::DecelerationSpeedSec)
        .Field("UntilDecelerationSec", &ActionSpeedData::UntilDecelerationSec);
    Registry::Record<ActionLineData>("ActionLineData")
        .Field("Angle", &ActionLineData::Angle)
        .Field("Speed", &ActionLineData::Speed)
        .Field("IsRandom", &ActionLineData::IsRandom)
        .Field("AngleRange", &ActionLineData::AngleRange);
    Registry::Record<ActionLinePingPongData>("ActionLinePingPongData")
        .Field("Angle", &ActionLinePingPongData::Angle)
        .Field("Speed", &ActionLinePingPongData::Speed)
        .Field("MoveSec", &ActionLinePingPongData::MoveSec)
        .Field("LoopCount", &ActionLinePingPongData::LoopCount)
        .Field("IsRandom", &ActionLinePingPongData::IsRandom)
        .Field("AngleRange", &ActionLinePingPongData::AngleRange)
        .Field("StartPos", &ActionLinePingPongData::StartPos);
    Registry::Record<ActionZigZagData::ZigZagData>("ActionZigZagData.ZigZagData")
        .Field("Angle", &ActionZigZagData::ZigZagData::Angle)
        .Field("Speed", &ActionZigZagData::ZigZagData::Speed)
        .Field("MoveSec", &ActionZigZagData::ZigZagData::MoveSec);
    Registry::Record<ActionZigZagData>("ActionZigZagData")
        .Field("LoopCount", &ActionZigZagData::LoopCount)
        .Field("ZigZagList", &ActionZigZagData::ZigZagList);
    Registry::Record<CircleData>("CircleData")
        .Field("Angle", &CircleData::Angle)
        .Field("Size", &CircleData::Size)
        .Field("Range", &CircleData::Range)
        .Field("StartPos", &CircleData::StartPos)
        .Field("Speed", &CircleData::Speed)
        .Field("IsReverse", &CircleData::IsReverse);
    Registry::Record<ActionCircleData>("ActionCircleData")
        .Field("CircleDataList", &ActionCircleData::CircleDataList)
        .Field("Order", &ActionCircleData::Order);
    Registry::Record<ActionSpiralData>("ActionSpiralData")
        .Field("Speed", &ActionSpiralData::Speed)
        .Field("SpeedRadius", &ActionSpiralData::SpeedRadius)
        .Field("StartPos", &ActionSpiralData::StartPos)
        .Field("IsReverse", &ActionSpiralData::IsReverse);
    Registry::Record<ActionZoneData>("ActionZoneData")
        .Field("Angle", &ActionZoneData::Angle)
        .Field("Size", &ActionZoneData::Size)
        .Field("Speed", &ActionZoneData::Speed)
        .Field("Offset", &ActionZoneData::Offset);
    Registry::Record<ActionCurveData>("ActionCurveData")
        .Field("Angle", &ActionCurveData::Angle)
        .Field("Rate", &ActionCurveData::Rate)
        .Field("IsReverse", &ActionCurveData::IsReverse)
        .Field("Speed", &ActionCurveData::Speed);
    Registry::Record<GeneratorPointData>("GeneratorPointData");
    Registry::Record<GeneratorCircleData>("GeneratorCircleData")
        .Field("Angle", &GeneratorCircleData::Angle)
        .Field("Size", &GeneratorCircleData::Size)
        .Field("Range", &GeneratorCircleData::Range)
        .Field("StartPos", &GeneratorCircleData::StartPos)
        .Field("Speed", &GeneratorCircleData::Speed)
        .Field("IsReverse", &GeneratorCircleData::IsReverse);
    Registry::Record<GeneratorZoneData>("GeneratorZoneData")
        .Field("Angle", &GeneratorZoneData::Angle)
        .Field("Size", &GeneratorZoneData::Size);
    Registry::Record<RadialData>("RadialData")
        .Field("StartDelay", &RadialData::StartDelay)
        .Field("Angle", &RadialData::Angle)
        .Field("Range", &RadialData::Range)
        .Field("ShotInterval", &RadialData::ShotInterval)
        .Field("OneShotNum", &RadialData::OneShotNum)
        .Field("Speed", &RadialData::Speed)
        .Field("IsDeceleration", &RadialData::IsDeceleration)
        .Field("MinimumSpeed", &RadialData::MinimumSpeed)
        .Field("DecelerationSpeedSec", &RadialData::DecelerationSpeedSec)
        .Field("IsRandomDelay", &RadialData::IsRandomDelay)
        .Field("Delay", &RadialData::Delay)
        .Field("DelayRandomEnd", &RadialData::DelayRandomEnd)
        .Field("IsReverse", &RadialData::IsReverse);
    Registry::Record<GeneratorRadialData>("GeneratorRadialData").Field("ListRadial", &GeneratorRadialData::ListRadial);
    Registry::Record<Core::Effect::EffectSystem::PoolData>("EffectSystem.PoolData")
        .Field("Template", &Core::Effect::EffectSystem::PoolData::Template)
        .Field("Num", &Core::Effect::EffectSystem::PoolData::Num);

    // Data.
    Registry::Record<EnemyData>("EnemyData")
        .Field("No", &EnemyData::No)
        .Field("Vitality", &EnemyData::Vitality)
        .Field("Score", &EnemyData::Score)
        .Field("ShellVitalityRate", &EnemyData::ShellVitalityRate)
        .Field("ShellScoreRate", &EnemyData::ShellScoreRate)
        .Field("IsBoss", &EnemyData::IsBoss)
        .Field("ShellVitalityRateEx", &EnemyData::ShellVitalityRateEx)
        .Field("ShellScoreRateEx", &EnemyData::ShellScoreRateEx);
    Registry::Data<DataEnemy>("DataEnemy").Field("Name", &DataEnemy::Name).Field("EnemyList", &DataEnemy::EnemyList);

    // Movement and order components.
    auto ag = Registry::Register<ActionGenerator>("ActionGenerator");
    ActionGeneratorFields(ag);
    auto ga = Registry::Register<GeneratorAction>("GeneratorAction");
    ActionGeneratorFields(ga);
    Registry::Register<GroupAction>("GroupAction");
    Registry::Register<ActionIdol>("ActionIdol");
    Registry::Register<ActionLine>("ActionLine");
    Registry::Register<ActionLinePingPong>("ActionLinePingPong");
    Registry::Register<ActionZigZag>("ActionZigZag");
    Registry::Register<ActionCircle>("ActionCircle");
    Registry::Register<ActionSpiral>("ActionSpiral");
    Registry::Register<ActionZone>("ActionZone");
    Registry::Register<ActionCurve>("ActionCurve");
    Registry::Register<ActionDirector>("ActionDirector");
    Registry::Register<ActionGeneratorInvoker>("ActionGeneratorInvoker");
    Registry::Register<ActionAdjustDir>("ActionAdjustDir");
    Registry::Register<ActionAppearAlpha>("ActionAppearAlpha").Field("_Sec", &ActionAppearAlpha::_Sec);
    Registry::Register<ActionRotation>("ActionRotation").Field("_Speed", &ActionRotation::_Speed);
    Registry::Register<GenerateDirector>("GenerateDirector")
        .Field("_DirectorType", &GenerateDirector::_DirectorType)
        .Field("_Delay", &GenerateDirector::_Delay);
    auto gen = Registry::Register<Generator>("Generator");
    gen.Field("_StartType", &ActionOrder::_StartType)
        .Field("_StartDelay", &ActionOrder::_StartDelay)
        .Field("_EnemyTemplate", &Generator::_EnemyTemplate)
        .Field("_GeneratorType", &Generator::_GeneratorType)
        .Field("_PatternType", &Generator::_PatternType)
        .Field("_Num", &Generator::_Num)
        .Field("_Interval", &Generator::_Interval)
        .Field("_IsRandom", &Generator::_IsRandom)
        .Field("_AngleRange", &Generator::_AngleRange);
    SharedRecord(gen, "_GeneratorPointData", &Generator::_GeneratorPointData);
    SharedRecord(gen, "_GeneratorCircleData", &Generator::_GeneratorCircleData);
    SharedRecord(gen, "_GeneratorZoneData", &Generator::_GeneratorZoneData);
    SharedRecord(gen, "_GeneratorRadialData", &Generator::_GeneratorRadialData);

    // Units.
    auto dir = Registry::Register<UnitEnemyDirector>("UnitEnemyDirector");
    EnemyFields(dir);
    auto grp = Registry::Register<UnitEnemyGroup>("UnitEnemyGroup");
    EnemyFields(grp);
    grp.Field("_DivisionDataNo", &UnitEnemyGroup::_DivisionDataNo)
        .Field("_EnemyTemplate", &UnitEnemyGroup::_EnemyTemplate)
        .Field("_DivisionStartType", &UnitEnemyGroup::_DivisionStartType)
        .Field("_IsBackward", &UnitEnemyGroup::_IsBackward);
    auto dia = Registry::Register<UnitEnemyDiamond>("UnitEnemyDiamond");
    EnemyFields(dia);
    Registry::Register<EnemyProvider>("EnemyProvider");

    // Pools and effects.
    Registry::Register<PoolSetter>("PoolSetter").Field("_Num", &PoolSetter::_Num);
    Registry::Register<PoolManager>("PoolManager");
    auto es = Registry::Register<Core::Effect::EffectSystem>("EffectSystem");
    EffectSystemFields(es);
    auto em = Registry::Register<EffectManager>("EffectManager");
    EffectSystemFields(em);
    Registry::Register<Core::Effect::EffectParticle>("EffectParticle");
    Registry::Register<Core::Effect::EffectBurst2>("EffectBurst2")
        .Field("_Ball1", &Core::Effect::EffectBurst2::_Ball1)
        .Field("_Ball1Sec", &Core::Effect::EffectBurst2::_Ball1Sec);
    Registry::Register<Core::Effect::EffectSpritePulse>("EffectSpritePulse")
        .Field("_Delay", &Core::Effect::EffectSpritePulse::_Delay)
        .Field("_Sec", &Core::Effect::EffectSpritePulse::_Sec)
        .Field("_FromScale", &Core::Effect::EffectSpritePulse::_FromScale)
        .Field("_ToScale", &Core::Effect::EffectSpritePulse::_ToScale)
        .Field("_FromAlpha", &Core::Effect::EffectSpritePulse::_FromAlpha)
        .Field("_ToAlpha", &Core::Effect::EffectSpritePulse::_ToAlpha)
        .Field("_Distance", &Core::Effect::EffectSpritePulse::_Distance)
        .Field("_EaseOut", &Core::Effect::EffectSpritePulse::_EaseOut);

    RegisterEnemyFireComponents();
    RegisterBossComponents();
    engine::AssetChecks::Add("EnemyTemplates", CheckEnemyTemplates);
}

}  // namespace App
