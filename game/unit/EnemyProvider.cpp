/*
 * Answers questions about an enemy by forwarding them to the UnitEnemyBase on the same object.
 * Without a unit, the getters return zero or false and the setter does nothing, so a missing unit
 * does not count as dead.
 */
#include "game/unit/EnemyProvider.h"

#include "engine/core/GameObject.h"
#include "game/unit/UnitEnemyBase.h"
#include "game/pool/PoolSetter.h"

namespace App {

UnitEnemyBase* EnemyProvider::Unit() {
    // Only a found unit is cached; a failed lookup is repeated on the next call.
    if (!_UnitEnemyBase) _UnitEnemyBase = GetComponent<UnitEnemyBase>();
    return _UnitEnemyBase;
}

int EnemyProvider::PoolNum() {
    if (!_PoolSetter) _PoolSetter = GetComponent<PoolSetter>();
    return _PoolSetter ? _PoolSetter->Num() : 10;
}

float EnemyProvider::VitalityRate() { return Unit() ? Unit()->VitalityRate() : 0.0f; }
CustomInteger EnemyProvider::VitalityMax() { return Unit() ? Unit()->VitalityMax() : CustomInteger(0); }
CustomInteger EnemyProvider::Score() { return Unit() ? Unit()->Score() : CustomInteger(0); }
bool EnemyProvider::IsDead() { return Unit() ? Unit()->IsDead() : false; }
int EnemyProvider::Id() { return Unit() ? Unit()->Id() : 0; }
bool EnemyProvider::IsDivisionType() { return Unit() ? Unit()->IsDivisionType() : false; }
void EnemyProvider::SetIsDivisionType(bool v) {
    if (Unit()) Unit()->SetIsDivisionType(v);
}

}  // namespace App
