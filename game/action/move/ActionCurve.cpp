#include "game/action/move/ActionCurve.h"

#include "engine/core/Time.h"

namespace App::Action {

void ActionCurve::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionCurveData*>(base);
    if (!d) return;
    const float rot = transform()->rotationZ();
    engine::Vec3 dir = Direction(rot, d->Angle);
    const engine::Vec3 add = Direction(rot, d->IsReverse ? d->Angle - 90.0f : d->Angle + 90.0f);
    const float rate = d->Rate;
    const ActionSpeedData s = d->Speed;
    ActionSpeed sp;
    sp.Init(s);
    _Update = [this, dir, add, rate, s, sp]() mutable {
        float dt = engine::Time::deltaTime();
        dir += add * (rate * dt);
        float len = dir.Length();
        if (len > 0.00001f) transform()->SetPosition(transform()->position() + dir / len * (sp.speed * dt));
        sp.Step(s, dt);
    };
}

}  // namespace App::Action
