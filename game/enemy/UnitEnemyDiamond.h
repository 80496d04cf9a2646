#pragma once
#include <vector>

#include "game/action/IAction.h"
#include "game/unit/UnitEnemyBase.h"

namespace App {

// The bonus enemy: a fixed number of hits destroys it whatever their damage; it pays coins.
class UnitEnemyDiamond : public UnitEnemyBase {
public:
    void Awake() override;

    std::vector<Action::IActionEnemy*> _Actiones;

protected:
    void Activated() override;
    void PreInvalidation() override;
    // Every hit takes one, whatever its damage, and uses the shot up; the kill pays the bonus coin.
    CustomInteger HitCost(const DamageParameter&) const override { return CustomInteger(1); }
    CustomInteger PassesOn(const DamageParameter&, const CustomInteger&) const override { return CustomInteger(0); }
    GameController::KillWorth Worth() const override { return GameController::KillWorth::BonusCoin; }

private:
    std::vector<engine::Ref<engine::Component>> _ActionRefs;
};

}  // namespace App
