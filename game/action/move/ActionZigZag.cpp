#include "game/action/move/ActionZigZag.h"

#include "engine/core/Time.h"

namespace App::Action {

void ActionZigZag::StartAction(ActionDataBase* base) {
    auto d = std::dynamic_pointer_cast<ActionZigZagData>(_Data);
    if (!d || d.get() != base || d->ZigZagList.empty()) return;
    int index = 0;
    int loop = d->LoopCount;
    float timer = 0.0f;
    const auto& first = d->ZigZagList[0];
    engine::Vec3 dir = Direction(transform()->rotationZ(), first.Angle);
    float speed = first.Speed;
    float moveSec = first.MoveSec;
    _Update = [this, d, index, loop, timer, dir, speed, moveSec]() mutable {
        float dt = engine::Time::deltaTime();
        transform()->SetPosition(transform()->position() + dir * (speed * dt));
        timer += dt;
        if (timer < moveSec) return;
        timer = 0.0f;
        ++index;
        if (index >= int(d->ZigZagList.size())) {
            index = 0;
            if (d->LoopCount > 0) {
                --loop;
                if (loop <= 0) {
                    SetNothing();
                    return;
                }
            }
        }
        const auto& seg = d->ZigZagList[std::size_t(index)];
        dir = Direction(0.0f, seg.Angle);
        speed = seg.Speed;
        moveSec = seg.MoveSec;
    };
}

}  // namespace App::Action
