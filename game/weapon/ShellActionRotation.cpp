/*
 * Resets the shell's rotation at each start, so a reused shell does not keep its last angle.
 */
#include "game/weapon/ShellActionRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace App {

void ShellActionRotation::StartAction() {
    transform()->SetEulerAngles({0.f, 0.f, 0.f});
    _Update = [this] { transform()->Rotate(_RotationSpeed * engine::Time::deltaTime()); };
}

}  // namespace App
