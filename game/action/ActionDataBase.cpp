/*
 * Provides the maths behind the movement records: a speed that can fall over time, and direction
 * vectors in the XY plane.
 */
#include "game/action/ActionDataBase.h"

#include <cmath>

namespace App::Action {

engine::Vec3 ActionDataBase::GetPos(ActionType) { return {}; }

void ActionSpeed::Step(const ActionSpeedData& s, float dt) {
    // Time advances even with deceleration off; speed is then left unchanged.
    tau += dt;
    if (!s.IsDeceleration) return;
    float w = s.UntilDecelerationSec + s.DecelerationSpeedSec;
    if (s.UntilDecelerationSec <= tau && tau <= w) {
        float f = w > 0.0f ? engine::mathf::Clamp01(tau / w) : 1.0f;
        speed = s.Speed + f * (s.MinimumSpeed - s.Speed);
    }
}

engine::Vec3 RotateZ(float degrees, engine::Vec3 v) {
    float r = degrees * engine::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

// The two angles add up: rotation 30 and angle 60 give (0, 1, 0), a unit vector pointing up.
engine::Vec3 Direction(float rotation, float angle) {
    float r = angle * engine::kDeg2Rad;
    return RotateZ(rotation, {std::cos(r), std::sin(r), 0.0f});
}

}  // namespace App::Action
