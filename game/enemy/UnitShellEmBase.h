#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/action/ShellEmParameter.h"
#include "game/unit/Hit.h"
#include "game/unit/UnitBase.h"
#include "game/numbers/CustomInteger.h"
#include "game/tables/IDeliveryDamage.h"

namespace engine {
class Rigidbody2D;
}

namespace App {

// An enemy shell: flies from where its shooter put it, decelerating if asked, until it leaves the
// screen, its lifetime ends, the player shoots it down or the game is over.
class UnitShellEmBase : public UnitBase, public IDeliveryShellEmParameter, public IDeliveryDamage {
public:
    void SetDelivaryShellParameter(const ShellEmParameter& param) override { _ShellParam = param; }
    // Player shots: the shell absorbs up to its vitality and gives its score when destroyed.
    CustomInteger OnDamage(const DamageParameter& param) override;

    void Awake() override;
    // Also makes room for the hits of a usual life.
    void Prepare(Utility::HandBackFn handBack) override;
    // The flight (`_Update`), then the lifetime count.
    void Update() override;

    // Off the physics at once, back to the pool at the end of the frame.
    void Dissapear();

    ShellEmParameter _ShellParam;
    float _Speed = 0.0f;
    engine::Vec3 _Dir{};
    float _Life = 0.0f;
    float _SpeedTimer = 0.0f;
    engine::Rigidbody2D* _Rigid = nullptr;
    CustomInteger _Vitality{0};
    HitIdList _HitIDs;

protected:
    void Setup() override;
    void Activated() override;
    // One frame of flight; the straight shell's by default.
    virtual void Fly();

    void Move();
    void Decelerate();
    void FaceDirection();

private:
    bool _IsDissapearing = false;
};

}  // namespace App
