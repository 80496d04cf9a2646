#pragma once
#include "game/base/ActionBase.h"
#include "game/action/IAction.h"

namespace App {
class EnemyProvider;
}

namespace App::Action {

class Shooter;

// Orders the shooter on its object while the carrying enemy's vitality fraction lies within
// [min, max] (both ends inside); once the fraction leaves that window the shooter stops for good.
class ShooterInvoker : public Utility::ActionBase, public IActionEnemy {
public:
    void StartAction() override;
    void FinishAction() override;

    float _VitarityRateLimitMin = 0.0f;
    float _VitarityRateLimitMax = 1.0f;
    bool _IsUseExParameter = false;

private:
    bool InWindow(float rate) const { return rate >= _VitarityRateLimitMin && rate <= _VitarityRateLimitMax; }
};

}  // namespace App::Action
