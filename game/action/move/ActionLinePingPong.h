#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Back and forth along a stroke (triangle wave), optionally a number of times.
class ActionLinePingPong : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;

private:
    void Step();
    engine::Vec3 _Dir{};
    float _MoveSec = 0.0f, _Len = 0.0f;
    int _LoopCount = 0;
    float _Timer = 0.0f;
    engine::Vec3 _BasePos{};
};

}  // namespace App::Action
