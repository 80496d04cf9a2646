#include "game/enemy/EnemyFireRegistration.h"

#include "engine/assets/AssetCheck.h"
#include "engine/assets/Assets.h"
#include "game/action/ActionEventAlpha.h"
#include "game/action/ActionEventColliderCircle.h"
#include "game/action/ActionEventDisappear.h"
#include "game/action/ActionEventMoveFrom.h"
#include "game/action/ActionEventMoveTo.h"
#include "game/action/ActionEventSpriteOrder.h"
#include "game/action/ActionFollow.h"
#include "game/action/ActionScaleHeartbeats.h"
#include "game/action/ActionScalePingPong.h"
#include "game/action/Shooter.h"
#include "game/action/ShooterInvoker.h"
#include "game/enemy/EnemyFireChecks.h"
#include "game/enemy/UnitShellEmCurve.h"
#include "game/enemy/UnitShellEmStraight.h"

namespace App {

using engine::Registry;
using namespace App::Action;

void RegisterEnemyFireComponents() {
    static bool done = false;
    if (done) return;
    done = true;

    Registry::Register<Shooter>("Shooter")
        .Field("_StartType", &ActionOrder::_StartType)
        .Field("_StartDelay", &ActionOrder::_StartDelay)
        .Field("_ShellTemplate", &Shooter::_ShellTemplate)
        .Field("_Life", &Shooter::_Life)
        .Field("_LoopCount", &Shooter::_LoopCount)
        .Field("_Interval", &Shooter::_Interval)
        .Field("_ListAtk", &Shooter::_ListAtk);
    Registry::Register<ShooterInvoker>("ShooterInvoker")
        .Field("_VitarityRateLimitMin", &ShooterInvoker::_VitarityRateLimitMin)
        .Field("_VitarityRateLimitMax", &ShooterInvoker::_VitarityRateLimitMax)
        .Field("_IsUseExParameter", &ShooterInvoker::_IsUseExParameter);

    Registry::Register<UnitShellEmStraight>("UnitShellEmStraight");
    Registry::Register<UnitShellEmCurve>("UnitShellEmCurve")
        .Field("_Rate", &UnitShellEmCurve::_Rate)
        .Field("_IsReverse", &UnitShellEmCurve::_IsReverse);

    // Look and motion.
    Registry::Register<ActionFollow>("ActionFollow").Field("_Parent", &ActionFollow::_Parent).Field("_Speed", &ActionFollow::_Speed);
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
    auto common = [](auto b) {
        b.Field("_ActionEventType", &ActionEventBase::_ActionEventType).Field("_VitalityRate", &ActionEventBase::_VitalityRate);
        return b;
    };
    common(Registry::Register<ActionEventAlpha>("ActionEventAlpha"))
        .Field("_Alpha", &ActionEventAlpha::_Alpha)
        .Field("_Sec", &ActionEventAlpha::_Sec);
    common(Registry::Register<ActionEventDisappear>("ActionEventDisappear")).Field("_Sec", &ActionEventDisappear::_Sec);
    common(Registry::Register<ActionEventMoveFrom>("ActionEventMoveFrom"))
        .Field("_Offset", &ActionEventMoveFrom::_Offset)
        .Field("_AppearSec", &ActionEventMoveFrom::_AppearSec)
        .Field("_AppearDelay", &ActionEventMoveFrom::_AppearDelay);
    common(Registry::Register<ActionEventMoveTo>("ActionEventMoveTo"))
        .Field("_Offset", &ActionEventMoveTo::_Offset)
        .Field("_Sec", &ActionEventMoveTo::_Sec)
        .Field("_Delay", &ActionEventMoveTo::_Delay);
    common(Registry::Register<ActionEventSpriteOrder>("ActionEventSpriteOrder")).Field("_OrderInLayer", &ActionEventSpriteOrder::_OrderInLayer);
    common(Registry::Register<ActionEventColliderCircle>("ActionEventColliderCircle"))
        .Field("_IsOffset", &ActionEventColliderCircle::_IsOffset)
        .Field("_Offset", &ActionEventColliderCircle::_Offset)
        .Field("_IsRadius", &ActionEventColliderCircle::_IsRadius)
        .Field("_Radius", &ActionEventColliderCircle::_Radius);

    engine::AssetChecks::Add("EnemyFire", CheckEnemyFire);
}

}  // namespace App
