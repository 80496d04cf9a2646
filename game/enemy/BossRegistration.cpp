/*
 * Makes the boss components known to the registry by name and exposes their tunable members as
 * fields. The enemy fire checks compare against several of these names as strings, so a rename has
 * to be made in both places.
 */
#include "game/enemy/BossRegistration.h"

#include "engine/assets/Assets.h"
#include "game/enemy/ActionBoss.h"
#include "game/enemy/ActionStageBoss.h"
#include "game/enemy/Enemy0080.h"
#include "game/enemy/Enemy0110.h"
#include "game/enemy/Enemy0130.h"
#include "game/enemy/Enemy1020.h"

namespace App {

using engine::Registry;

void RegisterBossComponents() {
    static bool done = false;
    // Later calls return here, so no class is registered twice.
    if (done) return;
    done = true;

    Registry::Register<ActionBoss>("ActionBoss");
    Registry::Register<ActionStageBoss>("ActionStageBoss");
    // The default pose and _IsPhaseChange are not fields, since Awake and the running action set
    // them.
    Registry::Register<Enemy1020>("Enemy1020")
        .Field("_Offset", &Enemy1020::_Offset)
        .Field("_MoveSec", &Enemy1020::_MoveSec)
        .Field("_VitalityRate", &Enemy1020::_VitalityRate)
        .Field("_RotationAngleSec", &Enemy1020::_RotationAngleSec)
        .Field("_RotationAngleMin", &Enemy1020::_RotationAngleMin)
        .Field("_RotationAngleMax", &Enemy1020::_RotationAngleMax);
    Registry::Register<Enemy0130>("Enemy0130")
        .Field("_Delay", &Enemy0130::_Delay)
        .Field("_RotationAngleSec", &Enemy0130::_RotationAngleSec)
        .Field("_RotationAngleMin", &Enemy0130::_RotationAngleMin)
        .Field("_RotationAngleMax", &Enemy0130::_RotationAngleMax);
    // _Vitality, _Score and _HitIDs are left out because StartAction and OnDamage fill them while
    // the part runs.
    Registry::Register<Enemy0110>("Enemy0110")
        .Field("_Body", &Enemy0110::_Body)
        .Field("_VitalityRate", &Enemy0110::_VitalityRate)
        .Field("_ScoreRate", &Enemy0110::_ScoreRate)
        .Field("_RespawnSec", &Enemy0110::_RespawnSec)
        .Field("_FadeSec", &Enemy0110::_FadeSec)
        .Field("_RespawnStartScale", &Enemy0110::_RespawnStartScale);
    Registry::Register<Enemy0080>("Enemy0080");
}

}  // namespace App
