#include "game/enemy/EnemyFireRegistration.h"

#include "engine/assets/Assets.h"
#include "game/action/Shooter.h"
#include "game/action/ShooterInvoker.h"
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
}

}  // namespace App
