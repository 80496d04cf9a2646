/*
 * Sends the object from one random target in a rectangle to the next: Pick sets a heading and a
 * travel time, and the step moves until that time runs out.
 */
#include "game/action/move/ActionZone.h"

#include "engine/core/Time.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

void ActionZone::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionZoneData*>(base);
    if (!d) return;
    const engine::Vec3 gp = d->GeneratorPos();
    _Anchor = {gp.x + d->Offset.x, gp.y + d->Offset.y, gp.z};
    _Angle = d->Angle;
    _Speed = d->Speed.Speed;
    _Size = d->Size;
    Pick();
    _Update = [this] { Step(); };
}

void ActionZone::Pick() {
    // The rectangle begins at the anchor: Size 4 by 2 spans x 0 to 4 and y -1 to 1, before _Angle
    // turns it.
    engine::Vec3 q = RotateZ(_Angle, {RandomRange(0.0f, _Size.x), RandomRange(-_Size.y / 2.0f, _Size.y / 2.0f), 0.0f});
    engine::Vec3 delta = _Anchor + q - transform()->position();
    float len = delta.Length();
    _Sec = _Speed > 0.0f ? len / _Speed : 0.0f;
    _Dir = len > 0.00001f ? delta / len : engine::Vec3{};
}

void ActionZone::Step() {
    float dt = engine::Time::deltaTime();
    transform()->SetPosition(transform()->position() + _Dir * (_Speed * dt));
    _Sec -= dt;
    if (_Sec <= 0.0f) Pick();
}

}  // namespace App::Action
