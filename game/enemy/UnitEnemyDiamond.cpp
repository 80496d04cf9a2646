#include "game/enemy/UnitEnemyDiamond.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "game/flow/GameController.h"
#include "game/pool/EffectManager.h"

namespace App {

void UnitEnemyDiamond::Awake() {
    UnitEnemyBase::Awake();
    for (auto* a : GetComponents<Action::IActionEnemy>()) {
        _Actiones.push_back(a);
        _ActionRefs.push_back(dynamic_cast<engine::Component*>(a));
    }
}

void UnitEnemyDiamond::Activated() {
    SetBodySimulated(true);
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

CustomInteger UnitEnemyDiamond::ApplyDamage(const DamageParameter& param) {
    if (_Vitality <= 0 || std::find(_HitIDs.begin(), _HitIDs.end(), param.HitID()) != _HitIDs.end()) return param.Damage();
    _HitIDs.push_back(param.HitID());
    _Vitality = _Vitality - 1;
    if (_Vitality <= 0) {
        Dissapear(false);
        if (auto* gc = GameController::Instance()) {
            gc->SetBonusEnemyCoin(_Score);
            gc->SetCrashedEnemyCount(gc->CrashedEnemyCount() + 1);
        }
        Die(BodyPosition());
    } else {
        EffectManager::Activate(EffectType::HitMark, engine::Vec3(param.HitPos()), nullptr);
    }
    return CustomInteger(0);
}

}  // namespace App
