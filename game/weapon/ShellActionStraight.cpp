/*
 * Moves the shell each frame, realigns it and ends it off screen; Direction is read anew on every
 * step.
 */
#include "game/weapon/ShellActionStraight.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace App {

void ShellActionStraight::StartAction() {
    _Update = [this] {
        transform()->SetPosition(transform()->position() + Direction() * (Speed() * engine::Time::deltaTime()));
        AdjustDirection();
        if (IsOuterScreen()) Dead();
    };
    AdjustDirection();
}

}  // namespace App
