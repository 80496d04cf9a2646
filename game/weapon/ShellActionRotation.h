#pragma once
#include "game/weapon/ShellActionBase.h"

namespace App {

// Spins the shell about its own z axis.
class ShellActionRotation : public ShellActionBase {
public:
    float _RotationSpeed = 40.f;  // degrees per second

protected:
    void StartAction() override;
};

}  // namespace App
