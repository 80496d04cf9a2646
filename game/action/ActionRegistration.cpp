/*
 * Describes the action components, their data records and their enums to the engine's registry, so
 * that they can be read from JSON. RegisterActionComponents is the entry point: it registers the
 * enums and records, then the movement and generator components, and ends with
 * RegisterFireAndLooks for shooters and visual effects. Plain members are bound with Field, while
 * records held by shared pointer go through SharedRecord. The strings are the names used by
 * authored data, so they must stay as they are even if a C++ member is renamed. State gathered at
 * run time is not bound.
 */
#include "game/action/ActionRegistration.h"

#include <memory>
#include <string>

#include "engine/assets/Registry.h"
#include "game/action/ActionAdjustDir.h"
#include "game/action/ActionAppearAlpha.h"
#include "game/action/ActionDirector.h"
#include "game/action/ActionGenerator.h"
#include "game/action/ActionGeneratorInvoker.h"
#include "game/action/ActionRotation.h"
#include "game/action/ShooterInvoker.h"
#include "game/action/Shooter.h"
#include "game/action/ActionScalePingPong.h"
#include "game/action/ActionScaleHeartbeats.h"
#include "game/action/ActionFollow.h"
#include "game/action/ActionEventSpriteOrder.h"
#include "game/action/ActionEventMoveTo.h"
#include "game/action/ActionEventMoveFrom.h"
#include "game/action/ActionEventDisappear.h"
#include "game/action/ActionEventColliderCircle.h"
#include "game/action/ActionEventAlpha.h"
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

