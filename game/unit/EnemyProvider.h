#pragma once
#include "engine/core/Component.h"
#include "game/numbers/CustomInteger.h"

namespace App {

class PoolSetter;
class UnitEnemyBase;

// How an enemy's other components and its generator reach the unit.
class EnemyProvider : public engine::Component {
public:
    bool IsBehaviour() const override { return false; }

    int PoolNum();
    float VitalityRate();
    CustomInteger VitalityMax();
    CustomInteger Score();
    bool IsDead();
    int Id();
    bool IsDivisionType();
    void SetIsDivisionType(bool v);

    UnitEnemyBase* Unit();

private:
    PoolSetter* _PoolSetter = nullptr;
    UnitEnemyBase* _UnitEnemyBase = nullptr;
};

}  // namespace App
