/*
 * Resets a diamond for each life from its enemy data, then starts its actions, and finishes them
 * when it leaves.
 */
#include "game/enemy/UnitEnemyDiamond.h"

#include "engine/physics/Rigidbody2D.h"

namespace App {

void UnitEnemyDiamond::Awake() {
    UnitEnemyBase::Awake();
    // The two lists share indices: each ref is tested before the raw pointer beside it is used.
    for (auto* a : GetComponents<Action::IActionEnemy>()) {
        _Actiones.push_back(a);
        _ActionRefs.push_back(dynamic_cast<engine::Component*>(a));
    }
}

void UnitEnemyDiamond::Activated() {
    SetBodySimulated(true);
    // Without data both values are 0; with HitCost fixed at 1, a Vitality of 3 takes three counted
    // hits.
    const EnemyData* d = _Data();
    _VitalityMax = CustomInteger(d ? d->Vitality : 0);
    _Vitality = _VitalityMax;
    _Score = CustomInteger(d ? d->Score : 0);
    _HitIDs.clear();
    HideBody();
    InstallScreenWatch(false);
    for (std::size_t i = 0; i < _Actiones.size(); ++i)
        if (_ActionRefs[i]) _Actiones[i]->StartAction();
}

void UnitEnemyDiamond::PreInvalidation() {
    UnitEnemyBase::PreInvalidation();
    SetNothing();
    for (std::size_t i = 0; i < _Actiones.size(); ++i)
        if (_ActionRefs[i]) _Actiones[i]->FinishAction();
}

}  // namespace App
