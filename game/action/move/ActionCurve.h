#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// A heading that bends a quarter turn at most, left (or right when reversed).
class ActionCurve : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;

private:
    void Step();
    engine::Vec3 _Dir{};
    engine::Vec3 _Add{};
    float _Rate = 0.0f;
    ActionSpeedData _SpeedData;
    ActionSpeed _Speed;
};

}  // namespace App::Action
