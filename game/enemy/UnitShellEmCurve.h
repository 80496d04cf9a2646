#pragma once
#include "game/enemy/UnitShellEmBase.h"

namespace App {

// An enemy shell whose heading bends toward a right angle of its first direction (a right turn,
// or a left one with `_IsReverse`), approaching it without passing it.
class UnitShellEmCurve : public UnitShellEmBase {
public:
    float _Rate = 1.0f;
    bool _IsReverse = false;
    engine::Vec3 _AddDir{};

protected:
    void Activated() override;
    void Fly() override;
};

}  // namespace App
