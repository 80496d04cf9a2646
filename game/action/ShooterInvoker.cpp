/*
 * Waits for the carrying enemy's vitality rate to enter the window, then passes vitality and score
 * to the shooter on the same object and orders it. The two phases are successive _Update
 * functions: one waits to enter, the other to leave.
 */
#include "game/action/ShooterInvoker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/action/Shooter.h"
#include "game/unit/EnemyParameter.h"
#include "game/unit/EnemyProvider.h"

namespace App::Action {

void ShooterInvoker::StartAction() {
    EnemyParameter param;
    if (auto* d = GetComponentInParent<IDeliveryEnemyParameter>()) param = d->GetEnemyParameter(_IsUseExParameter);
    engine::Ref<EnemyProvider> prov(GetComponentInParent<EnemyProvider>());
    _Update = [this, param, prov] {
        if (!prov || !InWindow(prov->VitalityRate())) return;
        if (auto* shooter = GetComponent<Shooter>()) {
            ShellEmParameter sp;
            sp.Damage = param.Vitality;
            sp.Score = param.Score;
            sp.Direction = transform()->TransformDirection({0.0f, 1.0f, 0.0f});
            shooter->SetDelivaryShellParameter(sp);
            shooter->OrderAction();
        }
        // The second phase takes over even if no shooter was found, so one start gives at most one
        // order.
        _Update = [this, prov] {
            if (prov && !InWindow(prov->VitalityRate())) FinishAction();
        };
    };
}

void ShooterInvoker::FinishAction() {
    if (auto* shooter = GetComponent<Shooter>()) shooter->DoneAction();
    SetNothing();
}

}  // namespace App::Action
