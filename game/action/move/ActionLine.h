#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Straight line at an angle, with optional deceleration.
class ActionLine : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;

private:
    void Step();
    engine::Vec3 _Dir{};
    ActionSpeedData _SpeedData;
    ActionSpeed _Speed;
};

}  // namespace App::Action
