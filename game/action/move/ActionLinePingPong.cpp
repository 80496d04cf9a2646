/*
 * Moves the object to and fro by computing each position from a timer and a base point, so frame
 * errors do not add up.
 */
#include "game/action/move/ActionLinePingPong.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

void ActionLinePingPong::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionLinePingPongData*>(base);
    if (!d) return;
    float a = d->Angle + (d->IsRandom ? RandomRange(0.0f, d->AngleRange) : 0.0f);
    _Dir = Direction(transform()->rotationZ(), a);
    _MoveSec = d->MoveSec;
    _Len = d->Speed * _MoveSec;
    _LoopCount = d->LoopCount;
    _Timer = d->StartPos * _MoveSec;
    // Puts the base at phase 0: StartPos 0.25 on a stroke of 4 begins 1 away from it.
    _BasePos = transform()->position() - _Dir * (_Len * d->StartPos);
    _Update = [this] { Step(); };
}

void ActionLinePingPong::Step() {
    _Timer += engine::Time::deltaTime();
    bool last = false;
    if (_LoopCount > 0 && _Timer >= 2.0f * _MoveSec * float(_LoopCount)) {
        // Clamped to the end of the last loop, where p is 0, so the object stops on the base.
        _Timer = 2.0f * _MoveSec * float(_LoopCount);
        last = true;
    }
    float u = _Timer / std::max(_MoveSec, 0.01f);
    // Triangle wave: u of 0.5, 1 and 1.5 gives p of 0.5, 1 and 0.5.
    float p = 1.0f - std::fabs(std::fmod(u, 2.0f) - 1.0f);
    transform()->SetPosition(_BasePos + _Dir * (_Len * p));
    if (last) SetNothing();
}

}  // namespace App::Action
