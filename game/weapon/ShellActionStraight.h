#pragma once
#include "game/weapon/ShellActionBase.h"

namespace App {

// Flies straight along the direction until it leaves the play area.
class ShellActionStraight : public ShellActionBase {
protected:
    void StartAction() override;
};

}  // namespace App
