/*
 * Bends a heading by adding a fixed sideways vector each step and moving along the normalised sum,
 * so bending does not change the speed.
 */
#include "game/action/move/ActionCurve.h"

#include "engine/core/Time.h"

namespace App::Action {

void ActionCurve::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionCurveData*>(base);
    if (!d) return;
    const float rot = transform()->rotationZ();
    _Dir = Direction(rot, d->Angle);
    _Add = Direction(rot, d->IsReverse ? d->Angle - 90.0f : d->Angle + 90.0f);
    _Rate = d->Rate;
    _SpeedData = d->Speed;
    _Speed.Init(_SpeedData);
    _Update = [this] { Step(); };
}

void ActionCurve::Step() {
    float dt = engine::Time::deltaTime();
    // _Add never turns, so the bend is atan(_Rate * time): at rate 1, 45 degrees after one second.
    _Dir += _Add * (_Rate * dt);
    float len = _Dir.Length();
    if (len > 0.00001f) transform()->SetPosition(transform()->position() + _Dir / len * (_Speed.speed * dt));
    _Speed.Step(_SpeedData, dt);
}

}  // namespace App::Action
