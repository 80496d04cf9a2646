#include "game/action/ActionAdjustDir.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "game/action/move/ActionCircle.h"
#include "game/unit/EnemyProvider.h"

namespace App::Action {

void ActionAdjustDir::StartAction() {
    if (auto* prov = GetComponentInParent<EnemyProvider>(); prov && prov->IsDivisionType()) return;
    if (GetComponent<ActionCircle>()) return;
    auto old = std::make_shared<engine::Vec3>(transform()->position());
    _Update = [this, old] {
        engine::Vec3 p = transform()->position();
        float heading = std::atan2(p.y - old->y, p.x - old->x) * engine::kRad2Deg - (_IsBack ? 270.0f : 90.0f);
        transform()->SetRotationZ(heading);
        *old = p;
    };
}

void ActionAdjustDir::FinishAction() {
    SetNothing();
    _IsBack = false;
}

}  // namespace App::Action
