#pragma once
#include "game/weapon/ShellActionBase.h"

namespace App {

// Flies along its barrel for RefractionSec, then turns once toward the point CrossDistance above
// where the weapon stood when it fired.
class ShellActionRefraction : public ShellActionBase {
public:
    engine::Vec3 Dir() const { return dir; }

protected:
    void StartAction() override;

private:
    engine::Vec3 startPos{};
    engine::Vec3 dir{};
    float timer = 0.f;
};

}  // namespace App
