#pragma once
#include <vector>

#include "game/action/IAction.h"
#include "game/unit/UnitEnemyBase.h"

namespace App {

// The ordinary enemy: starts its enemy components on activation, leaves once it has been on
// screen and gone off it, and finishes its components when it goes.
class UnitEnemyDirector : public UnitEnemyBase {
public:
    void Awake() override;
    // Lists its enemy components ahead as well (Awake lists them again, into the same room).
    void Prepare(Utility::HandBackFn handBack) override;

    std::vector<Action::IActionEnemy*> _Actiones;
    bool _IsStageBoss = false;
    // Any boss, stage boss or not.
    bool _IsBoss = false;

protected:
    void Activated() override;
    void PreInvalidation() override;
    bool CheckSortingOrder(engine::SpriteRenderer* sprite) override;

    void CollectActiones();
    void StartActiones();
    void FinishActiones();

private:
    std::vector<engine::Ref<engine::Component>> _ActionRefs;
};

}  // namespace App
