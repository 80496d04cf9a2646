#include "game/action/move/ActionCurve.h"

#include <memory>

#include "engine/core/Time.h"

namespace App::Action {

void ActionCurve::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionCurveData*>(base);
    if (!d) return;
    const float rot = transform()->rotationZ();
    struct State {
        engine::Vec3 dir{};
        ActionSpeed sp;
    };
    auto st = std::make_shared<State>();
    st->dir = Direction(rot, d->Angle);
    const engine::Vec3 add = Direction(rot, d->IsReverse ? d->Angle - 90.0f : d->Angle + 90.0f);
    const float rate = d->Rate;
    const ActionSpeedData s = d->Speed;
    st->sp.Init(s);
    _Update = [this, add, rate, s, st] {
        float dt = engine::Time::deltaTime();
        st->dir += add * (rate * dt);
        float len = st->dir.Length();
        if (len > 0.00001f) transform()->SetPosition(transform()->position() + st->dir / len * (st->sp.speed * dt));
        st->sp.Step(s, dt);
    };
}

}  // namespace App::Action
