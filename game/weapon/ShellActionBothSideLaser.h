#pragma once
#include "game/weapon/ShellActionLaser.h"

namespace App {

// Two opposed beams: every sprite picture of the shell, the second turned by 180 degrees.
class ShellActionBothSideLaser : public ShellActionLaser {
protected:
    void CreateLaserData() override;
};

}  // namespace App
