#include "game/action/move/ActionLinePingPong.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "game/action/ActionRandom.h"

namespace App::Action {

void ActionLinePingPong::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionLinePingPongData*>(base);
    if (!d) return;
    float a = d->Angle + (d->IsRandom ? RandomRange(0.0f, d->AngleRange) : 0.0f);
    engine::Vec3 dir = Direction(transform()->rotationZ(), a);
    const float moveSec = d->MoveSec;
    const float len = d->Speed * moveSec;
    const int loopCount = d->LoopCount;
    auto timer = std::make_shared<float>(d->StartPos * moveSec);
    engine::Vec3 basePos = transform()->position() - dir * (len * d->StartPos);
    _Update = [this, dir, moveSec, len, loopCount, timer, basePos] {
        *timer += engine::Time::deltaTime();
        bool last = false;
        if (loopCount > 0 && *timer >= 2.0f * moveSec * float(loopCount)) {
            *timer = 2.0f * moveSec * float(loopCount);
            last = true;
        }
        float u = *timer / std::max(moveSec, 0.01f);
        float p = 1.0f - std::fabs(std::fmod(u, 2.0f) - 1.0f);
        transform()->SetPosition(basePos + dir * (len * p));
        if (last) SetNothing();
    };
}

}  // namespace App::Action
