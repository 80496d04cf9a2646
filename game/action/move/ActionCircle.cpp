/*
 * Moves the object lap by lap round ellipses from a list. Starting copies an entry and places its
 * centre; each step turns the distance travelled into a phase, and a finished lap loads the next
 * entry. Generator circles stay on the first entry and never change lap.
 */
#include "game/action/move/ActionCircle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/action/ActionAdjustDir.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

engine::Vec3 ActionCircle::PointOn(const CircleData& c, float theta) {
    float th = theta * engine::kDeg2Rad;
    // Range only narrows the x radius: Size 2 with Range 60 gives radii 1 and 2, before Angle
    // turns the ellipse.
    float rx = c.Size * std::cos(c.Range * engine::kDeg2Rad);
    return RotateZ(c.Angle, {rx * std::cos(th), c.Size * std::sin(th), 0.0f});
}

void ActionCircle::SetIndex(const ActionCircleData& d, bool init) {
    const int n = int(d.CircleDataList.size());
    if (d.IsGeneratorCircle() || n == 0) {
        _Index = 0;
        return;
    }
    switch (d.Order) {
        case ActionCircleData::OrderType::Normal: _Index = init ? 0 : (_Index + 1) % n; break;
        // The second modulo mends a negative remainder: from index 0 of 3, -1 % 3 is -1, then (-1
        // + 3) % 3 is 2.
        case ActionCircleData::OrderType::Reverse: _Index = init ? n - 1 : ((_Index - 1) % n + n) % n; break;
        case ActionCircleData::OrderType::Random: _Index = RandomIndex(n); break;
    }
}

engine::Vec3 ActionCircle::GetBasePos(const ActionCircleData& d, const CircleData& c, engine::Vec3 from) {
    if (d.IsGeneratorCircle()) return from;
    // With this centre, phase StartPos (within 0 to 1) falls exactly on `from`, so a lap begins
    // where the object started.
    return from - PointOn(c, engine::mathf::Clamp01(c.StartPos) * 360.0f);
}

void ActionCircle::StartAction(ActionDataBase* base) {
    auto d = std::dynamic_pointer_cast<ActionCircleData>(_Data);
    if (!d || d.get() != base || d->CircleDataList.empty()) return;
    SetIndex(*d, true);
    _Lap = d->CircleDataList[std::size_t(_Index)];
    _Start = transform()->position();
    _Centre = GetBasePos(*d, _Lap, _Start);
    _Timer = 0.0f;
    _Speed.Init(_Lap.Speed);
    _Parent = d->Parent;
    _Parent0 = _Parent ? _Parent->position() : engine::Vec3{};
    _Run = std::move(d);
    _Update = [this] { Step(); };
    _Update();
    _CanChangeAction = true;
}

void ActionCircle::Step() {
    const ActionCircleData& d = *_Run;
    float dt = engine::Time::deltaTime();
    _CanChangeAction = false;
    _Timer += _Speed.speed * dt;
    // Laps are measured by Size, not by circumference: at a steady speed of 1, Size 2 takes 2
    // seconds.
    float t = _Timer / std::max(_Lap.Size, 0.01f);
    if (t >= 1.0f && !d.IsGeneratorCircle()) {
        SetIndex(d, false);
        _Lap = d.CircleDataList[std::size_t(_Index)];
        // The new lap is anchored at the original start, not the current position, so overshoot
        // does not add up.
        _Centre = GetBasePos(d, _Lap, _Start);
        _Timer = 0.0f;
        _Speed.speed = _Lap.Speed.Speed;
        _CanChangeAction = true;
    }
    const CircleData& c = _Lap;
    if (c.IsReverse) t = 1.0f - t;
    float f = t - std::floor(t);
    float theta = (c.StartPos + engine::mathf::Clamp01(f)) * 360.0f;
    engine::Vec3 p = _Centre + PointOn(c, theta);
    if (_Parent) p += _Parent->position() - _Parent0;
    transform()->SetPosition(p);
    _Speed.Step(c.Speed, dt);
    // A heading component leaves circles alone: the circle turns the object along its lap.
    if (GetComponent<ActionAdjustDir>()) transform()->SetRotationZ(c.Angle + theta + (c.IsReverse ? 180.0f : 0.0f));
}

}  // namespace App::Action
