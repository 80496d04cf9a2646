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
    CustomInteger ApplyDamage(const DamageParameter& param) override;

private:
    std::vector<engine::Ref<engine::Component>> _ActionRefs;
};

}  // namespace App
