#include "game/action/move/ActionZone.h"

#include <memory>

#include "engine/core/Time.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

void ActionZone::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionZoneData*>(base);
    if (!d) return;
    const engine::Vec3 gp = d->GeneratorPos();
    const engine::Vec3 anchor{gp.x + d->Offset.x, gp.y + d->Offset.y, gp.z};
    const float angle = d->Angle, speed = d->Speed.Speed;
    const engine::Vec2 size = d->Size;
    struct State {
        engine::Vec3 dir{};
        float sec = 0.0f;
    };
    auto st = std::make_shared<State>();
    auto pick = [this, anchor, angle, speed, size](engine::Vec3& outDir, float& outSec) {
        engine::Vec3 q = RotateZ(angle, {RandomRange(0.0f, size.x), RandomRange(-size.y / 2.0f, size.y / 2.0f), 0.0f});
        engine::Vec3 delta = anchor + q - transform()->position();
        float len = delta.Length();
        outSec = speed > 0.0f ? len / speed : 0.0f;
        outDir = len > 0.00001f ? delta / len : engine::Vec3{};
    };
    pick(st->dir, st->sec);
    _Update = [this, pick, speed, st] {
        float dt = engine::Time::deltaTime();
        transform()->SetPosition(transform()->position() + st->dir * (speed * dt));
        st->sec -= dt;
        if (st->sec <= 0.0f) pick(st->dir, st->sec);
    };
}

}  // namespace App::Action
