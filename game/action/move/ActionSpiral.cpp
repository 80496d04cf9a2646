/*
 * Winds the object outward round its start point: each step advances the radius and the turn, then
 * sets the position from both instead of adding to the last one.
 */
#include "game/action/move/ActionSpiral.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace App::Action {

void ActionSpiral::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionSpiralData*>(base);
    if (!d) return;
    _Centre = transform()->position();
    _Speed = d->Speed.Speed;
    _SpeedRadius = d->SpeedRadius;
    _StartPos = d->StartPos;
    _Reverse = d->IsReverse;
    _Timer = 0.0f;
    _Radius = 0.0f;
    _Update = [this] { Step(); };
}

void ActionSpiral::Step() {
    float dt = engine::Time::deltaTime();
    _Radius += _SpeedRadius * dt;
    const float r = _Radius;
    // Keeps the speed along the arc level once r passes 2: at r 4 the turn runs at half rate. The
    // test avoids dividing by a zero radius.
    float rate = r > 0.0f ? std::min(2.0f / r, 1.0f) : 1.0f;
    _Timer += _Speed * dt * rate;
    float t = _Reverse ? 1.0f - _Timer : _Timer;
    float theta = (_StartPos + engine::mathf::Clamp01(t - std::floor(t))) * 360.0f * engine::kDeg2Rad;
    transform()->SetPosition({_Centre.x + r * std::cos(theta), _Centre.y + r * std::sin(theta), _Centre.z});
}

}  // namespace App::Action