namespace App {

using engine::Json;
using engine::ReadContext;
using engine::Registry;
using namespace App::Action;

namespace {

// A record held by shared pointer (handed out to spawned enemies), read in place of the default.
template <class B, class C, class T>
void SharedRecord(B& b, const std::string& key, std::shared_ptr<T> C::*member) {
    // The member pointer is captured by value because the reader runs long after this function has
    // returned.
    b.Custom(key, [member](C& c, const Json& j, ReadContext& ctx) {
        // A fresh record is filled instead of the current one, so anyone already holding the old
        // pointer keeps an unchanged record.
        auto p = engine::MakePooled<T>();
        // A failed read returns before the assignment, which leaves the component's previous
        // record in place.
        if (!Registry::Read(*p, j, ctx)) return false;
        c.*member = std::move(p);
        return true;
    });
}

// B is left open so that one list serves the builders of both ActionGenerator and GeneratorAction.
// A new movement type needs its record here, its name in the ActionType table, and a case in both
// switches of ActionGenerator.
template <class B>
void ActionGeneratorFields(B& b) {
    b.Field("_ActionType", &ActionGenerator::_ActionType);
    SharedRecord(b, "_ActionLineData", &ActionGenerator::_ActionLineData);
    // The key leaves out the "Line" found in the record's type name, ActionLinePingPongData.
    SharedRecord(b, "_ActionPingPongData", &ActionGenerator::_ActionPingPongData);
    SharedRecord(b, "_ActionZigZagData", &ActionGenerator::_ActionZigZagData);
    SharedRecord(b, "_ActionCircleData", &ActionGenerator::_ActionCircleData);
    SharedRecord(b, "_ActionSpiralData", &ActionGenerator::_ActionSpiralData);
    SharedRecord(b, "_ActionZoneData", &ActionGenerator::_ActionZoneData);
    SharedRecord(b, "_ActionCurveData", &ActionGenerator::_ActionCurveData);
    // Unlike the records above, this one is not chosen by action type: GetActionData attaches it
    // to whichever record it returns.
    SharedRecord(b, "_ActionConditionData", &ActionGenerator::_ActionConditionData);
}

// Shooters, action events and the follow and scale looks of enemies.
void RegisterFireAndLooks() {
    // The start type and delay are members of ActionOrder, so they are bound through the base
    // class, as they are for Generator. The done flag is run state and has no key.
    Registry::Register<Shooter>("Shooter")
        .Field("_StartType", &ActionOrder::_StartType)
        .Field("_StartDelay", &ActionOrder::_StartDelay)
        .Field("_ShellTemplate", &Shooter::_ShellTemplate)
        .Field("_Life", &Shooter::_Life)
        .Field("_LoopCount", &Shooter::_LoopCount)
        .Field("_Interval", &Shooter::_Interval)
        .Field("_ListAtk", &Shooter::_ListAtk);
    // These keys are spelled "Vitarity", unlike the "_VitalityRate" of the action events. Data
    // must use the same spelling, so changing it on one side alone breaks the match.
    Registry::Register<ShooterInvoker>("ShooterInvoker")
        .Field("_VitarityRateLimitMin", &ShooterInvoker::_VitarityRateLimitMin)
        .Field("_VitarityRateLimitMax", &ShooterInvoker::_VitarityRateLimitMax)
        .Field("_IsUseExParameter", &ShooterInvoker::_IsUseExParameter);

    // Look and motion.
    Registry::Register<ActionFollow>("ActionFollow").Field("_Parent", &ActionFollow::_Parent).Field("_Speed", &ActionFollow::_Speed);
    // This one takes a single fixed _Interval, where ActionScalePingPong takes a minimum and a
    // maximum delay.
    Registry::Register<ActionScaleHeartbeats>("ActionScaleHeartbeats")
        .Field("_MaxSize", &ActionScaleHeartbeats::_MaxSize)
        .Field("_ScaleUpSec", &ActionScaleHeartbeats::_ScaleUpSec)
        .Field("_ScaleDownSec", &ActionScaleHeartbeats::_ScaleDownSec)
        .Field("_Interval", &ActionScaleHeartbeats::_Interval);
    Registry::Register<ActionScalePingPong>("ActionScalePingPong")
        .Field("_MaxSize", &ActionScalePingPong::_MaxSize)
        .Field("_Sec", &ActionScalePingPong::_Sec)
        .Field("_DelayMin", &ActionScalePingPong::_DelayMin)
        .Field("_DelayMax", &ActionScalePingPong::_DelayMax);

    // Action events.
    Registry::Enum<ActionEventBase::ActionEventType>("ActionEventBase.ActionEventType",
                                                     {{"Shot", ActionEventBase::ActionEventType::Shot},
                                                      {"VitalityRate", ActionEventBase::ActionEventType::VitalityRate}});
    // Adds the trigger fields that the action events share. The builder is generic because its
    // type varies with the event class, and it is returned so that the caller can go on chaining
    // that class's own fields. An event registered without this helper could not have its trigger
    // set from data.
    auto common = [](auto b) {
        b.Field("_ActionEventType", &ActionEventBase::_ActionEventType).Field("_VitalityRate", &ActionEventBase::_VitalityRate);
        return b;
    };
    // The member defaults, alpha 0 over 1 second, describe a full fade-out.
    common(Registry::Register<ActionEventAlpha>("ActionEventAlpha"))
        .Field("_Alpha", &ActionEventAlpha::_Alpha)
        .Field("_Sec", &ActionEventAlpha::_Sec);
    // Only the duration is authored; the collider is looked up in Awake.
    common(Registry::Register<ActionEventDisappear>("ActionEventDisappear")).Field("_Sec", &ActionEventDisappear::_Sec);
    // By the member defaults the object waits 1.0 s after its jump and slides for 0.3 s, so it is
    // home 1.3 s after the event. The home position comes from Awake and has no key.
    common(Registry::Register<ActionEventMoveFrom>("ActionEventMoveFrom"))
        .Field("_Offset", &ActionEventMoveFrom::_Offset)
        .Field("_AppearSec", &ActionEventMoveFrom::_AppearSec)
        .Field("_AppearDelay", &ActionEventMoveFrom::_AppearDelay);
    // By the member defaults the slide starts without delay and ends 0.3 s after the event.
    common(Registry::Register<ActionEventMoveTo>("ActionEventMoveTo"))
        .Field("_Offset", &ActionEventMoveTo::_Offset)
        .Field("_Sec", &ActionEventMoveTo::_Sec)
        .Field("_Delay", &ActionEventMoveTo::_Delay);
    // The order to return to is read from the sprite in Awake, so only the event's order is
    // authored.
    common(Registry::Register<ActionEventSpriteOrder>("ActionEventSpriteOrder")).Field("_OrderInLayer", &ActionEventSpriteOrder::_OrderInLayer);
    // Each value has its own flag because zero is a legitimate offset: with _IsOffset false the
    // collider keeps its offset, whatever _Offset holds.
    common(Registry::Register<ActionEventColliderCircle>("ActionEventColliderCircle"))
        .Field("_IsOffset", &ActionEventColliderCircle::_IsOffset)
        .Field("_Offset", &ActionEventColliderCircle::_Offset)
        .Field("_IsRadius", &ActionEventColliderCircle::_IsRadius)
        .Field("_Radius", &ActionEventColliderCircle::_Radius);
}

}  // namespace

// Must run before data that names these types is read. Further calls do nothing.
void RegisterActionComponents() {
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    // Names are tied to values per enum type, since the same word can mean different numbers:
    // "PingPong" is 2 here but 1 in LoopType.
    Registry::Enum<ActionType>("ActionType", {{"Idol", ActionType::Idol},
                                              {"Line", ActionType::Line},
                                              {"PingPong", ActionType::PingPong},
                                              {"ZigZag", ActionType::ZigZag},
                                              {"Circle", ActionType::Circle},
                                              {"Spiral", ActionType::Spiral},
                                              {"Zone", ActionType::Zone},
                                              {"Curve", ActionType::Curve}});
    // These values are for orders such as Shooter and Generator. The start condition of a movement
    // is a separate enum, registered below under its qualified name, and its first value is
    // spelled "Immediate", not "Immediately".
    Registry::Enum<StartType>("StartType", {{"Immediately", StartType::Immediately}, {"Time", StartType::Time}});
    Registry::Enum<LoopType>("LoopType", {{"Once", LoopType::Once}, {"PingPong", LoopType::PingPong}, {"Loop", LoopType::Loop}});
    // ActionDirector acts on two of these: Immediate when it starts and VitalityRate when the boss
    // weakens. It has no branch for Division, so among several movements such an entry stays idle
    // there.
    Registry::Enum<ActionConditionData::StartType>("ActionConditionData.StartType",
                                                   {{"Immediate", ActionConditionData::StartType::Immediate},
                                                    {"VitalityRate", ActionConditionData::StartType::VitalityRate},
                                                    {"Division", ActionConditionData::StartType::Division}});
    // Enums nested in a class are registered with the class name in front, which keeps this
    // "Random" apart from the one in RadialData.ShotIntervalType.
    Registry::Enum<ActionCircleData::OrderType>("ActionCircleData.OrderType",
                                                {{"Normal", ActionCircleData::OrderType::Normal},
                                                 {"Reverse", ActionCircleData::OrderType::Reverse},
                                                 {"Random", ActionCircleData::OrderType::Random}});
    Registry::Enum<RadialData::ShotIntervalType>("RadialData.ShotIntervalType",
                                                 {{"Evenly", RadialData::ShotIntervalType::Evenly},
                                                  {"Random", RadialData::ShotIntervalType::Random}});
    // "Circle" and "Zone" here choose the generator's own shape and are unrelated to the movement
    // types of the same names.
    Registry::Enum<Generator::GeneratorType>("Generator.GeneratorType", {{"Point", Generator::GeneratorType::Point},
                                                                         {"Circle", Generator::GeneratorType::Circle},
                                                                         {"Zone", Generator::GeneratorType::Zone},
                                                                         {"Radial", Generator::GeneratorType::Radial}});
    Registry::Enum<Generator::PatternType>("Generator.PatternType", {{"Once", Generator::PatternType::Once},
                                                                     {"Infinity", Generator::PatternType::Infinity},
                                                                     {"Loop", Generator::PatternType::Loop},
                                                                     {"Evenly", Generator::PatternType::Evenly},
                                                                     {"Limit", Generator::PatternType::Limit}});
    // Shares two names with StartType but is an enum of its own, with "Dead" as a third choice.
    Registry::Enum<GenerateDirector::DirectorType>("GenerateDirector.DirectorType",
                                                   {{"Immediately", GenerateDirector::DirectorType::Immediately},
                                                    {"Time", GenerateDirector::DirectorType::Time},
                                                    {"Dead", GenerateDirector::DirectorType::Dead}});
    // For a VitalityRate condition, Value is the highest boss vitality rate that triggers the
    // switch, so 0.25 switches at a quarter or below.
    Registry::Record<ActionConditionData>("ActionConditionData")
        .Field("Type", &ActionConditionData::Type)
        .Field("Value", &ActionConditionData::Value);
    // ActionSpeed::Init copies only Speed from this record; the whole record is passed in again at
    // each Step, so it has to outlive the movement's start.
    Registry::Record<ActionSpeedData>("ActionSpeedData")
        .Field("Speed", &ActionSpeedData::Speed)
        .Field("IsDeceleration", &ActionSpeedData::IsDeceleration)
        .Field("MinimumSpeed", &ActionSpeedData::MinimumSpeed)
        .Field("DecelerationSpeedSec", &ActionSpeedData::DecelerationSpeedSec)
        .Field("UntilDecelerationSec", &ActionSpeedData::UntilDecelerationSec);
    // ActionGenerator hands this record out without cloning it, so movements from one generator
    // share the same authored values.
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
    // Describes one entry of the zigzag; the record after it holds the list of them together with
    // the loop count.
    Registry::Record<ActionZigZagData::ZigZagData>("ActionZigZagData.ZigZagData")
        .Field("Angle", &ActionZigZagData::ZigZagData::Angle)
        .Field("Speed", &ActionZigZagData::ZigZagData::Speed)
        .Field("MoveSec", &ActionZigZagData::ZigZagData::MoveSec);
    Registry::Record<ActionZigZagData>("ActionZigZagData")
        .Field("LoopCount", &ActionZigZagData::LoopCount)
        .Field("ZigZagList", &ActionZigZagData::ZigZagList);
    // Has the same six keys as GeneratorCircleData further down. They are separate types bound
    // separately, so a key added to one does not appear in the other.
    Registry::Record<CircleData>("CircleData")
        .Field("Angle", &CircleData::Angle)
        .Field("Size", &CircleData::Size)
        .Field("Range", &CircleData::Range)
        .Field("StartPos", &CircleData::StartPos)
        .Field("Speed", &CircleData::Speed)
        .Field("IsReverse", &CircleData::IsReverse);
    // The key is "Order", while the enum behind it is registered as "ActionCircleData.OrderType".
    Registry::Record<ActionCircleData>("ActionCircleData")
        .Field("CircleDataList", &ActionCircleData::CircleDataList)
        .Field("Order", &ActionCircleData::Order);
    Registry::Record<ActionSpiralData>("ActionSpiralData")
        .Field("Speed", &ActionSpiralData::Speed)
        .Field("SpeedRadius", &ActionSpiralData::SpeedRadius)
        .Field("StartPos", &ActionSpiralData::StartPos)
        .Field("IsReverse", &ActionSpiralData::IsReverse);
    // The generator's position is not a key: ActionGenerator sets it through SetGeneratorPos
    // whenever the record is requested.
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
    // Has no fields to bind, but Generator still reads its point record through SharedRecord like
    // its other three, so the type is described here as well.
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
    // The deceleration settings are keys of this record itself, and the set differs from
    // ActionSpeedData: there is no "UntilDecelerationSec" here.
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
    // The builder needs a name because ActionGeneratorFields takes a non-const reference, which a
    // temporary cannot bind to.
    auto ag = Registry::Register<ActionGenerator>("ActionGenerator");
    ActionGeneratorFields(ag);
    // GeneratorAction repeats the full field list under its own name, so both components accept
    // the same movement data.
    auto ga = Registry::Register<GeneratorAction>("GeneratorAction");
    ActionGeneratorFields(ga);
    // A pure marker: its presence on an object is the information, so there is nothing to bind.
    Registry::Register<GroupAction>("GroupAction");
    // The movement components have no authored fields. Their values arrive at run time through
    // SetData, as ActionGeneratorInvoker does with the record from GetActionData.
    Registry::Register<ActionIdol>("ActionIdol");
    Registry::Register<ActionLine>("ActionLine");
    Registry::Register<ActionLinePingPong>("ActionLinePingPong");
    Registry::Register<ActionZigZag>("ActionZigZag");
    Registry::Register<ActionCircle>("ActionCircle");
    Registry::Register<ActionSpiral>("ActionSpiral");
    Registry::Register<ActionZone>("ActionZone");
    Registry::Register<ActionCurve>("ActionCurve");
    // The director and the invoker build their lists in StartAction from the components they find,
    // so neither has a field to author.
    Registry::Register<ActionDirector>("ActionDirector");
    Registry::Register<ActionGeneratorInvoker>("ActionGeneratorInvoker");
    Registry::Register<ActionAdjustDir>("ActionAdjustDir");
    Registry::Register<ActionAppearAlpha>("ActionAppearAlpha").Field("_Sec", &ActionAppearAlpha::_Sec);
    Registry::Register<ActionRotation>("ActionRotation").Field("_Speed", &ActionRotation::_Speed);
    Registry::Register<GenerateDirector>("GenerateDirector")
        .Field("_DirectorType", &GenerateDirector::_DirectorType)
        .Field("_Delay", &GenerateDirector::_Delay);
    // Kept in a variable for the same reason as the two builders above: SharedRecord needs an
    // lvalue.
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
    // These four are shared pointers and so need SharedRecord; the plain values above use Field.
    SharedRecord(gen, "_GeneratorPointData", &Generator::_GeneratorPointData);
    SharedRecord(gen, "_GeneratorCircleData", &Generator::_GeneratorCircleData);
    SharedRecord(gen, "_GeneratorZoneData", &Generator::_GeneratorZoneData);
    SharedRecord(gen, "_GeneratorRadialData", &Generator::_GeneratorRadialData);
    // Called behind the once-only check, which therefore covers these registrations too.
    RegisterFireAndLooks();
}

}  // namespace App
