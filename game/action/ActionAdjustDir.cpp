/*
 * Rotates the object each frame from the difference between its current and previous position.
 * Division-type enemies and objects with an ActionCircle are left alone.
 */
#include "game/action/ActionAdjustDir.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/action/move/ActionCircle.h"
#include "game/unit/EnemyProvider.h"

namespace App::Action {

void ActionAdjustDir::StartAction() {
    if (auto* prov = GetComponentInParent<EnemyProvider>(); prov && prov->IsDivisionType()) return;
    if (GetComponent<ActionCircle>()) return;
    _Old = transform()->position();
    _Update = [this] { Step(); };
}

void ActionAdjustDir::Step() {
    engine::Vec3 p = transform()->position();
    // Moving straight up gives 90 - 90 = 0 degrees, or 90 - 270 = -180 with _IsBack.
    float heading = std::atan2(p.y - _Old.y, p.x - _Old.x) * engine::kRad2Deg - (_IsBack ? 270.0f : 90.0f);
    transform()->SetRotationZ(heading);
    _Old = p;
}

void ActionAdjustDir::FinishAction() {
    SetNothing();
    _IsBack = false;
}

}  // namespace App::Action
