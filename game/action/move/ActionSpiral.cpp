#include "game/action/move/ActionSpiral.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Time.h"

namespace App::Action {

void ActionSpiral::StartAction(ActionDataBase* base) {
    auto* d = dynamic_cast<ActionSpiralData*>(base);
    if (!d) return;
    const engine::Vec3 centre = transform()->position();
    const float speed = d->Speed.Speed, speedRadius = d->SpeedRadius, startPos = d->StartPos;
    const bool reverse = d->IsReverse;
    struct State {
        float timer = 0.0f, r = 0.0f;
    };
    auto st = std::make_shared<State>();
    _Update = [this, centre, speed, speedRadius, startPos, reverse, st] {
        float dt = engine::Time::deltaTime();
        st->r += speedRadius * dt;
        const float r = st->r;
        float rate = r > 0.0f ? std::min(2.0f / r, 1.0f) : 1.0f;
        st->timer += speed * dt * rate;
        float t = reverse ? 1.0f - st->timer : st->timer;
        float theta = (startPos + engine::mathf::Clamp01(t - std::floor(t))) * 360.0f * engine::kDeg2Rad;
        transform()->SetPosition({centre.x + r * std::cos(theta), centre.y + r * std::sin(theta), centre.z});
    };
}

}  // namespace App::Action
