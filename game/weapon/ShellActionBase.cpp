/*
 * Wraps a shell movement's own start and finish hooks in the shared steps of a flight, and gives
 * subclasses the direction and speed from the shell parameter, or zero without one.
 */
#include "game/weapon/ShellActionBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/pool/IPooler.h"

namespace App {

void ShellActionBase::StartShell() {
    // Bounds already set, such as those of another camera, are kept.
    if (!WorldMinPos() || !WorldMaxPos()) SetupScreenPos(engine::Camera::main());
    StartAction();
}

void ShellActionBase::FinishShell() {
    FinishAction();
    SetNothing();
}

void ShellActionBase::Dead() {
    if (auto* p = GetComponent<Utility::IPooler>()) p->Invalidation();
}

engine::Vec3 ShellActionBase::Direction() const {
    return _ShellParam ? _ShellParam->Direction() : engine::Vec3{};
}

float ShellActionBase::Speed() const { return _ShellParam && _ShellParam->Data() ? _ShellParam->Data()->Speed : 0.f; }

void ShellActionBase::AdjustDirection(std::optional<engine::Vec3> dir) {
    engine::Vec3 d = dir ? *dir : Direction();
    // Measured from the up axis: direction (0, 1) gives 0 degrees and (1, 0) gives -90.
    float deg = std::atan2(d.y, d.x) * 180.f / 3.14159265358979f - 90.f;
    transform()->SetEulerAngles({0.f, 0.f, deg});
}

}  // namespace App
