#include "game/action/move/ActionCircle.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/action/ActionAdjustDir.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

engine::Vec3 ActionCircle::PointOn(const CircleData& c, float theta) {
    float th = theta * engine::kDeg2Rad;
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
        case ActionCircleData::OrderType::Reverse: _Index = init ? n - 1 : ((_Index - 1) % n + n) % n; break;
        case ActionCircleData::OrderType::Random: _Index = RandomIndex(n); break;
    }
}

engine::Vec3 ActionCircle::GetBasePos(const ActionCircleData& d, const CircleData& c, engine::Vec3 from) {
    if (d.IsGeneratorCircle()) return from;
    return from - PointOn(c, engine::mathf::Clamp01(c.StartPos) * 360.0f);
}

void ActionCircle::StartAction(ActionDataBase* base) {
    auto d = std::dynamic_pointer_cast<ActionCircleData>(_Data);
    if (!d || d.get() != base || d->CircleDataList.empty()) return;
    SetIndex(*d, true);
    struct State {
        CircleData c;
        engine::Vec3 centre{};
        float timer = 0.0f;
        ActionSpeed sp;
    };
    auto st = std::make_shared<State>();
    st->c = d->CircleDataList[std::size_t(_Index)];
    const engine::Vec3 start = transform()->position();
    st->centre = GetBasePos(*d, st->c, start);
    st->sp.Init(st->c.Speed);
    engine::Ref<engine::Transform> parent = d->Parent;
    const engine::Vec3 parent0 = parent ? parent->position() : engine::Vec3{};
    _Update = [this, d, st, start, parent, parent0] {
        float dt = engine::Time::deltaTime();
        _CanChangeAction = false;
        st->timer += st->sp.speed * dt;
        float t = st->timer / std::max(st->c.Size, 0.01f);
        if (t >= 1.0f && !d->IsGeneratorCircle()) {
            SetIndex(*d, false);
            st->c = d->CircleDataList[std::size_t(_Index)];
            st->centre = GetBasePos(*d, st->c, start);
            st->timer = 0.0f;
            st->sp.speed = st->c.Speed.Speed;
            _CanChangeAction = true;
        }
        const CircleData& c = st->c;
        if (c.IsReverse) t = 1.0f - t;
        float f = t - std::floor(t);
        float theta = (c.StartPos + engine::mathf::Clamp01(f)) * 360.0f;
        engine::Vec3 p = st->centre + PointOn(c, theta);
        if (parent) p += parent->position() - parent0;
        transform()->SetPosition(p);
        st->sp.Step(c.Speed, dt);
        // A heading component leaves circles alone: the circle turns the object along its lap.
        if (GetComponent<ActionAdjustDir>()) transform()->SetRotationZ(c.Angle + theta + (c.IsReverse ? 180.0f : 0.0f));
    };
    _Update();
    _CanChangeAction = true;
}

}  // namespace App::Action
