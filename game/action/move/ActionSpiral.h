#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Outward spiral: the radius grows linearly, the turn rate falls as 2 / r beyond r = 2.
class ActionSpiral : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;

private:
    void Step();
    engine::Vec3 _Centre{};
    float _Speed = 0.0f, _SpeedRadius = 0.0f, _StartPos = 0.0f;
    bool _Reverse = false;
    float _Timer = 0.0f, _Radius = 0.0f;
};

}  // namespace App::Action
