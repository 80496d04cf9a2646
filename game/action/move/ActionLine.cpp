#include "game/action/move/ActionLine.h"

#include <memory>

#include "engine/core/Time.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

void ActionLine::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionLineData*>(base);
    if (!d) return;
    float a = d->Angle + (d->IsRandom ? RandomRange(0.0f, d->AngleRange) : 0.0f);
    engine::Vec3 dir = Direction(transform()->rotationZ(), a);
    ActionSpeedData s = d->Speed;
    auto sp = std::make_shared<ActionSpeed>();
    sp->Init(s);
    _Update = [this, dir, s, sp] {
        float dt = engine::Time::deltaTime();
        transform()->SetPosition(transform()->position() + dir * (sp->speed * dt));
        sp->Step(s, dt);
    };
}

}  // namespace App::Action
