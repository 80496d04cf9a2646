#pragma once
#include "game/weapon/ShellActionBase.h"

namespace App {

// A ball bouncing off the visible screen edges; vanishes when a special attack starts.
class ShellActionReflection : public ShellActionBase {
public:
    void Start() override;
    engine::Vec3 Dir() const { return dir; }
    float Radius() const { return radius; }

protected:
    void StartAction() override;

private:
    engine::Vec3 dir{};
    float radius = 0.f;
};

}  // namespace App
