#pragma once
#include "game/numbers/CustomInteger.h"

namespace App {

// Vitality and score an enemy passes on to the shells its shooters fire.
struct EnemyParameter {
    CustomInteger Vitality;
    CustomInteger Score;
};

class IDeliveryEnemyParameter {
public:
    virtual ~IDeliveryEnemyParameter() = default;
    virtual void SetDataEnemy(int no) = 0;
    virtual EnemyParameter GetEnemyParameter(bool isUseExParameter) = 0;
};

}  // namespace App
