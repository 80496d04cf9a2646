/*
 * Makes the enemy data types known to the engine registry under the names used in templates: the
 * per-enemy record, the data asset with its enemy list, and the provider component.
 */
#include "game/unit/UnitRegistration.h"

#include "game/unit/EnemyProvider.h"

namespace App {

using engine::Registry;

void RegisterUnitComponents() {
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    // Each string is the name bound to that member, so renaming a member here leaves the name used
    // by data unchanged.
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
    Registry::Register<EnemyProvider>("EnemyProvider");
}

}  // namespace App
