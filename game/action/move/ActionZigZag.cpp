#include "game/action/move/ActionZigZag.h"

#include <memory>

#include "engine/core/Time.h"

namespace App::Action {

void ActionZigZag::StartAction(ActionDataBase* base) {
    auto d = std::dynamic_pointer_cast<ActionZigZagData>(_Data);
    if (!d || d.get() != base || d->ZigZagList.empty()) return;
    struct State {
        int index = 0;
        int loop = 0;
        float timer = 0.0f;
        engine::Vec3 dir{};
        float speed = 0.0f;
        float moveSec = 0.0f;
    };
    auto st = std::make_shared<State>();
    const auto& first = d->ZigZagList[0];
    st->loop = d->LoopCount;
    st->dir = Direction(transform()->rotationZ(), first.Angle);
    st->speed = first.Speed;
    st->moveSec = first.MoveSec;
    _Update = [this, d, st] {
        float dt = engine::Time::deltaTime();
        transform()->SetPosition(transform()->position() + st->dir * (st->speed * dt));
        st->timer += dt;
        if (st->timer < st->moveSec) return;
        st->timer = 0.0f;
        ++st->index;
        if (st->index >= int(d->ZigZagList.size())) {
            st->index = 0;
            if (d->LoopCount > 0) {
                --st->loop;
                if (st->loop <= 0) {
                    SetNothing();
                    return;
                }
            }
        }
        const auto& seg = d->ZigZagList[std::size_t(st->index)];
        st->dir = Direction(0.0f, seg.Angle);
        st->speed = seg.Speed;
        st->moveSec = seg.MoveSec;
    };
}

}  // namespace App::Action
