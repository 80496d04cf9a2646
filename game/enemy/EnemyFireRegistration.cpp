/*
 * Registers the two enemy shell components and adds the enemy fire check to the asset checks, on
 * the first call only.
 */
#include "game/enemy/EnemyFireRegistration.h"

#include "engine/assets/AssetCheck.h"
#include "engine/assets/Assets.h"
#include "game/enemy/EnemyFireChecks.h"
#include "game/enemy/UnitShellEmCurve.h"
#include "game/enemy/UnitShellEmStraight.h"

namespace App {

using engine::Registry;

void RegisterEnemyFireComponents() {
    static bool done = false;
    if (done) return;
    done = true;

    // The fire check looks for both shell names in shell templates, so they must stay the same
    // there.
    Registry::Register<UnitShellEmStraight>("UnitShellEmStraight");
    Registry::Register<UnitShellEmCurve>("UnitShellEmCurve")
        .Field("_Rate", &UnitShellEmCurve::_Rate)
        .Field("_IsReverse", &UnitShellEmCurve::_IsReverse);

    engine::AssetChecks::Add("EnemyFire", CheckEnemyFire);
}

}  // namespace App
