/*
 * Carries shell values by const reference through one delivery interface: from the invoker to the
 * shooter, which keeps damage and score, then from the shooter to each shell.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/numbers/CustomInteger.h"

namespace App {

// What a shooter hands to each enemy shell.
struct ShellEmParameter {
    CustomInteger Damage;
    CustomInteger Score;
    float Life = 10.0f;
    engine::Vec3 Direction{};
    float Speed = 0.0f;
    bool IsDeceleration = false;
    float MinimumSpeed = 0.0f;
    float DecelerationSpeedSec = 0.0f;
};

class IDeliveryShellEmParameter {
public:
    virtual ~IDeliveryShellEmParameter() = default;
    virtual void SetDelivaryShellParameter(const ShellEmParameter& param) = 0;
};

}  // namespace App
