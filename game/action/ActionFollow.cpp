/*
 * Keeps the object heading for its parent's position plus an offset that TakeOffset measures once,
 * from Start or StartAction, whichever comes first with a parent bound.
 */
#include "game/action/ActionFollow.h"

#include <cmath>
#include <memory>

#include "engine/core/Time.h"

namespace App::Action {

void ActionFollow::TakeOffset() {
    if (_HasOffset || !_Parent) return;
    _Offset = transform()->position() - _Parent->position();
    _HasOffset = true;
}

// References inside a template are bound once the whole tree is built, before the first frame.
void ActionFollow::Start() { TakeOffset(); }

void ActionFollow::StartAction() {
    TakeOffset();
    if (!_Parent) return;
    transform()->SetPosition(_Parent->position() + _Offset);
    auto offset = std::make_shared<engine::Vec3>(transform()->position() - _Parent->position());
    _Update = [this, offset] {
        if (!_Parent) return;
        const engine::Vec3 v = _Parent->position() + *offset - transform()->position();
        const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // Avoids dividing by a zero length once the goal is reached.
        if (len <= 0.00001f) return;
        // Dividing by len gives a constant pace: speed 10 and a 0.02 s frame move it 0.2 units.
        transform()->SetPosition(transform()->position() + v * (_Speed * engine::Time::deltaTime() / len));
    };
}

void ActionFollow::FinishAction() { SetNothing(); }

}  // namespace App::Action
