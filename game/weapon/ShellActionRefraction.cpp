/*
 * Flies a shell in two legs, with one timed turn between them. StartAction fixes the aim origin
 * and the timer, and the update function moves, turns and realigns the shell until it leaves the
 * screen.
 */
#include "game/weapon/ShellActionRefraction.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace App {

void ShellActionRefraction::StartAction() {
    auto* parent = _ShellParam ? _ShellParam->Parent() : nullptr;
    startPos = parent && !parent->IsDestroyed() ? parent->position() : transform()->position();
    dir = Direction();
    timer = _ShellParam && _ShellParam->Data() ? _ShellParam->Data()->RefractionSec : 0.f;
    float cross = _ShellParam && _ShellParam->Data() ? _ShellParam->Data()->CrossDistance : 0.f;
    _Update = [this, cross] {
        float dt = engine::Time::deltaTime();
        auto p = transform()->position() + dir * (Speed() * dt);
        transform()->SetPosition(p);
        if (timer > 0.f) {
            timer -= dt;
            // The timer passes zero once and the outer test then fails, so there is no second
            // turn; a RefractionSec of 0 means no turn.
            if (timer <= 0.f) {
                engine::Vec3 d = engine::Vec3{startPos.x, startPos.y + cross, startPos.z} - p;
                float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
                // Guards the division when the shell is already at the point.
                dir = len < 0.00001f ? engine::Vec3{} : d / len;
            }
        }
        AdjustDirection(dir);
        if (IsOuterScreen()) Dead();
    };
    AdjustDirection(dir);
}

}  // namespace App
