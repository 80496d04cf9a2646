/*
 * Moves the object along a heading fixed at the start; the values are copied there, so the step
 * never reads the record.
 */
#include "game/action/move/ActionLine.h"

#include "engine/core/Time.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

void ActionLine::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionLineData*>(base);
    if (!d) return;
    // The random part is added on one side: Angle 30 with AngleRange 20 gives 30 to 50.
    float a = d->Angle + (d->IsRandom ? RandomRange(0.0f, d->AngleRange) : 0.0f);
    _Dir = Direction(transform()->rotationZ(), a);
    _SpeedData = d->Speed;
    _Speed.Init(_SpeedData);
    _Update = [this] { Step(); };
}

void ActionLine::Step() {
    float dt = engine::Time::deltaTime();
    transform()->SetPosition(transform()->position() + _Dir * (_Speed.speed * dt));
    _Speed.Step(_SpeedData, dt);
}

}  // namespace App::Action
